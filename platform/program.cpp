#include "platform/program.h"

#include "platform/texts/message_texts.h"

namespace kaldrix {

Program::Program(platform::Services& services_) : services(services_) {
    engine.BarometricPressure = 101325.0;
}

void Program::ShowMessage(engine::MessageId message, int stateNumber) const {
    if (message == engine::MessageId::None || !services.messages) return;
    services.messages->Information(
        QString::fromStdString(platform::MessageText(message, stateNumber)));
}

}  // namespace kaldrix
