// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Key codes of the calculator's two-key sequences: Shift, Ctrl or Alt followed by a digit. The
// sequences are defined on the classic virtual-key codes (Shift 16, Ctrl 17, Alt 18, top-row
// digits 48 to 57, keypad digits 96 to 105), which a Qt key event does not carry: with Shift
// held, Qt reports the symbol of the key (Shift+4 is "$" on a US layout).

#include <Qt>

namespace kaldrix::calculator {

inline constexpr int KeyCodeShift = 16;
inline constexpr int KeyCodeControl = 17;
inline constexpr int KeyCodeAlt = 18;

// The classic key code of a key press. With x11ScanCodes the digits are recognised by their
// physical key (evdev/X11 key codes: 10 to 19 for the top row, the keypad block for the keypad,
// in either NumLock state), so Shift+4 still reads as 4; otherwise by the Qt key, where the
// keypad modifier tells the keypad digits. Keys that play no part in a sequence give 0.
int ClassicKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, unsigned nativeScanCode,
                   bool x11ScanCodes);

// The state number 1 to 6 that a digit key code selects (top row or keypad), or 0.
int SequenceDigit(int keyCode);

// True for the codes of Shift, Ctrl and Alt.
inline bool IsSequenceModifier(int keyCode) {
    return keyCode == KeyCodeShift || keyCode == KeyCodeControl || keyCode == KeyCodeAlt;
}

// The two-key sequences: Shift, Ctrl or Alt, then a digit 1 to 6. A keystroke that types a
// character is never part of one: with Shift held the digit keys type "!", "@", "#" ..., so the
// Shift sequence is Shift pressed and released on its own, then the digit. Ctrl and Alt chords
// type nothing: Ctrl or Alt as the previous key, held or released, starts a sequence.
class KeySequence {
  public:
    // A key press by its classic code. Returns the modifier code (KeyCodeShift, KeyCodeControl,
    // KeyCodeAlt) whose sequence this press completes, or 0.
    int Press(int keyCode, bool shiftHeld, bool autoRepeat);
    void Release(int keyCode, bool autoRepeat);

  private:
    int previous_ = 0;
    bool shiftReleased_ = false;  // the previous key is Shift, and it has been let go
};

}  // namespace kaldrix::calculator
