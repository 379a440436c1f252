// One side of a network game played through the real program's windows: the
// program is corvale's own (app::Program, as its main() builds it); a robot
// inside signs in, hosts or joins over loopback, accepts the rules, and plays
// at the table with mouse clicks on the named buttons and cards, deciding
// from the game it sees. What happens is printed as JSON lines for the test
// script (tests/e2e/netPlay.py) to check.
//
// usage: e2e_netPlayer host|join NAME HANDS SHOTS [lost]
//   HANDS  scored hands to play before printing the score files and ending
//   SHOTS  folder for the pictures of the table mid-hand
//   lost   (host) the joiner is killed by the script: after the message the
//          robot expects the host window again, waiting; it cancels it and
//          plays the computer from the sign-in window.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

#include "app/networkPlay.h"
#include "app/programWiring.h"
#include "engine/arrangement.h"
#include "engine/cards.h"
#include "engine/game.h"
#include "engine/meldFinder.h"
#include "network/networkGame.h"
#include "play/gameSession.h"
#include "records/scoreFiles.h"
#include "records/session.h"
#include "table/frm_startUp.h"
#include "windows/frm_common.h"
#include "windows/frm_opponentChoose.h"
#include "windows/frm_playerName.h"

using namespace corvale;

namespace {

void say(const QJsonObject& o) {
    std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

QString indexed(const char* base, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i);
}

// A press that may open a modal window: it runs after the robot's step.
void pressLater(QPushButton* b) {
    QMetaObject::invokeMethod(b, &QPushButton::click, Qt::QueuedConnection);
}

std::vector<int> held(const engine::Game& g) {
    std::vector<int> cards;
    for (int k = 1; k <= engine::handSlots; ++k)
        if (g.humanHand[k]) cards.push_back(g.humanHand[k]);
    return cards;
}

int deadwoodOf(const std::vector<int>& cards) {
    return engine::lowestDeadwood(engine::cardMask(cards));
}

// The discard that leaves the least deadwood, and that deadwood.
std::pair<int, int> bestDiscard(const std::vector<int>& eleven, int keep,
                                const std::vector<int>& refused = {}) {
    int best = 0, bestDead = 1000;
    for (int c : eleven) {
        if (c == keep || std::find(refused.begin(), refused.end(), c) != refused.end()) continue;
        std::vector<int> rest;
        for (int d : eleven)
            if (d != c) rest.push_back(d);
        const int dead = deadwoodOf(rest);
        if (dead < bestDead || (dead == bestDead && (c - 1) % 13 > (best - 1) % 13)) {
            best = c;
            bestDead = dead;
        }
    }
    return {best, bestDead};
}

class Robot : public QObject {
  public:
    Robot(app::Program& program, bool host, QString name, int hands, QString shots, bool lost)
        : program_(program),
          host_(host),
          name_(std::move(name)),
          hands_(hands),
          shots_(std::move(shots)),
          lost_(lost) {
        ui::setMessageHook([this](ui::MessageIcon, const QString& text, bool) {
            say({{"side", side()}, {"message", text}});
            if (text.startsWith(QStringLiteral("The connection to your opponent has been lost")))
                lostSeen_ = true;
            return true;
        });
        connect(&program_.network(), &app::NetworkPlay::hurryReceived, this, [this] {
            say({{"side", side()}, {"hurry", true}});
        });
        connect(&timer_, &QTimer::timeout, this, &Robot::step);
        timer_.start(60);
    }

  private:
    enum class Stage { signIn, window, table, done, computer, over };

    QString side() const { return host_ ? QStringLiteral("host") : QStringLiteral("client"); }

    void step() {
        if (stepping_) return;
        stepping_ = true;
        answerWarnings();
        switch (stage_) {
            case Stage::signIn:
                signIn();
                break;
            case Stage::window:
                connectionWindow();
                break;
            case Stage::table:
                atTable();
                break;
            case Stage::done:
            case Stage::over:
                break;
            case Stage::computer:
                againstComputer();
                break;
        }
        stepping_ = false;
    }

    // The table's questions (knock, and the like) are answered with OK.
    void answerWarnings() {
        QPointer<QPushButton> ok;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frm_gameWarnings") && w->isVisible())
                for (auto* b : w->findChildren<QPushButton*>())
                    if (b->isVisible() && b->text().remove(u'&') == QStringLiteral("OK")) ok = b;
        if (ok) ok->click();
    }

    void signIn() {
        ui::frm_playerName* s = program_.signIn();
        if (!s || !s->ready()) return;
        auto* box = s->findChild<QLineEdit*>(QStringLiteral("txt_playerName"));
        QTest::keyClicks(box, name_);
        QTest::keyClick(box, Qt::Key_Return);
        s->findChild<QPushButton*>(indexed("ssc_gameOptions", 2))->click();  // Internet
        stage_ = Stage::window;
        pressLater(s->findChild<QPushButton*>(indexed("ssc_hostOrJoin", host_ ? 0 : 1)));
    }

    void connectionWindow() {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* t = program_.table(); t && t->isVisible()) {
            stage_ = Stage::table;
            say({{"side", side()}, {"table", true}, {"opponent", t->opponentName()}});
            return;
        }
        if (!w) return;
        if (w->objectName() == QStringLiteral("frm_host")) {
            if (!announced_) {
                announced_ = true;
                say({{"side", side()}, {"hosting", true}});
            }
            auto* play = w->findChild<QPushButton*>(QStringLiteral("ssc_playGin"));
            if (play && play->isEnabled() && greeted()) pressLater(play);
        } else if (w->objectName() == QStringLiteral("frm_client")) {
            auto* play = w->findChild<QPushButton*>(QStringLiteral("cmd_playGin"));
            if (play && play->isEnabled() && greeted()) {
                pressLater(play);
                return;
            }
            if (!connectAsked_) {
                connectAsked_ = true;
                auto* address = w->findChild<QComboBox*>(QStringLiteral("cbo_connect"));
                address->setEditText(QStringLiteral("127.0.0.1"));
                w->findChild<QPushButton*>(QStringLiteral("cmd_connect"))->click();
            }
        }
    }

    bool greeted() const {
        network::NetworkGame* g = program_.network().game();
        return g && !g->opponentName().isEmpty();
    }

    // ---------------------------------------------------------------- the table

    table::frm_startUp* table() const { return program_.table(); }

    QPushButton* button(const QString& name) const {
        table::frm_startUp* t = table();
        return t ? t->findChild<QPushButton*>(name) : nullptr;
    }

    bool press(const QString& name) {
        QPushButton* b = button(name);
        if (!b || !b->isVisible() || !b->isEnabled()) return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }

    // The pointer goes to the item, then (unless only hovering) clicks it.
    void clickItem(const QString& name, Qt::MouseButton b = Qt::LeftButton, QPointF at = {20, 40},
                   bool hoverOnly = false) {
        table::frm_startUp* t = table();
        QGraphicsObject* it = t->item(name);
        if (!it || !it->isVisible()) return;
        QWidget* port = t->view()->viewport();
        const QPoint p = t->view()->mapFromScene(it->mapToScene(at));
        // The move goes to this window itself: the real pointer may be over
        // the other program's window on the shared display.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(port->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        if (!hoverOnly) QTest::mouseClick(port, b, {}, p);
    }

    void atTable() {
        table::frm_startUp* t = table();
        network::NetworkGame* net = program_.network().game();
        if (!t || !t->isVisible() || !net || net->ended()) {
            if (lost_ && lostSeen_) returnedToSignIn();
            return;
        }
        const engine::Game& g = t->game();
        // Now and then, where this side stands (read when a run hangs).
        if (++ticks_ % 50 == 0) {
            QPushButton* main = button(indexed("ssc_buttons", 0));
            say({{"side", side()},
                 {"state", QString::fromLatin1(engine::handStateName(g))},
                 {"busy", t->busy()},
                 {"wait", static_cast<int>(g.remoteWait)},
                 {"pending", static_cast<int>(g.pending)},
                 {"cards", g.humanCardCount},
                 {"main", main ? main->text() + (main->isEnabled() ? "" : " (off)") : QString()},
                 {"hands", g.handsPlayed},
                 {"dealer", net->nextDealer()},
                 {"decks", static_cast<int>(g.presetDecks.size() - g.presetDeckNext)},
                 {"dealt", g.cardsDealt},
                 {"turn", g.turnCount},
                 {"refused", static_cast<int>(refused_.size())}});
        }
        // The joined side accepts the host's rules.
        if (!host_) press(indexed("ssc_netWorkFlags", 0));
        if (t->busy()) return;
        chatOnce();
        if (!shotTaken_ && g.handInProgress && !g.handOver && g.turnCount >= 3) {
            shotTaken_ = true;
            QDir().mkpath(shots_);
            const QString file = shots_ + QStringLiteral("/table-%1-midhand.png").arg(side());
            t->grab().save(file);
            say({{"side", side()}, {"shot", file}});
        }
        if (g.handsPlayed >= hands_ && (!g.handInProgress || g.handOver) &&
            g.remoteWait == engine::RemoteWait::none && !g.localKnockPending) {
            finish();
            return;
        }
        if (lost_ && g.handInProgress && !dealtSaid_) {
            dealtSaid_ = true;
            say({{"side", side()}, {"dealt", true}});
        }
        if (lost_ && dealtSaid_) return;  // the script cuts the line now; nothing more to play
        if (g.pending != engine::Pending::none) return;  // a warning is on its way
        if (g.knockLayoutOpen) {
            layout(g);
            return;
        }
        if (!g.handInProgress || g.handOver) {
            // The dealer deals once the shared shuffle is made; the other
            // side waits for its deck.
            const bool deckIn = g.presetDeckNext < g.presetDecks.size();
            const bool dealer = net->nextDealer() == net->role();
            if ((dealer && g.sharedDeck) || (!dealer && deckIn)) press(indexed("ssc_buttons", 0));
            return;
        }
        if (g.remoteWait != engine::RemoteWait::none || g.localKnockPending) return;
        if (g.humanCardCount >= 11) {
            discard(g);
        } else {
            lastTried_ = 0;
            refused_.clear();
            draw(g);
        }
    }

    void draw(const engine::Game& g) {
        const std::vector<int> mine = held(g);
        bool take = false;
        if (g.discardTop) {
            std::vector<int> with = mine;
            with.push_back(g.discardTop);
            take = bestDiscard(with, g.discardTop).second + 4 < deadwoodOf(mine);
        }
        if (g.upcardPhase && !(g.humanPassed && g.computerPassed)) {
            if (take) {
                drawnFromDiscard_ = g.discardTop;
                return clickItem(indexed("fxi_discardStack", 0));
            }
            if (g.caption == engine::MainCaption::pass && !g.humanPassed) {
                press(indexed("ssc_buttons", 0));  // Pass
                return;
            }
            return clickItem(indexed("fxi_stockPile", 0));
        }
        // Later on always the stock: two greedy players would pass the same
        // cards to and fro for ever.
        drawnFromDiscard_ = 0;
        clickItem(indexed("fxi_stockPile", 0));
    }

    void discard(const engine::Game& g) {
        const std::vector<int> mine = held(g);
        // A card the table would not take (the one just taken, say) is
        // passed over next time.
        if (lastTried_) refused_.push_back(lastTried_);
        auto [card, dead] = bestDiscard(mine, drawnFromDiscard_, refused_);
        if (!card) {
            refused_.clear();
            std::tie(card, dead) = bestDiscard(mine, 0, {});
        }
        lastTried_ = card;
        const bool knock = dead <= g.knockValue;
        layoutPresses_ = 0;
        const QString item = indexed("fxi_playerHandCard", card);
        clickItem(item, Qt::LeftButton, {20, 8}, true);
        clickItem(item, knock ? Qt::RightButton : Qt::LeftButton, {20, 8});
        if (knock) say({{"side", side()}, {"knock", card}, {"deadwood", dead}});
    }

    // The layout window: the layout as the table made it; should the table
    // refuse it (too much deadwood), the best melds laid by hand.
    void layout(const engine::Game& g) {
        if (layoutPresses_++ < 2 || g.humanCardCount > 10) {
            press(indexed("ssc_message", 0));
            return;
        }
        if (layoutPresses_ > 3) {
            press(indexed("ssc_message", 0));
            return;
        }
        const engine::Arrangement best = engine::bestArrangement(engine::cardMask(held(g)));
        for (int m = 0; m < best.meldCount; ++m) {
            press(indexed("ssc_message", 1));
            for (int k = 0; k < best.meldSize[m]; ++k)
                clickItem(indexed("fxi_playerHandCard", best.melds[m][k]), Qt::LeftButton, {20, 8});
        }
        press(indexed("ssc_message", 0));
    }

    // A line in the chat and a hurry, once each, when both sides sit at the table.
    void chatOnce() {
        if (chatted_ || !table()->game().handInProgress) return;
        chatted_ = true;
        if (host_) {
            press(QStringLiteral("ssc_hurryMessage"));
            return;
        }
        auto* out = table()->findChild<QPlainTextEdit*>(QStringLiteral("txt_msgOutgoing"));
        if (!out) return;
        out->setPlainText(QStringLiteral("Good luck, ") + table()->opponentName());
        press(QStringLiteral("ssc_sendMessage"));
    }

    void finish() {
        if (finishing_) return;
        finishing_ = true;
        const engine::Game& g = table()->game();
        QJsonObject o{{"side", side()},
                      {"done", true},
                      {"hands", g.handsPlayed},
                      {"my_total", g.humanGameTotal},
                      {"peer_total", g.computerGameTotal}};
        auto* log = table()->findChild<QPlainTextEdit*>(QStringLiteral("txt_msgIncomming"));
        o.insert(QStringLiteral("chat"), log ? log->toPlainText() : QString());
        // Let the last messages cross, then read the files back from disk.
        QTimer::singleShot(1500, this, [this, o]() mutable {
            o.insert(QStringLiteral("files"), filesJson());
            say(o);
            stage_ = Stage::done;
            QTimer::singleShot(4000, [] { QCoreApplication::exit(0); });
        });
    }

    QJsonObject filesJson() const {
        records::Session& s = program_.session();
        records::ScoreLists disk;
        disk.playerName = s.playerName;
        disk.opponentName = s.opponentName;
        disk.networkGame = true;
        engine::GameOptions rules;
        records::ScorePanel panel;
        bool spade = false;
        disk.handScoresLoad(rules, panel, spade);
        disk.gameScoresLoad();
        auto list = [&](const std::vector<QString>& lines) {
            QJsonArray out;
            for (int k = 1; k <= disk.handsPlayed && k < static_cast<int>(lines.size()); ++k)
                out.append(lines[k].trimmed());
            return out;
        };
        return {{"hands", disk.handsPlayed},
                {"games", disk.gamesStored},
                {"player", list(disk.handLinesPlayer)},
                {"opponent", list(disk.handLinesOpponent)}};
    }

    // ---------------------------------------------------------------- lost connection

    void returnedToSignIn() {
        // The host window shows again, waiting for the next client; the
        // robot cancels it and plays the computer instead.
        if (QWidget* w = QApplication::activeModalWidget();
            w && w->objectName() == QStringLiteral("frm_host") && w->isVisible()) {
            if (!hostWaitSaid_) {
                hostWaitSaid_ = true;
                auto* banner = w->findChild<QWidget*>(QStringLiteral("label1"));
                say({{"side", side()},
                     {"hostWaits", true},
                     {"banner", banner ? banner->property("text").toString() : QString()},
                     {"playGin",
                      w->findChild<QPushButton*>(QStringLiteral("ssc_playGin"))->isEnabled()},
                     {"tableShown", table() != nullptr && table()->isVisible()}});
                pressLater(w->findChild<QPushButton*>(QStringLiteral("ssc_cancel")));
            }
            return;
        }
        ui::frm_playerName* s = program_.signIn();
        if (!s || !s->isVisible()) return;
        const records::Session& session = program_.session();
        say({{"side", side()},
             {"signIn", true},
             {"networkGame", session.networkGame},
             {"connected", session.connected},
             {"tableShown", table() != nullptr && table()->isVisible()}});
        stage_ = Stage::computer;
        s->findChild<QPushButton*>(indexed("ssc_gameOptions", 0))->click();  // the computer
        QTimer::singleShot(300, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* choose = qobject_cast<ui::frm_opponentChoose*>(w);
                    choose && choose->isVisible()) {
                    choose->chooseCharacter(0);
                    return;
                }
        });
        pressLater(s->findChild<QPushButton*>(QStringLiteral("ssc_options0(0)")));
    }

    void againstComputer() {
        table::frm_startUp* t = table();
        if (!t || !t->isVisible() || t->busy()) return;
        const engine::Game& g = t->game();
        if (g.handInProgress) {
            say({{"side", side()},
                 {"computerHand", true},
                 {"opponent", t->opponentName()},
                 {"networkGame", g.networkGame}});
            stage_ = Stage::over;
            QTimer::singleShot(500, [] { QCoreApplication::exit(0); });
            return;
        }
        press(indexed("ssc_buttons", 0));  // Start
    }

    app::Program& program_;
    bool host_;
    QString name_;
    int hands_;
    QString shots_;
    bool lost_;
    QTimer timer_;
    Stage stage_ = Stage::signIn;
    bool stepping_ = false;
    bool announced_ = false;
    bool connectAsked_ = false;
    bool shotTaken_ = false;
    bool chatted_ = false;
    bool finishing_ = false;
    bool dealtSaid_ = false;
    bool lostSeen_ = false;
    bool hostWaitSaid_ = false;
    int drawnFromDiscard_ = 0;
    int lastTried_ = 0;
    int layoutPresses_ = 0;
    std::vector<int> refused_;
    int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvale"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: e2e_netPlayer host|join NAME HANDS SHOTS [lost]\n");
        return 2;
    }
    app::Program program;
    program.start();
    Robot robot(program, args[1] == QStringLiteral("host"), args[2], args[3].toInt(), args[4],
                args.size() > 5 && args[5] == QStringLiteral("lost"));
    return app.exec();
}
