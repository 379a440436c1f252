// What the table's own panels (Options, Card Holder, Game Speed, Game Info)
// may ask of the table: the options and rules in force, the game, a few of
// its buttons, and the changes a panel makes (card pictures, holder, room,
// rules, the locks of the main buttons). The table window implements it and
// hands itself to each panel it builds.
#pragma once

#include <QString>
#include <functional>

#include "engine/effects.h"
#include "engine/gameOptions.h"
#include "table/tableGeometry.h"
#include "table/tableOptions.h"
#include "table/tableServices.h"

class QPushButton;
class QWidget;

namespace corvale::engine {
struct Game;
}
namespace corvale::play {
class GameSession;
}

namespace corvale::table {

class Panel;

class TableControl {
  public:
    virtual ~TableControl() = default;

    // What stands.
    virtual TableOptions& options() = 0;
    virtual const ScreenMode& mode() const = 0;
    virtual const engine::Game& game() const = 0;
    virtual play::GameSession& session() = 0;
    virtual TableServices& services() = 0;
    virtual QPushButton* button(int index) const = 0;  // ssc_buttons(index)
    virtual Panel* menuPanel() const = 0;
    virtual int roomsAvailable() const = 0;
    // Where the status line stands so that it covers nothing of `panel`.
    virtual int statusTopBelow(const QWidget* panel) const = 0;

    // What a panel changes.
    virtual void playEffects(const engine::Effects& effects) = 0;
    // A change of the rules through the engine; false when refused.
    virtual bool gameOptionsApply(const engine::GameOptions& options) = 0;
    virtual void warningLocal(int code, std::function<void(bool)> then = {}) = 0;
    virtual void mainButtonsLock(bool locked) = 0;  // the options panel
    virtual void speedPanelLock(bool locked) = 0;   // the game speed panel
    virtual void setCardHolder() = 0;
    virtual void holderColorsApply(int scheme) = 0;
    virtual void cardRoomLoad(bool& fileLoadError) = 0;
    virtual void cardPicturesReload() = 0;
    virtual void gameTypeCaptionSet(const QString& longText, const QString& shortText) = 0;
    virtual void scoreFirstRowSet() = 0;
    virtual void wizardRestore() = 0;
    virtual void idleReset() = 0;
    // The options in force back to the program's records, and to disk.
    virtual void recordsStore() = 0;
    virtual void optionsWrite() = 0;
};

}  // namespace corvale::table
