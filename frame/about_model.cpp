// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/about_model.h"

#include "platform/number_text.h"
#include "platform/system_information.h"
#include "platform/version.h"

namespace kaldrix::frame {

AboutModel::AboutModel(Program& program, long long& solvesShown)
    : program_(program), solvesShown_(solvesShown) {}

void AboutModel::Open() {
    solveCount_ = platform::NumberText(static_cast<double>(program_.SolveCount - solvesShown_));
    solvesShown_ = program_.SolveCount;
    text_ = QStringLiteral("\t\tVersion %1 \r\n\r\n").arg(QLatin1String(ProgramVersion)) +
            platform::SystemInformationBlock(program_.SystemInfo());
}

QString AboutModel::Heading() const {
    return QStringLiteral("KALDRIX  -  moist-air properties and air processes for HVAC engineers");
}

QString AboutModel::LicenceText() const {
    return QStringLiteral(
        "Copyright 2026-2027 KALDRIX developers. KALDRIX is free software: you can redistribute "
        "it and/or modify it under the terms of the GNU General Public License, version 3 or (at "
        "your option) any later version (GPL-3.0-or-later). It comes with ABSOLUTELY NO "
        "WARRANTY; the licence: https://www.gnu.org/licenses/gpl-3.0.html");
}

void AboutModel::CopyToClipboard() {
    program_.Clipboard().SetText(text_);
}

}  // namespace kaldrix::frame
