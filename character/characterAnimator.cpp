/*
 * Runs the character's per-tick state machine and turns it into drawing calls on a
 * CharacterCanvas. tick() refreshes the background and any pending redraw, advances the table
 * object, then gives the tick to one mode: idle (poses, random heads, body and win/lose
 * animations), talking, or a head sweep. Outside code only sets flags (talking, win/lose, stop,
 * sweep, pause), which later ticks consume. Every chance comes from the shared CharacterRandom,
 * and the returned Drawn value says how much of the canvas changed.
 */
#include "character/characterAnimator.h"

#include <algorithm>

#include "sound/soundNames.h"

namespace corvale::character {

namespace {
constexpr int idleBodyInterval = 40;  // ticks between idle poses
constexpr int idleHeadInterval = 10;  // ticks between idle heads
// Tick counters go back to 0 past this value, so they never overflow.
constexpr int counterWrap = 30000;
constexpr int objectInterval = 300;  // ticks between objects in turn
// Checked as upTo(300) == 30 on ticks with no mode running; the request it sets is acted on at the
// following tick.
constexpr int sweepChance = 300;     // 1 in this many idle ticks starts a head sweep
}  // namespace

CharacterAnimator::CharacterAnimator(const records::Placement& placement,
                                     const CharacterSprites& sprites, CharacterCanvas& canvas,
                                     CharacterRandom& random)
    : placement_(placement), sprites_(sprites), canvas_(canvas), random_(random) {
    // Objects need the placement switch and at least one picture; they only cycle when there are
    // two or more.
    objectsOn_ = placement_.objectOn && !sprites_.objects.empty();
    objectsAnimate_ = placement_.objectAnimate && sprites_.objects.size() > 1;
    // The first tick is a body change, so the character shows at once.
    idleCounter_ = idleBodyInterval - 1;
}

int CharacterAnimator::bodyTop() const {
    // A shifted room lifts body and head by roomShift: bodyTop 40 with roomShift 12 gives 28.
    return placement_.bodyTop - (roomShifted_ ? placement_.roomShift : 0);
}

QRect CharacterAnimator::headRect() const {
    // Every head is drawn at this place, sized like head picture 1; with no head pictures the
    // rectangle is empty and headOnly draws nothing.
    const QImage* first = CharacterSprites::at(sprites_.heads, 1);
    if (!first) return {};
    const int top = placement_.headTop - (roomShifted_ ? placement_.roomShift : 0);
    return QRect(QPoint(placement_.headLeft, top), CharacterSprites::sizeOf(*first));
}

QPoint CharacterAnimator::objectPos() const {
    const QImage* o = objectPicture();
    const int h = o ? CharacterSprites::sizeOf(*o).height() : 0;
    // The object stands on the area's bottom edge, raised by objectLift: a 50-pixel-high picture
    // with lift 10 gets top 242 - 50 - 10 = 182.
    return QPoint(placement_.objectLeft + 1, CharacterCanvas::height - h - placement_.objectLift);
}

const QImage* CharacterAnimator::objectPicture() const {
    // No picture while objects are off, or during the single blank frame objectTick draws between
    // two objects.
    if (!objectsOn_ || objectHiddenFrame_) return nullptr;
    // objectIndex_ is 0-based, so at() is given index + 1, the numbering headRect uses for head 1.
    return CharacterSprites::at(sprites_.objects, objectIndex_ + 1);
}

const QImage* CharacterAnimator::bodyPicture() const {
    if (anim_.running && anim_.frames) return CharacterSprites::at(*anim_.frames, anim_.frameShown);
    return CharacterSprites::at(sprites_.poses, pose_);
}

void CharacterAnimator::drawFull(int head) {
    // While an animation runs no head is drawn, as its frames bring their own.
    const QImage* headPicture =
        anim_.running ? nullptr : CharacterSprites::at(sprites_.heads, head);
    canvas_.compose(bodyPicture(), bodyTop(), objectPicture(), objectPos(), headPicture,
                    headRect().topLeft());
    // Later full redraws reuse headShown_; firstDrawn_ holds back head-only and object updates
    // until a full picture exists.
    headShown_ = head;
    firstDrawn_ = true;
}

void CharacterAnimator::drawHead(int head) {
    // Restores only the head rectangle from the saved body, so an earlier drawFull must have
    // filled that body.
    canvas_.headOnly(CharacterSprites::at(sprites_.heads, head), headRect());
    headShown_ = head;
}

void CharacterAnimator::setRoomShifted(bool shifted) {
    roomShifted_ = shifted;
    // The next tick recaptures the room and redraws the whole character at the new height.
    canvas_.markBackgroundStale();
}

void CharacterAnimator::setObjectsOverride(bool on) {
    // true hides objects whatever the placement says; false restores the constructor's rule.
    objectsOn_ = placement_.objectOn && !sprites_.objects.empty() && !on;
    if (firstDrawn_) drawFull(headShown_);
}

void CharacterAnimator::requestWinLose(int handWinner) {
    // Other values are ignored; the flags wait for the next body change in idleBodyChange.
    if (handWinner == 1) computerWon_ = true;
    if (handWinner == 2) humanWon_ = true;
}

void CharacterAnimator::endAnimationNow() {
    if (!anim_.running) return;
    anim_ = Animation{};
    stopRequested_ = false;
    // anim_ is cleared first, so this full draw includes a random rest head from 1 to hr.
    drawFull(random_.upTo(sprites_.hr));
}

CharacterAnimator::Drawn CharacterAnimator::tick() {
    // Nothing is drawn and no counter advances while network data arrives, unless the character is
    // talking.
    if (networkDataArriving && networkDataArriving() && !talking_) return Drawn::nothing;
    Drawn drawn = Drawn::nothing;
    if (!canvas_.backgroundCurrent()) {
        // Without a room callback a null image is captured, which leaves the background black.
        canvas_.captureBackground(roomPicture ? roomPicture() : QImage(), tableWidth);
        // A new room: show the character on it at once.
        if (firstDrawn_) {
            drawFull(headShown_);
            drawn = Drawn::full;
        }
    }
    if (redrawPending_) {
        // Set by objectTick after its blank-object frame; this draw brings the new object in.
        redrawPending_ = false;
        drawFull(headShown_);
        drawn = Drawn::full;
    }
    if (objectTick()) drawn = Drawn::full;

    // Talking overrides any mode; a sweep only starts with no mode, no animation and sweep heads
    // present, otherwise the request is dropped.
    if (talking_) {
        mode_ = Mode::talking;
    } else if (sweepRequested_) {
        sweepRequested_ = false;
        if (!anim_.running && mode_ == Mode::none && sprites_.hs > 0) {
            mode_ = Mode::sweep;
            // Starts at the last rest head, so the first sweepTick draws head hr + 1.
            sweepIndex_ = sprites_.hr;
            sweepStep_ = 1;
        }
    }
    if (sprites_.hs > 0 && mode_ == Mode::none && random_.upTo(sweepChance) == 30)
        sweepRequested_ = true;

    Drawn now = Drawn::nothing;
    switch (mode_) {
        case Mode::none:
            now = idleTick();
            break;
        case Mode::talking:
            now = talkTick();
            break;
        case Mode::sweep:
            now = sweepTick();
            break;
    }
    // A full redraw made earlier in this tick outranks the mode's result; otherwise the mode's
    // result is returned unless it drew nothing.
    return now == Drawn::nothing ? drawn : (drawn == Drawn::full ? drawn : now);
}

CharacterAnimator::Drawn CharacterAnimator::idleTick() {
    // Without an animation: counter 10, 20 and 30 redraw a random head, 40 changes the pose and
    // restarts from 0.
    if (++idleCounter_ > counterWrap) idleCounter_ = 0;
    const int head = anim_.running ? 1 : random_.upTo(sprites_.hr);
    // During an animation the interval is its ticksPerFrame, kept at least 1 by startAnimation.
    const int interval = anim_.running ? anim_.params.ticksPerFrame : idleBodyInterval;
    if (idleCounter_ % interval != 0) {
        // A body animation brings its own head.
        if (!anim_.running && (restoreHead_ || idleCounter_ % idleHeadInterval == 0) &&
            firstDrawn_) {
            restoreHead_ = false;
            drawHead(head);
            return Drawn::head;
        }
        return Drawn::nothing;
    }
    idleCounter_ = 0;
    restoreHead_ = false;
    return bodyChange(head);
}

CharacterAnimator::Drawn CharacterAnimator::bodyChange(int head) {
    if (anim_.running) {
        const records::AnimationParams& p = anim_.params;
        bool end = false;
        // The first call sets cycle 1 and step 1; each later call moves index by step and shows
        // that frame.
        if (anim_.index == 0 && anim_.cycle == 0) anim_.cycle = 1;
        if (anim_.step == 0) anim_.step = 1;
        // An up-down run ends when it is back at frame 1 with cycle above cycles; a stop request
        // ends it at the next frame change.
        if (anim_.index == 1 && anim_.cycle > p.cycles) end = true;
        if (stopRequested_) end = true;
        if (!end) {
            // With soundLimit 3, sound counts 1 to 3 play, count 4 is silent and resets to 0, and
            // the pattern repeats; soundLimit 0 never silences.
            if (animationSoundsOn && animationSoundsOn() && anim_.frameShown >= p.soundFirst &&
                anim_.frameShown <= p.soundLast) {
                ++anim_.soundCount;
                if (p.soundLimit > 0 && anim_.soundCount > p.soundLimit) {
                    anim_.soundCount = 0;
                } else if (animationSound) {
                    animationSound(anim_.kind == AnimationKind::winLose ? sound::cardBufferWinLose
                                                                        : sound::cardBufferEffect);
                }
            }
            const int count = static_cast<int>(anim_.frames->size());
            // Past the last frame an up-down animation turns back; any other restarts at index 0
            // and ends once cycle reaches cycles.
            if (anim_.index >= count) {
                ++anim_.cycle;
                if (p.upDown) {
                    anim_.step = -1;
                } else {
                    anim_.index = 0;
                    if (anim_.cycle >= p.cycles) end = true;
                }
            }
            if (!end) {
                anim_.index += anim_.step;
                // Walking back to 0 stops at frame 1 with step 0, which the next call turns into
                // step 1 to climb again.
                if (p.upDown && anim_.index <= 0) {
                    anim_.index = 1;
                    anim_.step = 0;
                }
                anim_.frameShown = p.randomOrder ? random_.upTo(count) : anim_.index;
                drawFull(head);
                return Drawn::full;
            }
        }
        // At the end the idle path below picks a new pose and a random rest head, or starts
        // another animation.
        anim_ = Animation{};
        stopRequested_ = false;
        head = random_.upTo(sprites_.hr);
    }
    return idleBodyChange(head);
}

void CharacterAnimator::startAnimation(AnimationKind kind) {
    anim_ = Animation{};
    anim_.running = true;
    anim_.kind = kind;
    if (kind == AnimationKind::body) {
        anim_.frames = &sprites_.bodyFrames;
        anim_.params = placement_.body;
    } else {
        anim_.frames = &sprites_.winLoseFrames;
        anim_.params = placement_.winLose;
    }
    anim_.params.ticksPerFrame = std::max(1, anim_.params.ticksPerFrame);
    // The animation's chance becomes the 1-in-N odds that later body changes request a body
    // animation.
    chanceValue_ = anim_.params.chance;
    stopRequested_ = false;
}

CharacterAnimator::Drawn CharacterAnimator::idleBodyChange(int head) {
    pose_ = random_.upTo(static_cast<int>(sprites_.poses.size()));
    // Needs bodyAnimationChance above 0; while paused the request is cleared, not kept.
    if (random_.upTo(chanceValue_) == 1 && placement_.bodyAnimationChance > 0)
        bodyRequested_ = !paused_;
    bool winLose = false;
    // One win flag is taken per body change, the computer's first; a flag whose option is off
    // stays set.
    if (computerWon_ && placement_.aniOnComputerWin) {
        computerWon_ = false;
        winLose = true;
    } else if (humanWon_ && placement_.aniOnHumanWin) {
        humanWon_ = false;
        winLose = true;
    }
    if (winLose) bodyRequested_ = false;
    // Animations need two frames or more; starting one draws nothing now, its first frame comes at
    // the next frame interval.
    if (bodyRequested_ && sprites_.bodyFrames.size() >= 2) {
        bodyRequested_ = false;
        startAnimation(AnimationKind::body);
        return Drawn::nothing;
    }
    if (winLose && sprites_.winLoseFrames.size() >= 2) {
        startAnimation(AnimationKind::winLose);
        return Drawn::nothing;
    }
    drawFull(head);
    return Drawn::full;
}

CharacterAnimator::Drawn CharacterAnimator::talkTick() {
    Drawn drawn = Drawn::nothing;
    const int n = sprites_.talkFrames();
    if (n > 0 && firstDrawn_) {
        // A random talk frame from 1 to n, drawn again until it differs from the last one when n >
        // 1.
        int frame = random_.upTo(n);
        while (n > 1 && frame == lastTalkFrame_) frame = random_.upTo(n);
        lastTalkFrame_ = frame;
        if (!placement_.faceOnly()) {
            // Talk heads follow the hr rest heads and hs sweep heads in the head list.
            drawHead(sprites_.hr + sprites_.hs + frame);
            drawn = Drawn::head;
        } else {
            // Face-only characters draw head 3 once per remark, then paste only the face picture
            // at faceOffset from the head's corner.
            if (!faceStarted_) {
                drawHead(3);
                faceStarted_ = true;
            }
            if (const QImage* face = CharacterSprites::at(sprites_.faces, frame)) {
                const QRect r = headRect();
                canvas_.copyOpaque(*face, QPoint(r.left() + placement_.faceOffsetX,
                                                 r.top() + placement_.faceOffsetY));
            }
            drawn = Drawn::face;
        }
    }
    // Without a soundEnded callback talking ends after this one tick.
    if (!soundEnded || soundEnded()) {
        talking_ = false;
        mode_ = Mode::none;
        faceStarted_ = false;
        lastTalkFrame_ = 0;
        restoreHead_ = true;  // close the mouth at the next tick
    }
    return drawn;
}

CharacterAnimator::Drawn CharacterAnimator::sweepTick() {
    // Sweep heads are hr + 1 to hr + hs: with hr 4, hs 3 and bidir, ticks draw 5, 6, 7, 6, 5, 4
    // and return to idle; without bidir it stops after 7.
    sweepIndex_ += sweepStep_;
    drawHead(sweepIndex_);
    const int last = sprites_.hr + sprites_.hs;
    if (sweepStep_ > 0 && sweepIndex_ >= last) {
        if (placement_.bidir && sprites_.hs > 1)
            sweepStep_ = -1;
        else
            mode_ = Mode::none;
    } else if (sweepStep_ < 0 && sweepIndex_ <= std::max(sprites_.hr, 1)) {
        mode_ = Mode::none;
    }
    return Drawn::head;
}

bool CharacterAnimator::objectTick() {
    // Cleared every tick, so the blank object frame lasts for one drawFull only.
    objectHiddenFrame_ = false;
    if (!objectsOn_) return false;
    const int count = static_cast<int>(sprites_.objects.size());
    if (!objectsAnimate_) {
        if (!objectChosen_) {
            // A still object is picked once, 0 to count - 1, and kept.
            objectIndex_ = random_.below(count);
            objectChosen_ = true;
        }
        return false;
    }
    if (++objectTicks_ > counterWrap) objectTicks_ = 0;
    // Every 300 ticks, once the character is drawn, the index moves on and wraps to 0.
    if (objectTicks_ % objectInterval != 0 || !firstDrawn_) return false;
    if (++objectIndex_ >= count) objectIndex_ = 0;
    // One frame without an object, then the next object.
    objectHiddenFrame_ = true;
    drawFull(headShown_);
    objectHiddenFrame_ = false;
    redrawPending_ = true;
    return true;
}

}  // namespace corvale::character
