#include <gtest/gtest.h>

#include "calculator/help_texts.h"
#include "calculator_fixture.h"
#include "engine/input_pair.h"

namespace kaldrix::calculator {
namespace {

using CheckBoxPanelTest = testing::CalculatorFixture;

TEST_F(CheckBoxPanelTest, CopyOfADbRhStateTakesOnlyItsInputsAndFlow) {
    Type(1, "75", "", "50", "", "1000");
    model.SetTicked(1, true);
    model.SetBoxText(PanelBox::Outbox, "4");
    model.CopyState();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    // Had the solved wet bulb or dew point been copied, state 4 would be solved from them.
    EXPECT_EQ(program.InputPair[4], engine::PairDbRh);
    EXPECT_EQ(Text(4, Field::Db), "75");
    EXPECT_EQ(Text(4, Field::Rh), "50");
    EXPECT_EQ(Text(4, Field::Cfm), "1000");
    EXPECT_EQ(Text(4, Field::Wb), Text(1, Field::Wb));  // the same state, solved again
    EXPECT_EQ(program.StateCalculated[4], 1);
    EXPECT_EQ(program.engine.CurrentState, 4);
    EXPECT_FALSE(model.Ticked(1));
    EXPECT_EQ(Text(1, Field::Db), "75");  // the source stays
}

// The destination keeps its own remembered pair, as written.
TEST_F(CheckBoxPanelTest, CopyIntoAStateWithAnotherPairSolvesItFromThatPair) {
    Type(4, "80", "60", "", "", "500");
    model.CalculateState(4);
    ASSERT_EQ(program.InputPair[4], engine::PairDbWb);
    Type(1, "75", "", "50", "", "1000");
    model.SetTicked(1, true);
    model.SetBoxText(PanelBox::Outbox, "4");
    model.CopyState();
    EXPECT_EQ(program.InputPair[4], engine::PairDbWb);
    EXPECT_EQ(Text(4, Field::Db), "75");
    EXPECT_EQ(Text(4, Field::Wb), "60");
}

TEST_F(CheckBoxPanelTest, CopyAndMoveRefuseWrongTicksAndDestinations) {
    struct Case {
        std::vector<int> ticked;
        const char* destination;
        const char* message;
    };
    const Case cases[] = {
        {{1, 3}, "4", "  Only one box can be checked for this operation."},
        {{}, "4", "  One box must be checked."},
        {{0}, "4", "  One box must be checked."},
        {{2}, "7", "  Destination state must be from 1 - 6."},
        {{2}, "0", "  Destination state must be from 1 - 6."},
        {{2}, "2.5", "  Destination state must be from 1 - 6."},
        {{2}, "", "  Destination state must be from 1 - 6."},
    };
    for (bool move : {false, true}) {
        for (const Case& c : cases) {
            for (int i = 0; i <= 6; ++i) model.SetTicked(i, false);
            for (int i : c.ticked) model.SetTicked(i, true);
            model.SetBoxText(PanelBox::Outbox, c.destination);
            model.SetBoxText(PanelBox::ResultState, "3");
            fakes.messages.Clear();
            if (move) {
                model.MoveState();
                EXPECT_EQ(program.engine.CurrentState, 3);  // the result box, also after a refusal
            } else {
                model.CopyState();
            }
            EXPECT_EQ(Messages(), QStringList{c.message}) << c.destination;
            EXPECT_EQ(program.StateCalculated[2], 0);  // nothing was calculated
        }
    }
}

TEST_F(CheckBoxPanelTest, MoveClearsTheSourceAndEndsAtTheResultBox) {
    model.SetName(6, "Mixed");
    Type(6, "70", "", "40", "", "2000");
    model.SetTicked(6, true);
    model.SetBoxText(PanelBox::Outbox, "1");
    model.SetBoxText(PanelBox::ResultState, "2.5");
    model.MoveState();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(Text(1, Field::Db), "70");
    EXPECT_EQ(Text(1, Field::Rh), "40");
    EXPECT_EQ(Text(1, Field::Cfm), "2000");
    EXPECT_EQ(program.StateCalculated[1], 1);
    EXPECT_TRUE(Text(6, Field::Db).isEmpty());
    EXPECT_EQ(program.StateCalculated[6], 0);
    EXPECT_EQ(program.engine.CurrentState, 0);  // a result box that names no state
}

TEST_F(CheckBoxPanelTest, MoveOntoItselfLeavesTheStateEmpty) {
    Type(2, "70", "", "40", "", "2000");
    model.SetTicked(2, true);
    model.SetBoxText(PanelBox::Outbox, "2");
    model.SetBoxText(PanelBox::ResultState, "5");
    model.MoveState();
    EXPECT_EQ(Messages(), QStringList{"No input was given for # 2"});
    EXPECT_TRUE(Text(2, Field::Db).isEmpty());
    EXPECT_TRUE(Text(2, Field::Cfm).isEmpty());
    EXPECT_EQ(program.engine.CurrentState, 5);
}

TEST_F(CheckBoxPanelTest, ClearAndCalcWorkInAscendingOrderAndUntick) {
    model.SetTicked(5, true);
    model.SetTicked(2, true);
    model.CalcTicked();
    EXPECT_EQ(Messages(), (QStringList{"No input was given for # 2", "No input was given for # 5"}));
    for (int i = 0; i <= 6; ++i) EXPECT_FALSE(model.Ticked(i));

    Type(3, "70", "", "40", "", "");
    ProcessPanels& panels = model.Processes().panels;
    panels.sensiblebtu = "30000";
    panels.latentbtu = "10000";
    panels.results = "Total tons 3";
    panels.syssense = "75000";
    model.SetBoxText(PanelBox::SourceState, "1");
    model.SetTicked(3, true);
    model.ClearTicked();
    EXPECT_TRUE(Text(3, Field::Db).isEmpty());
    EXPECT_EQ(panels.sensiblebtu, "30000");  // only "All" empties the loads

    Type(4, "70", "", "40", "", "");
    model.SetTicked(0, true);
    model.ClearTicked();
    EXPECT_TRUE(Text(4, Field::Db).isEmpty());
    EXPECT_TRUE(panels.sensiblebtu.isEmpty());
    EXPECT_TRUE(panels.latentbtu.isEmpty());
    EXPECT_TRUE(panels.results.isEmpty());
    EXPECT_EQ(panels.syssense, "75000");  // the system load's own boxes stay
    EXPECT_EQ(model.BoxText(PanelBox::SourceState), "1");
    EXPECT_FALSE(model.Ticked(0));
}

TEST_F(CheckBoxPanelTest, ProcessesButtonGuessesTheStatesAndToggles) {
    struct Case {
        int current;
        const char *source, *result;
    };
    for (const Case& c : {Case{0, "1", "2"}, Case{6, "1", "2"}, Case{3, "3", "4"}}) {
        program.engine.CurrentState = c.current;
        model.ToggleProcesses();
        EXPECT_EQ(model.BoxText(PanelBox::SourceState), c.source);
        EXPECT_EQ(model.BoxText(PanelBox::ResultState), c.result);
    }
    EXPECT_TRUE(model.ProcessesShown());
    EXPECT_EQ(model.OptionsCaption(), "Processes off");
    model.ToggleProcesses();
    EXPECT_FALSE(model.ProcessesShown());
    EXPECT_EQ(model.OptionsCaption(), "Processes");
}

TEST_F(CheckBoxPanelTest, GridAndDeltasButtonsCheckResourcesThenCalculateTheStates) {
    int gridOpened = 0;
    int deltasHighest = -1;
    model.OpenGridWindow = [&](CalculatorModel&) { ++gridOpened; };
    model.ShowDeltasWindow = [&](CalculatorModel&, int highest) { deltasHighest = highest; };

    fakes.systemInfo.freeGdi = 19;
    model.GridButton();
    EXPECT_EQ(Messages(), QStringList{"freeGDI is less than 20 %, can not load .  Not enough memory."});
    EXPECT_EQ(gridOpened, 0);
    fakes.messages.Clear();
    model.DeltasButton();  // 13 is the deltas window's limit
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(deltasHighest, 0);
    EXPECT_EQ(program.engine.CurrentState, 7);

    fakes.systemInfo.freeGdi = 100;
    fakes.systemInfo.freeUser = 12;
    fakes.systemInfo.freeSystem = 12;
    deltasHighest = -1;
    model.DeltasButton();
    EXPECT_EQ(Messages(),
              QStringList{"freeuser is less than 13 %, can not load.  Not enough memory. "});
    EXPECT_EQ(deltasHighest, -1);

    fakes.systemInfo.freeUser = 100;
    fakes.systemInfo.freeSystem = 20;
    fakes.messages.Clear();
    Type(2, "75", "", "50", "", "1000");
    Type(5, "", "60", "50", "", "1000");  // no dry bulb: not calculated
    model.GridButton();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(gridOpened, 1);
    EXPECT_EQ(program.StateCalculated[2], 1);
    EXPECT_EQ(program.StateCalculated[5], 0);
    model.DeltasButton();
    EXPECT_EQ(deltasHighest, 2);
}

TEST(HelpTextsTest, ParagraphsAreSeparatedByBlankLinesAndIndented) {
    struct Case {
        const QString* text;
        int paragraphs;
    };
    for (const Case& c : {Case{&help::CheckBoxPanel, 5}, Case{&help::LocalCfm, 4},
                          Case{&help::StateNumbers, 2}}) {
        const QStringList parts = c.text->split("\r\n\r\n");
        EXPECT_EQ(parts.size(), c.paragraphs);
        for (const QString& p : parts) {
            EXPECT_TRUE(p.startsWith("  ") && !p.startsWith("   ")) << p.toStdString();
            EXPECT_FALSE(p.contains('\n'));
        }
    }
    EXPECT_TRUE(help::CheckBoxPanel.contains(
        "leaving the 'from' state intact.  Move will move it to the 'to' state, and clear the "
        "'from' state.  Clear, calc, and clip"));
}

}  // namespace
}  // namespace kaldrix::calculator
