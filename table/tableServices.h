// What the card table asks of the rest of the program: the character's voice,
// remarks and animations, the sounds and music, and the windows that open from
// the table's menu (score book, score pad, music and sounds).
//
// The table owns one TableServices pointer. Until a real implementation is set,
// the table uses the base class, which only writes each call into `calls` so
// that tests can see what the table asked for.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class QGraphicsScene;
class QWidget;

namespace corvale::table {

// What the character side gets from the table when the table is first
// activated (after the room picture has loaded).
struct CharacterStage {
    QGraphicsScene* scene = nullptr;  // the table's scene; draw into it
    QWidget* table = nullptr;         // the frm_startUp window (parent for own widgets)
    QRectF area;                      // pic_sprite: ((tableWidth - 298) / 2, 0, 297, 242)
    QPointF talkSprite;               // fxi_talkSprite's place: (tableWidth / 2 + 36, 0)
    int tableWidth = 801;
    int tableHeight = 640;
    // The current room picture (the table's background), for the character's
    // background store. Call again after roomChanged().
    std::function<QImage()> roomPicture;
    // Call once the opponent's first picture has finished appearing: the table
    // then shows its menu and score panels and unlocks its buttons.
    std::function<void()> appeared;
};

class TableServices {
  public:
    virtual ~TableServices() = default;

    // --- character (frm_animate) -------------------------------------------
    // First activation of the table: start the character in the given area.
    // The default "appears" at once.
    virtual void characterStart(const CharacterStage& stage) {
        log(QStringLiteral("characterStart"));
        if (stage.appeared) stage.appeared();
    }
    // The table is closing: stop timers, release pictures.
    virtual void characterStop() { log(QStringLiteral("characterStop")); }
    // A new room picture became the table background.
    virtual void roomChanged() { log(QStringLiteral("roomChanged")); }
    // Show or hide the character area (hidden while a room is being chosen).
    virtual void characterShow(bool visible) {
        log(QStringLiteral("characterShow %1").arg(visible ? 1 : 0));
    }
    // Pause or resume the character's body animations (shuffle display,
    // layout window, end of hand).
    virtual void animationsPause(bool paused) {
        log(QStringLiteral("animationsPause %1").arg(paused ? 1 : 0));
    }
    // The opponent says nothing while true (options and holder panels open).
    virtual void silence(bool silent) { log(QStringLiteral("silence %1").arg(silent ? 1 : 0)); }
    // Remark of the given code (8 passes, 9 takes the upcard, 6 gin, 7 knock,
    // 60/100 computer wins, 70/80 human wins, 90 idle, 120 first hand).
    virtual void remarkSay(int code) { log(QStringLiteral("remarkSay %1").arg(code)); }
    // True while a remark (bubble or voice) is showing: the table ignores
    // clicks on the piles meanwhile.
    virtual bool remarkShowing() const { return false; }
    // The hand ended: handWinner 2 = the human, 1 = the computer, 0 = none.
    // The character plays its win/lose animation.
    virtual void handEndShow(int handWinner) {
        log(QStringLiteral("handEndShow %1").arg(handWinner));
    }

    // --- sound and music ---------------------------------------------------
    // Effect sound n (1 click, 2 error, ... see the sound list).
    virtual void soundPlay(int n) { log(QStringLiteral("soundPlay %1").arg(n)); }
    // The card sound of a slide or a dealt card (buffer 1), when card sounds
    // are on.
    virtual void cardSound() { log(QStringLiteral("cardSound")); }
    // The card-select sound when a holder card is raised (buffer 3).
    virtual void cardSelectSound() { log(QStringLiteral("cardSelectSound")); }
    virtual void musicStart() { log(QStringLiteral("musicStart")); }
    virtual void musicStop() { log(QStringLiteral("musicStop")); }
    // Menu button "Music / Sounds": open or close its panel.
    virtual void musicSoundsPanel() { log(QStringLiteral("musicSoundsPanel")); }
    // True while the Music / Sounds panel is open: pile clicks only beep.
    virtual bool musicSoundsOpen() const { return false; }

    QStringList calls;  // what the default implementation was asked, in order

  protected:
    void log(const QString& s) { calls << s; }
};

// Hooks of the windows around the table (score pads). Each may be empty; the
// table then does nothing for it.
struct TableHooks {
    std::function<void()> scoreBookOpen;  // menu button "Score Book"
    std::function<void()> scorePadOpen;   // top-row button "Score Pad"
    std::function<void()> scorePadClose;  // every menu button press closes an open pad
    // The engine's score pad step: 1 a standard game ended (the pad opens and
    // settles it), 2 after every Hollywood hand (the pad loads hidden). Called
    // before the following scoresSave.
    std::function<void(int code)> scorePadGameEnd;
    std::function<void()> scoresSave;   // save the hand and game score files
    std::function<void()> tableClosed;  // "End" confirmed; the table has closed
};

}  // namespace corvale::table
