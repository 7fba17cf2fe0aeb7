#pragma once

// The frame's commands that need no widget: start-up settings, the resource guard, window
// numbering and captions, and the two pop-up desktop programs.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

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

    // Guard, shared settings and counter of a new calculator / grid-graph window. Empty when
    // the guard refused; then nothing shared has changed.
    std::optional<ChildWindowTicket> PrepareCalculatorWindow();
    std::optional<ChildWindowTicket> PrepareGraphWindow();

    static QString CalculatorCaption(int number);
    static QString GraphCaption(int number);

    // The full path of the program for a role, or empty when none is found.
    QString ResolveProgram(const ProgramRole& role) const;

    void PopUpCalculator();
    void PopUpCardFile();
    // Shut-down: end the calculator this program started, if it still runs.
    void CloseStartedCalculator();

    bool StartedCalculatorRunning() const;

  private:
    std::optional<platform::LauncherService::Process> StartRole(const ProgramRole& role);

    Program& program_;
    std::optional<platform::LauncherService::Process> calculator_;
    std::optional<platform::LauncherService::Process> cardFile_;
};

}  // namespace kaldrix::frame
