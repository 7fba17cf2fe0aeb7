// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "engine/messages.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/texts/window_texts.h"

namespace kaldrix {

// The one program-wide context: what every window may read or write lives here. What belongs to
// one window is that window's (its states, a grid's "generated" mark); what the windows of one
// kind share lives with their folder (calculator::CalculatorContext); the window counters live
// with the frame's window kinds, the examples' running mark with the examples. The desktop
// program makes one at start-up; each test makes a fresh one with fake services.
struct Program {
    explicit Program(platform::Services& services);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    platform::Settings settings;

    // The states the windows have solved since start-up (the about box shows how many since it
    // last showed); every window counts its own solves here.
    long long SolveCount = 0;

    // The speed-test report that every drawing of a line graph extends (the speed-test example
    // starts it afresh).
    QString SpeedReport;

    // The process deltas between states 1 to 6 (the deltas window's table; the grid prints it).

    // Where relative file names the user types resolve: the directory the program was started
    // in when it is writable, else the home directory (set at frame start-up).
    QString UserDirectory;
    // Where the picture files named in the windows' boxes are saved: the user's documents folder
    // (set at frame start-up; tests give a folder of their own).
    QString DocumentsDirectory;

    platform::Services& services;

    // The unit system of every window: the settings' Units, and kept in the settings file for
    // the next start (which reads it back).
    void ChooseUnits(engine::UnitSystem units);

    platform::MessageService& Messages() const { return *services.messages; }
    // An engine message (of a check, a validator, a process) in the program's text, its limits
    // in the program's units, shown as every engine message is: a plain information box. None
    // shows nothing. stateNumber is the state a NoInput message names.
    void ShowMessage(engine::MessageId message, int stateNumber = 0) const;
    // A window's own message (platform/texts/window_texts.h) in the program's text and units,
    // shown as a plain information box; `number` is the figure it names.
    void ShowMessage(platform::WindowMessage message, double number = 0) const;
    static QString Text(platform::WindowMessage message, double number = 0);
    // The resource tests before a window opens: the free user, GDI and system resources, in
    // this order, against a percentage. The first one below it shows its message ("freeuser is
    // less than 20 %, can not load.  Not enough memory. ") and the test fails.
    bool FreeResourcesAllow(int percent) const;
    platform::ClipboardService& Clipboard() const { return *services.clipboard; }
    // A clipboard text of the windows: it replaces the clipboard's text, or with ClipboardAppend
    // is appended to it after two line breaks (the old text read once).
    void PutOnClipboard(const QString& text) const;
    platform::PrinterService& Printer() const { return *services.printer; }
    platform::SystemInfoService& SystemInfo() const { return *services.systemInfo; }
    platform::LauncherService& Launcher() const { return *services.launcher; }
};

}  // namespace kaldrix
