// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words the example scripts are written in: the windows they name, the captions they share,
// and short forms of the steps.

#include <initializer_list>

#include "examples/example_steps.h"

namespace kaldrix::examples::words {

inline constexpr Target Calc = Target::Calculator;
inline const QString LoadExampleCaption = QStringLiteral(" ZizidorIvur O/A load Example : ");
inline constexpr Target Grid = Target::Graph;

inline Step SetIn(Target t, const char* control, const char* value, int index = -1) {
    return Set{t, QString::fromLatin1(control), QString::fromUtf8(value), index};
}
inline Step PressIn(Target t, const char* control, int index = -1) {
    return Press{t, QString::fromLatin1(control), index};
}
inline Step SelectIn(Target t, const char* control, int index = -1) {
    return Select{t, QString::fromLatin1(control), index};
}

// One calculator state's name, two inputs and flow.
struct StateInputs {
    int state;
    const char* name;
    const char* first;
    const char* firstValue;
    const char* second;
    const char* secondValue;
    const char* cfm;
};

inline void AddStates(Script& s, std::initializer_list<StateInputs> states) {
    for (const StateInputs& in : states) {
        s.push_back(SetIn(Calc, "psychname", in.name, in.state));
        s.push_back(SetIn(Calc, in.first, in.firstValue, in.state));
        s.push_back(SetIn(Calc, in.second, in.secondValue, in.state));
        s.push_back(SetIn(Calc, "cfm", in.cfm, in.state));
    }
}

inline const QString GraphCaption = QStringLiteral(" DezuvudAzadu : ");

}  // namespace kaldrix::examples::words
