// Which of the table's buttons may be pressed, from the sources that switch
// them: the engine's enable of the action buttons, the options panel's and
// the speed panel's locks, a network game's hold, and the table buttons as a
// whole. Each source sets and releases only its own, so a panel opened while
// the engine had the buttons off cannot keep them locked once it is closed.
#pragma once

namespace corvale::table {

class ButtonState {
  public:
    // The engine's word on the action buttons (Start/Pass/Knock, ...).
    void mainSet(bool enabled) { main_ = enabled; }
    void optionsLock(bool locked) { optionsLocked_ = locked; }
    void speedLock(bool locked) { speedLocked_ = locked; }
    // A network game holds the action buttons until both sides agree on the
    // rules, and Options on the joined side (the host sets the rules).
    void networkHold(bool start, bool options) {
        holdStart_ = start;
        holdOptions_ = options;
    }
    void tableSet(bool on) { tableOn_ = on; }

    bool mainEnabled() const { return main_; }
    bool tableOn() const { return tableOn_; }
    bool optionsHeld() const { return holdOptions_; }
    // The action buttons as they stand.
    bool actionUsable() const { return unlocked() && !holdStart_; }
    // The Options button.
    bool optionsUsable() const { return unlocked() && tableOn_ && !holdOptions_; }

  private:
    bool unlocked() const { return main_ && !optionsLocked_ && !speedLocked_; }

    bool main_ = true;
    bool optionsLocked_ = false;
    bool speedLocked_ = false;
    bool holdStart_ = false;
    bool holdOptions_ = false;
    bool tableOn_ = true;
};

}  // namespace corvale::table
