// Shows a character on a gin room in a window of the table's size and saves
// pictures of it idling, talking with its bubble, and in its win/lose
// animation, and the Music / Sounds panel: character_demo <character number> <output folder>
// [room].
#include <QApplication>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTimer>
#include <cstdio>

#include "character/characterServices.h"
#include "character/frm_animate.h"
#include "records/paths.h"
#include "records/session.h"
#include "records/settings.h"
#include "sound/soundSystem.h"

using namespace corvale::character;
using namespace corvale::sound;
using namespace corvale::table;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Arguments are the character number (default 1), the output folder (default "shots") and the
    // room number (default 1). atoi yields 0 for non-numeric text, and that 0 is passed on
    // unchecked.
    const int n = argc > 1 ? atoi(argv[1]) : 1;
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("shots");
    const int roomNumber = argc > 3 ? atoi(argv[3]) : 1;
    QDir().mkpath(out);

    // The file name is built from the room number: room 3 gives "Croom3.jpg" in the install
    // folder.
    QImage room(corvale::paths::installFile(QStringLiteral("Croom%1.jpg").arg(roomNumber)));
    // Null when the file is missing or unreadable; the program then ends with 1 before any
    // character is started.
    if (room.isNull()) {
        std::fprintf(stderr, "no room picture in %s\n", qPrintable(corvale::paths::installDir()));
        return 1;
    }
    // Converted once here, so every call of stage.roomPicture hands out this RGB32 copy.
    room = room.convertToFormat(QImage::Format_RGB32);
    // The scene is 801 x 640, the same as the fixed view size. With no scroll bars and no frame,
    // the view shows the scene one to one and grab() captures exactly the table area.
    QGraphicsScene scene(0, 0, 801, 640);
    scene.addPixmap(QPixmap::fromImage(room))->setZValue(0);
    QGraphicsView view(&scene);
    view.setObjectName(QStringLiteral("frm_startUp"));
    view.setFixedSize(801, 640);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFrameShape(QFrame::NoFrame);
    view.show();

    corvale::records::Session session;
    corvale::records::Settings settings;
    session.characterNumber = n;
    session.options.gameSpeed = 5;  // a long bubble
    session.options.cardSounds = true;
    settings.opponentComments = true;
    settings.waveWarning = true;
    corvale::engine::Random random(1);
    corvale::sound::SoundSystem sound(random);
    CharacterServices services(sound, session, settings);
    CharacterStage stage;
    stage.scene = &scene;
    stage.table = &view;
    // The character area is centred: (801 - 298) / 2 = 251 in integer division, 297 wide and 242
    // high.
    stage.area = QRectF((801 - 298) / 2, 0, 297, 242);
    // 801 / 2 + 36 = 400 + 36 = 436.
    stage.talkSprite = QPointF(801 / 2 + 36, 0);
    stage.roomPicture = [&] { return room; };
    // The stage must be filled in before characterStart. character() stays null if starting
    // failed, and the program then returns 1.
    services.characterStart(stage);
    frm_animate* character = services.character();
    if (!character) return 1;

    // Saves a grab of the view as <out>/<name>.png and prints its path, flushing so a process
    // reading stdout sees each file at once.
    auto shot = [&](const char* name) {
        const QString file = out + u'/' + QLatin1String(name) + QStringLiteral(".png");
        view.grab().save(file);
        std::printf("%s\n", qPrintable(file));
        std::fflush(stdout);
    };
    int step = 0;
    int ticks = 0;
    // Every 50 ms timeout advances a small state machine. ticks counts timeouts since its last
    // reset, so 40 ticks is about two seconds. Ticks still count while the animator is null.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++ticks;
        CharacterAnimator* a = character->animator();
        if (!a) return;
        switch (step) {
            case 0:  // idle for two seconds
                if (ticks >= 40 && a->firstFrameDrawn()) {
                    shot("idle");
                    // ticks is reset so step 1 counts from the start of the remark.
                    services.remarkSay(120);
                    ticks = 0;
                    ++step;
                }
                break;
            case 1:  // mid-remark
                if (ticks >= 12) {
                    shot("talking");
                    ++step;
                }
                break;
            case 2:  // the hand is over: the computer won
                // Waits for the bubble to go, with no time limit.
                if (!services.remarkShowing()) {
                    services.animationsPause(true);
                    services.handEndShow(1);
                    services.handEndShow(2);
                    ++step;
                }
                break;
            // ticks was not reset in steps 1 and 2. The 400-tick limit below (about 20 s)
            // therefore counts from the start of the remark.
            case 3:
                if (a->animationRunning() &&
                    a->animationKind() == CharacterAnimator::AnimationKind::winLose &&
                    a->animationFrame() >= 3) {
                    shot("winlose");
                    services.musicSoundsPanel();
                    ++step;
                    ticks = 0;
                }
                if (ticks > 400) {
                    std::fprintf(stderr, "no win/lose animation\n");
                    // exit(1) makes exec() return 1; main returns that.
                    app.exit(1);
                }
                break;
            case 4:  // the Music / Sounds panel over the table
                // About 200 ms for the panel to appear before it is captured.
                if (ticks >= 4) {
                    shot("panel");
                    ++step;
                }
                break;
            default:
                // Reached on the tick after the last shot; exec() then returns 0.
                app.quit();
        }
    });
    poll.start(50);
    return app.exec();
}
