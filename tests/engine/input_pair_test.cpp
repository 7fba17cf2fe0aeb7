// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input_pair.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/texts/message_texts.h"
#include "tests/engine/input_kind_printer.h"

namespace kaldrix::engine {
namespace {

struct ChoiceCase {
    const char* db;
    const char* wb;
    const char* rh;
    const char* dew;
    std::optional<InputKind> pair;
};

TEST(ChooseInputPair, FirstTwoPresentFieldsInOrderDbWbRhDew) {
    const ChoiceCase cases[] = {
        {"70", "60", "50", "40", InputKind::DbWb},  // all four: DB+WB
        {"70", "", "50", "40", InputKind::DbRh},   {"70", "", "", "40", InputKind::DbDew},
        {"", "60", "50", "40", InputKind::WbRh},   {"", "60", "", "40", InputKind::WbDew},
        {"", "", "50", "40", InputKind::DewRh},  // only RH and Dew
        {" ", "", "", "x", InputKind::DbDew},  // blanks and letters are present; only "" is missing
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(ChooseInputPairFromFields(c.db, c.wb, c.rh, c.dew), c.pair)
            << c.db << "|" << c.wb << "|" << c.rh << "|" << c.dew;
    }
}

TEST(ChooseInputPair, NoPairWithoutTwoFields) {
    EXPECT_FALSE(ChooseInputPair(false, false, false, false).has_value());
    EXPECT_FALSE(ChooseInputPair(true, false, false, false).has_value());
    EXPECT_EQ(ChooseInputPair(true, true, true, true), InputKind::DbWb);
    EXPECT_EQ(ChooseInputPair(true, true, false, false), InputKind::DbWb);
}

TEST(NormaliseField, LeadingNumberWrittenBack) {
    EXPECT_EQ(NormaliseField("72F"), "72");
    EXPECT_EQ(NormaliseField("abc"), "0");
    EXPECT_EQ(NormaliseField(""), "0");
    EXPECT_EQ(NormaliseField("  -10.50 F"), "-10.5");
    EXPECT_EQ(NormaliseField(".5"), "0.5");
}

TEST(PairFields, CalculatorConvertsThePairGridAlsoCfmAndAllFiveForDbRh) {
    EXPECT_EQ(PairFields(InputKind::DbRh), FieldDb | FieldRh);
    EXPECT_EQ(GridConvertedFields(InputKind::DbRh),
              FieldDb | FieldWb | FieldRh | FieldDew | FieldCfm);
    EXPECT_EQ(GridConvertedFields(InputKind::DbWb), FieldDb | FieldWb | FieldCfm);
    EXPECT_EQ(PairFields(InputKind::DewRh), FieldRh | FieldDew);
    EXPECT_EQ(GridConvertedFields(InputKind::WbDew), FieldWb | FieldDew | FieldCfm);
    // The humidity-ratio kinds are no pair of fields.
    EXPECT_EQ(GridConvertedFields(InputKind::DbHumRatio), 0u);
    EXPECT_EQ(PairFields(InputKind::EnthalpyHumRatio), 0u);
}

struct CheckCase {
    InputKind pair;
    double db, wb, rh, dew;
    const char* message;  // nullptr: all checks pass
};

TEST(CheckInputPair, MessagesAndBoundaries) {
    const CheckCase cases[] = {
        // Dry-bulb limits are inclusive.
        {InputKind::DbRh, -150, 0, 50, 0, nullptr},
        {InputKind::DbRh, 190, 0, 50, 0, nullptr},
        {InputKind::DbRh, -150.1, 0, 50, 0, " Dry Bulb can not be less than -150 "},
        {InputKind::DbRh, 190.1, 0, 50, 0, " Dry bulb can not be more than 190 "},
        // RH 0 fails, 100 passes.
        {InputKind::DbRh, 70, 0, 0, 0, " RH must be greater than 0 "},
        {InputKind::DbRh, 70, 0, 100, 0, nullptr},
        {InputKind::DbRh, 70, 0, 100.1, 0, " RH can not exceed 100 % "},
        // Several failures: only the last one of the list.
        {InputKind::DbRh, 200, 0, 120, 0, " RH can not exceed 100 % "},
        {InputKind::DbRh, -200, 0, -5, 0, " RH must be greater than 0 "},
        {InputKind::DbWb, 70, 60, 0, 0, nullptr},
        {InputKind::DbWb, 70, 70, 0, 0, nullptr},
        {InputKind::DbWb, 70, 70.1, 0, 0, " Wet bulb can not exceed Dry bulb "},
        {InputKind::DbWb, 70, -150.1, 0, 0, " Wet Bulb can not be less than -150 "},
        {InputKind::DbWb, 195, 191, 0, 0, " Wet bulb can not be more than 190 "},
        {InputKind::DbWb, 180, 191, 0, 0, " Wet bulb can not exceed Dry bulb "},
        {InputKind::DbWb, 191, 0, 0, 0, " Dry bulb can not be more than 190 "},
        {InputKind::DbDew, 70, 0, 0, 50, nullptr},
        {InputKind::DbDew, 70, 0, 0, -150.1, " Dewpoint can not be less than -150 "},
        {InputKind::DbDew, 200, 0, 0, 195, " Dewpoint can not be more than 190 "},
        {InputKind::DbDew, 70, 0, 0, 71, " Dewpoint can not exceed Dry bulb "},
        // WB+RH: RH checks first, then the wet bulb.
        {InputKind::WbRh, 0, 60, 50, 0, nullptr},
        {InputKind::WbRh, 0, 191, 0, 0, " Wet bulb can not be more than 190 "},
        {InputKind::WbRh, 0, 60, 0, 0, " RH must be greater than 0 "},
        {InputKind::WbRh, 0, -151, 101, 0, " Wet Bulb can not be less than -150 "},
        // RH+Dew has its own wording for the upper dew-point limit.
        {InputKind::DewRh, 0, 0, 50, 190, nullptr},
        {InputKind::DewRh, 0, 0, 50, 190.1, " Dewpoint bulb can not be more than 190 "},
        {InputKind::DewRh, 0, 0, 50, -150.1, " Dewpoint can not be less than -150 "},
        {InputKind::DewRh, 0, 0, 101, 50, " RH can not exceed 100 % "},
        {InputKind::WbDew, 0, 60, 0, 50, nullptr},
        {InputKind::WbDew, 0, 60, 0, 60, nullptr},
        {InputKind::WbDew, 0, 60, 0, 61, " Dewpoint can not exceed Wet bulb "},
        {InputKind::WbDew, 0, 60, 0, 191, " Dewpoint can not exceed Wet bulb "},
        {InputKind::WbDew, 0, 200, 0, 191, " Dewpoint can not be more than 190 "},
        {InputKind::WbDew, 0, -151, 0, -160, " Dewpoint can not be less than -150 "},
        {InputKind::DbHumRatio, 999, 999, 999, 999, nullptr},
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
