#pragma once
// What the character does on each 100 ms tick: idle poses and heads, head
// sweeps, body and win/lose animations, talking, and the table object. Draws
// into a CharacterCanvas; knows nothing of windows or timers.

#include <functional>

#include "character/characterCanvas.h"
#include "character/characterRandom.h"
#include "character/characterSprites.h"
#include "records/placementFile.h"

namespace corvale::character {

class CharacterAnimator {
  public:
    enum class Mode { none, talking, sweep };
    enum class Drawn { nothing, head, full, face };
    enum class AnimationKind { body, winLose };

    CharacterAnimator(const records::Placement& placement, const CharacterSprites& sprites,
                      CharacterCanvas& canvas, CharacterRandom& random);

    // What the animator asks of the rest of the program; each may be empty.
    std::function<bool()> networkDataArriving;       // ticks are skipped then, unless talking
    std::function<bool()> soundEnded;                // the voice has finished
    std::function<bool()> animationSoundsOn;         // opponent comments and card sounds on
    std::function<void(int buffer)> animationSound;  // card-sound buffer 2 or 4
    std::function<QImage()> roomPicture;             // for the background store
    int tableWidth = 801;

    // One tick of the animation timer.
    Drawn tick();

    // --- flags set from outside --------------------------------------------
    void setTalking(bool on) { talking_ = on; }
    bool talking() const { return talking_; }
    void setAnimationsPaused(bool on) { paused_ = on; }
    bool animationsPaused() const { return paused_; }
    void requestWinLose(int handWinner);  // 1 the computer won, 2 the player
    void requestStop() { stopRequested_ = true; }
    void requestSweep() { sweepRequested_ = true; }
    // The room changed: its corner decides the shift, the background is taken again.
    void setRoomShifted(bool shifted);
    void markBackgroundStale() { canvas_.markBackgroundStale(); }
    // "No Objects on Table".
    void setObjectsOverride(bool on);
    bool objectsShown() const { return objectsOn_; }

    // Ends a running animation at once and draws the idle character.
    void endAnimationNow();
    // After a remark the next pose comes 5 ticks later.
    void remarkDone() { idleCounter_ = 35; }

    // --- state, for the window and tests -----------------------------------
    Mode mode() const { return mode_; }
    bool animationRunning() const { return anim_.running; }
    AnimationKind animationKind() const { return anim_.kind; }
    int animationFrame() const { return anim_.frameShown; }
    int animationCycle() const { return anim_.cycle; }
    int pose() const { return pose_; }
    int headShown() const { return headShown_; }
    int objectIndex() const { return objectIndex_; }
    bool firstFrameDrawn() const { return firstDrawn_; }
    int idleCounter() const { return idleCounter_; }
    int bodyTop() const;
    QRect headRect() const;
    QPoint objectPos() const;
    int chanceValue() const { return chanceValue_; }

    // Draws the current pose with the given head (Algorithm of composition).
    void drawFull(int head);
    void drawHead(int head);

  private:
    struct Animation {
        bool running = false;
        AnimationKind kind = AnimationKind::body;
        const std::vector<QImage>* frames = nullptr;
        records::AnimationParams params;
        int index = 0;
        int step = 0;
        int cycle = 0;
        int soundCount = 0;
        int frameShown = 0;
    };

    Drawn idleTick();
    Drawn bodyChange(int head);
    Drawn idleBodyChange(int head);
    void startAnimation(AnimationKind kind);
    Drawn talkTick();
    Drawn sweepTick();
    bool objectTick();  // true when it drew
    const QImage* objectPicture() const;
    const QImage* bodyPicture() const;

    const records::Placement& placement_;
    const CharacterSprites& sprites_;
    CharacterCanvas& canvas_;
    CharacterRandom& random_;

    Mode mode_ = Mode::none;
    bool talking_ = false;
    bool paused_ = true;
    bool stopRequested_ = false;
    bool sweepRequested_ = false;
    bool bodyRequested_ = false;
    bool computerWon_ = false;
    bool humanWon_ = false;
    bool roomShifted_ = false;
    bool firstDrawn_ = false;

    int idleCounter_ = 0;
    int pose_ = 1;
    int headShown_ = 1;
    int chanceValue_ = 1;
    Animation anim_;

    int sweepIndex_ = 0;
    int sweepStep_ = 1;
    int lastTalkFrame_ = 0;
    bool faceStarted_ = false;

    bool objectsOn_ = false;
    bool objectsAnimate_ = false;
    int objectIndex_ = 0;  // 0-based index into the object pictures
    int objectTicks_ = 0;
    bool objectChosen_ = false;
    bool objectHiddenFrame_ = false;
    bool redrawPending_ = false;
    bool restoreHead_ = false;
};

}  // namespace corvale::character
