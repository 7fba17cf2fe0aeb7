// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/calculator_keyboard.h"

namespace kaldrix::calculator {

namespace {

constexpr int TopRowZero = 48;
constexpr int KeypadZero = 96;

// evdev + 8 (X11 and Wayland key codes): the top-row digits 1..9, 0 and the keypad digits.
int DigitOfScanCode(unsigned code, bool& keypad) {
    keypad = false;
    if (code >= 10 && code <= 18) return static_cast<int>(code) - 9;  // 1..9
    if (code == 19) return 0;
    keypad = true;
    switch (code) {
        case 90:
            return 0;
        case 87:
            return 1;
        case 88:
            return 2;
        case 89:
            return 3;
        case 83:
            return 4;
        case 84:
            return 5;
        case 85:
            return 6;
        case 79:
            return 7;
        case 80:
            return 8;
        case 81:
            return 9;
        default:
            break;
    }
    keypad = false;
    return -1;
}

}  // namespace

int ClassicKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, unsigned nativeScanCode,
                   bool x11ScanCodes) {
    switch (qtKey) {
        case Qt::Key_Shift:
            return KeyCodeShift;
        case Qt::Key_Control:
            return KeyCodeControl;
        case Qt::Key_Alt:
            return KeyCodeAlt;
        default:
            break;
    }
    if (x11ScanCodes && nativeScanCode != 0) {
        bool keypad = false;
        const int digit = DigitOfScanCode(nativeScanCode, keypad);
        if (digit >= 0) return (keypad ? KeypadZero : TopRowZero) + digit;
        return 0;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        return ((modifiers & Qt::KeypadModifier) ? KeypadZero : TopRowZero) + digit;
    }
    return 0;
}

int SequenceDigit(int keyCode) {
    if (keyCode >= TopRowZero + 1 && keyCode <= TopRowZero + 6) return keyCode - TopRowZero;
    if (keyCode >= KeypadZero + 1 && keyCode <= KeypadZero + 6) return keyCode - KeypadZero;
    return 0;
}

int KeySequence::Press(int keyCode, bool shiftHeld, bool autoRepeat) {
    const int previous = previous_;
    const bool shiftReleased = shiftReleased_;
    // A held modifier repeats; a repeated digit or letter is no new key.
    if (!autoRepeat || IsSequenceModifier(keyCode)) {
        previous_ = keyCode;
        shiftReleased_ = false;
    }
    if (SequenceDigit(keyCode) == 0) return 0;
    switch (previous) {
        case KeyCodeShift:
            return shiftReleased && !shiftHeld ? KeyCodeShift : 0;
        case KeyCodeControl:
        case KeyCodeAlt:
            return previous;
        default:
            return 0;
    }
}

void KeySequence::Release(int keyCode, bool autoRepeat) {
    if (!autoRepeat && keyCode == KeyCodeShift && previous_ == KeyCodeShift) shiftReleased_ = true;
}

}  // namespace kaldrix::calculator
