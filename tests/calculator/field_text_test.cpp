// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "calculator/calculator_keyboard.h"
#include "calculator/field_text.h"

namespace kaldrix::calculator {
namespace {

TEST(StateNumberFromTextTest, OnlyWholeNumbersNameAState) {
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"3", 3},
        {" 6", 6},
        {"7x", 7},
        {"", 0},
        {"abc", 0},
        {"-1", -1},
        {"2.5", std::nullopt},
        {"0.5", std::nullopt},
        {"3.0", 3},
        {"1e300", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StateNumberFromText(c.text), c.number) << c.text;
    }
}

TEST(FieldTextTest, NumbersGoThroughTheSharedTextAndRead) {
    EXPECT_EQ(NumberText(72), "72");
    EXPECT_EQ(NumberText(0.5), "0.5");
    EXPECT_EQ(NumberText(-0.0), "0");
    EXPECT_EQ(FieldNumber("72F"), 72);
    EXPECT_EQ(FieldNumber("abc"), 0);
}

// Classic codes: Shift 16, Ctrl 17, Alt 18, top-row digits 48..57, keypad digits 96..105.
TEST(ClassicKeyCodeTest, DigitsAreKnownByTheirKeyWhateverShiftMakesOfThem) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        unsigned scanCode;
        bool x11;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_Shift, Qt::ShiftModifier, 50, true, 16},
        {Qt::Key_Control, Qt::ControlModifier, 37, true, 17},
        {Qt::Key_Alt, Qt::AltModifier, 64, true, 18},
        {Qt::Key_Dollar, Qt::ShiftModifier, 13, true, 52},  // Shift+4 on the top row
        {Qt::Key_4, Qt::KeypadModifier, 83, true, 100},     // keypad 4, NumLock on
        {Qt::Key_Left, Qt::KeypadModifier, 83, true, 100},  // keypad 4, NumLock off
        {Qt::Key_1, Qt::NoModifier, 10, true, 49},
        {Qt::Key_A, Qt::NoModifier, 38, true, 0},
        {Qt::Key_4, Qt::NoModifier, 0, false, 52},  // no scan codes: the Qt key
        {Qt::Key_4, Qt::KeypadModifier, 0, false, 100},
        {Qt::Key_Dollar, Qt::ShiftModifier, 0, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassicKeyCode(c.key, c.modifiers, c.scanCode, c.x11), c.code)
            << c.key << " " << c.scanCode;
    }
    EXPECT_EQ(SequenceDigit(52), 4);
    EXPECT_EQ(SequenceDigit(100), 4);
    EXPECT_EQ(SequenceDigit(55), 0);  // only states 1 to 6
    EXPECT_EQ(SequenceDigit(48), 0);
}

}  // namespace
}  // namespace kaldrix::calculator
