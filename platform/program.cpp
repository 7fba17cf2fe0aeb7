// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program.h"

#include "platform/texts/message_texts.h"

namespace kaldrix {

Program::Program(platform::Services& services_) : services(services_) {
    if (services.profile) {
        const engine::UnitSystem units = platform::ReadUnits(*services.profile);
        settings.Change([units](platform::SettingValues& s) { s.Units = units; });
    }
}

void Program::ChooseUnits(engine::UnitSystem units) {
    settings.Change([units](platform::SettingValues& s) { s.Units = units; });
    if (services.profile) platform::WriteUnits(*services.profile, units);
}

void Program::PutOnClipboard(const QString& text) const {
    if (!services.clipboard) return;
    if (settings->ClipboardAppend) {
        Clipboard().SetText(Clipboard().Text() + QStringLiteral("\r\n\r\n") + text);
    } else {
        Clipboard().SetText(text);
    }
}

void Program::ShowMessage(engine::MessageId message, int stateNumber) const {
    if (message == engine::MessageId::None || !services.messages) return;
    services.messages->Information(
        QString::fromStdString(platform::MessageText(message, stateNumber, settings->Units)));
}

void Program::ShowMessage(platform::WindowMessage message, double number) const {
    if (services.messages) {
        services.messages->Information(
            QString::fromStdString(platform::WindowMessageText(message, number, settings->Units)));
    }
}

QString Program::Text(platform::WindowMessage message, double number) {
    return QString::fromStdString(platform::WindowMessageText(message, number));
}

bool Program::FreeResourcesAllow(int percent) const {
    if (!services.systemInfo) return true;
    using Kind = platform::SystemInfoService::ResourceKind;
    const QString n = QString::number(percent);
    // Each text as the program has always shown it (the GDI one with its blank before the
    // point and no blank at the end).
    const struct {
        Kind kind;
        QString message;
    } tests[] = {
        {Kind::User,
         QStringLiteral("freeuser is less than %1 %, can not load.  Not enough memory. ")},
        {Kind::Gdi,
         QStringLiteral("freeGDI is less than %1 %, can not load .  Not enough memory.")},
        {Kind::System,
         QStringLiteral("freesys is less than %1 %, can not load.  Not enough memory. ")},
    };
    for (const auto& test : tests) {
        if (SystemInfo().FreeResourcePercent(test.kind) < percent) {
            if (services.messages) Messages().Information(test.message.arg(n));
            return false;
        }
    }
    return true;
}

}  // namespace kaldrix
