// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculator's processes as operations on its states: room load and the table of the room
// sensible-heat-ratio line, adiabatic mixing, system load, adding heat or water, and calculating
// to a target. They run with no widget; the panels (process_panels.h) show and forward only.

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include "calculator/process_arithmetic.h"
#include "calculator/process_host.h"
#include "engine/units.h"
#include "platform/busy_scope.h"
#include "platform/texts/window_texts.h"

namespace kaldrix::engine {
struct MoistAirState;
struct ProcessOutcome;
}  // namespace kaldrix::engine

namespace kaldrix::calculator {

enum class AddOption { None, Btuh, Kwh, Water };
enum class TargetOption { None, DryBulb, WetBulb, DewPoint };

// The texts of the process panels. Initial texts are those the panels open with.
struct ProcessPanels {
    // Room load: its sensible and latent loads (BTU/h), the lowest dry bulb the search tries,
    // and the room's sensible heat ratio found.
    QString roomSensible;                            // sensiblebtu
    QString roomLatent;                              // latentbtu
    QString lowestDryBulb = QStringLiteral("32.5");  // lowlimitdb
    QString roomShr;                                 // roomshr
    // Mixing: the state numbers of the streams, boxes S1 to S5 (index 0 unused).
    std::array<QString, 6> mixStates;
    // Add heat or water: the amount (HWamount), what it is, the water's temperature
    // (AddWaterTemp).
    QString addAmount;
    AddOption addOption = AddOption::None;
    QString waterTemperature = QStringLiteral("230");
    // Target: the target's value (TargetData) and what it is.
    QString targetValue;
    TargetOption targetOption = TargetOption::None;
    // System load: the room's and the outdoor air's conditions (any two of each), the outdoor
    // flow, the system's loads, the supply air's temperature difference, and the summary.
    QString roomDryBulb, roomWetBulb, roomRelHumidity, roomDewPoint;              // Roomdb, ...
    QString outdoorDryBulb, outdoorWetBulb, outdoorRelHumidity, outdoorDewPoint;  // oadb, ...
    QString outdoorCfm;                                                           // oacfm
    QString systemSensible, systemLatent;           // syssense, syslatent
    QString supplyAirDelta = QStringLiteral("20");  // airdelta
    QString systemResults;                          // results
    bool systemResultsVisible = true;
};

// The help texts behind the panels' " ?" labels.
QString SystemLoadHelpText();
QString RoomLoadHelpText();
QString MixingHelpText();
QString AddHeatOrWaterHelpText();
QString TargetHelpText();
// A help text (of the panels or the calculator's own) in a unit system: in SI its unit words are
// the SI captions' (m3/h, W, kW, K); in I-P the text as it is.
QString HelpTextIn(const QString& inchPound, engine::UnitSystem units);

// What the view does for the processes it follows through the signals: the busy pointer (on and
// off in pairs, also when a command stops), the focus on the "Processes" button after a system
// load, and a refresh after the panels' texts changed. The RSHR table's grid is opened through
// the calculators' GridImports (CalculatorContext::grid).
class ProcessModel : public QObject {
    Q_OBJECT
  public:
    explicit ProcessModel(ProcessHost& host);

    ProcessPanels panels;

    // The room sensible heat ratio of the last room-load run.
    double RoomShr() const { return roomShr_; }

    // Room load ("Calculate" of the room-load panel). False when it stopped before the result.
    bool RoomLoad();
    // "Build table of RSHR  line": the table text goes to the clipboard. Returns the text, or
    // nothing when the command stopped.
    std::optional<QString> BuildRshrTable();
    // "Combine" of the mixing panel. False when it stopped before the result.
    bool Combine();
    // "Calculate" of the system-load panel.
    void SystemLoad();
    // "Add" of the add-heat-or-water panel.
    void AddHeatOrWater();
    // "Calculate" of the target panel.
    void CalculateToTarget();

    // The panels' texts changed outside a command (the check-box panel's Clear with "All").
    void PanelsChanged();

    // ---- The boxes in the program's unit system ----
    // panels holds the boxes' texts as the processes read them, in I-P units. A box shows
    // ShownBox and the user types through TypeBox: in SI the text typed (read in I-P as the
    // engine reads a field), or the box's number converted; the amount box by its option (W for
    // BTUH, kg/h for lb/h of water; kW as it is), the summary of the system load in kW, m3/h and
    // C. Boxes of state numbers and ratios are the same in both.
    QString ShownBox(QString ProcessPanels::*box) const;
    void TypeBox(QString ProcessPanels::*box, const QString& text);
    // The amount's option, read again in its unit where it was typed in SI.
    void ChooseAddOption(AddOption option);
    // The texts of the panels' unit captions in the program's units ("BTUH" / "W", ...).
    QString UnitCaption(const QString& inchPound) const;

  signals:
    void busyChanged(bool busy);
    void processesButtonFocusRequested();
    void panelsChanged();

  private:
    struct ProcessSource {
        int source = 0;
        int result = 0;
        double dryAirFlow = 0;  // lb/min
    };

    QString Text(int n, Field f) const { return host_.FieldText(n, f); }
    void Set(int n, Field f, const QString& text) { host_.SetFieldText(n, f, text); }
    double Number(int n, Field f) const;
    void Message(platform::WindowMessage message);
    // Whether a process ran; when it did not, its message is shown.
    bool Ran(const engine::ProcessOutcome& outcome);
    // The dry bulb, wet bulb, dew point and RH fields of state n from a solved state (rounded to
    // 0.1 or at full precision).
    void SetSolvedFields(int n, const engine::MoistAirState& s, bool rounded);

    std::optional<double> ShrOfTrial(int source);
    bool SearchCaseRun(int source, double lowLimit);
    std::optional<ProcessSource> PrepareProcessSource();
    // The result state of a process, from its outgoing state rounded as the fields show it.
    void FinishProcessResult(const ProcessSource& p, const engine::MoistAirState& out, Field empty1,
                             Field empty2, const QString& name);
    void SystemLoadSteps();
    // An amount a process added (I-P: BTU/h or lb/h of water) as its result's name says it, in
    // the program's units: "34143.7 BTUH ", "10000 W ", "2.5 Lbs of H2O", "1.1 kg/h of H2O".
    QString AmountText(double inchPound, engine::Quantity quantity) const;

    // A box's quantity and the places its converted number shows; nothing for a box that is the
    // same in both systems.
    struct BoxUnit {
        engine::Quantity quantity;
        int places;
    };
    std::optional<BoxUnit> UnitOfBox(QString ProcessPanels::*box) const;
    engine::UnitSystem Units() const;
    // What the user typed into a box in SI, and the I-P text it gave.
    struct TypedBox {
        QString ProcessPanels::*box;
        QString typed;
        QString inchPound;
    };
    std::vector<TypedBox> typed_;
    // The system load's summary figures, to show the summary in SI; with the I-P text they gave.
    struct SummaryFigures {
        SystemSummary summary;
        bool bypass = false;
        double supplyDryBulb = 0, adpDryBulb = 0, mixedDryBulb = 0;
        QString adpDryBulbText;
        double coilSensible = 0, latentTons = 0;
        QString inchPoundText;
        QString Text(engine::UnitSystem units) const;
    };
    std::optional<SummaryFigures> summary_;

    ProcessHost& host_;
    platform::BusyDepth busy_{[this](bool busy) { emit busyChanged(busy); }};
    double roomShr_ = 0;
    int loopCount_ = 0;
};

}  // namespace kaldrix::calculator
