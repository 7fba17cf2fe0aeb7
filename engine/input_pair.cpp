// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input_pair.h"

#include "engine/number_text.h"

namespace kaldrix::engine {

std::optional<InputKind> ChooseInputPair(bool hasDb, bool hasWb, bool hasRh, bool hasDew) {
    struct Test {
        bool holds;
        InputKind pair;
    };
    // The order matters: the last test that holds wins.
    const Test tests[] = {
        {hasRh && hasDew, InputKind::DewRh}, {hasWb && hasDew, InputKind::WbDew},
        {hasWb && hasRh, InputKind::WbRh},   {hasDb && hasDew, InputKind::DbDew},
        {hasDb && hasRh, InputKind::DbRh},   {hasDb && hasWb, InputKind::DbWb},
    };
    std::optional<InputKind> pair;
    for (const Test& test : tests) {
        if (test.holds) pair = test.pair;
    }
    return pair;
}

std::optional<InputKind> ChooseInputPairFromFields(std::string_view db, std::string_view wb,
                                                   std::string_view rh, std::string_view dew) {
    return ChooseInputPair(!db.empty(), !wb.empty(), !rh.empty(), !dew.empty());
}

unsigned PairFields(InputKind pair) {
    unsigned fields = 0;
    switch (pair) {
        case InputKind::DbRh:
            fields = FieldDb | FieldRh;
            break;
        case InputKind::DbWb:
            fields = FieldDb | FieldWb;
            break;
        case InputKind::DbDew:
            fields = FieldDb | FieldDew;
            break;
        case InputKind::WbRh:
            fields = FieldWb | FieldRh;
            break;
        case InputKind::DewRh:
            fields = FieldRh | FieldDew;
            break;
        case InputKind::WbDew:
            fields = FieldWb | FieldDew;
            break;
        case InputKind::EnthalpyHumRatio:
        case InputKind::DbHumRatio:
            return 0;
    }
    return fields;
}

unsigned GridConvertedFields(InputKind pair) {
    unsigned fields = PairFields(pair);
    if (fields == 0) return 0;
    fields |= FieldCfm;
    if (pair == InputKind::DbRh) fields |= FieldWb | FieldDew;
    return fields;
}

std::string NormaliseField(std::string_view text) {
    return FormatNumber(ParseLeadingNumber(text));
}

namespace {

// Collects the message of the last failing check.
class Checks {
  public:
    void Fail(bool condition, MessageId message) {
        if (condition) last_ = message;
    }
    MessageId Result() const { return last_; }

  private:
    MessageId last_ = MessageId::None;
};

void CheckDryBulb(Checks& c, double db) {
    c.Fail(db < -150, MessageId::DryBulbBelowRange);
    c.Fail(db > 190, MessageId::DryBulbAboveRange);
}

void CheckWetBulb(Checks& c, double wb) {
    c.Fail(wb < -150, MessageId::WetBulbBelowRange);
    c.Fail(wb > 190, MessageId::WetBulbAboveRange);
}

// The DB+Dew and WB+Dew pairs share the upper message; RH+Dew has a text of its own.
void CheckDewPoint(Checks& c, double dew, MessageId overMessage = MessageId::DewPointAboveRange) {
    c.Fail(dew < -150, MessageId::DewPointBelowRange);
    c.Fail(dew > 190, overMessage);
}

void CheckRelHumidity(Checks& c, double rh) {
    c.Fail(rh <= 0, MessageId::RhNotAboveZero);
    c.Fail(rh > 100, MessageId::RhAbove100);
}

}  // namespace

MessageId CheckInputPair(InputKind pair, double db, double wb, double rh, double dew) {
    Checks c;
    switch (pair) {
        case InputKind::DbRh:
            CheckDryBulb(c, db);
            CheckRelHumidity(c, rh);
            break;
        case InputKind::DbWb:
            CheckDryBulb(c, db);
            CheckWetBulb(c, wb);
            c.Fail(db - wb < 0, MessageId::WetBulbAboveDryBulb);
            break;
        case InputKind::DbDew:
            CheckDryBulb(c, db);
            CheckDewPoint(c, dew);
            c.Fail(db - dew < 0, MessageId::DewPointAboveDryBulb);
            break;
        case InputKind::WbRh:
            CheckRelHumidity(c, rh);
            CheckWetBulb(c, wb);
            break;
        case InputKind::DewRh:
            CheckRelHumidity(c, rh);
            CheckDewPoint(c, dew, MessageId::DewPointAboveRangeForRh);
            break;
        case InputKind::WbDew:
            CheckWetBulb(c, wb);
            CheckDewPoint(c, dew);
            c.Fail(wb - dew < 0, MessageId::DewPointAboveWetBulb);
            break;
        case InputKind::EnthalpyHumRatio:
        case InputKind::DbHumRatio:
            break;
    }
    return c.Result();
}

}  // namespace kaldrix::engine
