// Which buttons may be pressed when several sources switch them at once:
// each source releases only its own lock.
#include <gtest/gtest.h>

#include "table/buttonState.h"

using corvale::table::ButtonState;

namespace {

// One row of the script: a change made to the shared ButtonState, then what both queries must
// answer right after it. The rows run in order on a single state, so each row's expected answer
// depends on every row before it.
struct Step {
    const char* what;
    void (*apply)(ButtonState&);
    bool action;   // Start/Pass/Knock usable
    bool options;  // Options usable
};

// Traced through the rows: once the options lock is on, turning the main action back on is not
// enough, and both stay off until the speed lock, the last one holding, is released. networkHold's
// first flag holds Start and its second holds Options. tableSet only moves Options.
TEST(ButtonState, EachSourceReleasesOnlyItsOwnLock) {
    const Step steps[] = {
        {"fresh table", [](ButtonState&) {}, true, true},
        {"engine switches the action off", [](ButtonState& s) { s.mainSet(false); }, false, false},
        {"options panel opens", [](ButtonState& s) { s.optionsLock(true); }, false, false},
        {"engine switches back on, panel still open", [](ButtonState& s) { s.mainSet(true); },
         false, false},
        {"speed panel opens too", [](ButtonState& s) { s.speedLock(true); }, false, false},
        {"options panel closes, speed panel open", [](ButtonState& s) { s.optionsLock(false); },
         false, false},
        {"speed panel closes", [](ButtonState& s) { s.speedLock(false); }, true, true},
        {"network holds Start only", [](ButtonState& s) { s.networkHold(true, false); }, false,
         true},
        {"network holds Options only (joined side)",
         [](ButtonState& s) { s.networkHold(false, true); }, true, false},
        {"hold released", [](ButtonState& s) { s.networkHold(false, false); }, true, true},
        {"table buttons off", [](ButtonState& s) { s.tableSet(false); }, true, false},
        {"table buttons on", [](ButtonState& s) { s.tableSet(true); }, true, true},
    };
    ButtonState state;
    for (const Step& step : steps) {
        step.apply(state);
        EXPECT_EQ(state.actionUsable(), step.action) << step.what;
        EXPECT_EQ(state.optionsUsable(), step.options) << step.what;
    }
    // After the last row the main flag is still the true set by mainSet in row four, untouched by
    // the locks and releases that followed.
    EXPECT_TRUE(state.mainEnabled());
}

}  // namespace
