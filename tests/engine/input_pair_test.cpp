// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input_pair.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/texts/message_texts.h"

namespace kaldrix::engine {
namespace {

struct ChoiceCase {
    const char* db;
    const char* wb;
    const char* rh;
    const char* dew;
    int pair;
};

TEST(ChooseInputPair, FirstTwoPresentFieldsInOrderDbWbRhDew) {
    const ChoiceCase cases[] = {
        {"70", "60", "50", "40", PairDbWb},  // all four: DB+WB
        {"70", "", "50", "40", PairDbRh},   {"70", "", "", "40", PairDbDew},
        {"", "60", "50", "40", PairWbRh},   {"", "60", "", "40", PairWbDew},
        {"", "", "50", "40", PairDewRh},  // only RH and Dew
        {" ", "", "", "x", PairDbDew},    // blanks and letters are present; only "" is missing
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(ChooseInputPairFromFields(c.db, c.wb, c.rh, c.dew), c.pair)
            << c.db << "|" << c.wb << "|" << c.rh << "|" << c.dew;
    }
}

TEST(ChooseInputPair, NoPairWithoutTwoFields) {
    EXPECT_EQ(ChooseInputPair(false, false, false, false), PairNone);
    EXPECT_EQ(ChooseInputPair(true, false, false, false), PairNone);
    EXPECT_EQ(ChooseInputPair(true, true, true, true), PairDbWb);
    EXPECT_EQ(ChooseInputPair(true, true, false, false), PairDbWb);
}

TEST(NormaliseField, LeadingNumberWrittenBack) {
    EXPECT_EQ(NormaliseField("72F"), "72");
    EXPECT_EQ(NormaliseField("abc"), "0");
    EXPECT_EQ(NormaliseField(""), "0");
    EXPECT_EQ(NormaliseField("  -10.50 F"), "-10.5");
    EXPECT_EQ(NormaliseField(".5"), "0.5");
}

TEST(PairFields, CalculatorConvertsThePairGridAlsoCfmAndAllFiveForDbRh) {
    EXPECT_EQ(PairFields(PairDbRh), FieldDb | FieldRh);
    EXPECT_EQ(GridConvertedFields(PairDbRh), FieldDb | FieldWb | FieldRh | FieldDew | FieldCfm);
    EXPECT_EQ(GridConvertedFields(PairDbWb), FieldDb | FieldWb | FieldCfm);
    EXPECT_EQ(PairFields(PairDewRh), FieldRh | FieldDew);
    EXPECT_EQ(GridConvertedFields(PairWbDew), FieldWb | FieldDew | FieldCfm);
    EXPECT_EQ(GridConvertedFields(PairNone), 0u);
    EXPECT_EQ(PairFields(7), 0u);
}

struct CheckCase {
    int pair;
    double db, wb, rh, dew;
    const char* message;  // nullptr: all checks pass
};

TEST(CheckInputPair, MessagesAndBoundaries) {
    const CheckCase cases[] = {
        // Dry-bulb limits are inclusive.
        {PairDbRh, -150, 0, 50, 0, nullptr},
        {PairDbRh, 190, 0, 50, 0, nullptr},
        {PairDbRh, -150.1, 0, 50, 0, " Dry Bulb can not be less than -150 "},
        {PairDbRh, 190.1, 0, 50, 0, " Dry bulb can not be more than 190 "},
        // RH 0 fails, 100 passes.
        {PairDbRh, 70, 0, 0, 0, " RH must be greater than 0 "},
        {PairDbRh, 70, 0, 100, 0, nullptr},
        {PairDbRh, 70, 0, 100.1, 0, " RH can not exceed 100 % "},
        // Several failures: only the last one of the list.
        {PairDbRh, 200, 0, 120, 0, " RH can not exceed 100 % "},
        {PairDbRh, -200, 0, -5, 0, " RH must be greater than 0 "},
        {PairDbWb, 70, 60, 0, 0, nullptr},
        {PairDbWb, 70, 70, 0, 0, nullptr},
        {PairDbWb, 70, 70.1, 0, 0, " Wet bulb can not exceed Dry bulb "},
        {PairDbWb, 70, -150.1, 0, 0, " Wet Bulb can not be less than -150 "},
        {PairDbWb, 195, 191, 0, 0, " Wet bulb can not be more than 190 "},
        {PairDbWb, 180, 191, 0, 0, " Wet bulb can not exceed Dry bulb "},
        {PairDbWb, 191, 0, 0, 0, " Dry bulb can not be more than 190 "},
        {PairDbDew, 70, 0, 0, 50, nullptr},
        {PairDbDew, 70, 0, 0, -150.1, " Dewpoint can not be less than -150 "},
        {PairDbDew, 200, 0, 0, 195, " Dewpoint can not be more than 190 "},
        {PairDbDew, 70, 0, 0, 71, " Dewpoint can not exceed Dry bulb "},
        // WB+RH: RH checks first, then the wet bulb.
        {PairWbRh, 0, 60, 50, 0, nullptr},
        {PairWbRh, 0, 191, 0, 0, " Wet bulb can not be more than 190 "},
        {PairWbRh, 0, 60, 0, 0, " RH must be greater than 0 "},
        {PairWbRh, 0, -151, 101, 0, " Wet Bulb can not be less than -150 "},
        // RH+Dew has its own wording for the upper dew-point limit.
        {PairDewRh, 0, 0, 50, 190, nullptr},
        {PairDewRh, 0, 0, 50, 190.1, " Dewpoint bulb can not be more than 190 "},
        {PairDewRh, 0, 0, 50, -150.1, " Dewpoint can not be less than -150 "},
        {PairDewRh, 0, 0, 101, 50, " RH can not exceed 100 % "},
        {PairWbDew, 0, 60, 0, 50, nullptr},
        {PairWbDew, 0, 60, 0, 60, nullptr},
        {PairWbDew, 0, 60, 0, 61, " Dewpoint can not exceed Wet bulb "},
        {PairWbDew, 0, 60, 0, 191, " Dewpoint can not exceed Wet bulb "},
        {PairWbDew, 0, 200, 0, 191, " Dewpoint can not be more than 190 "},
        {PairWbDew, 0, -151, 0, -160, " Dewpoint can not be less than -150 "},
        {PairNone, 999, 999, 999, 999, nullptr},
    };
    for (const CheckCase& c : cases) {
        const MessageId failed = CheckInputPair(c.pair, c.db, c.wb, c.rh, c.dew);
        const std::string message = platform::MessageText(failed);
        if (c.message == nullptr) {
            EXPECT_EQ(failed, MessageId::None)
                << "pair " << c.pair << " db " << c.db << ": " << message;
        } else {
            EXPECT_EQ(failed == MessageId::None ? "(none)" : message, c.message)
                << "pair " << c.pair;
        }
    }
}

// In SI the range checks name their limits in C: (-150 - 32) / 1.8 = -101.11, (190 - 32) / 1.8
// = 87.78, (-200 - 32) / 1.8 = -128.89; texts without a temperature stay as they are.
TEST(MessageTextInUnits, TemperatureLimitsInSi) {
    const struct {
        MessageId id;
        const char* si;
    } cases[] = {
        {MessageId::DryBulbBelowRange, " Dry Bulb can not be less than -101.11 "},
        {MessageId::DryBulbAboveRange, " Dry bulb can not be more than 87.78 "},
        {MessageId::WetBulbBelowRange, " Wet Bulb can not be less than -101.11 "},
        {MessageId::DewPointAboveRangeForRh, " Dewpoint bulb can not be more than 87.78 "},
        {MessageId::DewPointOutOfProgramRange,
         "DewPoint value is out of program range ( -128.89 to 87.78 )"},
        {MessageId::RhAbove100, " RH can not exceed 100 % "},
        {MessageId::NoInput, "No input was given for # 2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::MessageText(c.id, 2, UnitSystem::Si), c.si);
        EXPECT_EQ(platform::MessageText(c.id, 2, UnitSystem::InchPound),
                  platform::MessageText(c.id, 2));
    }
}

}  // namespace
}  // namespace kaldrix::engine
