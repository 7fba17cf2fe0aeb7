// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/about_model.h"

#include "frame/system_information.h"
#include "platform/number_text.h"
#include "platform/version.h"

namespace kaldrix::frame {

AboutModel::AboutModel(Program& program) : program_(program) {}

void AboutModel::Open() {
    solveCount_ = platform::NumberText(static_cast<double>(program_.engine.SolveCount));
    program_.engine.SolveCount = 0;
    text_ = QStringLiteral("\t\tVersion %1 \r\n\r\n").arg(QLatin1String(ProgramVersion)) +
            SystemInformationBlock(program_.SystemInfo());
}

QString AboutModel::Heading() const {
    return QStringLiteral("KALDRIX  -  moist-air properties and air processes for HVAC engineers");
}

void AboutModel::CopyToClipboard() {
    program_.Clipboard().SetText(text_);
}

}  // namespace kaldrix::frame
