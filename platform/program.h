#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "platform/services.h"

namespace kaldrix {

// The one program-wide context: everything shared between windows lives here and nowhere else.
// The desktop program makes one at start-up; each test makes a fresh one with fake services.
struct Program {
    explicit Program(platform::Services& services);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    engine::Engine engine;

    // Per calculator state 1..7 (index 0 unused).
    std::array<int, 8> InputPair{};
    std::array<int, 8> StateCalculated{};

    // Settings (memory only, for the run).
    int ClipboardAppend = 0;
    std::int16_t UnitsMode = 0;
    std::int16_t ReportStyle = 0;
    int ChartProcessLines = 1;
    int ChartTicks = 1;

    // Window numbering (never decreases, never reused) and shared marks.
    std::uint16_t CalcWindowCount = 0;
    std::uint16_t GraphWindowCount = 0;
    int ExampleRunning = 0;
    int GridGenerated = 0;

    // Where relative file names the user types resolve: the directory the program was started
    // in when it is writable, else the home directory (set at frame start-up).
    QString UserDirectory;

    platform::Services& services;

    platform::MessageService& Messages() const { return *services.messages; }
    platform::ClipboardService& Clipboard() const { return *services.clipboard; }
    platform::PrinterService& Printer() const { return *services.printer; }
    platform::SystemInfoService& SystemInfo() const { return *services.systemInfo; }
    platform::LauncherService& Launcher() const { return *services.launcher; }
};

}  // namespace kaldrix
