// SPDX-License-Identifier: GPL-3.0-or-later
// kaldrix-startup-reference: the yardstick of the command line's start-up (bench/compare). A
// program on QtCore alone that does what `kaldrix-cli state --db 70 --rh 50` does: start a
// QtCore application, solve 70 F / 50 % and print the state as indented JSON.

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "engine/moist_air.h"
#include "engine/state_units.h"

int main(int argc, char* argv[]) {
    namespace eng = kaldrix::engine;
    QCoreApplication app(argc, argv);
    const eng::SolvedState solved = eng::SolveMoistAir(eng::PairInput::DbRh(70, 50), 101325);
    if (!solved.State) return 3;
    QJsonObject o;
    for (const eng::StateProperty& p : eng::StateProperties) {
        o[QLatin1String(p.Name.data(), static_cast<qsizetype>(p.Name.size()))] =
            (*solved.State).*p.Member;
    }
    const QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    return 0;
}
