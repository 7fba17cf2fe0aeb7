// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/process_panels.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "calculator/calculator_window.h"
#include "platform/program.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::calculator {
namespace {

// Sends key and mouse events to a shown CalculatorWindow and checks what comes back in widget
// texts, focus and the model. Get finds widgets by object name, Type fills a box by keystrokes,
// and Key sends a key to whichever widget has the focus. The tests open the process frames with
// ShowProcesses before they type, and some set up states through window.Model() instead. Messages
// raised on the way are read from fakes.messages, where an empty list means that nothing was
// refused.
class ProcessPanelsTest : public platform::testing::WidgetTest {
  protected:
    void SetUp() override {
        window.show();
        window.activateWindow();
        // Qt reports a focus widget only while a window of the application is active, and Key and
        // Focused depend on one, so each test waits for activation. A timeout here is fatal, and
        // the test body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename T = QLineEdit>
    T* Get(const char* name) {
        // The search is recursive and needs both the type and the object name to match, so it also
        // reaches widgets in hidden frames. The name has to exist, as callers use the returned
        // pointer directly.
        auto* w = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Type(const char* name, const char* text) {
        QLineEdit* e = Get(name);
        // Selecting everything and pressing Backspace removes the old text first, so an empty text
        // leaves the box empty. Key events also make QLineEdit emit textEdited, which setText does
        // not.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, QString::fromLatin1(text));
    }
    void ShowProcesses() {
        // Clicks only when the model says the processes are hidden. Tests call this before typing
        // into the panels, since a hidden widget does not take the focus.
        if (!window.Model().ProcessesShown()) Get<QPushButton>("Options")->click();
        ASSERT_TRUE(Get<QGroupBox>("Frame3")->isVisible());
    }
    void Key(int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); }
    QString Focused() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Declared before the window, which is built with it: members are constructed in this order
    // and destroyed in reverse, so the context outlives the window.
    CalculatorContext calculators;
    CalculatorWindow window{program, calculators};
};

TEST_F(ProcessPanelsTest, CaptionsAndInitialTexts) {
    EXPECT_EQ(Get("lowlimitdb")->text(), "32.5");
    EXPECT_EQ(Get("airdelta")->text(), "20");
    EXPECT_EQ(Get("AddWaterTemp")->text(), "230");
    EXPECT_EQ(Get<QGroupBox>("roomloadpanel")->title(), "Room Load Process");
    EXPECT_EQ(Get<QGroupBox>("mixingpanel")->title(), "Adiabatic Mixing");
    EXPECT_EQ(Get<QGroupBox>("addpanel")->title(), "Add Heat or Water");
    EXPECT_EQ(Get<QGroupBox>("targetpanel")->title(), "Calculate to a target condition");
    EXPECT_EQ(Get<QGroupBox>("systemloadpanel")->title(), "System Load Process");
    EXPECT_EQ(Get<QPushButton>("Command6")->text(), "&Calculate");
    EXPECT_EQ(Get<QPushButton>("Command5")->text(), "&Build table of RSHR  line");
    EXPECT_EQ(Get<QPushButton>("Combine")->text(), "&Combine");
    EXPECT_EQ(Get<QPushButton>("AddHW")->text(), "&Add");
    EXPECT_EQ(Get<QPushButton>("Target")->text(), "&Calculate");
    EXPECT_EQ(Get<QPushButton>("systemload")->text(), "&Calculate");
    EXPECT_EQ(Get<QRadioButton>("AddBTU")->text(), "BTUH");
    EXPECT_EQ(Get<QRadioButton>("AddKWH")->text(), "KWH");
    EXPECT_EQ(Get<QRadioButton>("AddWater")->text(), "Lbs of H2O @");
    EXPECT_EQ(Get<QRadioButton>("TargetDB")->text(), "DB");
    EXPECT_EQ(Get<QRadioButton>("TargetWB")->text(), "WB");
    EXPECT_EQ(Get<QRadioButton>("TargetDew")->text(), "Dew");
    for (const char* box :
         {"sensiblebtu", "latentbtu", "roomshr",    "S1",     "S2",     "S3",       "S4",
          "S5",          "HWamount",  "TargetData", "Roomdb", "roomwb", "roomrh",   "roomdew",
          "oadb",        "oawb",      "oarh",       "oadew",  "oacfm",  "syssense", "syslatent"}) {
        EXPECT_TRUE(Get(box)->text().isEmpty()) << box;
    }
    EXPECT_TRUE(Get<QPlainTextEdit>("results")->isReadOnly());
    // The panels lie in the hidden process frames.
    EXPECT_TRUE(Get<QGroupBox>("Frame3")->isAncestorOf(Get<QGroupBox>("roomloadpanel")));
    EXPECT_TRUE(Get<QGroupBox>("Frame2")->isAncestorOf(Get<QGroupBox>("systemloadpanel")));
    // isVisible is false for a widget with a hidden ancestor, so the closed frame is enough to
    // hide the panel.
    EXPECT_FALSE(Get<QGroupBox>("roomloadpanel")->isVisible());
    for (QRadioButton* o : window.findChildren<QRadioButton*>()) EXPECT_FALSE(o->isChecked());
}

// The window's remaining captions, as the user reads them.
TEST_F(ProcessPanelsTest, ButtonsAndLabelsCarryTheirCaptions) {
    // Looked up through QAbstractButton, the common base, so one table can hold different kinds of
    // button. text() keeps the ampersand, so the shortcut letter is checked along with the
    // caption.
    const std::pair<const char*, const char*> buttons[] = {
        {"ClipMulti12", "&Clip 1 + 2"}, {"ClipMulti34", "C&lip 3 + 4"},
        {"ClipMulti56", "Cl&ip 5 + 6"}, {"ClipMultiall", "Clip &All"},
        {"Command1", "C&lear"},         {"Command2", "&Calc"},
        {"Command3", "Cl&ip"},          {"copystate", "<  Cop&y"},
        {"movestate", "<  Mo&ve"},      {"localcalc", "&Calculate"},
        {"statecheck0", "All"},         {"statecheck4", "4"},
    };
    for (const auto& [name, caption] : buttons) {
        EXPECT_EQ(Get<QAbstractButton>(name)->text(), QString::fromLatin1(caption)) << name;
    }
    EXPECT_EQ(Get<QLabel>("LabelWB3")->text(), "W.B. F");
    EXPECT_EQ(Get<QLabel>("LabelRH3")->text(), "R.H. %");

    // These labels are matched by their text rather than by object name. contains proves at least
    // one label with exactly that caption, not how many there are.
    QStringList labels;
    for (QLabel* l : window.findChildren<QLabel*>()) labels << l->text();
    for (const char* caption : {"Calculate the output local CFM of the implied process.",
                                "State #",
                                "Source",
                                "Result",
                                "Sensible load BTUH",
                                "Latent load BTUH",
                                "Low limit DB to try",
                                "Room load SHR is",
                                "F",
                                "DB",
                                "WB",
                                "RH",
                                "Dew",
                                "Room (any 2)",
                                "OA (any 2)",
                                "OA CFM",
                                "RA to SA delta T",
                                "Room Loads",
                                "Sensible",
                                "Latent",
                                "To >"}) {
        EXPECT_TRUE(labels.contains(QString::fromLatin1(caption))) << caption;
    }
    EXPECT_EQ(labels.count("And"), 4);  // between the five mixing boxes
}

TEST_F(ProcessPanelsTest, TypedBoxesReachTheModelAndF8Combines) {
    ShowProcesses();
    CalculatorModel& m = window.Model();
    m.SetName(1, "Room air");
    m.SetFieldText(1, Field::Db, "75");
    m.SetFieldText(1, Field::Rh, "50");
    m.SetFieldText(1, Field::Cfm, "1000");
    m.SetName(2, "Outside Air");
    m.SetFieldText(2, Field::Db, "95");
    m.SetFieldText(2, Field::Wb, "75");
    m.SetFieldText(2, Field::Cfm, "500");
    Type("ResultState", "3");
    Type("S1", "1");
    Type("S2", "2");
    // The index follows the number in the box's name: the 2 typed into S2 is found at index 2.
    EXPECT_EQ(m.Processes().panels.mixStates[2], "2");
    // The focus is still in S2, where Type left it, so the key starts from a text box.
    Key(Qt::Key_F8);
    EXPECT_TRUE(fakes.messages.Texts().isEmpty()) << fakes.messages.Texts().join("|").toStdString();
    EXPECT_EQ(m.Name(3), "Room air + Outside Air");
    EXPECT_EQ(Get("psychname3")->text(), "Room air + Outside Air");
    // The flows of the two mixed states add up: 1000 + 500 = 1500 CFM.
    EXPECT_EQ(Get("cfm3")->text(), "1500");
    EXPECT_EQ(Get("S3")->text(), "0");  // the boxes show their numeric values
    // F8 focused Combine and pressed it; calculating the result moved the focus to its name.
    EXPECT_EQ(Focused(), "psychname3");
}

TEST_F(ProcessPanelsTest, FunctionKeysReachThePanels) {
    ShowProcesses();
    Get("SourceState")->setFocus();
    // The list ends with the box the round starts from, so the eighth press proves that the keys
    // wrap around. Each press goes to the widget the last one focused, so the order matters.
    const char* f3[] = {"ResultState", "AddHW",    "HWamount",     "AddKWH",
                        "AddBTU",      "AddWater", "AddWaterTemp", "SourceState"};
    for (const char* next : f3) {
        Key(Qt::Key_F3);
        EXPECT_EQ(Focused(), next);
    }
    Get("TargetData")->setFocus();
    Key(Qt::Key_F5);
    EXPECT_EQ(Focused(), "TargetDB");
    Key(Qt::Key_F5);
    EXPECT_EQ(Focused(), "TargetWB");
    Get("S1")->setFocus();
    // With the mixing boxes empty, the round goes from S3 to Combine and back to S1, without
    // stopping at S4 or S5.
    for (const char* next : {"S2", "S3", "Combine", "S1"}) {
        Key(Qt::Key_F7);
        EXPECT_EQ(Focused(), next);
    }
}

TEST_F(ProcessPanelsTest, TargetSelectsTheAddOptionAndShowsTheAmount) {
    ShowProcesses();
    CalculatorModel& m = window.Model();
    m.SetFieldText(1, Field::Db, "75");
    m.SetFieldText(1, Field::Rh, "50");
    m.SetFieldText(1, Field::Cfm, "1000");
    Type("SourceState", "1");
    Type("ResultState", "2");
    Type("TargetData", "95");
    Get<QRadioButton>("TargetDB")->click();
    Key(Qt::Key_F6);
    EXPECT_TRUE(fakes.messages.Texts().isEmpty()) << fakes.messages.Texts().join("|").toStdString();
    EXPECT_EQ(Get("db2")->text(), "95");
    // The test never picks an add option itself, so the checked button comes from the target
    // calculation.
    EXPECT_TRUE(Get<QRadioButton>("AddBTU")->isChecked());
    // A loose lower bound: by the usual standard-air rule, warming 1000 CFM from 75 F to 95 F
    // takes about 1.08 * 1000 * 20 = 21600 BTUH.
    EXPECT_GT(Get("HWamount")->text().toDouble(), 20000);
    EXPECT_EQ(Get("HWamount")->text(), m.Processes().panels.addAmount);
}

TEST_F(ProcessPanelsTest, SystemLoadFromThePanelRestoresThePointerAndFocus) {
    ShowProcesses();
    Type("Roomdb", "75");
    Type("roomrh", "50");
    Type("oadb", "95");
    Type("oawb", "75");
    Type("oacfm", "1000");
    // Replaces the initial 20, and the supply flow checked below depends on it.
    Type("airdelta", "18");
    Type("syssense", "90000");
    Type("syslatent", "10000");
    Get<QPushButton>("systemload")->click();
    EXPECT_TRUE(fakes.messages.Texts().isEmpty()) << fakes.messages.Texts().join("|").toStdString();
    // A null override cursor means that every pointer set during the calculation has been taken
    // off again.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Focused(), "Options");
    const QString summary = Get<QPlainTextEdit>("results")->toPlainText();
    EXPECT_TRUE(summary.startsWith("Total tons ")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("\nBPF   \t  "));
    EXPECT_TRUE(Get<QPlainTextEdit>("results")->isVisible());
    EXPECT_EQ(Get("lowlimitdb")->text(), "32.5");
    EXPECT_EQ(Get("psychname4")->text(), "Supply Air");
    // Agrees with 90000 / (1.1 * 18) = 4545.45, cut to whole CFM. The initial 20 degrees would
    // give about 4091 instead.
    EXPECT_EQ(Get("cfm4")->text(), "4545");

    // A stop restores the pointer as well.
    Type("oacfm", "");
    Get<QPushButton>("systemload")->click();
    // The whole list is compared, and it was empty after the first calculation, so the stop must
    // raise exactly one message.
    EXPECT_EQ(fakes.messages.Texts(), QStringList{"Must have CFM for Outside Air"});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ProcessPanelsTest, HelpLabelsShowTheirTexts) {
    ShowProcesses();
    QGroupBox* room = Get<QGroupBox>("roomloadpanel");
    QLabel* help = nullptr;
    // Searches only inside the room load panel, so a label with the same text elsewhere in the
    // window can not be picked.
    for (QLabel* l : room->findChildren<QLabel*>()) {
        if (l->text() == " ?") help = l;
    }
    ASSERT_NE(help, nullptr);
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_EQ(fakes.messages.Texts().size(), 1);
    EXPECT_EQ(fakes.messages.Texts()[0], RoomLoadHelpText());
    // The same label is clicked again without reopening the window, so its text has to follow the
    // units in force at the time of the click.
    program.ChooseUnits(engine::UnitSystem::Si);
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_EQ(fakes.messages.Texts().size(), 2);
    EXPECT_EQ(fakes.messages.Texts()[1], HelpTextIn(RoomLoadHelpText(), engine::UnitSystem::Si));
    EXPECT_TRUE(fakes.messages.Texts()[1].contains(QStringLiteral("balance m3/h")));
    program.ChooseUnits(engine::UnitSystem::InchPound);
}

}  // namespace
}  // namespace kaldrix::calculator
