// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/frame_model.h"

#include <QDir>
#include <QFileInfo>

#include "platform/number_text.h"
#include "platform/save_file.h"

namespace kaldrix::frame {

const ProgramRole& CalculatorRole() {
    static const ProgramRole role{
        QStringLiteral("KALDRIX_CALCULATOR"),
        QStringLiteral("Calc.exe"),
        {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
         QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")},
        QStringLiteral("calculator"),
    };
    return role;
}

const ProgramRole& CardFileRole() {
    static const ProgramRole role{
        QStringLiteral("KALDRIX_CARDFILE"),
        QStringLiteral("Cardfile.exe"),
        {QStringLiteral("gnome-contacts"), QStringLiteral("kaddressbook"), QStringLiteral("gnote"),
         QStringLiteral("knotes"), QStringLiteral("xpad")},
        QStringLiteral("card-file"),
    };
    return role;
}

FrameModel::FrameModel(Program& program, QObject* parent) : QObject(parent), program_(program) {}

void FrameModel::FrameStartup() {
    // The working directory stays where the user started the program: relative names the user
    // types keep meaning what they meant in the shell. The program's own files are resources.
    const QString current = QDir::currentPath();
    program_.UserDirectory = QFileInfo(current).isWritable() ? current : QDir::homePath();
    program_.DocumentsDirectory = platform::UserDocumentsDirectory();
    program_.settings.SetBarometricPressure(101325.0);
    program_.settings.Change([](platform::SettingValues& s) {
        s.Chart.ChartProcessLines = true;
        s.Chart.ChartTicks = true;
    });
}

bool FrameModel::CheckFreeResources() {
    return program_.FreeResourcesAllow(20);
}

void PrepareCalculatorSettings(Program& program) {
    program.settings.Change([](platform::SettingValues& s) {
        s.UnitsMode = 1;
        if (s.ReportStyle < 1) s.ReportStyle = 1;
    });
}

QString FrameModel::Caption(const WindowKindRules& kind, int number) {
    if (!kind.captionPrefix) return {};
    return NumberedCaption(QLatin1String(kind.captionPrefix), number);
}

QString FrameModel::NumberedCaption(const QString& prefix, int number) {
    return prefix + platform::NumberText(number) + QLatin1Char(' ');
}

std::optional<ChildWindowTicket> FrameModel::PrepareWindow(const WindowKindRules& kind) {
    if (kind.guarded && !CheckFreeResources()) return std::nullopt;
    if (kind.prepare) kind.prepare(program_);
    if (!kind.counted) return ChildWindowTicket{};
    const int number = ++windowCounts_[kind.name];
    return ChildWindowTicket{number, Caption(kind, number)};
}

std::uint16_t FrameModel::WindowCount(const WindowKindRules& kind) const {
    const auto it = windowCounts_.find(kind.name);
    return it == windowCounts_.end() ? 0 : it->second;
}

void FrameModel::SetWindowCount(const WindowKindRules& kind, std::uint16_t count) {
    windowCounts_[kind.name] = count;
}

QString FrameModel::ResolveProgram(const ProgramRole& role) const {
    platform::LauncherService& launcher = program_.Launcher();
    const QString chosen = launcher.EnvironmentValue(role.environmentVariable);
    if (!chosen.isEmpty()) {
        // A path is taken as it stands; a bare name is looked up on PATH only.
        if (chosen.contains(QLatin1Char('/'))) return chosen;
        return launcher.FindExecutable(chosen);
    }
    QString found = launcher.FindExecutable(role.classicName);
    for (qsizetype i = 0; found.isEmpty() && i < role.candidates.size(); ++i)
        found = launcher.FindExecutable(role.candidates[i]);
    return found;
}

std::optional<platform::LauncherService::Process> FrameModel::StartRole(const ProgramRole& role) {
    const QString program = ResolveProgram(role);
    if (program.isEmpty()) {
        program_.Messages().Information(
            QStringLiteral("No %1 program was found. Set %2 to the program to start.")
                .arg(role.description, role.environmentVariable));
        return std::nullopt;
    }
    auto process = program_.Launcher().Start(program, {});
    if (!process) {
        program_.Messages().Information(
            QStringLiteral("The %1 program \"%2\" could not be started.")
                .arg(role.description, program));
    }
    return process;
}

void FrameModel::PopUpCalculator() {
    // Only the calculator this program started counts as running; a second copy is not started.
    if (StartedCalculatorRunning()) return;
    calculator_ = StartRole(CalculatorRole());
}

void FrameModel::PopUpCardFile() {
    // Every time, no check for a running copy. The process is remembered on its own, never in
    // the engine's state number.
    if (auto process = StartRole(CardFileRole())) cardFile_ = process;
}

bool FrameModel::StartedCalculatorRunning() const {
    return calculator_ && program_.Launcher().IsRunning(*calculator_);
}

void FrameModel::CloseStartedCalculator() {
    if (StartedCalculatorRunning()) program_.Launcher().Terminate(*calculator_);
    calculator_.reset();
}

}  // namespace kaldrix::frame
