// What the card table asks of the character and the sound: the character's
// voice, remarks and animations, the sounds and music, and the Music / Sounds
// panel that opens from the table's menu. The program hands an implementation
// to the table when it builds it.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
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
    // The player did something (the idle count starts again).
    std::function<void()> playerIdleClear;
    // A "Pass" remark was said: the wizard shows its draw hint.
    std::function<void()> passHint;
    // Screen pixels per table pixel (the window's zoom times the screen's
    // density): above 1 the character is drawn from its sharper pictures.
    double renderScale = 1.0;
};

class TableServices {
  public:
    virtual ~TableServices() = default;

    // --- character (frm_animate) -------------------------------------------
    // First activation of the table: start the character in the given area.
    virtual void characterStart(const CharacterStage& stage) = 0;
    // The table is closing: stop timers, release pictures.
    virtual void characterStop() = 0;
    // A new room picture became the table background.
    virtual void roomChanged() = 0;
    // Show or hide the character area (hidden while a room is being chosen).
    virtual void characterShow(bool visible) = 0;
    // Pause or resume the character's body animations (shuffle display,
    // layout window, end of hand).
    virtual void animationsPause(bool paused) = 0;
    // The opponent says nothing while true (options and holder panels open).
    virtual void silence(bool silent) = 0;
    // Remark of the given code (8 passes, 9 takes the upcard, 6 gin, 7 knock,
    // 60/100 computer wins, 70/80 human wins, 90 idle, 120 first hand).
    virtual void remarkSay(int code) = 0;
    // True while a remark (bubble or voice) is showing: the table ignores
    // clicks on the piles meanwhile.
    virtual bool remarkShowing() const = 0;
    // The hand ended: handWinner 2 = the human, 1 = the computer, 0 = none.
    // The character plays its win/lose animation.
    virtual void handEndShow(int handWinner) = 0;
    // The table is now shown at another render scale (see CharacterStage).
    virtual void characterRenderScale(double scale) = 0;

    // --- sound and music ---------------------------------------------------
    // Effect sound n (1 click, 2 error, ... see the sound list).
    virtual void soundPlay(int n) = 0;
    // The card sound of a slide or a dealt card (buffer 1), when card sounds
    // are on.
    virtual void cardSound() = 0;
    // The card-select sound when a holder card is raised (buffer 3).
    virtual void cardSelectSound() = 0;
    virtual void musicStart() = 0;
    virtual void musicStop() = 0;
    // Menu button "Music / Sounds": open or close its panel.
    virtual void musicSoundsPanel() = 0;
    // True while the Music / Sounds panel is open: pile clicks only beep.
    virtual bool musicSoundsOpen() const = 0;
};

}  // namespace corvale::table
