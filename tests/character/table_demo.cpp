// The real card table with the real character: saves pictures of the
// character idling, of the Music / Sounds panel, of a remark with its bubble
// and of the win/lose animation: character_table_demo <number> <folder>.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "character/characterServices.h"
#include "character/frm_animate.h"
#include "records/playerDefaults.h"
#include "records/session.h"
#include "records/settings.h"
#include "sound/soundSystem.h"
#include "table/frm_startUp.h"
#include "tests/support/tableRig.h"

using namespace corvale::character;
using namespace corvale::sound;
using namespace corvale::table;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Set first, so everything built afterwards sees this application name.
    QApplication::setApplicationName(QStringLiteral("Corvale"));
    const int n = argc > 1 ? atoi(argv[1]) : 1;
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("shots");
    QDir().mkpath(out);

    corvale::records::Session session;
    corvale::records::Settings settings;
    session.playerName = QStringLiteral("Player");
    session.opponentName = QStringLiteral("Opponent");
    session.characterNumber = n;
    corvale::records::gameDefaultsLoad(session.options, 1024);

    corvale::engine::Random random(1);
    corvale::sound::SoundSystem sound(random);
    CharacterServices services(sound, session, settings);
    corvale::play::GameSession game;
    corvale::testing::RecordingProgram program;
    // TableParts is built from the locals above. Because they are declared earlier, they are
    // destroyed after table.
    frm_startUp table(TableParts{game, services, program, session, settings, random});
    table.setNames(session.playerName, session.opponentName);
    // The table is shown before the timer starts, so the first grab finds it on screen.
    table.tableShow();

    auto shot = [&](const char* name) {
        const QString file = out + u'/' + QLatin1String(name) + QStringLiteral(".png");
        table.grab().save(file);
        std::printf("%s\n", qPrintable(file));
        std::fflush(stdout);
    };
    int step = 0, ticks = 0;
    QTimer poll;
    // The character is looked up on every tick because services.character() can be null until the
    // table has started it. Ticks keep counting meanwhile.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++ticks;
        frm_animate* character = services.character();
        CharacterAnimator* a = character ? character->animator() : nullptr;
        if (!a) return;
        switch (step) {
            case 0:
                // About three seconds (60 × 50 ms) and a drawn first frame before the idle shot.
                if (ticks >= 60 && a->firstFrameDrawn()) {
                    shot("table_idle");
                    services.musicSoundsPanel();
                    ticks = 0;
                    ++step;
                }
                break;
            case 1:
                if (ticks >= 6) {
                    shot("table_panel");
                    // musicSoundsPanel is called again after the panel shot. Opponent comments are
                    // switched on only here, just before the remark.
                    services.musicSoundsPanel();
                    settings.opponentComments = true;
                    services.remarkSay(120);
                    ticks = 0;
                    ++step;
                }
                break;
            case 2:
                // About half a second into the remark, while its bubble shows.
                if (ticks >= 10) {
                    shot("table_talking");
                    ++step;
                }
                break;
            case 3:
                // No time limit while waiting for the remark to end.
                if (!services.remarkShowing()) {
                    services.animationsPause(true);
                    services.handEndShow(1);
                    services.handEndShow(2);
                    // ticks is reset here, so the 400-tick limit (about 20 s) counts from the
                    // hand-end calls.
                    ticks = 0;
                    ++step;
                }
                break;
            case 4:
                if (a->animationRunning() &&
                    a->animationKind() == CharacterAnimator::AnimationKind::winLose &&
                    a->animationFrame() >= 3) {
                    shot("table_winlose");
                    ++step;
                } else if (ticks > 400) {
                    std::fprintf(stderr, "no win/lose animation\n");
                    app.exit(1);
                }
                break;
            default:
                // Reached on the tick after the win/lose shot; exec() then returns 0.
                app.quit();
        }
    });
    poll.start(50);
    return app.exec();
}
