// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences window: its captions, what it shows on opening, the user's choices through its
// controls, and the frame's Options > Preferences.

#include "graph/preferences_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "frame/frame_window.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::graph {
namespace {

class PreferencesWindowTest : public platform::testing::WidgetTest {
  protected:
    template <class T = QWidget>
    static T* Control(const QWidget& window, const char* name) {
        T* control = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static ColourSwatch* Swatch(const QWidget& window, int index) {
        return window.findChild<ColourSwatch*>(QStringLiteral("psybackcol%1").arg(index));
    }
    static bool Checked(const QWidget& window, const char* name) {
        return Control<QAbstractButton>(window, name)->isChecked();
    }
    // A click on an option's or check box's indicator (its caption may not reach the middle).
    static void Click(const QWidget& window, const char* name) {
        QWidget* control = Control(window, name);
        const int h = control->height();
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(h / 2, h / 2));
    }
    const platform::ChartSettings& Chart() const { return program.settings->Chart; }
};

TEST_F(PreferencesWindowTest, CaptionsPanelsAndNotes) {
    PreferencesWindow window(program);
    EXPECT_EQ(window.objectName(), "Prefer");
    EXPECT_EQ(window.windowTitle(), "Preferences");
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.windowModality(), Qt::NonModal);

    const struct {
        const char* name;
        const char* caption;
    } controls[] = {
        {"Option1", "English (Inch / Pound)"},
        {"OptionSI", "Metric (SI)"},
        {"Standard", "Use Standard"},
        {"LocalC", "Use Local "},
        {"Option3", "Clear with each clip"},
        {"Option2", "Append new clips"},
        {"showrh", "Show RH lines"},
        {"showwb", "Show WB lines"},
        {"showtext", "Show text data"},
        {"ShowProcessLines", "Show Process Lines"},
        {"showenthalpy", "Show enthalpy lines"},
        {"showvolume", "Show volume lines"},
        {"autodb", "Automatic"},
        {"autograins", "Automatic"},
        {"NoTicksControl", "Long Lines"},
        {"TicksControl", "Ticks"},
        {"whitetext", "White"},
        {"blacktext", "Black"},
        {"Command1", "&OK"},
    };
    for (const auto& c : controls) {
        if (auto* button = Control<QAbstractButton>(window, c.name)) {
            EXPECT_EQ(button->text(), QLatin1String(c.caption)) << c.name;
        }
    }
    QStringList panels;
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) panels << box->title();
    panels.sort();
    EXPECT_EQ(panels, (QStringList{"Background Color", "CFM", "ClipBoard", "Label text",
                                   "Psychrometric Chart", "Ranges", "Shaded zone",
                                   "State point lines as", "Units"}));
    QStringList labels;
    for (const QLabel* label : window.findChildren<QLabel*>()) labels << label->text();
    for (const char* text : {"Altitude", "(standard)", "to existing contents",
                             "Choices take effect at once. A click on a chart draws it again."}) {
        EXPECT_TRUE(labels.contains(QLatin1String(text))) << text;
    }

    auto* altitude = Control<QComboBox>(window, "Combo1");
    QStringList items;
    for (int i = 0; i < altitude->count(); ++i) items << altitude->itemText(i);
    EXPECT_EQ(items, PreferencesModel::AltitudeTexts());
    // The swatches, painted in their schemes' colours (swatch 11 shows colour 3, teal).
    const std::pair<int, QRgb> swatches[] = {
        {0, qRgb(0, 0, 0)},      {2, qRgb(0, 128, 0)},      {4, qRgb(128, 0, 0)},
        {6, qRgb(128, 128, 0)},  {7, qRgb(192, 192, 192)},  {8, qRgb(128, 128, 128)},
        {11, qRgb(0, 128, 128)}, {15, qRgb(255, 255, 255)},
    };
    EXPECT_EQ(window.findChildren<ColourSwatch*>().size(), 8);
    for (const auto& [index, colour] : swatches) {
        ColourSwatch* swatch = Swatch(window, index);
        ASSERT_NE(swatch, nullptr) << index;
        EXPECT_EQ(swatch->Colour().rgb(), colour) << index;
    }
}

TEST_F(PreferencesWindowTest, OpeningShowsTheSettings) {
    program.settings.SetBarometricPressure(101325.01);
    program.settings.SetLocalCfmMode(1);
    program.settings.Change([](platform::SettingValues& s) {
        s.ClipboardAppend = true;
        s.Chart.ChartShowWb = false;  // the first opening turns it on again
        s.Chart.ChartBackColour = 3;
        s.Chart.ChartTextColour = 0;
    });
    PreferencesWindow window(program);
    EXPECT_EQ(Control<QComboBox>(window, "Combo1")->currentIndex(), -1);
    EXPECT_TRUE(Checked(window, "Option1"));
    EXPECT_TRUE(Checked(window, "LocalC"));
    EXPECT_FALSE(Checked(window, "Standard"));
    EXPECT_TRUE(Checked(window, "Option2"));
    EXPECT_FALSE(Checked(window, "Option3"));
    EXPECT_TRUE(Checked(window, "showwb"));
    EXPECT_TRUE(Checked(window, "TicksControl"));
    EXPECT_TRUE(Checked(window, "blacktext"));
    EXPECT_FALSE(Checked(window, "whitetext"));
    for (const ColourSwatch* swatch : window.findChildren<ColourSwatch*>())
        EXPECT_EQ(swatch->Selected(), swatch->objectName() == "psybackcol11")
            << swatch->objectName().toStdString();
    EXPECT_EQ(program.settings.BarometricPressure(), 101325.01);  // nothing chosen
}

TEST_F(PreferencesWindowTest, ChoicesThroughTheControls) {
    {
        PreferencesWindow window(program);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::mousePress(Swatch(window, 11), Qt::LeftButton);  // the press applies it
        EXPECT_EQ(Chart().ChartBackColour, 3);
        EXPECT_TRUE(Swatch(window, 11)->Selected());
        EXPECT_FALSE(Swatch(window, 0)->Selected());
        EXPECT_TRUE(Checked(window, "blacktext"));
        QTest::mouseRelease(Swatch(window, 11), Qt::LeftButton);

        Click(window, "ShowProcessLines");
        EXPECT_FALSE(Chart().ChartProcessLines);
        Click(window, "NoTicksControl");
        EXPECT_FALSE(Chart().ChartTicks);
        Click(window, "whitetext");
        EXPECT_EQ(Chart().ChartTextColour, 15);
        Click(window, "LocalC");
        EXPECT_EQ(program.settings.LocalCfmMode(), 1);
        Click(window, "Option2");
        EXPECT_TRUE(program.settings->ClipboardAppend);
        EXPECT_TRUE(Checked(window, "Option1"));
        const auto flowPanel = [&window] {
            for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
                if (box->isAncestorOf(Control(window, "Standard"))) return box->title();
            }
            return QString();
        };
        EXPECT_EQ(flowPanel(), "CFM");
        Click(window, "OptionSI");
        EXPECT_EQ(program.settings->Units, engine::UnitSystem::Si);
        EXPECT_EQ(flowPanel(), "Air flow");
        EXPECT_EQ(fakes.profile.GetPrivateProfileString("Preferences", "Units", ""), "SI");

        // The altitude by keyboard: from "sea level " one down to "   500 ft ".
        auto* altitude = Control<QComboBox>(window, "Combo1");
        ASSERT_EQ(altitude->currentText(), "sea level ");
        altitude->setFocus();
        QTest::keyClick(altitude, Qt::Key_Down);
        EXPECT_EQ(program.settings.BarometricPressure(), 99492);

        Click(window, "Command1");
        EXPECT_FALSE(window.isVisible());
    }
    // Reopened, the window shows what was chosen.
    PreferencesWindow window(program);
    EXPECT_TRUE(Swatch(window, 11)->Selected());
    EXPECT_FALSE(Checked(window, "ShowProcessLines"));
    EXPECT_TRUE(Checked(window, "NoTicksControl"));
    EXPECT_TRUE(Checked(window, "whitetext"));
    EXPECT_TRUE(Checked(window, "LocalC"));
    EXPECT_TRUE(Checked(window, "Option2"));
    EXPECT_TRUE(Checked(window, "OptionSI"));
    EXPECT_FALSE(Checked(window, "Option1"));
    EXPECT_EQ(Control<QComboBox>(window, "Combo1")->currentText(), "   500 ft ");
    Click(window, "Option1");
    EXPECT_EQ(program.settings->Units, engine::UnitSystem::InchPound);
    EXPECT_EQ(fakes.profile.GetPrivateProfileString("Preferences", "Units", ""), "I-P");

    QTest::mouseClick(Swatch(window, 6), Qt::LeftButton);
    EXPECT_TRUE(Checked(window, "whitetext"));
    EXPECT_EQ(Chart().StateColours, (std::array<int, 6>{0, 1, 9, 12, 13, 5}));
}

// Beside the altitude list an elevation or a pressure is typed with its unit: Enter (or leaving
// the box) sets the pressure (1600 m of the standard atmosphere: 83523.5 Pa) and the label shows
// it; a text it does not take sets nothing and says why.
TEST_F(PreferencesWindowTest, ElevationOrPressureTyped) {
    PreferencesWindow window(program);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* entry = Control<QLineEdit>(window, "pressureEntry");
    auto* shown = Control<QLabel>(window, "pressureShown");
    EXPECT_EQ(shown->text(), "101325 Pa = 29.92 inHg (0 ft)");
    entry->setFocus();
    QTest::keyClicks(entry, "1600 m");
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_NEAR(program.settings.BarometricPressure(), 83523.5, 1);
    EXPECT_EQ(shown->text(), "83524 Pa = 24.66 inHg (5249 ft)");
    EXPECT_EQ(Control<QComboBox>(window, "Combo1")->currentIndex(), -1);
    EXPECT_TRUE(entry->text().isEmpty());

    QTest::keyClicks(entry, "12 furlongs");
    QTest::keyClick(entry, Qt::Key_Return);
    ASSERT_EQ(fakes.messages.Texts().size(), 1u);
    EXPECT_NEAR(program.settings.BarometricPressure(), 83523.5, 1);
    EXPECT_EQ(entry->text(), "12 furlongs");  // left for the user to mend
    // Leaving the box unchanged asks nothing again.
    Control(window, "Command1")->setFocus();
    EXPECT_EQ(fakes.messages.Texts().size(), 1u);
}

// Two windows open at once write the same settings and each shows the other's changes.
// The chart's lines, ranges and zone: shown as set, and written as the user types (a range's
// ends when they make one; the boxes of an automatic range are off).
TEST_F(PreferencesWindowTest, TheChartsRangesLinesAndZone) {
    PreferencesWindow window(program);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(Checked(window, "showenthalpy"));
    EXPECT_FALSE(Checked(window, "showvolume"));
    EXPECT_TRUE(Checked(window, "autodb"));
    auto* from = Control<QLineEdit>(window, "dbfrom");
    auto* to = Control<QLineEdit>(window, "dbto");
    EXPECT_FALSE(from->isEnabled());
    EXPECT_EQ(from->text(), "30");  // where a fixed range starts
    EXPECT_FALSE(Control<QGroupBox>(window, "zone")->isChecked());

    Click(window, "showenthalpy");
    EXPECT_TRUE(Chart().ChartShowEnthalpy);
    Click(window, "autodb");
    EXPECT_TRUE(Chart().DryBulbRange.Fixed);
    ASSERT_TRUE(from->isEnabled());
    // From 120 while To is still 110 writes nothing; To 200 then writes both.
    from->setFocus();
    from->selectAll();
    QTest::keyClicks(from, QStringLiteral("120"));
    QTest::keyClick(from, Qt::Key_Tab);
    EXPECT_EQ(Chart().DryBulbRange.From, 30);
    EXPECT_EQ(from->text(), "120");
    to->selectAll();
    QTest::keyClicks(to, QStringLiteral("200"));
    QTest::keyClick(to, Qt::Key_Return);
    EXPECT_EQ(Chart().DryBulbRange, (platform::ChartAxisRange{true, 120, 200}));

    // The zone: its check box in its title, and its ends.
    auto* zone = Control<QGroupBox>(window, "zone");
    const int h = zone->fontMetrics().height();
    QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(h, h / 2 + 1));
    EXPECT_TRUE(Chart().Zone.Show);
    auto* rhFrom = Control<QLineEdit>(window, "zonerhfrom");
    rhFrom->setFocus();
    rhFrom->selectAll();
    QTest::keyClick(rhFrom, Qt::Key_Delete);
    QTest::keyClick(rhFrom, Qt::Key_Return);
    EXPECT_FALSE(Chart().Zone.RhFrom.has_value());  // no lower limit
    EXPECT_EQ(Chart().Zone.RhTo, 60);

    // In SI the captions and the ends follow: 120 F = 48.89 C, 200 F = 93.33 C.
    const auto captions = [&] {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->text().startsWith("Dry bulb") || label->text() == "g/kg" ||
                label->text() == "Grains /Lb")
                texts << label->text();
        texts.sort();
        return texts;
    };
    EXPECT_EQ(captions(), (QStringList{"Dry bulb F", "Dry bulb F", "Grains /Lb", "Grains /Lb"}));
    Click(window, "OptionSI");
    EXPECT_EQ(captions(), (QStringList{"Dry bulb C", "Dry bulb C", "g/kg", "g/kg"}));
    EXPECT_EQ(from->text(), "48.89");
    EXPECT_EQ(to->text(), "93.33");
}

TEST_F(PreferencesWindowTest, TwoWindowsShowEachOthersChanges) {
    PreferencesWindow first(program);
    PreferencesWindow second(program);
    Click(first, "showrh");
    EXPECT_FALSE(Chart().ChartShowRh);
    EXPECT_FALSE(Checked(second, "showrh"));
    QTest::mousePress(Swatch(second, 8), Qt::LeftButton);
    EXPECT_TRUE(Swatch(first, 8)->Selected());
    EXPECT_TRUE(Checked(first, "blacktext"));
    program.settings.SetBarometricPressure(97732);  // the altitude set elsewhere
    EXPECT_EQ(Control<QComboBox>(first, "Combo1")->currentText(), " 1,000 ft ");
}

// The frame's Options > Preferences shows the one standing window; the grid window's way opens a
// new one each time.
TEST_F(PreferencesWindowTest, StandingWindowAndNewOnes) {
    frame::FrameWindow frame(program);
    frame.Windows().Register(frame::PreferencesWindow,
                             [this](int) { return new PreferencesWindow(program); });
    QAction* item = frame.MenuItem(QStringLiteral("mnupref"));
    ASSERT_TRUE(item->isEnabled());
    frame.setGeometry(120, 150, 640, 600);
    frame.show();
    item->trigger();
    const QList<PreferencesWindow*> first = frame.findChildren<PreferencesWindow*>();
    EXPECT_TRUE(first.isEmpty());  // top-level, not in the frame
    PreferencesChild* standing = frame.Windows().Open(frame::PreferencesWindow);
    ASSERT_NE(standing, nullptr);
    EXPECT_TRUE(standing->Widget().isVisible());
    EXPECT_EQ(standing->Widget().windowTitle(), "Preferences");
    // Centred on the frame, not at the screen's corner over its menu bar.
    EXPECT_LE((standing->Widget().frameGeometry().center() - frame.frameGeometry().center())
                  .manhattanLength(),
              2);

    // Shown again, it is the same window and it does not load again: the defaults of the first
    // opening are not applied a second time.
    standing->Model().SetChartOption(&platform::ChartSettings::ChartShowText, false);
    program.settings.Change([](platform::SettingValues& s) { s.ChartDefaultsSet = false; });
    item->trigger();
    EXPECT_EQ(frame.Windows().Open(frame::PreferencesWindow), standing);
    EXPECT_FALSE(Chart().ChartShowText);

    QPointer<PreferencesWindow> extra = OpenPreferencesWindow(program);
    QPointer<PreferencesWindow> another = OpenPreferencesWindow(program);
    EXPECT_NE(extra.data(), another.data());
    EXPECT_TRUE(extra->isVisible() && another->isVisible());
    EXPECT_NE(static_cast<PreferencesChild*>(extra.data()), standing);
    EXPECT_TRUE(Chart().ChartShowText);  // a new window loads, and applied the defaults

    // Esc closes a window as OK does.
    QTest::keyClick(another.data(), Qt::Key_Escape);
    DeletePending();
    EXPECT_TRUE(another.isNull());

    QPointer<QWidget> standingWidget = &standing->Widget();
    extra->close();
    standingWidget->close();
    DeletePending();
    EXPECT_TRUE(extra.isNull() && standingWidget.isNull());
}

}  // namespace
}  // namespace kaldrix::graph
