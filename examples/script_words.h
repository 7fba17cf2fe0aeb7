// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words the example scripts are written in: the windows they name, the captions they share,
// and short forms of the steps.

#include <initializer_list>

#include "examples/example_steps.h"
#include "platform/texts/window_names.h"

namespace kaldrix::examples::words {

inline constexpr Target Calc = Target::Calculator;
inline constexpr Target Grid = Target::Graph;

// The examples' captions: a blank, the window's name and the example's own words (each window
// adds its number and a blank), spaced as the examples have always been.
inline QString Captioned(const char* name, const char* words) {
    return QLatin1Char(' ') + QString::fromUtf8(name) + QString::fromUtf8(words);
}
inline const QString MixingExampleCaption =
    Captioned(platform::CalculatorName, " Mixing Example: ");
inline const QString LoadExampleCaption =
    Captioned(platform::CalculatorName, " O/A load Example : ");
inline const QString AltitudeExampleCaption =
    Captioned(platform::CalculatorName, " Altitude Example : ");
inline const QString GraphCaption = QString::fromUtf8(platform::GridGraphCaptionPrefix);
inline const QString GraphExampleCaption = Captioned(platform::GridGraphName, " Example : ");
inline const QString GraphExampleCaptionTight = Captioned(platform::GridGraphName, " Example: ");
inline const QString GraphExampleCaptionWide = Captioned(platform::GridGraphName, "  Example: ");
inline const QString ChartExampleCaption = Captioned(platform::GridGraphName, " example : ");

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

}  // namespace kaldrix::examples::words
