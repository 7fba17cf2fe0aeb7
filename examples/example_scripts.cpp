#include "examples/example_scripts.h"

#include <QStringList>

namespace kaldrix::examples {

namespace {

constexpr Target Calc = Target::Calculator;

const QString LoadExampleCaption = QStringLiteral(" ZizidorIvur O/A load Example : ");

// The system-load panel's boxes of one system.
struct SystemLoadInputs {
    const char* roomdb;
    const char* roomrh;
    const char* oadb;
    const char* oawb;
    const char* oarh;
    const char* oacfm;
    const char* airdelta;
    const char* syssense;
    const char* syslatent;
};

void AddSystemLoad(Script& s, const SystemLoadInputs& in) {
    auto set = [&s](const char* control, const char* value) {
        s.push_back(Set{Calc, QString::fromLatin1(control), QString::fromLatin1(value)});
    };
    set("Roomdb", in.roomdb);
    set("roomwb", "");
    set("roomrh", in.roomrh);
    set("oadb", in.oadb);
    if (in.oawb) set("oawb", in.oawb);
    if (in.oarh) set("oarh", in.oarh);
    set("oacfm", in.oacfm);
    set("airdelta", in.airdelta);
    set("syssense", in.syssense);
    set("syslatent", in.syslatent);
    s.push_back(SystemLoadPanel{});
}

const SystemLoadInputs SingleSystem{"75",   "50", "95",    "75",   nullptr,
                                    "1000", "18", "90000", "10000"};

}  // namespace

QString Lines(std::initializer_list<const char*> lines) {
    QStringList texts;
    for (const char* line : lines) texts << QString::fromUtf8(line);
    return texts.join(QStringLiteral("\r\n"));
}

Script SystemLoadSingle() {
    Script s{Running{1}, Guard{}, PrepareCalculator{LoadExampleCaption}};
    AddSystemLoad(s, SingleSystem);
    s.push_back(Message{Lines({
        "   The entries in the System Load section ( to the right of this message box ) are all "
        "you need.  KALDRIX will automatically assign state numbers, and perform all the steps "
        "needed.",
        "",
        " When it's done, you can click on 'Dezuvudazadu' to see a 'classic' psych chart.",
        "",
        "  It may prove interesting to experiment with different coil splits, and see what "
        "happens to airflow, state points, etc.  For instance, if you want higher CFM / Ton, "
        "lower your coil split a few degrees.' ",
    })});
    s.push_back(Press{Calc, QStringLiteral("systemload")});
    s.push_back(Running{0});
    return s;
}

Script SystemLoadMultiple() {
    Script s{
        Running{1},
        Guard{},
        Message{Lines({
            "     This example is only here to show you that you can have several systems "
            "running side-by-side.  If you try to run too many,  you may get an 'out of memory' "
            "error.  I can do three at one time on my system.",
            "",
            "    This is kind of the ultimate 'what if' tool, although you can easily do 'what "
            "if' with just one ZizidorIvur, also.",
        })},
        // The two windows are numbered 1 and 2 whatever was open before.
        PrepareCalculator{LoadExampleCaption, false, 1},
    };
    AddSystemLoad(s, SingleSystem);
    s.push_back(Press{Calc, QStringLiteral("systemload")});
    s.push_back(PrepareCalculator{LoadExampleCaption, false, 2});
    AddSystemLoad(s, {"72", "50", "93", "72", nullptr, "1250", "20", "75000", "11250"});
    s.push_back(Press{Calc, QStringLiteral("systemload")});
    s.push_back(Command{FrameCommand::TileVertical});
    s.push_back(ShowWindow{Target::FirstCalculator});
    // The second window's contents scrolled sideways.
    s.push_back(KeysTo{Calc, QStringLiteral("HScroll1"), Qt::Key_Right, 14});
    s.push_back(Running{0});
    return s;
}

Script EffectsOfAltitude() {
    Script s{Guard{}, Running{1},
             PrepareCalculator{QStringLiteral(" ZizidorIvur Altitude Example : "), true}};
    static const struct {
        const char* name;
        double pascals;
    } altitudes[] = {
        {"-1,000 feet     (105046 Pascals)", 105046}, {"-500 feet     (103184 Pascals)", 103184},
        {"sea level     (101325 Pascals)", 101325},   {"2,000 feet     (94210 Pascals)", 94210},
        {"10,000 feet     (69692 Pascals)", 69692},   {"60,000 feet     (7246 Pascals)", 7246},
    };
    for (int i = 1; i <= 6; ++i) {
        s.push_back(Set{Calc, QStringLiteral("db"), QStringLiteral("70"), i});
        s.push_back(Set{Calc, QStringLiteral("rh"), QStringLiteral("50"), i});
        s.push_back(Set{Calc, QStringLiteral("cfm"), QStringLiteral("1000"), i});
        s.push_back(
            Set{Calc, QStringLiteral("psychname"), QString::fromLatin1(altitudes[i - 1].name), i});
    }
    s.push_back(ShowWindow{Calc});
    // Each state calculated at its own pressure.
    for (int i = 1; i <= 6; ++i) {
        s.push_back(Focus{Calc, QStringLiteral("calc"), i});
        s.push_back(SetShared{Shared::BarometricPressure, altitudes[i - 1].pascals});
        s.push_back(Keys{Qt::Key_Return});
    }
    s.push_back(Message{Lines({
        "Please don't ask what this one proves !  Hey, we all need to de-pressurize once in a "
        "while !",
        "",
        "  You will have to reset the altitude under options - preferences before continuing.",
    })});
    // Not the standard 101325: the windows that draw only at standard pressure see it changed.
    s.push_back(SetShared{Shared::BarometricPressure, 101325.01});
    s.push_back(Running{0});
    return s;
}

const std::vector<ExampleItem>& ExampleItems() {
    static const std::vector<ExampleItem> items{
        {"load1", &SystemLoadSingle},
        {"sysmult", &SystemLoadMultiple},
        {"mnualtitude", &EffectsOfAltitude},
    };
    return items;
}

}  // namespace kaldrix::examples
