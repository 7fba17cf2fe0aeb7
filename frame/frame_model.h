// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frame's commands that need no widget: start-up settings, the resource guard, window
// numbering and captions, and the two pop-up desktop programs.

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "frame/window_kinds.h"
#include "platform/program.h"

namespace kaldrix::frame {

// What a new child window gets from the frame: its number (tag) and caption.
struct ChildWindowTicket {
    int number = 0;
    QString caption;
};

// Which program plays a desktop role: an environment variable overrides, else the classic
// program of the role (Calc.exe, Cardfile.exe) where it is on PATH, else the first candidate
// found on PATH.
struct ProgramRole {
    QString environmentVariable;
    QString classicName;
    QStringList candidates;
    QString description;  // for the messages, "calculator" or "card-file"
};

const ProgramRole& CalculatorRole();
const ProgramRole& CardFileRole();

class FrameModel : public QObject {
    Q_OBJECT
  public:
    explicit FrameModel(Program& program, QObject* parent = nullptr);

    Program& program() const { return program_; }

    // The frame's own start-up settings (the editor's steps attach in FrameWindow::FrameStartup).
    void FrameStartup();

    // False: a message was shown and the caller must stop.
    bool CheckFreeResources();

    // A new window of a kind as the user opens it: the guard when the kind has it, the kind's
    // shared settings, its counter and its caption. Empty when the guard refused; then nothing
    // shared has changed. An uncounted kind's ticket has number 0 and no caption.
    std::optional<ChildWindowTicket> PrepareWindow(const WindowKindRules& kind);
    // The caption of window number n of a kind (" Calculator : 3 ").
    static QString Caption(const WindowKindRules& kind, int number);
    // The caption rule of every numbered window: its prefix, its number, one blank.
    static QString NumberedCaption(const QString& prefix, int number);
    // A kind's counter: the number of the last window opened. The examples may set it.
    std::uint16_t WindowCount(const WindowKindRules& kind) const;
    void SetWindowCount(const WindowKindRules& kind, std::uint16_t count);

    // The full path of the program for a role, or empty when none is found.
    QString ResolveProgram(const ProgramRole& role) const;

    void PopUpCalculator();
    void PopUpCardFile();
    // Shut-down: end the calculator this program started, if it still runs.
    void CloseStartedCalculator();

    bool StartedCalculatorRunning() const;

  private:
    std::optional<platform::LauncherService::Process> StartRole(const ProgramRole& role);

  public:
    // The windows' solve count when the about box last showed it.
    long long& SolvesShownByAbout() { return solvesShownByAbout_; }

  private:
    Program& program_;
    long long solvesShownByAbout_ = 0;
    std::map<std::string, std::uint16_t> windowCounts_;
    std::optional<platform::LauncherService::Process> calculator_;
    std::optional<platform::LauncherService::Process> cardFile_;
};

}  // namespace kaldrix::frame
