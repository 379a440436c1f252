/*
 * Tests character picture composition, sprite loading and animation. Each test builds a Rig
 * (placement, sprites, canvas, a seeded CharacterRandom and an animator over them) and fills it
 * with synthetic pictures whose black parts mask to transparent. It then drives animator->tick()
 * and reads canvas pixels to see where room, body, head and object colours land. Sprite tests
 * write BMP and PNG files into a temporary folder and check counts and pixel density. Colours are
 * compared with alpha masked off by & 0xffffff.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "character/characterAnimator.h"
#include "character/characterCanvas.h"
#include "character/characterSprites.h"
#include "fixtures.h"

using namespace corvale::character;
using corvale::records::parsePlacement;
using corvale::records::Placement;
using Drawn = CharacterAnimator::Drawn;

namespace {

// Three distinct colours, so every checked pixel tells which picture it came from.
const QRgb roomColour = qRgb(200, 30, 30);
const QRgb bodyColour = qRgb(20, 160, 20);
const QRgb headColour = qRgb(30, 30, 220);

// A picture that is black (transparent) except for a coloured inner block.
QImage framed(int w, int h, QRgb colour, int border = 2) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = border; y < h - border; ++y)
        for (int x = border; x < w - border; ++x) img.setPixel(x, y, colour);
    return img;
}

// Only pixel (0, 0) may differ from the room colour; the room-shift test sets it to black or not.
QImage room(QRgb corner = roomColour) {
    QImage r(801, 640, QImage::Format_RGB32);
    r.fill(roomColour);
    r.setPixel(0, 0, corner);
    return r;
}

// Masks each picture the way the sprite loader's masks are made, so tests can build sprites
// without files.
std::vector<QImage> masked(std::initializer_list<QImage> pictures) {
    std::vector<QImage> v;
    for (const QImage& p : pictures) v.push_back(maskedPicture(p));
    return v;
}

// k = 1 gives (30, 100, 235) and k = 3 gives (70, 100, 195). qRgb keeps only 8 bits of each
// component, so large k such as 11 and up wrap around.
QRgb colourOf(int k) {
    return qRgb(10 + 20 * k, 100, 255 - 20 * k);
}

// start() must run after placement and sprites are filled in. roomPicture is read through this on
// every call, so changes to rig.roomPicture after start() are seen.
struct Rig {
    Placement placement;
    CharacterSprites sprites;
    CharacterCanvas canvas;
    CharacterRandom random{7};
    std::unique_ptr<CharacterAnimator> animator;
    QImage roomPicture = room();

    void start() {
        animator = std::make_unique<CharacterAnimator>(placement, sprites, canvas, random);
        animator->roomPicture = [this] { return roomPicture; };
    }
    // Reads the canvas in its own pixels, alpha dropped.
    QRgb at(int x, int y) const { return canvas.area().pixel(x, y) & 0xffffff; }
};

// A body of 100 x 120 (coloured inside), heads of 20 x 10 in distinct colours.
void basicCharacter(Rig& rig, int poses = 2, int heads = 3) {
    rig.sprites.poses.clear();
    for (int i = 0; i < poses; ++i)
        rig.sprites.poses.push_back(maskedPicture(framed(100, 120, bodyColour)));
    rig.sprites.heads.clear();
    for (int k = 1; k <= heads; ++k)
        rig.sprites.heads.push_back(maskedPicture(framed(20, 10, colourOf(k), 0)));
    rig.sprites.hr = heads;
}

}  // namespace

TEST(CharacterComposition, BlackStaysTransparentAndTheHeadLandsAtItsPlace) {
    Rig rig;
    // With this placement the body top is 30 and the head's top-left corner is (40, 50), as the
    // checks below expect.
    rig.placement = parsePlacement(QStringLiteral("0\n30\n40\n50\n"));
    basicCharacter(rig);
    rig.start();
    // The first tick draws the whole character.
    EXPECT_EQ(rig.animator->tick(), Drawn::full);
    // The body's black border shows the room; its inside covers it.
    EXPECT_EQ(rig.at(1, 31), roomColour & 0xffffff);
    EXPECT_EQ(rig.at(10, 40), bodyColour & 0xffffff);
    EXPECT_EQ(rig.at(150, 100), roomColour & 0xffffff);  // beside the body
    EXPECT_EQ(rig.at(10, 29), roomColour & 0xffffff);    // above the body top
    // The head's top-left corner sits at (40, 50).
    const QRgb head = rig.at(40, 50);
    EXPECT_NE(head, bodyColour & 0xffffff);
    EXPECT_EQ(head, colourOf(rig.animator->headShown()) & 0xffffff);
    // The 20 x 10 head covers (40, 50) to (59, 59). (60, 59) and (39, 50) fall just outside it, on
    // the body.
    EXPECT_EQ(rig.at(59, 59), head);
    EXPECT_EQ(rig.at(60, 59), bodyColour & 0xffffff);
    EXPECT_EQ(rig.at(39, 50), bodyColour & 0xffffff);
}

TEST(CharacterComposition, RoomShiftOnlyOverARoomWhoseCornerIsNotBlack) {
    // Both cases run in one test: a black corner gives no lift, any other corner colour a lift of
    // 20.
    for (bool blackCorner : {true, false}) {
        Rig rig;
        rig.placement = parsePlacement(QStringLiteral("0\n30\n40\n50\n\n\n\n\n\n000 20 000\n"));
        basicCharacter(rig);
        rig.roomPicture = room(blackCorner ? qRgb(0, 0, 0) : qRgb(1, 0, 0));
        rig.start();
        // Set before the first tick, so the first frame already uses the shifted positions.
        rig.animator->setRoomShifted(roomShiftApplies(rig.roomPicture));
        rig.animator->tick();
        const int lift = blackCorner ? 0 : 20;
        SCOPED_TRACE(blackCorner ? "black corner" : "coloured corner");
        EXPECT_EQ(rig.animator->bodyTop(), 30 - lift);
        // 32 - lift is two rows below the shifted body top, inside its border.
        EXPECT_EQ(rig.at(10, 32 - lift), bodyColour & 0xffffff);
        EXPECT_EQ(rig.at(10, 29 - lift), roomColour & 0xffffff);
        EXPECT_EQ(rig.animator->headRect().topLeft(), QPoint(40, 50 - lift));
        EXPECT_EQ(rig.at(40, 50 - lift), colourOf(rig.animator->headShown()) & 0xffffff);
    }
}

TEST(CharacterComposition, HeadOnlyUpdateTouchesOnlyTheHead) {
    Rig rig;
    rig.placement = parsePlacement(QStringLiteral("0\n0\n40\n50\n"));
    basicCharacter(rig, 1, 4);
    rig.start();
    rig.animator->tick();
    // Clears the first frame's dirty area, so the loop sees only what head changes mark.
    rig.canvas.takeDirty();
    int heads = 0;
    for (int t = 0; t < 30; ++t) {
        const Drawn d = rig.animator->tick();
        if (d == Drawn::head) {
            ++heads;
            // A head change marks exactly the 20 x 10 head rectangle and nothing else.
            EXPECT_EQ(rig.canvas.takeDirty(), QRect(40, 50, 20, 10));
            EXPECT_EQ(rig.at(45, 55), colourOf(rig.animator->headShown()) & 0xffffff);
        } else {
            EXPECT_EQ(d, Drawn::nothing) << "tick " << t;
        }
    }
    // Over 30 ticks the head changes 3 times and every other tick draws nothing.
    EXPECT_EQ(heads, 3);  // every 10th tick
}

TEST(CharacterComposition, ObjectStandsOnTheTableAndCanBeSwitchedOff) {
    Rig rig;
    rig.placement =
        parsePlacement(QStringLiteral("0\n0\n40\n50\n\n\n\nobject = true\n\n150 00 010\n"));
    basicCharacter(rig);
    rig.sprites.objects = masked({framed(30, 20, qRgb(250, 250, 0), 0)});
    rig.start();
    rig.animator->tick();
    // left = 150 + 1, top = 242 - 20 - 10
    EXPECT_EQ(rig.animator->objectPos(), QPoint(151, 212));
    EXPECT_EQ(rig.at(151, 212), qRgb(250, 250, 0) & 0xffffff);
    EXPECT_EQ(rig.at(150, 212), roomColour & 0xffffff);
    // Switching the override redraws at once, without a tick.
    rig.animator->setObjectsOverride(true);
    EXPECT_EQ(rig.at(151, 212), roomColour & 0xffffff);
    rig.animator->setObjectsOverride(false);
    EXPECT_EQ(rig.at(151, 212), qRgb(250, 250, 0) & 0xffffff);
}

// b4 is not counted because b3 is missing. A single hr or ht frame is dropped, so only the two hs
// frames end up in heads. bFull supplies the entrance picture, and a series with no files counts
// 0.
TEST(CharacterSprites, SeriesCountingAndTheSingleHeadRule) {
    QTemporaryDir dir;
    const QString pics = dir.path();
    auto write = [&](const QString& name, QRgb c) {
        fixtures::writeBmp(pics + "/P4" + name + ".bmp", framed(20, 10, c, 0));
    };
    write("bFull", bodyColour);
    write("b1", bodyColour);
    write("b2", bodyColour);
    write("b4", bodyColour);  // after a gap: not counted
    write("hr1", qRgb(255, 0, 0));
    write("hs1", qRgb(0, 255, 0));
    write("hs2", qRgb(0, 200, 0));
    write("ht1", qRgb(0, 0, 255));
    write("o1", qRgb(9, 9, 9));
    CharacterSprites s;
    s.load(pics, 4, false);
    EXPECT_EQ(s.poses.size(), 2u);
    EXPECT_EQ(s.hr, 0);  // a single idle head is not loaded
    EXPECT_EQ(s.hs, 2);
    EXPECT_EQ(s.ht, 0);  // nor a single talking frame
    ASSERT_EQ(s.heads.size(), 2u);
    EXPECT_EQ(s.heads[0].pixel(5, 5) & 0xffffff, qRgb(0, 255, 0) & 0xffffff);
    EXPECT_EQ(s.objects.size(), 1u);
    EXPECT_FALSE(s.entrance.isNull());
    EXPECT_EQ(CharacterSprites::countSeries(pics, 4, QStringLiteral("bwl")), 0);

    // The idle cycle then always shows head-store frame 1: the first sweep frame.
    Rig rig;
    rig.placement = parsePlacement(QStringLiteral("0\n0\n40\n50\n"));
    rig.sprites = s;
    rig.sprites.poses = masked({framed(100, 120, bodyColour)});
    rig.start();
    for (int t = 0; t < 25; ++t) {
        rig.animator->tick();
        // During a sweep the check always holds; at any other time the head shown must be 1.
        EXPECT_EQ(rig.animator->headShown(), rig.animator->mode() == CharacterAnimator::Mode::sweep
                                                 ? rig.animator->headShown()
                                                 : 1);
    }
    // heads[0] is hs1's green, confirming the head drawn is the first sweep frame.
    EXPECT_EQ(rig.at(45, 55), qRgb(0, 255, 0) & 0xffffff);
}

// With face-only on, the ht frames go to faces and heads keeps only the three hr frames. With it
// off, all five become heads.
TEST(CharacterSprites, FaceOnlyKeepsTalkingFramesApart) {
    QTemporaryDir dir;
    for (const char* name : {"hr1", "hr2", "hr3", "ht1", "ht2"})
        fixtures::writeBmp(dir.path() + "/P2" + name + ".bmp", framed(20, 10, qRgb(50, 50, 50), 0));
    CharacterSprites s;
    s.load(dir.path(), 2, true);
    EXPECT_EQ(s.heads.size(), 3u);
    EXPECT_EQ(s.faces.size(), 2u);
    s.load(dir.path(), 2, false);
    EXPECT_EQ(s.heads.size(), 5u);
    EXPECT_TRUE(s.faces.empty());
}

namespace {

// Vertical stripes one pixel wide in two colours inside a black border: the
// detail a double-density picture has and a plain one blown up cannot have.
QImage striped(int w, int h, QRgb a, QRgb b, int border) {
    QImage img = framed(w, h, a, border);
    for (int y = border; y < h - border; ++y)
        for (int x = border; x < w - border; x += 2) img.setPixel(x, y, b);
    return img;
}

void writePng(const QString& path, const QImage& image) {
    // ASSERT in a void helper only leaves the helper; the calling test goes on.
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

}  // namespace

// A sharp screen (the table's render scale above 1) gets the double-density
// copies "<name>@2x.png": every screen pixel of the character comes from a
// picture pixel, while sizes and places stay in table pixels.
TEST(CharacterSprites, DoubleDensityPicturesKeepTheirDetailAtTheTable) {
    QTemporaryDir dir;
    const QString p = dir.path() + "/P4";
    const QRgb stripe = qRgb(250, 240, 10);
    for (const char* name : {"bFull", "b1"}) {
        fixtures::writeBmp(p + name + ".bmp", framed(100, 120, bodyColour));
        writePng(p + name + "@2x.png", striped(200, 240, bodyColour, stripe, 4));
    }
    for (int k = 1; k <= 2; ++k) {
        fixtures::writeBmp(p + "hr" + QString::number(k) + ".bmp", framed(20, 10, headColour, 0));
        writePng(p + "hr" + QString::number(k) + "@2x.png", striped(40, 20, headColour, stripe, 0));
    }

    Rig rig;
    // Scale 2.5 is asked for but only @2x copies exist, so the loader settles on 2.0.
    rig.sprites.load(dir.path(), 4, false, 2.5);
    ASSERT_EQ(rig.sprites.scale, 2.0);
    ASSERT_EQ(rig.sprites.poses.size(), 1u);
    EXPECT_EQ(rig.sprites.poses[0].devicePixelRatio(), 2.0);
    // sizeOf reports table pixels (100 x 120) for a 200 x 240 picture at ratio 2.
    EXPECT_EQ(CharacterSprites::sizeOf(rig.sprites.poses[0]), QSize(100, 120));
    EXPECT_EQ(CharacterSprites::sizeOf(rig.sprites.entrance), QSize(100, 120));
    rig.canvas.setScale(rig.sprites.scale);
    rig.placement = parsePlacement(QStringLiteral("0\n30\n40\n50\n"));
    rig.start();
    rig.animator->tick();
    const QImage& area = rig.canvas.area();
    // 596 x 484 screen pixels are the 298 x 242 table-pixel area at scale 2.
    ASSERT_EQ(area.size(), QSize(596, 484));
    EXPECT_EQ(rig.animator->headRect(), QRect(40, 50, 20, 10));
    auto px = [&](int x, int y) { return area.pixel(x, y) & 0xffffff; };
    // The head at (40, 50) in table pixels, its stripes one screen pixel wide.
    EXPECT_EQ(px(80, 100), stripe & 0xffffff);
    EXPECT_EQ(px(81, 100), headColour & 0xffffff);
    // (119, 119) is the head's last screen pixel; its picture column 39 is odd, so head colour.
    EXPECT_EQ(px(119, 119), headColour & 0xffffff);
    // The body below and beside it, also one screen pixel per picture pixel;
    // its black border keeps the room.
    EXPECT_EQ(px(20, 70), stripe & 0xffffff);
    EXPECT_EQ(px(21, 70), bodyColour & 0xffffff);
    EXPECT_EQ(px(2, 70), roomColour & 0xffffff);
    EXPECT_EQ(px(250, 100), roomColour & 0xffffff);
    // A head-only update reports table pixels and draws screen pixels.
    rig.canvas.takeDirty();
    // Draws heads[1] straight into the head rectangle, bypassing the animator.
    rig.canvas.headOnly(&rig.sprites.heads[1], rig.animator->headRect());
    EXPECT_EQ(rig.canvas.takeDirty(), QRect(40, 50, 20, 10));
    // Screen (82, 110) is head picture column 2, which is even and so a stripe.
    EXPECT_EQ(px(82, 110), stripe & 0xffffff);

    // At scale 1, or for a character without the copies, the plain pictures.
    CharacterSprites plain;
    plain.load(dir.path(), 4, false, 1.0);
    EXPECT_EQ(plain.scale, 1.0);
    EXPECT_EQ(plain.poses[0].size(), QSize(100, 120));
    for (const char* name : {"bFull", "b1", "hr1", "hr2"}) QFile::remove(p + name + "@2x.png");
    // Without the @2x files, even a request for scale 2 loads the plain pictures at scale 1.
    plain.load(dir.path(), 4, false, 2.0);
    EXPECT_EQ(plain.scale, 1.0);
    EXPECT_EQ(plain.poses[0].devicePixelRatio(), 1.0);
}

namespace {

// A character with body animation frames in distinct colours (frame k inside colourOf(10 + k)).
void animatedCharacter(Rig& rig, const QString& placementText, int bodyFrames, int winLoseFrames) {
    rig.placement = parsePlacement(placementText);
    basicCharacter(rig, 1, 2);
    for (int k = 1; k <= bodyFrames; ++k)
        rig.sprites.bodyFrames.push_back(maskedPicture(framed(100, 120, colourOf(10 + k))));
    for (int k = 1; k <= winLoseFrames; ++k)
        rig.sprites.winLoseFrames.push_back(maskedPicture(framed(100, 120, colourOf(20 + k))));
    rig.start();
}

// The frames an animation shows, tick by tick, until it ends (or a limit).
std::vector<int> runAnimation(Rig& rig, int limit = 400) {
    std::vector<int> frames;
    bool started = false;
    for (int t = 0; t < limit; ++t) {
        const Drawn d = rig.animator->tick();
        if (rig.animator->animationRunning()) {
            started = true;
            if (d == Drawn::full) frames.push_back(rig.animator->animationFrame());
        } else if (started) {
            break;
        }
    }
    return frames;
}

// A 40-line placement text with the given 1-based lines filled and the rest empty: {12, "01"} puts
// "01" at index 11. Line numbers must lie between 1 and 40.
QString lines(std::initializer_list<std::pair<int, const char*>> set) {
    QStringList l(40);
    for (auto [n, text] : set) l[n - 1] = QString::fromLatin1(text);
    return l.join(u'\n');
}

}  // namespace

TEST(CharacterAnimation, BodyAnimationForwardsForItsCycles) {
    Rig rig;
    animatedCharacter(rig, lines({{12, "01"}, {13, "99"}, {14, "03"}}), 3, 0);
    // Animations are unpaused explicitly, so the test does not depend on the animator's initial
    // pause state.
    rig.animator->setAnimationsPaused(false);
    // The first idle change starts it (chance 1 before any animation).
    // cycles 3: counting from 1, ending when the count reaches 3.
    EXPECT_EQ(runAnimation(rig), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(rig.at(10, 10), bodyColour & 0xffffff);  // the pose is back
}

TEST(CharacterAnimation, ForwardsAndBackEndsOnFrameOne) {
    Rig rig;
    animatedCharacter(
        rig, lines({{12, "02"}, {13, "99"}, {14, "02"}, {20, "bodyaniupdown = true"}}), 3, 0);
    rig.animator->setAnimationsPaused(false);
    // Back at frame 1 it rests one change with a zero step before going on.
    EXPECT_EQ(runAnimation(rig), (std::vector<int>{1, 2, 3, 2, 1, 1, 2, 3, 2, 1}));
}

TEST(CharacterAnimation, ChanceZeroOrPausedStartsNoBodyAnimation) {
    for (bool paused : {false, true}) {
        Rig rig;
        animatedCharacter(rig, lines({{13, paused ? "01" : "00"}}), 3, 0);
        rig.animator->setAnimationsPaused(paused);
        EXPECT_TRUE(runAnimation(rig, 500).empty()) << (paused ? "paused" : "line 13 = 0");
    }
}

TEST(CharacterAnimation, TicksPerFrameZeroBehavesAsOne) {
    Rig rig;
    animatedCharacter(rig, lines({{12, "00"}, {13, "01"}, {14, "02"}}), 2, 0);
    rig.animator->setAnimationsPaused(false);
    int ticks = 0;
    // Ticks until the animation starts, at most 100.
    for (; ticks < 100 && !rig.animator->animationRunning(); ++ticks) rig.animator->tick();
    ASSERT_TRUE(rig.animator->animationRunning());
    // Each following tick is a body change.
    EXPECT_EQ(rig.animator->tick(), Drawn::full);
    EXPECT_EQ(rig.animator->tick(), Drawn::full);
}

TEST(CharacterAnimation, WinLoseAnimationWhenTheComputerWins) {
    Rig rig;
    animatedCharacter(rig,
                      lines({{13, "00"},
                             {16, "bodyanioncomputerwinflag = true"},
                             {29, "01"},
                             {30, "05"},
                             {31, "01"}}),
                      3, 2);
    // The player's win is not animated for this character.
    rig.animator->requestWinLose(2);
    EXPECT_TRUE(runAnimation(rig, 100).empty());
    rig.animator->requestWinLose(1);
    std::vector<int> frames;
    for (int t = 0; t < 200; ++t) {
        rig.animator->tick();
        if (rig.animator->animationRunning()) {
            EXPECT_EQ(rig.animator->animationKind(), CharacterAnimator::AnimationKind::winLose);
            // Frames are recorded on every running tick, not only on redraws, so frame 0 at the
            // start appears too.
            frames.push_back(rig.animator->animationFrame());
        } else if (!frames.empty()) {
            break;
        }
    }
    // cycles = 1 + 1: one run through both frames.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rig.animator->chanceValue(), 5);  // left in force after the animation
}

TEST(CharacterAnimation, SoundWindowAndRepeatLimit) {
    Rig rig;
    animatedCharacter(
        rig, lines({{12, "01"}, {13, "99"}, {14, "04"}, {21, "02"}, {22, "03"}, {23, "03"}}), 4, 0);
    rig.animator->setAnimationsPaused(false);
    std::vector<int> soundAfterFrame;
    rig.animator->animationSoundsOn = [] { return true; };
    // Every sound must use buffer 2. The frame shown when it plays is recorded.
    rig.animator->animationSound = [&](int buffer) {
        EXPECT_EQ(buffer, 2);
        soundAfterFrame.push_back(rig.animator->animationFrame());
    };
    runAnimation(rig);
    // After frames 2 and 3 of each of three runs; the fourth in a row is skipped.
    EXPECT_EQ(soundAfterFrame, (std::vector<int>{2, 3, 2, 2, 3}));
}

TEST(CharacterAnimation, RemarkStopsARunningAnimation) {
    Rig rig;
    animatedCharacter(rig, lines({{12, "05"}, {13, "01"}, {14, "09"}}), 3, 0);
    rig.animator->setAnimationsPaused(false);
    for (int t = 0; t < 60 && !rig.animator->animationRunning(); ++t) rig.animator->tick();
    ASSERT_TRUE(rig.animator->animationRunning());
    // Ending the animation redraws the pose at once, with no tick needed.
    rig.animator->endAnimationNow();
    EXPECT_FALSE(rig.animator->animationRunning());
    EXPECT_EQ(rig.at(10, 10), bodyColour & 0xffffff);
}

TEST(CharacterAnimation, TalkingMovesTheMouthUntilTheSoundEnds) {
    Rig rig;
    rig.placement = parsePlacement(QStringLiteral("0\n0\n40\n50\n"));
    basicCharacter(rig, 1, 2);
    // The talking heads come after the two idle heads, as heads 3 to 5. Head n is coloured
    // colourOf(28 + n), so head 3 is colourOf(31).
    for (int k = 1; k <= 3; ++k)
        rig.sprites.heads.push_back(maskedPicture(framed(20, 10, colourOf(30 + k), 0)));
    rig.sprites.ht = 3;
    bool ended = false;
    rig.start();
    rig.animator->soundEnded = [&] { return ended; };
    rig.animator->tick();
    rig.animator->setTalking(true);
    int previous = 0;
    for (int t = 0; t < 10; ++t) {
        EXPECT_EQ(rig.animator->tick(), Drawn::head);
        const int shown = rig.animator->headShown();
        EXPECT_GE(shown, 3);
        // Consecutive talking frames never repeat a head.
        EXPECT_NE(shown, previous);
        EXPECT_EQ(rig.at(45, 55), colourOf(28 + shown) & 0xffffff);
        previous = shown;
    }
    ended = true;
    rig.animator->tick();  // the last talking frame
    EXPECT_FALSE(rig.animator->talking());
    EXPECT_EQ(rig.animator->tick(), Drawn::head);  // mouth closed again
    EXPECT_LE(rig.animator->headShown(), 2);
}

TEST(CharacterAnimation, FaceOnlyTalkingCopiesTheFace) {
    Rig rig;
    // The checks below find the face 4 pixels right of and 3 pixels below the head's corner (40,
    // 50).
    rig.placement = parsePlacement(QStringLiteral("0\n0\n40\n50\n4\n3\n"));
    basicCharacter(rig, 1, 3);
    // The faces are not masked, so even the black one is copied as black.
    rig.sprites.faces = {framed(8, 4, qRgb(0, 0, 0), 0), framed(8, 4, qRgb(250, 250, 250), 0)};
    rig.sprites.ht = 2;
    rig.start();
    rig.animator->soundEnded = [] { return false; };
    rig.animator->tick();
    rig.animator->setTalking(true);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(rig.animator->tick(), Drawn::face);
        // Copied opaquely: even the black face shows black.
        const QRgb c = rig.at(44, 53);
        EXPECT_TRUE(c == 0 || c == (qRgb(250, 250, 250) & 0xffffff));
        // (43, 53), just left of the face, keeps head 3's colour.
        EXPECT_EQ(rig.at(43, 53), colourOf(3) & 0xffffff);  // head 3 around the face
    }
}

TEST(CharacterAnimation, HeadSweepGoesOutAndBack) {
    Rig rig;
    // bidir = true makes the sweep come back through its frames instead of stopping at the last.
    rig.placement = parsePlacement(QStringLiteral("0\n0\n40\n50\n\n\nbidir = true\n"));
    basicCharacter(rig, 1, 2);
    for (int k = 1; k <= 3; ++k)
        rig.sprites.heads.push_back(maskedPicture(framed(20, 10, colourOf(40 + k), 0)));
    rig.sprites.hs = 3;
    rig.start();
    rig.animator->tick();
    rig.animator->requestSweep();
    std::vector<int> heads;
    for (int t = 0; t < 10; ++t) {
        rig.animator->tick();
        if (rig.animator->mode() != CharacterAnimator::Mode::sweep && !heads.empty()) {
            heads.push_back(rig.animator->headShown());
            break;
        }
        if (rig.animator->mode() == CharacterAnimator::Mode::sweep)
            heads.push_back(rig.animator->headShown());
    }
    // The sweep frames are heads 3 to 5 (after the two idle heads): out 3, 4, 5, back 4, 3. The
    // final 2 is the idle head shown on the tick after the sweep ends.
    EXPECT_EQ(heads, (std::vector<int>{3, 4, 5, 4, 3, 2}));
}
