#include "platform/program.h"

namespace kaldrix {

Program::Program(platform::Services& services_) : services(services_) {
    engine.BarometricPressure = 101325.0;
    // The engine's messages are plain information boxes.
    engine.Notify = [this](const std::string& text) {
        if (services.messages) services.messages->Information(QString::fromStdString(text));
    };
}

}  // namespace kaldrix
