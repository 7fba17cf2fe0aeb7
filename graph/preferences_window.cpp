// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/preferences_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

#include <algorithm>

#include "graph/chart_options.h"
#include "graph/palette16.h"
#include "platform/number_text.h"

namespace kaldrix::graph {

namespace {

// Builds the fixed-size preferences window and keeps its controls in step with the settings. A
// user's action calls a command of the model, the model writes the setting, and its changed()
// brings ShowSettings(), which redraws every control from one new snapshot. That loop ends there
// because the handlers are connected to signals that setting a control from code does not emit.
// Text boxes need extra care: their modified flag protects what the user is typing from being
// overwritten by a refresh. Closing the window saves nothing, since each accepted choice was
// already written when it was made.
QRadioButton* Option(const char* name, const QString& caption, QWidget* parent) {
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

QCheckBox* Check(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A box for a number of a range.
QLineEdit* NumberBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // Twelve characters fit in the box's text but only about eight digits in its width, so a
    // longer number scrolls.
    box->setMaxLength(12);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
    return box;
}

// A row of a range: its label, then "From" and "To" with their boxes, from the grid's column.
QLabel* RangeRowInto(QGridLayout* grid, int row, int column, const QString& label, QLineEdit* from,
                     QLineEdit* to) {
    // The label always goes to column 0, while the boxes start at the given column. The range rows
    // pass 2, which leaves column 1 free for "Automatic"; the zone rows pass 1. The labels need no
    // parent here, as adding them to an installed layout gives them one.
    auto* name = new QLabel(label);
    grid->addWidget(name, row, 0);
    auto* fromLabel = new QLabel(QStringLiteral("From"));
    fromLabel->setBuddy(from);
    auto* toLabel = new QLabel(QStringLiteral("To"));
    toLabel->setBuddy(to);
    grid->addWidget(fromLabel, row, column);
    grid->addWidget(from, row, column + 1);
    grid->addWidget(toLabel, row, column + 2);
    grid->addWidget(to, row, column + 3);
    // Returned so that the caller can change the caption when the units change.
    return name;
}

QString BoxText(double value) {
    return platform::NumberText(value);
}

QString BoxText(std::optional<double> value) {
    // No limit becomes an empty text, which SetZone() reads back as no limit.
    return value ? platform::NumberText(*value) : QString();
}

// Shows a text in a box unless the user is typing in it.
void ShowText(QLineEdit* box, const QString& text) {
    // Both conditions are needed. A focused box that was not edited still follows the settings,
    // and an edited box that has lost the focus falls back to the stored value. setText() also
    // clears the modified flag.
    if (!box->hasFocus() || !box->isModified()) box->setText(text);
}

// A note under an option, indented to its caption.
QLabel* Note(const QString& text, QWidget* parent) {
    auto* note = new QLabel(text, parent);
    QStyle* style = parent->style();
    // The indent is made of the style's own indicator width and label spacing, so the note lines
    // up with the caption in any style.
    note->setIndent(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                    style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing));
    note->setEnabled(false);
    return note;
}

// A panel of options (and their notes), one under the other. The options' exclusive group is
// the panel they end up in.
QGroupBox* Panel(const QString& title, std::initializer_list<QWidget*> rows, QWidget* parent) {
    auto* panel = new QGroupBox(title, parent);
    // Because the layout belongs to the panel, adding a button to it moves the button from its
    // first parent into the panel. Radio buttons exclude their siblings, so without that move the
    // units, CFM and clipboard options would form one group and clear each other.
    auto* layout = new QVBoxLayout(panel);
    for (QWidget* row : rows) layout->addWidget(row);
    return panel;
}

// Shows which of two options is selected: the first, the second, or (none) neither.
void ShowChoice(QRadioButton* first, QRadioButton* second, std::optional<bool> firstChosen) {
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity has to be off
    // while the states are set. Otherwise the "neither" case could not be shown once one of them
    // was selected.
    first->setAutoExclusive(false);
    second->setAutoExclusive(false);
    // An empty optional equals neither true nor false, so both buttons end up unchecked.
    first->setChecked(firstChosen == true);
    second->setChecked(firstChosen == false);
    // Exclusivity comes back on so that a user's click on one button clears the other.
    first->setAutoExclusive(true);
    second->setAutoExclusive(true);
}

QString SchemeCaption(std::string_view name) {
    QString caption = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    // An empty name has no first character to change.
    if (!caption.isEmpty()) caption[0] = caption[0].toUpper();
    return caption;
}

}  // namespace

// ---- ColourSwatch ----

ColourSwatch::ColourSwatch(QColor colour, QWidget* parent)
    : QAbstractButton(parent), colour_(colour) {
    // The swatch can be reached with the Tab key as well as by a click.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::SetSelected(bool selected) {
    // ShowSettings() calls this for each swatch after every change, so an unchanged one skips the
    // repaint.
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

QSize ColourSwatch::sizeHint() const {
    // The side follows the font's height, so the swatches grow with the text around them.
    const int side = fontMetrics().height() * 2;
    return {side, side};
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The margin of 4 pixels is where the selection frame goes, so selecting a swatch never covers
    // its colour.
    const QRect box = rect().adjusted(4, 4, -4, -4);
    painter.fillRect(box, colour_);
    // A thin outline, so that a swatch of the window's own colour can be seen.
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size; the
    // adjustment brings the outline back inside the fill.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (selected_) {
        QPen pen(palette().color(QPalette::Highlight), 3);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        // The pen is 3 pixels wide and centred on the line. In a 32-pixel swatch the frame covers
        // pixels 0 to 2 and 29 to 31, while the colour fills 4 to 27, so a gap of one pixel stays
        // on each side.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus mark is drawn inside the colour, so it stays apart from the selection frame
        // when both are shown.
        focus.rect = box.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// ---- PreferencesWindow ----

PreferencesWindow::PreferencesWindow(Program& program, QWidget* parent)
    // Its size is fixed: no maximise button.
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      model_(program) {
    setObjectName(QStringLiteral("Prefer"));
    setWindowTitle(PreferencesCaption);

    english_ = Option("Option1", QStringLiteral("English (Inch / Pound)"), this);
    metric_ = Option("OptionSI", QStringLiteral("Metric (SI)"), this);
    auto* units = Panel(QStringLiteral("Units"), {english_, metric_}, this);

    altitude_ = new QComboBox(this);
    altitude_->setObjectName(QStringLiteral("Combo1"));
    altitude_->addItems(PreferencesModel::AltitudeTexts());
    // Opens the list at full length, without scrolling.
    altitude_->setMaxVisibleItems(altitude_->count());
    auto* altitudeLabel = new QLabel(QStringLiteral("Altitude"), this);
    altitudeLabel->setBuddy(altitude_);
    // Beside the list: an elevation or a pressure typed with its unit, and the pressure.
    typedPressure_ = new QLineEdit(this);
    typedPressure_->setObjectName(QStringLiteral("pressureEntry"));
    typedPressure_->setPlaceholderText(TypedPressureHint);
    auto* typedLabel = new QLabel(TypedPressureLabel, this);
    typedLabel->setBuddy(typedPressure_);
    pressure_ = new QLabel(this);
    pressure_->setObjectName(QStringLiteral("pressureShown"));
    // Wide enough for the longest pressure, so that the window keeps its size as it changes.
    pressure_->setMinimumWidth(pressure_->fontMetrics().horizontalAdvance(
        QStringLiteral("200000 Pa = 59.06 inHg (-20088 ft)")));

    standard_ = Option("Standard", QStringLiteral("Use Standard"), this);
    local_ = Option("LocalC", QStringLiteral("Use Local "), this);
    // Kept as a member because ShowSettings() changes its title with the units.
    cfmPanel_ = Panel(QStringLiteral("CFM"), {standard_, local_}, this);
    auto* cfm = cfmPanel_;

    clearClips_ = Option("Option3", QStringLiteral("Clear with each clip"), this);
    appendClips_ = Option("Option2", QStringLiteral("Append new clips"), this);
    auto* clipboard = Panel(QStringLiteral("ClipBoard"),
                            {clearClips_, Note(QStringLiteral("(standard)"), this), appendClips_,
                             Note(QStringLiteral("to existing contents"), this)},
                            this);

    // Psychrometric Chart: the line families and the text block, how states are marked, the
    // label colour and the colour scheme.
    auto* chart = new QGroupBox(QStringLiteral("Psychrometric Chart"), this);
    showRh_ = Check("showrh", QStringLiteral("Show RH lines"), chart);
    showWb_ = Check("showwb", QStringLiteral("Show WB lines"), chart);
    showText_ = Check("showtext", QStringLiteral("Show text data"), chart);
    processLines_ = Check("ShowProcessLines", QStringLiteral("Show Process Lines"), chart);
    showEnthalpy_ = Check("showenthalpy", QStringLiteral("Show enthalpy lines"), chart);
    showVolume_ = Check("showvolume", QStringLiteral("Show volume lines"), chart);

    // The ranges: automatic (covering the states) or fixed from/to, in the program's units.
    auto* ranges = new QGroupBox(QStringLiteral("Ranges"), chart);
    auto* rangeGrid = new QGridLayout(ranges);
    // Creates the three controls of one range and fills in the RangeRow, which the handlers and
    // ShowSettings() use later.
    const auto rangeRow = [&](RangeRow& r, int row, const QString& label, const char* automatic,
                              const char* from, const char* to) {
        r.automatic = Check(automatic, QStringLiteral("Automatic"), ranges);
        r.from = NumberBox(from, ranges);
        r.to = NumberBox(to, ranges);
        r.caption = RangeRowInto(rangeGrid, row, 2, label, r.from, r.to);
        rangeGrid->addWidget(r.automatic, row, 1);
    };
    rangeRow(dryBulbRange_, 0, QStringLiteral("Dry bulb F"), "autodb", "dbfrom", "dbto");
    rangeRow(grainsRange_, 1, QStringLiteral("Grains /Lb"), "autograins", "grainsfrom", "grainsto");

    // The shaded zone: its dry bulbs, and its RH and grains limits where given.
    zone_ = new QGroupBox(QStringLiteral("Shaded zone"), chart);
    zone_->setObjectName(QStringLiteral("zone"));
    // The check box in the title is the switch for showing the zone. While it is off, Qt disables
    // the boxes inside.
    zone_->setCheckable(true);
    auto* zoneGrid = new QGridLayout(zone_);
    // The order is from and to of the dry bulb, the RH and the moisture. The arguments of
    // SetZone() and the texts in ShowSettings() follow it, so all three must change together.
    const char* zoneNames[] = {"zonedbfrom", "zonedbto",       "zonerhfrom",
                               "zonerhto",   "zonegrainsfrom", "zonegrainsto"};
    for (std::size_t i = 0; i < zoneEnds_.size(); ++i) {
        zoneEnds_[i] = NumberBox(zoneNames[i], zone_);
        // The first two boxes are the dry bulbs, which may not be left empty, so they get no such
        // hint.
        zoneEnds_[i]->setToolTip(i < 2 ? QString()
                                       : QStringLiteral("Leave it empty for no limit."));
    }
    zoneDryBulb_ =
        RangeRowInto(zoneGrid, 0, 1, QStringLiteral("Dry bulb F"), zoneEnds_[0], zoneEnds_[1]);
    // This label is not kept, since per cent reads the same in both unit systems.
    RangeRowInto(zoneGrid, 1, 1, QStringLiteral("RH %"), zoneEnds_[2], zoneEnds_[3]);
    zoneMoisture_ =
        RangeRowInto(zoneGrid, 2, 1, QStringLiteral("Grains /Lb"), zoneEnds_[4], zoneEnds_[5]);
    auto* zoneNote = new QLabel(QStringLiteral("An empty RH or grains box sets no limit."), zone_);
    zoneNote->setEnabled(false);
    zoneGrid->addWidget(zoneNote, 3, 0, 1, 6);
    zoneGrid->setColumnStretch(5, 1);  // the note's width leaves the boxes beside their labels

    longLines_ = Option("NoTicksControl", QStringLiteral("Long Lines"), chart);
    ticks_ = Option("TicksControl", QStringLiteral("Ticks"), chart);
    auto* marks = Panel(QStringLiteral("State point lines as"), {longLines_, ticks_}, chart);

    white_ = Option("whitetext", QStringLiteral("White"), chart);
    black_ = Option("blacktext", QStringLiteral("Black"), chart);
    auto* labels = Panel(QStringLiteral("Label text"), {white_, black_}, chart);

    auto* background = new QGroupBox(QStringLiteral("Background Color"), chart);
    auto* swatchLayout = new QGridLayout(background);
    swatchLayout->setSpacing(2);
    for (const ColourScheme& scheme : ColourSchemes) {
        // SwatchColour is an index into the palette, while Swatch identifies the scheme to the
        // model; the two are not interchangeable.
        auto* swatch = new ColourSwatch(QColor(Palette16[scheme.SwatchColour]), background);
        swatch->setObjectName(QStringLiteral("psybackcol%1").arg(scheme.Swatch));
        swatch->setToolTip(SchemeCaption(scheme.Name));
        swatch->setAccessibleName(SchemeCaption(scheme.Name));
        // Taken before the swatch is added, so it counts from 0. With four to a row, the sixth
        // swatch (n = 5) lands in row 1, column 1.
        const int n = static_cast<int>(swatches_.size());
        swatchLayout->addWidget(swatch, n / 4, n % 4);
        swatches_.emplace_back(scheme.Swatch, swatch);
        // Connected to pressed and not to clicked, so the scheme applies as the button goes down.
        // The index is captured by value.
        connect(swatch, &ColourSwatch::pressed, this,
                [this, index = scheme.Swatch] { model_.PressSwatch(index); });
    }

    auto* chartLayout = new QGridLayout(chart);
    auto* checks = new QVBoxLayout;
    checks->addWidget(showRh_);
    checks->addWidget(showWb_);
    checks->addWidget(showText_);
    checks->addWidget(processLines_);
    checks->addWidget(showEnthalpy_);
    checks->addWidget(showVolume_);
    checks->addStretch();
    auto* note = new QLabel(PreferencesNote, chart);
    note->setWordWrap(true);
    chartLayout->addLayout(checks, 0, 0);
    chartLayout->addWidget(marks, 0, 1, Qt::AlignTop);
    chartLayout->addWidget(labels, 1, 0, Qt::AlignTop);
    chartLayout->addWidget(background, 1, 1);
    chartLayout->addWidget(ranges, 2, 0, 1, 2);
    chartLayout->addWidget(zone_, 3, 0, 1, 2);
    chartLayout->setRowStretch(4, 1);
    chartLayout->addWidget(note, 5, 0, 1, 2);

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setAutoDefault(true);  // Enter on a focused button presses it
    ok->setDefault(true);
    // OK only closes; there is nothing left to apply and no way to cancel from here.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    auto* left = new QVBoxLayout;
    left->addWidget(units);
    auto* altitudeRow = new QHBoxLayout;
    altitudeRow->addWidget(altitudeLabel);
    altitudeRow->addWidget(altitude_, 1);
    left->addLayout(altitudeRow);
    left->addWidget(typedLabel);
    left->addWidget(typedPressure_);
    left->addWidget(pressure_);
    left->addWidget(cfm);
    left->addWidget(clipboard);
    left->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addLayout(left, 0, 0);
    layout->addWidget(chart, 0, 1);
    layout->addWidget(ok, 1, 1, Qt::AlignRight);
    // The layout holds the window at its preferred size, so a control that grew with its content
    // would resize the whole window.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The handlers follow the user's choices only (clicked and activated), never a selection
    // the window shows: showing the settings must not write them.
    connect(altitude_, &QComboBox::activated, this,
            [this](int index) { model_.ChooseAltitude(index); });
    // A typed text is taken when it was edited and Enter ends it or the focus leaves the box.
    connect(typedPressure_, &QLineEdit::editingFinished, this, [this] {
        // Qt also reports the end of editing when the focus merely passes through the box.
        if (!typedPressure_->isModified()) return;
        // Cleared before the model is called, because a refusal shows a message. If that takes the
        // focus from the box, editing ends a second time, and the cleared flag stops a second
        // message for the same text.
        typedPressure_->setModified(false);
        // A refused text stays in the box so that the user can correct it.
        if (model_.TypeElevationOrPressure(typedPressure_->text())) typedPressure_->clear();
    });
    connect(english_, &QRadioButton::clicked, this,
            [this] { model_.ChooseUnits(engine::UnitSystem::InchPound); });
    connect(metric_, &QRadioButton::clicked, this,
            [this] { model_.ChooseUnits(engine::UnitSystem::Si); });
    connect(standard_, &QRadioButton::clicked, this, [this] { model_.ChooseLocalCfm(false); });
    connect(local_, &QRadioButton::clicked, this, [this] { model_.ChooseLocalCfm(true); });
    connect(clearClips_, &QRadioButton::clicked, this, [this] { model_.ChooseAppendClips(false); });
    connect(appendClips_, &QRadioButton::clicked, this, [this] { model_.ChooseAppendClips(true); });
    // The clicked signal carries the new state of the box, which is written as it is to the option
    // captured here.
    const auto bindCheck = [this](QCheckBox* box, bool platform::ChartSettings::*option) {
        connect(box, &QCheckBox::clicked, this,
                [this, option](bool on) { model_.SetChartOption(option, on); });
    };
    bindCheck(showRh_, &platform::ChartSettings::ChartShowRh);
    bindCheck(showWb_, &platform::ChartSettings::ChartShowWb);
    bindCheck(showText_, &platform::ChartSettings::ChartShowText);
    bindCheck(processLines_, &platform::ChartSettings::ChartProcessLines);
    bindCheck(showEnthalpy_, &platform::ChartSettings::ChartShowEnthalpy);
    bindCheck(showVolume_, &platform::ChartSettings::ChartShowVolume);
    const auto bindRange = [this](RangeRow& r, PreferencesModel::Axis axis) {
        // The box says "Automatic" but the setting is Fixed, hence the negation here and again in
        // ShowSettings().
        connect(r.automatic, &QCheckBox::clicked, this,
                [this, axis](bool automatic) { model_.SetRangeFixed(axis, !automatic); });
        for (QLineEdit* box : {r.from, r.to}) {
            // Either box sends the texts of both. Capturing r by reference is sound because it
            // refers to a member of the window, which outlives the connection.
            connect(box, &QLineEdit::editingFinished, this, [this, axis, &r] {
                // While the call runs, a refresh leaves a focused, edited box alone. Clearing the
                // flags afterwards lets the next refresh replace the text with the stored value.
                // If the range is refused, the flags stay and so does the typing, as long as the
                // box has the focus.
                if (model_.SetRangeEnds(axis, r.from->text(), r.to->text())) {
                    r.from->setModified(false);
                    r.to->setModified(false);
                }
            });
        }
    };
    bindRange(dryBulbRange_, PreferencesModel::Axis::DryBulb);
    bindRange(grainsRange_, PreferencesModel::Axis::Grains);
    connect(zone_, &QGroupBox::clicked, this, [this](bool show) { model_.ShowZone(show); });
    for (QLineEdit* box : zoneEnds_) {
        connect(box, &QLineEdit::editingFinished, this, [this] {
            const auto text = [this](int i) {
                return zoneEnds_[static_cast<std::size_t>(i)]->text();
            };
            // Follows the same rule as the ranges: the flags are cleared only once the zone has
            // been accepted.
            if (model_.SetZone(text(0), text(1), text(2), text(3), text(4), text(5)))
                for (QLineEdit* end : zoneEnds_) end->setModified(false);
        });
    }
    // Both options of this pair write the one ChartTicks setting, with opposite values.
    connect(longLines_, &QRadioButton::clicked, this,
            [this] { model_.SetChartOption(&platform::ChartSettings::ChartTicks, false); });
    connect(ticks_, &QRadioButton::clicked, this,
            [this] { model_.SetChartOption(&platform::ChartSettings::ChartTicks, true); });
    connect(white_, &QRadioButton::clicked, this, [this] { model_.ChooseWhiteText(true); });
    connect(black_, &QRadioButton::clicked, this, [this] { model_.ChooseWhiteText(false); });

    // The order matters. Load() may write the first-run defaults, so it comes before the first
    // ShowSettings(); the connection comes last, so that this write does not cause an extra
    // refresh of controls not yet filled.
    model_.Load();
    ShowSettings();
    connect(&model_, &PreferencesModel::changed, this, &PreferencesWindow::ShowSettings);
    ok->setFocus();
}

// Sets every control from one snapshot, whatever setting changed, so no handler has to know which
// controls depend on which setting.
void PreferencesWindow::ShowSettings() {
    const PreferencesShown shown = model_.Shown();
    ShowChoice(english_, metric_, !shown.si);
    cfmPanel_->setTitle(shown.si ? QStringLiteral("Air flow") : QStringLiteral("CFM"));
    // An index of -1 leaves the list without a selection, for a pressure that belongs to none of
    // its items.
    altitude_->setCurrentIndex(shown.altitude.value_or(-1));
    pressure_->setText(shown.pressure);
    // The button that stands for true goes first, so the argument order differs from the order on
    // the screen.
    ShowChoice(local_, standard_, shown.localCfm);
    ShowChoice(appendClips_, clearClips_, shown.appendClips);
    showRh_->setChecked(shown.showRh);
    showWb_->setChecked(shown.showWb);
    showText_->setChecked(shown.showText);
    processLines_->setChecked(shown.processLines);
    showEnthalpy_->setChecked(shown.showEnthalpy);
    showVolume_->setChecked(shown.showVolume);
    const auto showRange = [](const RangeRow& r, const platform::ChartAxisRange& range) {
        r.automatic->setChecked(!range.Fixed);
        // With an automatic range the ends are still shown but cannot be edited.
        r.from->setEnabled(range.Fixed);
        r.to->setEnabled(range.Fixed);
        ShowText(r.from, BoxText(range.From));
        ShowText(r.to, BoxText(range.To));
    };
    showRange(dryBulbRange_, shown.dryBulbRange);
    showRange(grainsRange_, shown.grainsRange);
    dryBulbRange_.caption->setText(shown.dryBulbCaption);
    grainsRange_.caption->setText(shown.moistureCaption);
    zoneDryBulb_->setText(shown.dryBulbCaption);
    zoneMoisture_->setText(shown.moistureCaption);
    zone_->setChecked(shown.zone.Show);
    // The dry bulbs are plain numbers and the rest optional, so the two BoxText() overloads are
    // both used here.
    const std::array<QString, 6> zoneTexts{
        BoxText(shown.zone.DbFrom), BoxText(shown.zone.DbTo),       BoxText(shown.zone.RhFrom),
        BoxText(shown.zone.RhTo),   BoxText(shown.zone.GrainsFrom), BoxText(shown.zone.GrainsTo)};
    for (std::size_t i = 0; i < zoneEnds_.size(); ++i) ShowText(zoneEnds_[i], zoneTexts[i]);
    ShowChoice(ticks_, longLines_, shown.ticks);
    ShowChoice(white_, black_, shown.whiteText);
    // An empty optional equals no index, so a background that belongs to no scheme clears the
    // selection on all swatches.
    for (const auto& [index, swatch] : swatches_) swatch->SetSelected(shown.swatch == index);
}

void PreferencesWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes the window; with a modifier it goes to the base class like the
    // other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreferencesWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window is placed at its first showing only. When shown again, for example after being
    // minimised, it stays where the user moved it.
    if (placed_) return;
    placed_ = true;
    const QWidget* over = nullptr;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        // The loop does not stop at a match, so the last visible main window in the list is used.
        if (qobject_cast<const QMainWindow*>(w) && w->isVisible()) over = w;
    }
    if (!over) over = QApplication::activeWindow();
    // With nothing to centre on, the position is left to the window system.
    if (!over || over == this) return;
    const QRect on = over->frameGeometry();
    QRect placed(QPoint(0, 0), frameGeometry().size());
    placed.moveCenter(on.center());
    if (const QScreen* screen = over->screen()) {
        const QRect available = screen->availableGeometry();
        // Right and bottom are limited first, left and top last, so a window too large for the
        // screen keeps its title bar and left edge in view. On a screen spanning 0 to 1365, a
        // window 1500 wide is first moved to a left edge of -134 and then back to 0.
        placed.moveRight(std::min(placed.right(), available.right()));
        placed.moveBottom(std::min(placed.bottom(), available.bottom()));
        placed.moveLeft(std::max(placed.left(), available.left()));
        placed.moveTop(std::max(placed.top(), available.top()));
    }
    // move() positions the frame, which matches the frame geometry used for the calculation.
    move(placed.topLeft());
}

// The window has no parent and deletes itself when closed, so the returned pointer is valid only
// until then. The program is held by reference and must outlive the window.
PreferencesWindow* OpenPreferencesWindow(Program& program) {
    auto* window = new PreferencesWindow(program);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    // Showing a window does not ensure that it is in front or has the keyboard, so both are asked
    // for.
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace kaldrix::graph
