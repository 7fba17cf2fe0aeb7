// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/line_graph_model.h"

#include <string>

#include <QStringList>

#include "engine/number_text.h"
#include "engine/rounding.h"
#include "platform/number_text.h"
#include "platform/texts/window_texts.h"

namespace kaldrix::graph {

namespace {

const QString LineBreak = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");

using engine::Quantity;

// The unit of a quantity as the windows show it.
QString UnitText(Quantity quantity, engine::UnitSystem units = engine::UnitSystem::InchPound) {
    const std::string_view symbol = engine::UnitOf(quantity, units).Symbol;
    return QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size()));
}

SetSource Db() {
    return {1, 1, QStringLiteral("DB"), Quantity::Temperature};
}
SetSource Wb() {
    return {2, 1, QStringLiteral("WB"), Quantity::Temperature};
}
SetSource Rh() {
    return {3, 1, QStringLiteral("RH"), Quantity::Percent};
}
SetSource Dew() {
    return {4, 1, QStringLiteral("Dew"), Quantity::Temperature};
}
SetSource Cfm() {
    return {5, 100, QStringLiteral("CFM (/100)"), Quantity::AirFlow};
}
// The total heat of the flow ("Total BTU Content"), a rate.
SetSource TotalBtus() {
    return {23, 10000,
            QStringLiteral("Total ") + UnitText(Quantity::HeatFlow) + QStringLiteral(" / 10000"),
            Quantity::HeatFlow};
}
SetSource Grains() {
    return {11, 1, QStringLiteral("Grains"), Quantity::MoistureContent};
}
SetSource Enthalpy() {
    return {8, 1, QStringLiteral("Enthalpy"), Quantity::Enthalpy};
}

}  // namespace

const std::array<ContentItem, ContentItemCount>& ContentItems() {
    static const std::array<ContentItem, ContentItemCount> items{{
        {QStringLiteral("None"), {}},
        {QStringLiteral("Graph DB, WB, RH, & Dew "), {Db(), Wb(), Rh(), Dew()}},
        {QStringLiteral("            DB & WB"), {Db(), Wb()}},
        {QStringLiteral("            DB & RH"), {Db(), Rh()}},
        {QStringLiteral("            DB & Dew"), {Db(), Dew()}},
        {QStringLiteral("            DB & WB & RH"), {Db(), Wb(), Rh()}},
        {QStringLiteral("            DB & WB & Dew"), {Db(), Wb(), Dew()}},
        {QStringLiteral("            DB & RH & Dew"), {Db(), Rh(), Dew()}},
        {QStringLiteral("            WB & RH"), {Wb(), Rh()}},
        {QStringLiteral("            WB & Dew"), {Wb(), Dew()}},
        {QStringLiteral("            RH & Dew"), {Rh(), Dew()}},
        {QStringLiteral("Gross Enthalpy "), {TotalBtus()}},
        {QStringLiteral("    Gross Enth, DB, WB, & RH"), {Db(), Wb(), Rh(), TotalBtus()}},
        {QStringLiteral("    Gross Enth, DB, & WB"), {Db(), Wb(), TotalBtus()}},
        {QStringLiteral("    Gross Enth, DB, WB, & CFM (/100)"), {Db(), Wb(), Cfm(), TotalBtus()}},
        {QStringLiteral("    Gross Enth, DB, RH, & CFM (/100)"), {Db(), Rh(), Cfm(), TotalBtus()}},
        {QStringLiteral("Grains"), {Grains()}},
        {QStringLiteral("Enthalpy ") + UnitText(Quantity::Enthalpy), {Enthalpy()}},
    }};
    return items;
}

QString ContentItemText(const ContentItem& item, engine::UnitSystem units) {
    if (units == engine::UnitSystem::InchPound) return item.text;
    if (item.text == QLatin1String("Grains")) return QStringLiteral("Moisture");
    QString text = item.text;
    return text.replace(UnitText(Quantity::Enthalpy), UnitText(Quantity::Enthalpy, units));
}

const std::array<StatisticsItem, StatisticsItemCount>& StatisticsItems() {
    static const std::array<StatisticsItem, StatisticsItemCount> items{{
        {QStringLiteral("None"), 0},
        {QStringLiteral("Mean"), 1},
        {QStringLiteral("MinMax"), 2},
        {QStringLiteral("Mean + MinMax"), 3},
        {QStringLiteral("Standard Deviation"), 4},
        {QStringLiteral("Std Dev + Mean"), 5},
        {QStringLiteral("Std Dev + MinMax"), 6},
        {QStringLiteral("Std Dev + MinMax + Mean"), 7},
        {QStringLiteral("Best Fit"), 8},
        {QStringLiteral("Best Fit + Mean"), 9},
        {QStringLiteral("Best Fit + MinMax"), 10},
        {QStringLiteral("Best Fit + MinMax + Mean"), 11},
        {QStringLiteral("Best Fit + Std Dev"), 12},
        {QStringLiteral("Best Fit + Std + Mean"), 13},
        {QStringLiteral("Best Fit + Std Dev + MinMax"), 14},
        {QStringLiteral("All"), 15},
    }};
    return items;
}

QString SetLegend(const SetSource& source, engine::UnitSystem units) {
    if (units == engine::UnitSystem::InchPound) return source.legend;
    if (source.quantity == Quantity::MoistureContent) return QStringLiteral("Moisture");
    QString legend = source.legend;
    return legend.replace(UnitText(source.quantity), UnitText(source.quantity, units));
}

QString SetAxisText(const SetSource& source, engine::UnitSystem units) {
    const QString unit = UnitText(source.quantity, units);
    if (source.divisor == 1) return SetLegend(source, units) + QLatin1Char(' ') + unit;
    return unit + QStringLiteral(" / ") + platform::NumberText(source.divisor);
}

QString ValueAxisCaption(const std::vector<LineGraphSet>& sets) {
    QStringList named;
    for (const LineGraphSet& set : sets) {
        if (!named.contains(set.axisText)) named << set.axisText;
    }
    return named.join(QStringLiteral(", "));
}

QString StatisticsLegend(const QString& setLegend, const StatisticsLine& line) {
    const auto value = [](double v) { return platform::NumberText(engine::RoundTo(v, 2)); };
    QString name;
    switch (line.kind) {
        case StatisticsKind::Mean:
            name = QStringLiteral("Mean");
            break;
        case StatisticsKind::Minimum:
            name = QStringLiteral("Min");
            break;
        case StatisticsKind::Maximum:
            name = QStringLiteral("Max");
            break;
        case StatisticsKind::MeanPlusDeviation:
            name = QStringLiteral("Mean + Std Dev");
            break;
        case StatisticsKind::MeanMinusDeviation:
            name = QStringLiteral("Mean - Std Dev");
            break;
        case StatisticsKind::BestFit:
            return setLegend + QStringLiteral(" Best Fit ") + value(line.startY) +
                   QStringLiteral(" to ") + value(line.endY);
    }
    return setLegend + QLatin1Char(' ') + name + QLatin1Char(' ') + value(line.startY);
}

QString BackgroundCaption(GraphBackground background) {
    switch (background) {
        case GraphBackground::Blue:
            return QStringLiteral("Blue");
        case GraphBackground::Grey:
            return QStringLiteral("Grey");
        case GraphBackground::Red:
            return QStringLiteral("Red");
        case GraphBackground::White:
            break;
    }
    return QStringLiteral("White ");
}

int BackgroundColourIndex(GraphBackground background) {
    switch (background) {
        case GraphBackground::Blue:
            return 3;
        case GraphBackground::Grey:
            return 7;
        case GraphBackground::Red:
            return 4;
        case GraphBackground::White:
            break;
    }
    return 15;
}

QString CutTitle(const QString& text) {
    qsizetype end = 0;
    for (int characters = 0; end < text.size() && characters < TitleLimit; ++characters)
        end += (text.at(end).isHighSurrogate() && end + 1 < text.size()) ? 2 : 1;
    return text.left(end);
}

AxisSpacing XAxisSpacing(int rows) {
    if (rows < 21) return {1, 1};
    if (rows <= 100) return {2, 2};
    if (rows <= 400) return {10, 5};
    if (rows <= 1000) return {100, 20};
    return {200, 50};
}

QString GraphingReport(QTime now, int dataRows, const QString& availableMemory) {
    return now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral("   ") +
           QString::number(dataRows) + QStringLiteral(" calcs are done, graphing started ") +
           LineBreak + LineBreak + QStringLiteral("Available memory = ") + Tab + availableMemory +
           LineBreak;
}

QString GraphFileSuffix(GraphFileFormat format) {
    switch (format) {
        case GraphFileFormat::Bmp:
            return QStringLiteral(".bmp");
        case GraphFileFormat::Png:
            return QStringLiteral(".png");
        case GraphFileFormat::Svg:
            break;
    }
    return QStringLiteral(".svg");
}

LineGraphModel::LineGraphModel(LineGraphHost& host, QObject* parent)
    : QObject(parent), host_(host) {}

void LineGraphModel::GraphUpdate() {
    host_.ShowGraph();
    SetLarge(false);

    host_.ShowStatus(GraphingStatus);
    const int dataRows = host_.DataRowCount();
    host_.SpeedReport() += GraphingReport(host_.CurrentTime(), dataRows, host_.AvailableMemory());

    if (dataRows < 2) {
        host_.Messages().Information(QString::fromStdString(
            platform::WindowMessageText(platform::WindowMessage::TooFewRowsForGraph)));
        // No drawing follows: "Graphing" would show again with the next calculation's status.
        host_.ClearStatus();
        return;
    }

    if (title_.size() > TitleLimit) {
        const QString cut = CutTitle(title_);
        if (cut != title_) {
            title_ = cut;
            emit titleTextChanged(title_);
        }
    }

    LineGraphData data;
    const ContentItem& item = ContentItems()[static_cast<std::size_t>(content_)];
    if (content_ == ContentNone) {
        // The previous sets with their own point count: the grid may have grown or shrunk since.
        data.sets = data_.sets;
        data.points = data_.points;
        data.pressureCaption = data_.pressureCaption;
    } else {
        data.sets = LoadSets(item, dataRows);
        data.points = dataRows;
        data.pressureCaption = host_.PressureCaption();
    }
    data.spacing = XAxisSpacing(data.points + 1);
    data.axisCaption = title_;
    data.valueCaption = ValueAxisCaption(data.sets);
    data.statistics = StatisticsItems()[static_cast<std::size_t>(statistics_)].value;
    data.background = BackgroundColourIndex(background_);
    data.patterned = blackLinesOnly_;
    for (std::size_t i = 0; i < data.sets.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        LineGraphSet& set = data.sets[i];
        if (blackLinesOnly_) {
            set.colour = 0;
            set.pattern = number;
        } else {
            set.colour = background_ == GraphBackground::White ? number : number + 8;
            set.pattern = 0;
        }
    }
    data_ = std::move(data);
    emit dataChanged();
    host_.HideStatus();
}

std::vector<LineGraphSet> LineGraphModel::LoadSets(const ContentItem& item, int points) const {
    std::vector<LineGraphSet> sets;
    for (const SetSource& source : item.sets) {
        LineGraphSet set;
        set.legend = SetLegend(source, host_.CellUnits());
        set.axisText = SetAxisText(source, host_.CellUnits());
        set.values.reserve(static_cast<std::size_t>(points));
        for (int row = 1; row <= points; ++row) {
            const std::string cell = host_.CellText(row, source.column).toStdString();
            set.values.push_back(engine::ParseLeadingNumber(cell) / source.divisor);
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

void LineGraphModel::Clear() {
    data_.sets.clear();
    data_.points = 0;
    emit dataChanged();
}

void LineGraphModel::ChooseContent(int index) {
    if (index < 0 || index >= ContentItemCount) return;
    content_ = index;
    emit choicesChanged();
    GraphUpdate();
}

void LineGraphModel::ChooseStatistics(int index) {
    if (index < 0 || index >= StatisticsItemCount) return;
    statistics_ = index;
    emit choicesChanged();
    GraphUpdate();
}

void LineGraphModel::ChooseBackground(GraphBackground background) {
    background_ = background;
    emit choicesChanged();
    GraphUpdate();
}

void LineGraphModel::SetContentIndex(int index) {
    if (index < 0 || index >= ContentItemCount) return;
    content_ = index;
    emit choicesChanged();
}

void LineGraphModel::SetStatisticsIndex(int index) {
    if (index < 0 || index >= StatisticsItemCount) return;
    statistics_ = index;
    emit choicesChanged();
}

void LineGraphModel::SetBackground(GraphBackground background) {
    background_ = background;
    emit choicesChanged();
}

void LineGraphModel::ClickBlackLinesOnly() {
    blackLinesOnly_ = !blackLinesOnly_;
    emit choicesChanged();
    GraphUpdate();
}

void LineGraphModel::SetTitleText(const QString& text) {
    if (text == title_) return;
    title_ = text;
    emit titleTextChanged(title_);
}

void LineGraphModel::ToggleSize() {
    SetLarge(!large_);
}

void LineGraphModel::SetLarge(bool large) {
    if (large == large_) return;
    large_ = large;
    emit sizeChanged(large_);
}

}  // namespace kaldrix::graph
