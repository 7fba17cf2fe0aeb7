// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/deltas_model.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "calculator/field_text.h"
#include "calculator/process_arithmetic.h"
#include "engine/rounding.h"
#include "platform/texts/window_texts.h"

namespace kaldrix::calculator {

namespace {

using engine::Floor;
using engine::RoundTo;
using platform::DeltaOrder;
using Entry = platform::DeltaTexts::Entry;
// The bounds serve as column numbers and as state numbers: Compute uses one index for the table's
// columns and for states_.rows, and Open and ChooseState test states against them.
constexpr int FirstColumn = platform::DeltaTexts::FirstColumn;
constexpr int LastColumn = platform::DeltaTexts::LastColumn;

// Pounds of water per US gallon.
constexpr double WaterLbPerGallon = 8.34;
// Marks the computed columns of the sequential order (never a column's own number).
const QString SequentialMarker = QStringLiteral("888");

const QString Crlf = QStringLiteral("\r\n");

// Compute writes this to each column before it fills any, so it stays visible where no pair of
// states is worked. The spaces are part of the text; the view trims them for its tooltips.
QString InitialHeading(int column) {
    return QStringLiteral(" From  ") + QString::number(column);
}

QString Heading(int from, int to) {
    return QStringLiteral("From ") + QString::number(from) + QStringLiteral(" To ") +
           QString::number(to);
}

// "Cooling" or "Heating" by the total, with the moisture change: removed (grains > 0) or added.
// The constant 'To' order has short forms of the four combined texts.
QString ProcessDescription(double totalTons, double grains, DeltaOrder order) {
    // FillColumn passes the rounded total, so a difference of 0.004 tons arrives as 0 and leaves
    // the process blank, even where the moisture changed.
    if (totalTons == 0) return QString();
    const bool cooling = totalTons > 0;
    const bool shortForms = order == DeltaOrder::ConstantTo;
    if (grains > 0) {
        if (shortForms)
            return cooling ? QStringLiteral("Cool/Dehumid") : QStringLiteral("Heat/Dehumidify");
        return cooling ? QStringLiteral("Cool & Dehumid") : QStringLiteral("Heat & Dehumidify");
    }
    if (grains < 0) {
        if (shortForms)
            return cooling ? QStringLiteral("Cool/Humidify") : QStringLiteral("Heat/Humidify");
        return cooling ? QStringLiteral("Cool & Humidify") : QStringLiteral("Heat & Humidify");
    }
    return cooling ? QStringLiteral("Cooling") : QStringLiteral("Heating");
}

// A cleared state's tons are empty, and count as 0.
double TonsOf(const engine::StateRow& row) {
    return row.TonsEmpty ? 0 : row.Tons;
}

}  // namespace

// Returns a reference, so the labels are static and outlive the call. The position in each list is
// the grid row, and CellText turns the same row into a table entry by adding Entry::Heading: a
// label moved here without its entry would name the wrong figure.
const QString& DeltaRowLabel(int row, engine::UnitSystem units) {
    static const std::array<QString, DeltaRows> siLabels{
        QString(),
        QStringLiteral("Process"),
        QStringLiteral("kW ( Total )"),
        QStringLiteral("kW (Sensible)"),
        QStringLiteral("kW (Latent)"),
        QStringLiteral("Sens / Tot ratio"),
        QStringLiteral("g / kg"),
        QStringLiteral("kg H2O / hr"),
        QStringLiteral("L H2O / hr"),
        QStringLiteral("Sensible W"),
        QStringLiteral("m3/h / kW"),
    };
    static const std::array<QString, DeltaRows> labels{
        QString(),
        QStringLiteral("Process"),
        QStringLiteral("Tons ( Total )"),
        QStringLiteral("Tons (Sensible)"),
        QStringLiteral("Tons (Latent)"),
        QStringLiteral("Sens / Tot ratio"),
        QStringLiteral("Grains / lb"),
        QStringLiteral("Lbs H2O / hr"),
        QStringLiteral("Gal H2O / hr"),
        QStringLiteral("Sensible BTU/Hr"),
        QStringLiteral("CFM / Ton"),
    };
    static const QString none;
    if (row < 0 || row >= DeltaRows) return none;
    return (units == engine::UnitSystem::Si ? siLabels : labels)[static_cast<std::size_t>(row)];
}

// Each line names its entry outright, so lines can be reordered without touching the table, unlike
// the grid's labels. The wording is separate from DeltaRowLabel's: a changed label has to be
// changed in both.
const std::array<DeltaPrintLine, 11>& DeltaPrintLines(engine::UnitSystem units) {
    static const std::array<DeltaPrintLine, 11> siLines{{
        {QString(), 22, Entry::Heading, QString()},
        {QStringLiteral("Process"), 20, Entry::Process, QString()},
        {QStringLiteral("kW (total)"), 27, Entry::TotalTons, QStringLiteral("  ")},
        {QStringLiteral("kW (Sensible)"), 27, Entry::SensibleTons, QStringLiteral("   ")},
        {QStringLiteral("kW (Latent)"), 27, Entry::LatentTons, QStringLiteral("  ")},
        {QStringLiteral("Sens/Tot Ratio"), 27, Entry::Ratio, QStringLiteral("   ")},
        {QStringLiteral("g / kg"), 27, Entry::Grains, QStringLiteral("   ")},
        {QStringLiteral("kg H2O / Hour"), 27, Entry::WaterLbPerHour, QString()},
        {QStringLiteral("L H2O / Hour"), 27, Entry::WaterGalPerHour, QStringLiteral("   ")},
        {QStringLiteral("Sensible W"), 27, Entry::SensibleBtuh, QStringLiteral(" ")},
        {QStringLiteral("m3/h / kW     "), 27, Entry::CfmPerTon, QStringLiteral("  ")},
    }};
    if (units == engine::UnitSystem::Si) return siLines;
    static const std::array<DeltaPrintLine, 11> lines{{
        {QString(), 22, Entry::Heading, QString()},
        {QStringLiteral("Process"), 20, Entry::Process, QString()},
        {QStringLiteral("Tons (total)"), 27, Entry::TotalTons, QStringLiteral("  ")},
        {QStringLiteral("Tons (Sensible)"), 27, Entry::SensibleTons, QStringLiteral("   ")},
        {QStringLiteral("Tons (Latent)"), 27, Entry::LatentTons, QStringLiteral("  ")},
        {QStringLiteral("Sens/Tot Ratio"), 27, Entry::Ratio, QStringLiteral("   ")},
        {QStringLiteral("Grains / lb"), 27, Entry::Grains, QStringLiteral("   ")},
        {QStringLiteral("Lbs H2O / Hour"), 27, Entry::WaterLbPerHour, QString()},
        {QStringLiteral("Gal H2O / Hour"), 27, Entry::WaterGalPerHour, QStringLiteral("   ")},
        {QStringLiteral("Sensible BTU/Hr"), 27, Entry::SensibleBtuh, QStringLiteral(" ")},
        {QStringLiteral("CFM / Ton     "), 27, Entry::CfmPerTon, QStringLiteral("  ")},
    }};
    return lines;
}

DeltasModel::DeltasModel(Program& program, QObject* parent)
    : QObject(parent), program_(program), units_(program.settings->Units) {
    // A change of the units shows the same deltas in the new ones: the columns are worked again
    // from the same states (nothing is solved).
    connect(&program_.settings, &platform::Settings::changed, this, [this] {
        // The signal does not say what changed. Without this test the order written by SetOrder
        // could set off a computation of its own, besides the one its caller starts.
        if (program_.settings->Units == units_) return;
        units_ = program_.settings->Units;
        if (computed_) Compute();
    });
}

QString DeltasModel::PressureCaption() const {
    return QString::fromStdString(
        platform::PressureText(states_.pressure, program_.settings->Units));
}

DeltaOrder DeltasModel::Order() const {
    // The order lives in the program's settings, not in the model, so it outlasts this window and
    // the next one opens with it.
    return program_.settings->DeltaMode;
}

void DeltasModel::SetOrder(DeltaOrder order) {
    program_.settings.Change([order](platform::SettingValues& s) { s.DeltaMode = order; });
}

void DeltasModel::Open(const DeltaStates& states) {
    states_ = states;
    const int highest = states.highestCalculated;
    // The number is later used as an index into the seven rows, so anything outside 1 to 6 becomes
    // 0, meaning none.
    highestCalculated_ = highest >= FirstColumn && highest <= LastColumn ? highest : 0;
    // Compute would work an unset order as sequential anyway, but the view marks a button by
    // comparing Order(), and with Unset none would show as pressed.
    if (Order() == DeltaOrder::Unset) SetOrder(DeltaOrder::Sequential);
    const int current = states.selected;
    chosen_ = current >= FirstColumn && current <= LastColumn ? current : 0;
    preselected_ = false;
    Compute();
}

void DeltasModel::Sequential() {
    // The order must be written first, since Compute reads it back through Order().
    SetOrder(DeltaOrder::Sequential);
    Compute();
}

void DeltasModel::ConstantTo() {
    SetOrder(DeltaOrder::ConstantTo);
    Compute();
}

void DeltasModel::ConstantFrom() {
    SetOrder(DeltaOrder::ConstantFrom);
    Compute();
}

void DeltasModel::ChooseState(int state) {
    if (state < FirstColumn || state > LastColumn) return;
    chosen_ = state;
    preselected_ = false;
    Compute();
}

void DeltasModel::Compute() {
    platform::DeltaTexts& table = table_;
    // Every computation starts from empty columns: a column this order leaves out shows (and
    // prints) nothing of an earlier order's values.
    table.Clear();
    for (int i = FirstColumn; i <= LastColumn; ++i) {
        table.Set(i, Entry::Heading, InitialHeading(i));
    }
    hiddenColumn_ = 0;
    status_.clear();

    const DeltaOrder order = Order();
    if (order == DeltaOrder::ConstantTo || order == DeltaOrder::ConstantFrom) {
        // No state chosen (the calculator's Deltas selects none): the highest
        // calculated state, never row 0.
        if (chosen_ == 0 && highestCalculated_ != 0) {
            // With 4 as the highest calculated state and none selected, this takes 4. The choice
            // is stored, so the view marks its option and later computations keep it.
            chosen_ = highestCalculated_;
            preselected_ = true;
        }
        if (chosen_ == 0) {
            status_ = QStringLiteral("No state is calculated: choose a state with 1 to 6.");
        } else {
            // Tested at each constant-order computation, not just the one that picked the state:
            // the message comes back until ChooseState or Open clears the flag.
            if (preselected_) {
                status_ = QStringLiteral("No state was chosen: state ") + QString::number(chosen_) +
                          QStringLiteral(", the highest calculated state, is used.");
            }
            // The column number is the state that varies. With t = 3, column 1 reads "From 1 To 3"
            // in the constant 'To' order and "From 3 To 1" in the constant 'From' order. Column 3
            // compares the state with itself, which is why it is hidden below.
            const int t = chosen_;
            for (int i = FirstColumn; i <= LastColumn; ++i) {
                const int from = order == DeltaOrder::ConstantTo ? i : t;
                const int to = order == DeltaOrder::ConstantTo ? t : i;
                table.Set(i, Entry::Marker, QString::number(t));
                table.Set(i, Entry::Heading, Heading(from, to));
                FillColumn(i, from, to, order);
            }
            hiddenColumn_ = t;
        }
    } else {
        // Stops one short of the last column: i + 1 would otherwise be 7, past the end of the
        // rows.
        for (int i = FirstColumn; i < LastColumn; ++i) {
            table.Set(i, Entry::Marker, SequentialMarker);
            table.Set(i, Entry::Heading, Heading(i, i + 1));
            FillColumn(i, i, i + 1, DeltaOrder::Sequential);
        }
        // The sixth column has no next state: it keeps its initial heading and is hidden.
        hiddenColumn_ = LastColumn;
    }
    // Set before the signal, because the view answers it by asking ColumnWidth, which gives the
    // computed width once this is true.
    computed_ = true;
    emit changed();
}

// Works one column from two states, taking differences as 'from' minus 'to'. Both numbers must be
// 1 to 6, and Compute must have cleared the column: entries that cannot be worked are skipped
// here, not emptied.
void DeltasModel::FillColumn(int column, int from, int to, DeltaOrder order) {
    platform::DeltaTexts& table = table_;
    const engine::StateRow& f = states_.rows[static_cast<std::size_t>(from)];
    const engine::StateRow& g = states_.rows[static_cast<std::size_t>(to)];
    const auto put = [&](Entry entry, const QString& text) { table.Set(column, entry, text); };

    // Loads compare only between equal dry-air flows (in whole pounds per minute).
    if (Floor(f.DryLbPerMin) != Floor(g.DryLbPerMin)) {
        // Flows of 450.9 and 450.2 pass, 450.9 and 451.1 land here. So does a state without data,
        // whose flow is 0, against one with air; two such states pass as 0 and 0.
        put(Entry::TotalTons, QStringLiteral("Not equal"));
        put(Entry::Process, order == DeltaOrder::Sequential ? QStringLiteral("No volume Deltas")
                                                            : QStringLiteral("No Deltas"));
        return;
    }

    const WaterLoad load =
        WaterLoadOf({f.DryLbPerHour, f.Grains, f.DryBulb}, {g.DryLbPerHour, g.Grains, g.DryBulb});
    const double water = load.waterLbPerHour;
    const double latentBtuh = load.latentBtuh;
    // The figures in the program's units: kW for tons, g/kg for grains, kg and litres of water
    // per hour, W, m3/h per kW; the same arithmetic in either.
    using engine::Quantity;
    const engine::UnitSystem units = program_.settings->Units;
    const auto in = [units](Quantity q, double inchPound) {
        return engine::FromInchPound(q, units, inchPound);
    };
    const bool si = units == engine::UnitSystem::Si;
    put(Entry::TotalTons, NumberText(RoundTo(in(Quantity::Load, TonsOf(f) - TonsOf(g)), 2)));
    // A grain per pound is 1/7 g/kg, about 0.14, so a second decimal in SI keeps small differences
    // visible.
    put(Entry::Grains,
        NumberText(RoundTo(in(Quantity::MoistureContent, f.Grains - g.Grains), si ? 2 : 1)));
    put(Entry::WaterLbPerHour, NumberText(RoundTo(in(Quantity::MassPerHour, water), 2)));
    put(Entry::WaterGalPerHour,
        NumberText(RoundTo(in(Quantity::LiquidFlow, water / WaterLbPerGallon), 1)));
    put(Entry::LatentTons, NumberText(RoundTo(in(Quantity::Load, latentBtuh / BtuhPerTon), 2)));

    // The sensible tons, the ratio and the flow per ton from the figures as shown.
    const double total = FieldNumber(table.At(column, Entry::TotalTons));
    // A shown total of 5 and latent of 1.25 give 3.75, so the three figures on screen add up. Both
    // must be in the table by now. The outer rounding removes the binary residue of subtracting
    // decimals.
    const double sensible = RoundTo(total - FieldNumber(table.At(column, Entry::LatentTons)), 2);
    put(Entry::SensibleTons, NumberText(sensible));
    // Continuing the example, 3.75 / 5 = 0.75. A zero total cannot be divided by, and a zero
    // sensible load leaves the cell blank instead of showing 0.
    if (sensible != 0 && total != 0) put(Entry::Ratio, NumberText(RoundTo(sensible / total, 2)));
    // Worked from the raw heat flows, not the rounded tons, so it can differ slightly from the
    // sensible tons converted to the same unit.
    put(Entry::SensibleBtuh,
        NumberText(Floor(in(Quantity::HeatFlow, f.BtuPerHourRaw - g.BtuPerHourRaw - latentBtuh))));
    if (total != 0 && f.Cfm > 0) {
        // Adding 0.5 before Floor rounds to the nearest whole: 1000 CFM over 2.4 tons is 416.67,
        // shown as 417. In SI both parts are already converted, which gives m3/h per kW. A heating
        // total is negative, and so is this figure.
        put(Entry::CfmPerTon, NumberText(Floor(in(Quantity::AirFlow, f.Cfm) / total + 0.5)));
    }
    // Put last, because it reads the total and the grains back from the table, so the wording
    // agrees with the signs shown.
    put(Entry::Process,
        ProcessDescription(total, FieldNumber(table.At(column, Entry::Grains)), order));
}

QString DeltasModel::CellText(int row, int column) const {
    if (row < 0 || row >= DeltaRows || column < 0 || column >= DeltaColumns) return QString();
    if (column == 0) return DeltaRowLabel(row, program_.settings->Units);
    return table_.At(column, row + Entry::Heading);
}

int DeltasModel::ColumnWidth(int column) const {
    // Column 0 has to be answered first: with nothing hidden, hiddenColumn_ is 0 as well, and the
    // labels would get the hidden width.
    if (column == 0) return DeltaLabelWidth;
    if (column == hiddenColumn_) return DeltaHiddenWidth;
    return computed_ ? DeltaColumnWidth : DeltaColumnWidthInitial;
}

bool DeltasModel::Ticked(int box) const {
    return box >= 1 && box <= DeltaCopyBoxes && ticked_[static_cast<std::size_t>(box)];
}

void DeltasModel::SetTicked(int box, bool ticked) {
    if (box < 1 || box > DeltaCopyBoxes) return;
    // The tick belongs to the box's position, not to a state: when a change of order hides another
    // column, the same box can copy a different pair.
    ticked_[static_cast<std::size_t>(box)] = ticked;
}

int DeltasModel::ShownColumnCount() const {
    int shown = 0;
    for (int c = FirstColumn; c <= LastColumn; ++c) {
        if (!ColumnHidden(c)) ++shown;
    }
    return shown;
}

int DeltasModel::ShownColumn(int k) const {
    for (int c = FirstColumn; c <= LastColumn; ++c) {
        // k is counted down on shown columns. With column 2 hidden and k = 2, column 1 leaves 1
        // and column 3 brings it to 0, so 3 is returned. A k of 0 or less goes further negative
        // and finds nothing.
        if (!ColumnHidden(c) && --k == 0) return c;
    }
    return 0;
}

QString DeltasModel::CopyText() const {
    QString text;
    for (int box = 1; box <= ShownColumnCount(); ++box) {
        if (!Ticked(box)) continue;
        const int i = ShownColumn(box);
        text += Crlf + table_.At(i, Entry::Heading) + Crlf;
        for (int row = 1; row < DeltaRows; ++row) {
            text += DeltaRowLabel(row, program_.settings->Units) + QStringLiteral("    \t") +
                    CellText(row, i) + Crlf;
        }
    }
    return text;
}

void DeltasModel::Copy() {
    program_.PutOnClipboard(CopyText());
}

bool DeltasModel::PrintDeltas() {
    if (!program_.services.printer) return false;
    platform::PrinterService& printer = program_.Printer();
    if (!printer.ReadyForJob()) return false;
    bool printed = false;
    {
        // Scoped so that the busy state ends before FinishJob and before a message box can open.
        const platform::BusyScope busy(busy_);
        printed = PrintDeltasOn(printer.Printer());
    }
    // A print to a file is written now: a failure (a full disk) says why.
    const auto failure = printer.FinishJob(printed);
    if (failure && program_.services.messages) {
        if (failure->file.isEmpty()) {
            program_.Messages().Exclamation(
                Program::Text(platform::WindowMessage::DeltasPrintFailed));
        } else {
            program_.Messages().Error(platform::PrintFileFailureText(*failure));
        }
    }
    return !failure;
}

bool DeltasModel::PrintDeltasOn(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double width = device.pageLayout().paintRectPixels(device.logicalDpiX()).width();

    // The two font options: a fixed pitch, so that print columns are character columns, and the
    // largest size up to 10 points at which a line of DeltaPrintColumns characters fits the
    // printable width.
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(10);
    double advance = QFontMetricsF(font, &device).horizontalAdvance(QLatin1Char('0'));
    // If the width is 900 and a digit takes 10, 120 columns need 1200, so 10 points become 10 *
    // 900 / 1200 * 0.99 = 7.425. The digit is measured again because its width need not scale
    // exactly with the size; the 0.99 leaves a margin and the count of 20 ends the search.
    for (int i = 0; i < 20 && advance * DeltaPrintColumns > width; ++i) {
        font.setPointSizeF(font.pointSizeF() * width / (advance * DeltaPrintColumns) * 0.99);
        advance = QFontMetricsF(font, &device).horizontalAdvance(QLatin1Char('0'));
    }
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const auto x = [advance](int printColumn) { return (printColumn - 1) * advance; };

    const platform::DeltaTexts& table = table_;
    double baseline = metrics.ascent();
    for (const DeltaPrintLine& line : DeltaPrintLines(program_.settings->Units)) {
        if (!line.label.isEmpty()) {
            painter.drawText(QPointF(x(DeltaPrintLabelColumn), baseline), line.label);
        }
        // Each printed column takes the next slot: a column that is not printed leaves no gap.
        // A text longer than its slot keeps one blank before the next.
        int slot = 0;
        int next = line.firstColumn;
        for (int i = FirstColumn; i <= LastColumn; ++i) {
            if (!table.Printed(i)) continue;
            const QString& value = table.At(i, line.entry);
            painter.drawText(QPointF(x(next), baseline), value + line.suffix);
            ++slot;
            // Process texts start at 20. After "Cooling" the next starts at max(35, 28) = 35;
            // after the 17 characters of "Heat & Dehumidify" it starts at max(35, 38) = 38, and
            // the overrun can push later slots too.
            next = std::max(line.firstColumn + DeltaPrintSlot * slot,
                            next + static_cast<int>(value.size()) + 1);
        }
        baseline += metrics.lineSpacing();
    }
    // The pressure the states were solved at, under the table.
    baseline += metrics.lineSpacing();
    painter.drawText(QPointF(x(DeltaPrintLabelColumn), baseline), PressureCaption());
    return painter.end();
}

}  // namespace kaldrix::calculator
