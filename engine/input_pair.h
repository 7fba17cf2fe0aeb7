// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/messages.h"
#include "engine/moist_air.h"

namespace kaldrix::engine {

// The pairs of input fields a user types (DB, WB, RH, Dew) are the six InputKinds DbRh, DbWb,
// DbDew, WbRh, DewRh and WbDew (moist_air.h); none when fewer than two fields are given.

// The five input fields of a state, as bits.
enum InputField : unsigned {
    FieldDb = 1u << 0,
    FieldWb = 1u << 1,
    FieldRh = 1u << 2,
    FieldDew = 1u << 3,
    FieldCfm = 1u << 4,
};

// Picks the pair from the fields that are present (non-empty text; whitespace counts as
// present, only the empty text is missing). The six tests run in this order, each one that holds
// overwriting the previous result: RH+Dew, WB+Dew, WB+RH, DB+Dew, DB+RH, DB+WB, so the pair is
// the first two present fields in the order DB, WB, RH, Dew. None when no test holds.
std::optional<InputKind> ChooseInputPair(bool hasDb, bool hasWb, bool hasRh, bool hasDew);

// The same, from the field texts (a separate name: a string literal would pick the bool form).
std::optional<InputKind> ChooseInputPairFromFields(std::string_view db, std::string_view wb,
                                                   std::string_view rh, std::string_view dew);

// The fields (InputField bits) that the caller replaces by their numeric value before the
// checks: the pair's two fields (the calculator's), and the grid's, which also converts the CFM
// and for DB+RH all five fields. 0 for a kind that is not a pair of fields (the humidity-ratio
// kinds).
unsigned PairFields(InputKind pair);
unsigned GridConvertedFields(InputKind pair);

// A field's text replaced by its number: the leading-number read written back in the general
// number text ("72F" gives "72", "abc" gives "0").
std::string NormaliseField(std::string_view text);

// The range checks of a pair, in their order: dry bulb, wet bulb and dew point from -150 to 190,
// RH above 0 and at most 100, the wet bulb and dew point at most the dry bulb, the dew point at
// most the wet bulb. Every failing check replaces the message, so the result is the message of
// the last failing check, or None when all pass (or the kind is not a pair of fields). The
// calculator and the grid check alike; the caller shows the message.
MessageId CheckInputPair(InputKind pair, double db, double wb, double rh, double dew);

}  // namespace kaldrix::engine
