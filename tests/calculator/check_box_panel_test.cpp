// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "calculator/deltas_opener.h"
#include "calculator/help_texts.h"
#include "calculator/process_model.h"
#include "calculator_fixture.h"
#include "engine/input_pair.h"
#include "graph/grid_imports.h"

namespace kaldrix::calculator {
namespace {

using CheckBoxPanelTest = testing::CalculatorFixture;

// The source state is typed as dry bulb 75, relative humidity 50 and CFM 1000, with the wet bulb
// slot and the fourth slot left empty, so the pair the state is solved from is plain. The tick
// names the source and the Outbox text names the destination; both must be set before CopyState is
// called.
TEST_F(CheckBoxPanelTest, CopyOfADbRhStateTakesOnlyItsInputsAndFlow) {
    Type(1, "75", "", "50", "", "1000");
    model.SetTicked(1, true);
    model.SetBoxText(PanelBox::Outbox, "4");
    model.CopyState();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    // Had the solved wet bulb or dew point been copied, state 4 would be solved from them.
    EXPECT_EQ(model.State(4).pair, engine::InputKind::DbRh);
    // These three come over exactly as typed; the remaining properties of state 4 are the product
    // of its own calculation.
    EXPECT_EQ(Text(4, Field::Db), "75");
    EXPECT_EQ(Text(4, Field::Rh), "50");
    EXPECT_EQ(Text(4, Field::Cfm), "1000");
    EXPECT_EQ(Text(4, Field::Wb), Text(1, Field::Wb));  // the same state, solved again
    EXPECT_EQ(model.Calculated(4), true);
    // The destination counts as the most recently used state after a copy, which matters to
    // ToggleProcesses because that takes its guess from this number.
    EXPECT_EQ(model.LastUsedState(), 4);
    // A finished copy takes the tick off its source, so the next operation starts with that box
    // free.
    EXPECT_FALSE(model.Ticked(1));
    EXPECT_EQ(Text(1, Field::Db), "75");  // the source stays
}

// Copy brings the fields, not the pair: the destination keeps the pair it is solved from.
TEST_F(CheckBoxPanelTest, CopyIntoAStateWithAnotherPairSolvesItFromThatPair) {
    // State 4 is typed and calculated first so that it already owns the dry bulb and wet bulb pair
    // before the copy arrives.
    Type(4, "80", "60", "", "", "500");
    model.CalculateState(4);
    // An ASSERT rather than an EXPECT: if the starting pair were different, the checks after the
    // copy would say nothing about whether it was kept.
    ASSERT_EQ(model.State(4).pair, engine::InputKind::DbWb);
    Type(1, "75", "", "50", "", "1000");
    model.SetTicked(1, true);
    model.SetBoxText(PanelBox::Outbox, "4");
    model.CopyState();
    EXPECT_EQ(model.State(4).pair, engine::InputKind::DbWb);
    EXPECT_EQ(Text(4, Field::Db), "75");
    // The wet bulb is one of the destination's own two inputs, so its 60 survives while the dry
    // bulb changes from 80 to 75. State 4 is then solved from 75 and 60, not from the source's 75
    // and 50 percent.
    EXPECT_EQ(Text(4, Field::Wb), "60");
}

// Copy and move share one set of refusals, so each case runs through both. A refusal gives exactly
// one message and leaves the ticked state uncalculated.
TEST_F(CheckBoxPanelTest, CopyAndMoveRefuseWrongTicksAndDestinations) {
    struct Case {
        std::vector<int> ticked;
        const char* destination;
        const char* message;
    };
    // The first three cases fail on the ticks although destination 4 is valid. Box 0 stands for
    // all states and does not count as a source, so ticking it alone reads the same as ticking
    // nothing. The last four have a proper source in state 2 and fail on the destination: 7 and 0
    // lie just outside 1 to 6, 2.5 is not a whole number, and the empty text names no state.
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
            // The model is shared by all the cases, and the previous one may have left ticks
            // behind; the loop begins at 0 to include the box for all states.
            for (int i = 0; i <= 6; ++i) model.SetTicked(i, false);
            for (int i : c.ticked) model.SetTicked(i, true);
            model.SetBoxText(PanelBox::Outbox, c.destination);
            // Set to a state that is neither a source nor a destination in any case, so finding 3
            // as the last used state can only point to this box.
            model.SetBoxText(PanelBox::ResultState, "3");
            // Without this the messages of earlier cases would still be listed, and the comparison
            // with a single-entry list would fail.
            fakes.messages.Clear();
            if (move) {
                model.MoveState();
                EXPECT_EQ(model.LastUsedState(), 3);  // the result box, also after a refusal
            } else {
                model.CopyState();
            }
            EXPECT_EQ(Messages(), QStringList{c.message}) << c.destination;
            EXPECT_EQ(model.Calculated(2), false);  // nothing was calculated
        }
    }
}

// Unlike a copy, a move empties its source and takes the last used state from the result box
// instead of the destination.
TEST_F(CheckBoxPanelTest, MoveClearsTheSourceAndEndsAtTheResultBox) {
    model.SetName(6, "Mixed");
    Type(6, "70", "", "40", "", "2000");
    model.SetTicked(6, true);
    model.SetBoxText(PanelBox::Outbox, "1");
    // The result box is not held to the destination's rule: 2.5 raises no message and the move
    // still goes through.
    model.SetBoxText(PanelBox::ResultState, "2.5");
    model.MoveState();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(Text(1, Field::Db), "70");
    EXPECT_EQ(Text(1, Field::Rh), "40");
    EXPECT_EQ(Text(1, Field::Cfm), "2000");
    EXPECT_EQ(model.Calculated(1), true);
    EXPECT_TRUE(Text(6, Field::Db).isEmpty());
    EXPECT_EQ(model.Calculated(6), false);
    EXPECT_EQ(model.LastUsedState(), 0);  // a result box that names no state
}

// With source and destination both 2, clearing the source also wipes what was just moved.
TEST_F(CheckBoxPanelTest, MoveOntoItselfLeavesTheStateEmpty) {
    Type(2, "70", "", "40", "", "2000");
    model.SetTicked(2, true);
    model.SetBoxText(PanelBox::Outbox, "2");
    model.SetBoxText(PanelBox::ResultState, "5");
    model.MoveState();
    // The message shows the order of steps: the source is cleared before the destination is
    // calculated, so the calculation finds state 2 empty.
    EXPECT_EQ(Messages(), QStringList{"No input was given for # 2"});
    EXPECT_TRUE(Text(2, Field::Db).isEmpty());
    EXPECT_TRUE(Text(2, Field::Cfm).isEmpty());
    EXPECT_EQ(model.LastUsedState(), 5);
}

TEST_F(CheckBoxPanelTest, ClearAndCalcWorkInAscendingOrderAndUntick) {
    // Ticked as 5 then 2 on purpose, so the messages below prove that the work follows the state
    // numbers and not the order of ticking.
    model.SetTicked(5, true);
    model.SetTicked(2, true);
    model.CalcTicked();
    EXPECT_EQ(Messages(),
              (QStringList{"No input was given for # 2", "No input was given for # 5"}));
    for (int i = 0; i <= 6; ++i) EXPECT_FALSE(model.Ticked(i));

    Type(3, "70", "", "40", "", "");
    // A reference, so the checks after each ClearTicked read the model's current panel texts and
    // not a copy taken beforehand.
    ProcessPanels& panels = model.Processes().panels;
    panels.roomSensible = "30000";
    panels.roomLatent = "10000";
    panels.systemResults = "Total tons 3";
    panels.systemSensible = "75000";
    model.SetBoxText(PanelBox::SourceState, "1");
    model.SetTicked(3, true);
    model.ClearTicked();
    EXPECT_TRUE(Text(3, Field::Db).isEmpty());
    EXPECT_EQ(panels.roomSensible, "30000");  // only "All" empties the loads

    // State 4 gets input but no tick of its own; only box 0 is ticked, so its emptying shows that
    // box 0 reaches every state's input.
    Type(4, "70", "", "40", "", "");
    model.SetTicked(0, true);
    model.ClearTicked();
    EXPECT_TRUE(Text(4, Field::Db).isEmpty());
    EXPECT_TRUE(panels.roomSensible.isEmpty());
    EXPECT_TRUE(panels.roomLatent.isEmpty());
    EXPECT_TRUE(panels.systemResults.isEmpty());
    EXPECT_EQ(panels.systemSensible, "75000");  // the system load's own boxes stay
    EXPECT_EQ(model.BoxText(PanelBox::SourceState), "1");
    EXPECT_FALSE(model.Ticked(0));
}

// The guess is the last used state as source and the next one as result: 3 gives 3 and 4. With 0
// there is no state to start from, and 6 would need a result state 7, so both fall back to 1 and
// 2.
TEST_F(CheckBoxPanelTest, ProcessesButtonGuessesTheStatesAndToggles) {
    struct Case {
        int current;
        const char *source, *result;
    };
    for (const Case& c : {Case{0, "1", "2"}, Case{6, "1", "2"}, Case{3, "3", "4"}}) {
        model.SetLastUsedState(c.current);
        model.ToggleProcesses();
        EXPECT_EQ(model.BoxText(PanelBox::SourceState), c.source);
        EXPECT_EQ(model.BoxText(PanelBox::ResultState), c.result);
    }
    // The panel starts hidden and the loop toggles it three times, so it ends up shown. Adding or
    // removing a single case would reverse this and the checks that follow.
    EXPECT_TRUE(model.ProcessesShown());
    EXPECT_EQ(model.OptionsCaption(), "Processes off");
    model.ToggleProcesses();
    EXPECT_FALSE(model.ProcessesShown());
    EXPECT_EQ(model.OptionsCaption(), "Processes");
}

// Each button has its own resource limits and opens nothing when one is not met. When they are
// met, the typed states are calculated before the window is opened.
TEST_F(CheckBoxPanelTest, GridAndDeltasButtonsCheckResourcesThenCalculateTheStates) {
    // The two windows' sides of the connections: how often, and with which highest state.
    struct Receivers : graph::GridImports, DeltasWindowOpener {
        void OpenWithCalculatorStates(const graph::ImportedStates&) override { ++gridOpened; }
        void OpenWithTable(const QString&) override {}
        platform::DeltaTexts ShowDeltas(const DeltaStates& states) override {
            deltasHighest = states.highestCalculated;
            return {};
        }
        int gridOpened = 0;
        // -1 means ShowDeltas was not called, which has to differ from 0, the value passed when no
        // state is calculated.
        int deltasHighest = -1;
    } receivers;
    // The fixture is handed plain pointers to a local object, so receivers has to be alive for
    // each button press below.
    calculators.grid = &receivers;
    calculators.deltas = &receivers;
    const int& gridOpened = receivers.gridOpened;
    int& deltasHighest = receivers.deltasHighest;

    // 19 lies between the two limits: too low for the grid at 20, enough for the deltas at 13. The
    // same reading therefore refuses one button and lets the other through.
    fakes.systemInfo.freeGdi = 19;
    model.GridButton();
    EXPECT_EQ(Messages(),
              QStringList{"freeGDI is less than 20 %, can not load .  Not enough memory."});
    EXPECT_EQ(gridOpened, 0);
    fakes.messages.Clear();
    model.DeltasButton();  // 13 is the deltas window's limit
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(deltasHighest, 0);
    // The deltas button leaves 7 as the last used state, one past the state numbers 1 to 6.
    EXPECT_EQ(model.LastUsedState(), 7);

    fakes.systemInfo.freeGdi = 100;
    // Both readings are below 13, yet a single message is expected, the one for freeuser; the low
    // freeSystem adds no second one.
    fakes.systemInfo.freeUser = 12;
    fakes.systemInfo.freeSystem = 12;
    // Put back to the "not called" value, since the earlier successful press left 0 here.
    deltasHighest = -1;
    model.DeltasButton();
    EXPECT_EQ(Messages(),
              QStringList{"freeuser is less than 13 %, can not load.  Not enough memory. "});
    EXPECT_EQ(deltasHighest, -1);

    fakes.systemInfo.freeUser = 100;
    // Exactly 20 is accepted by the grid button.
    fakes.systemInfo.freeSystem = 20;
    fakes.messages.Clear();
    Type(2, "75", "", "50", "", "1000");
    Type(5, "", "60", "50", "", "1000");  // no dry bulb: not calculated
    model.GridButton();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    // One opening in total, because the first press of the grid button was refused.
    EXPECT_EQ(gridOpened, 1);
    EXPECT_EQ(model.Calculated(2), true);
    EXPECT_EQ(model.Calculated(5), false);
    model.DeltasButton();
    // The highest calculated state is 2: state 5 has input and a higher number, but without a dry
    // bulb it was not solved and does not count.
    EXPECT_EQ(deltasHighest, 2);
}

// Checks the shape of the three help constants apart from their wording, so a broken paragraph is
// reported as such and not only as a mismatch of the whole text.
TEST(HelpTextsTest, ParagraphsAreSeparatedByBlankLinesAndIndented) {
    struct Case {
        const QString* text;
        int paragraphs;
    };
    for (const Case& c :
         {Case{&help::CheckBoxPanel, 5}, Case{&help::LocalCfm, 4}, Case{&help::StateNumbers, 2}}) {
        // A text with n paragraphs holds n - 1 blank lines, so four separators give the 5 parts
        // expected of CheckBoxPanel.
        const QStringList parts = c.text->split("\r\n\r\n");
        EXPECT_EQ(parts.size(), c.paragraphs);
        for (const QString& p : parts) {
            // Exactly two leading spaces: the second condition rejects a third one.
            EXPECT_TRUE(p.startsWith("  ") && !p.startsWith("   ")) << p.toStdString();
            // A line break left inside a part would mean that a paragraph had been wrapped instead
            // of running on as one line.
            EXPECT_FALSE(p.contains('\n'));
        }
    }
    // The passage crosses several sentences of one paragraph, so a lost or doubled space where
    // pieces of the text are joined would make the search fail.
    EXPECT_TRUE(help::CheckBoxPanel.contains(
        "leaving the 'from' state intact.  Move will move it to the 'to' state, and clear the "
        "'from' state.  Clear, calc, and clip"));
}

// Every help text behind a " ?" label, and the table command's long message, byte for byte:
// the paragraphs of the help, joined where they run on, blank lines as two line breaks.
TEST(HelpTextsTest, EveryTextByteForByte) {
    struct Case {
        const char* name;
        QString actual;
        const char* expected;
    };
    // The expected texts must keep their uneven spacing. SystemLoadHelpText indents with tabs,
    // RoomLoadHelpText mixes two, three and four spaces, and some paragraphs end in a space before
    // the break. Tidying any of it on one side only makes the comparison fail.
    const Case cases[] = {
        {"CheckBoxPanel", help::CheckBoxPanel,
         "  You don't have to use this 'calc' control if you are already in a state with data "
         "- simply hit enter a few times, which will engage the hidden 'calc' button right "
         "after you pass 'CFM' with the enter key.\r\n\r\n  Copy will copy a state from the "
         "checked box to the 'to' state, leaving the 'from' state intact.  Move will move it "
         "to the 'to' state, and clear the 'from' state.  Clear, calc, and clip will perform "
         "those functions on the indicated states.\r\n\r\n  This is especially useful when "
         "using complex processes in excess of six states.\r\n\r\n  You can use several "
         "states to obtain an intermediate result, then move that result to State 1, clear "
         "the others out, and then continue with your complex result as a starting "
         "point.\r\n\r\n  You may also wish to simply reorder the states for clearer "
         "presentation of display, whether text, grid, graph, or psych chart."},
        {"LocalCfm", help::LocalCfm,
         "  In any local cfm process, the input CFM is different from the output CFM, due to "
         "expansion or contraction.\r\n\r\n  This process takes the source state you've "
         "selected, and creates a local CFM process to the result state .\r\n\r\n  You need "
         "only have entered any two source state parameters plus source CFM, and any two "
         "result parameters (no CFM needed), as well as specifying the source and result "
         "state numbers.\r\n\r\n  You do not need to calculate the states before selecting "
         "this process, KALDRIX will do them for you."},
        {"StateNumbers", help::StateNumbers,
         "  You must always have a source and result state number ( 1 - 6 ) for any process, "
         "except 'System Load Process', which assigns them automatically.\r\n\r\n  KALDRIX "
         "will take a guess at what they should be, based on your most recent state usage.  "
         "You may have to change them."},
        {"SystemLoadHelpText", SystemLoadHelpText(),
         "\tEnter any two factors for the desired room condition.\r\n\r\n\tEnter any two "
         "factors for the anticipated outdoor air condition.\r\n\r\n\tEnter outdoor air "
         "quantity, and the air-side split.\r\n\r\n\tEnter the sensible and latent loads ( "
         "sorry, KALDRIX does not calculate them for you, you must use other methods for that "
         "part.\r\n\r\n\tClick 'calculate' to process.\r\n\r\n\tNote that as you try "
         "different splits, your supply conditions and CFM will change, but your load in Tons "
         "stays the same.  Your load has not changed, only what you're doing to balance it."},
        {"RoomLoadHelpText", RoomLoadHelpText(),
         "  This process will calculate the room sensible heat ratio. \r\n\r\n   Using any 2 "
         "input factors in your source state, and the loads you input, it will calculate the "
         "input state, and the point at which your specified lowest DB will match that load, "
         "and the CFM to do it.\r\n\r\n   If you select 'Build Table of RSHR line', it will "
         "calculate the load balance point for every .1 degree F between your ADP and your "
         "room point, calculating the load-matching CFM for each, and load them into the grid "
         "of a Grid & Graph window, where you can then print them, export them, show a line "
         "graph, etc.\r\n\r\n    In other words, it builds a table of every state on the Room "
         "Sensible Heat Ratio ( or 'protractor' ) line, with full psych calcs, including "
         "balance CFM, for each one.\r\n\r\n   The calculator's 'Grid & Graph' button will export "
         "only the 2 points, room and coil, with calculated CFM."},
        {"MixingHelpText", MixingHelpText(),
         "  Specify which states to add, and the combined result will be entered in the "
         "result state you have specified."},
        {"AddHeatOrWaterHelpText", AddHeatOrWaterHelpText(),
         "  This option allows you to specify a quantity of heat ( in BTUH or KWH ) or water "
         "to add to the source state. The result will be placed in the result state.\r\n\r\n  "
         "The water may be in liquid or steam state, and the effect on both latent and "
         "sensible will be calculated."},
        {"TargetHelpText", TargetHelpText(),
         "  In this process, you first enter any 2 factors and CFM for a source state, then "
         "specify a target parameter for the result state.\r\n\r\n  The heat or water (at the "
         "temperature specified above ) used will be displayed, along with the result state. "},
        {"TableStepsMessage", Program::Text(platform::WindowMessage::TableSteps),
         "Error - failed to resolve in 2000 steps ( 1 ). \r\n\r\nThis usually means your "
         "'lowest DB to try' is beyond range, either high or low, and would result in a state "
         "point that is off the chart, either beyond 100% RH, or below 1% RH.\r\n\r\nTry "
         "again with a 'lowest DB to try' that is closer to your input state DB."},

    };
    for (const Case& c : cases) {
        // EXPECT lets the loop go on after a mismatch, so one run reports every differing text,
        // and the name tells which entry it was.
        EXPECT_EQ(c.actual.toStdString(), std::string(c.expected)) << c.name;
    }
}

}  // namespace
}  // namespace kaldrix::calculator
