/*
 * Tests frm_animate and CharacterServices against a temporary installation for character 3, built
 * in SetUp from fixture bitmaps, a placement file, two talk files and wave files. Each test reads
 * the character files or lets CharacterServices find them through CORVALE_INSTALL_DIR, then starts
 * the character on a CharacterStage made from the fixture's scene, area and room picture. After
 * that it calls animationTick by hand, so the checks happen at fixed points rather than on timer
 * fire. The tests cover the entrance, compositing into the canvas area, remarks in the speech
 * bubble and their timing against the voice, the comments setting, the Music / Sounds panel and
 * teardown order. All of them share one SoundSystem owned by the fixture.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "character/characterServices.h"
#include "character/frm_animate.h"
#include "character/frm_musicSounds.h"
#include "fixtures.h"
#include "records/session.h"
#include "records/settings.h"
#include "sound/soundSystem.h"

using namespace corvale::character;
using namespace corvale::sound;
using namespace corvale::table;

namespace {

// The 2-pixel black border around the solid fill means a pixel sampled inside a placed bitmap
// shows which bitmap was drawn there; framed(40, 40, c) has colour c at x and y from 2 to 37.
QImage framed(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) img.setPixel(x, y, colour);
    return img;
}

// A small character 3 in a temporary installation.
class AnimateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = dir.path();
        fixtures::makeCharacterFolders(root, 3);
        // Picture names take this prefix, so the files become P3bFull.bmp, P3hr1.bmp and so on.
        const QString pics = root + "/P3/Pics/P3";
        fixtures::writeBmp(pics + "bFull.bmp", framed(200, 220, qRgb(0, 120, 0)));
        fixtures::writeBmp(pics + "b1.bmp", framed(200, 220, qRgb(0, 150, 0)));
        for (int k = 1; k <= 2; ++k) {
            fixtures::writeBmp(pics + QStringLiteral("hr%1.bmp").arg(k),
                               framed(40, 40, qRgb(200, 200, 0)));
            fixtures::writeBmp(pics + QStringLiteral("ht%1.bmp").arg(k),
                               framed(40, 40, qRgb(200, 0, 200)));
        }
        fixtures::writeBmp(pics + "o1.bmp", framed(30, 20, qRgb(0, 0, 200)));
        fixtures::writeText(root + "/P3/Pos/P3TPlace.txt",
                            "* test character\n1\n20\n80\n30\n\n\n\nobject = true\n\n010 00 005\n");
        fixtures::writeText(root + "/P3/Text/knock3.tlk", "I knock.\nKnock!\n");
        fixtures::writeText(root + "/P3/Text/greetings3.tlk", "Hello there.\n");
        fixtures::writeWave(root + "/P3/Voice/P3ock1.wav", 80);
        fixtures::writeWave(root + "/wave/cardMove.wav", 30);
        fixtures::writeWave(root + "/wave/cardSelect.wav", 30);
        // The sound system draws from the fixture's random generator seeded with 1, and points at
        // the temporary root and character 3 before any test starts.
        sound = std::make_unique<SoundSystem>(random);
        sound->setInstallDir(root);
        sound->setCharacter(3, QString(), QString());
        sound->settings().waveWarning = true;
        // The room picture has the same 801 x 640 size as the scene, in one brown colour, so any
        // canvas pixel not covered by a character bitmap reads back as that colour.
        roomPicture = QImage(801, 640, QImage::Format_RGB32);
        roomPicture.fill(qRgb(90, 60, 30));
    }

    // The area is 297 x 242 at x 251, and the bubble anchor is 801 / 2 + 36 = 436. The callbacks
    // capture this, so the fixture must outlive any character started with the stage.
    CharacterStage stage() {
        CharacterStage s;
        s.scene = &scene;
        s.area = QRectF(251, 0, 297, 242);
        s.talkSprite = QPointF(801 / 2 + 36, 0);
        s.roomPicture = [this] { return roomPicture; };
        s.appeared = [this] { ++appeared; };
        return s;
    }

    QTemporaryDir dir;
    QString root;
    corvale::engine::Random random{1};
    corvale::records::Session session;
    corvale::records::Settings settings;
    std::unique_ptr<SoundSystem> sound;
    QGraphicsScene scene{0, 0, 801, 640};
    QImage roomPicture;
    int appeared = 0;
};

// Returns the first graphics object in scene.items() order with a matching objectName, or nullptr
// when none matches.
QGraphicsObject* item(QGraphicsScene& scene, const QString& name) {
    for (QGraphicsItem* i : scene.items())
        if (auto* o = i->toGraphicsObject(); o && o->objectName() == name) return o;
    return nullptr;
}

}  // namespace

// At start the entrance effect sits at the area's left edge and 20 down, which is the body top.
// The first tick swaps it for the sprite and emits firstFrameDrawn once.
TEST_F(AnimateTest, AppearsThenDrawsIntoTheCharacterArea) {
    frm_animate w;
    w.sound = sound.get();
    ASSERT_TRUE(w.characterFilesRead(root, 3, nullptr));
    w.start(stage());
    EXPECT_EQ(appeared, 1);  // the test time scale shows the entrance at once
    EXPECT_FALSE(w.isVisible());
    QGraphicsObject* sprite = item(scene, "pic_sprite");
    QGraphicsObject* entrance = item(scene, "fxi_opponentShow");
    ASSERT_TRUE(sprite && entrance);
    EXPECT_EQ(sprite->pos(), QPointF(251, 0));
    EXPECT_EQ(entrance->pos(), QPointF(251, 20));
    EXPECT_TRUE(w.animationTimer().isActive());
    EXPECT_EQ(w.animationTimer().interval(), 100);
    QSignalSpy first(&w, &frm_animate::firstFrameDrawn);
    w.animationTick();
    EXPECT_EQ(first.size(), 1);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(entrance->isVisible());
    // The room behind, the body from line 2 down, the head at (80, 30), the
    // object standing 5 pixels above the table edge.
    const QImage& area = w.canvas().area();
    // x 250 lies right of the 200-wide body, so the room shows through there.
    EXPECT_EQ(area.pixel(250, 10) & 0xffffff, qRgb(90, 60, 30) & 0xffffff);
    // y 30 is below the body top of 20, and the colour is that of b1, not bFull.
    EXPECT_EQ(area.pixel(10, 30) & 0xffffff, qRgb(0, 150, 0) & 0xffffff);
    // The head is at (80, 30), so (85, 35) falls inside its 2-pixel border.
    EXPECT_EQ(area.pixel(85, 35) & 0xffffff, qRgb(200, 200, 0) & 0xffffff);
    // y = 242 - 20 (object height) - 5 (lift) + 5 = 222, which is 5 rows into the object. x 15 is
    // 5 in from its left of 10.
    EXPECT_EQ(area.pixel(15, 242 - 20 - 5 + 5) & 0xffffff, qRgb(0, 0, 200) & 0xffffff);
}

TEST_F(AnimateTest, RemarkShowsTheBubbleAndTalksWhileTheVoicePlays) {
    settings.opponentComments = true;
    frm_animate w;
    w.sound = sound.get();
    w.opponentComments = [this] { return settings.opponentComments; };
    ASSERT_TRUE(w.characterFilesRead(root, 3, nullptr));
    w.start(stage());
    w.animationTick();
    QSignalSpy finished(&w, &frm_animate::remarkFinished);
    // Either knock line passes, so the test does not depend on which index the fixed value picks.
    w.random().fix(1);
    w.remarkSay(7);
    const QString text = w.bubbleText();
    EXPECT_TRUE(text == "I knock." || text == "Knock!") << text.toStdString();
    EXPECT_TRUE(w.remarkShowing());
    EXPECT_TRUE(w.animator()->talking());
    // Waiting up to 2 s lets remarkFinished arrive from the event loop; after it the bubble is
    // empty and the idle counter is 35.
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_FALSE(w.remarkShowing());
    EXPECT_TRUE(w.bubbleText().isEmpty());
    EXPECT_EQ(w.animator()->idleCounter(), 35);
    // Talking stops at the first tick after the sound has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sound->soundFinished(); }, 2000));
    w.animationTick();
    EXPECT_FALSE(w.animator()->talking());
}

// The menu panel stands in front of the bubble: the bubble moves left until
// the panel cuts none of it.
TEST_F(AnimateTest, TheMenuPanelCutsNothingOfTheBubble) {
    // The panel covers x 601 to 796, so the bubble has to end left of 601 while staying at y 0 and
    // within 60 pixels of its anchor of 436.
    settings.opponentComments = true;
    QWidget table;
    table.resize(801, 640);
    auto* menu = new QFrame(&table);
    menu->setObjectName("ssp_gameInfo(1)");
    menu->setGeometry(601, 0, 196, 186);
    table.show();
    frm_animate w;
    w.sound = sound.get();
    w.opponentComments = [this] { return settings.opponentComments; };
    ASSERT_TRUE(w.characterFilesRead(root, 3, nullptr));
    CharacterStage st = stage();
    st.table = &table;
    w.start(st);
    w.animationTick();
    w.remarkSay(7);
    auto* bubble = table.findChild<QWidget*>("fxi_talkSprite");
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->isVisible());
    EXPECT_FALSE(bubble->geometry().intersects(menu->geometry()))
        << bubble->x() << " + " << bubble->width();
    EXPECT_EQ(bubble->y(), 0);
    EXPECT_GE(bubble->x(), 801 / 2 + 36 - 60);  // still beside the character's head
}

// Category 120 reads greetings3.tlk. With comments off it stays silent, while category 7 still
// shows.
TEST_F(AnimateTest, CommentsOffSilencesAllButTheGameAnnouncements) {
    bool comments = false;
    frm_animate w;
    w.sound = sound.get();
    w.opponentComments = [&] { return comments; };
    ASSERT_TRUE(w.characterFilesRead(root, 3, nullptr));
    w.start(stage());
    w.remarkSay(120);
    EXPECT_FALSE(w.remarkShowing());
    w.remarkSay(7);
    EXPECT_TRUE(w.remarkShowing());
    // Each later remark waits for the previous one to end, so remarkShowing reflects only the new
    // call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.remarkShowing(); }, 2000));
    comments = true;
    w.remarkSay(120);
    EXPECT_EQ(w.bubbleText(), QStringLiteral("Hello there."));
    // A silenced opponent says nothing at all.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.remarkShowing(); }, 2000));
    w.setSilenced(true);
    w.remarkSay(7);
    EXPECT_FALSE(w.remarkShowing());
}

// The install directory comes from the environment. It is unset straight after the start so that
// later tests see no leftover value.
TEST_F(AnimateTest, MissingPlacementFileEndsWithItsMessage) {
    QFile::remove(root + "/P3/Pos/P3TPlace.txt");
    session.characterNumber = 3;
    qputenv("CORVALE_INSTALL_DIR", root.toLocal8Bit());
    CharacterServices services(*sound, session, settings);
    QString message;
    services.fatal = [&](const QString& m) { message = m; };
    services.characterStart(stage());
    qunsetenv("CORVALE_INSTALL_DIR");
    // The fatal callback receives the full path of the missing file, and the start leaves no
    // character and no sprite behind.
    EXPECT_EQ(message, "Sorry, can't locate the file (" + root + "/P3/Pos/P3TPlace.txt).");
    EXPECT_EQ(services.character(), nullptr);
    EXPECT_EQ(item(scene, "pic_sprite"), nullptr);
}

// Slider values are the stored settings divided by 100, with effects volume offset by 100. For
// example -2500 / 100 + 100 = 75, and moving the slider to 40 writes (40 - 100) * 100 = -6000 to
// both the session and the sound system.
TEST_F(AnimateTest, MusicAndSoundsPanelChangesTheSettings) {
    qputenv("CORVALE_INSTALL_DIR", root.toLocal8Bit());
    session.characterNumber = 3;
    corvale::records::Settings& s = settings;
    s.backgroundMusic = false;
    s.musicVolume = 3000;
    s.talkVolume = 4500;
    s.objectsOverride = false;
    session.options.cardSounds = true;
    session.options.effectsVolume = -2500;
    QWidget table;
    table.resize(801, 640);
    auto* speed = new QPushButton("Game Speed", &table);
    // This button, named ssc_buttons(3), is disabled while the panel is open and enabled again
    // when it closes.
    speed->setObjectName("ssc_buttons(3)");
    CharacterServices services(*sound, session, settings);
    CharacterStage st = stage();
    st.table = &table;
    services.characterStart(st);
    qunsetenv("CORVALE_INSTALL_DIR");
    services.musicSoundsPanel();
    frm_musicSounds* panel = services.panel();
    ASSERT_NE(panel, nullptr);
    // The speech bubble is a control of the table, in front of the table's
    // scene but behind its panels: the open Music / Sounds panel and the
    // menu's buttons stay readable while a remark shows.
    auto* bubble = table.findChild<QWidget*>("fxi_talkSprite");
    ASSERT_NE(bubble, nullptr);
    EXPECT_NE(bubble->findChild<QLabel*>("lbl_talk"), nullptr);
    // A button of a panel under the bubble (clear of the open Music / Sounds panel).
    auto* under = new QPushButton("Options", &table);
    // At x 444, this button lies inside the bubble whose left edge is at 436. childAt returning it
    // shows a later sibling stays clickable above the bubble.
    under->setGeometry(801 / 2 + 36 + 8, 8, 40, 20);
    under->show();
    ASSERT_FALSE(under->geometry().intersects(panel->geometry()));
    services.remarkSay(7);
    EXPECT_FALSE(bubble->isHidden());
    EXPECT_EQ(bubble->pos(), QPoint(801 / 2 + 36, 0));
    ASSERT_TRUE(bubble->geometry().contains(under->geometry()));
    EXPECT_EQ(table.childAt(under->geometry().center()), under);
    // An earlier index among the table's children puts the bubble behind the panel in stacking
    // order.
    EXPECT_LT(table.children().indexOf(bubble), table.children().indexOf(panel));
    EXPECT_TRUE(services.musicSoundsOpen());
    EXPECT_FALSE(speed->isEnabled());
    EXPECT_EQ(panel->midiVolume()->value(), 30);
    EXPECT_EQ(panel->waveVolume()->value(), 45);
    EXPECT_EQ(panel->dsVolume()->value(), 75);
    EXPECT_EQ(panel->midiVolume()->minimum(), 20);
    EXPECT_EQ(panel->midiVolume()->maximum(), 65);
    EXPECT_EQ(panel->waveVolume()->pageStep(), 10);

    panel->dsVolume()->setValue(40);
    EXPECT_EQ(session.options.effectsVolume, -6000);
    EXPECT_EQ(sound->settings().effectsVolume, -6000);
    panel->waveVolume()->setValue(60);
    EXPECT_EQ(s.talkVolume, 6000);
    auto* objects = panel->findChild<QCheckBox*>("ssc_gameSounds(2)");
    ASSERT_NE(objects, nullptr);
    // The object checkbox is shown only because the placement file sets object = true. Checking it
    // sets objectsOverride and hides the character's objects.
    EXPECT_TRUE(objects->isVisibleTo(panel));  // the character has an object
    objects->setChecked(true);
    EXPECT_TRUE(s.objectsOverride);
    EXPECT_FALSE(services.character()->animator()->objectsShown());
    auto* cards = panel->findChild<QCheckBox*>("ssc_cardSounds");
    cards->setChecked(false);
    EXPECT_FALSE(session.options.cardSounds);

    panel->findChild<QPushButton*>("cmd_exitGameSounds")->click();
    EXPECT_FALSE(services.musicSoundsOpen());
    EXPECT_TRUE(speed->isEnabled());
}

// Destroying the scene and table while the services and character live on must leave later ticks
// and remarks working without them, and the panel counts as closed.
TEST_F(AnimateTest, TheTableMayCloseFirst) {
    auto table = std::make_unique<QWidget>();
    auto tableScene = std::make_unique<QGraphicsScene>(0, 0, 801, 640);
    session.characterNumber = 3;
    qputenv("CORVALE_INSTALL_DIR", root.toLocal8Bit());
    CharacterServices services(*sound, session, settings);
    CharacterStage st = stage();
    st.scene = tableScene.get();
    st.table = table.get();
    services.characterStart(st);
    qunsetenv("CORVALE_INSTALL_DIR");
    services.musicSoundsPanel();
    ASSERT_NE(services.character(), nullptr);
    services.character()->animationTick();
    services.remarkSay(7);
    tableScene.reset();
    table.reset();
    services.character()->animationTick();
    services.remarkSay(7);
    EXPECT_FALSE(services.musicSoundsOpen());
}

// The table shows a wait cursor from start until the first tick, which puts back the pointing hand
// set before.
TEST_F(AnimateTest, PointerWaitsForTheFirstFrame) {
    QWidget table;
    table.setCursor(Qt::PointingHandCursor);
    frm_animate w;
    ASSERT_TRUE(w.characterFilesRead(root, 3, nullptr));
    CharacterStage st = stage();
    st.table = &table;
    w.start(st);
    EXPECT_EQ(table.cursor().shape(), Qt::WaitCursor);
    w.animationTick();
    EXPECT_EQ(table.cursor().shape(), Qt::PointingHandCursor);
}
