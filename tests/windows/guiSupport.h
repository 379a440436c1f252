/*
 * Supplies the window tests with a throwaway environment. Fixture points the install, data and
 * settings environment variables at its own temporary folder, then routes every message box
 * through a hook that records it and answers from a queue. It owns the Session, Settings and
 * FakeProgram that parts() and padParts() hand to the windows, so a test reads back what windows
 * did through those members. FakeProgram stands in for the table and sound sides, recording sounds
 * and calling optional callbacks. handsPlay fills score lists directly, without playing.
 */
#pragma once
// What the window tests share: a private installation and data folder with a
// small character group, message boxes answered and recorded, and finding
// controls by their names.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <deque>

#include "engine/random.h"
#include "records/characterGroups.h"
#include "records/lineRecordFile.h"
#include "records/session.h"
#include "records/settings.h"
#include "windows/frm_common.h"
#include "windows/windowLinks.h"

namespace corvale::guitest {

// The program around the windows: sounds are written down, the table's parts
// do what a test asks of them (nothing by default).
class FakeProgram : public ui::SignInProgram, public ui::PadGame, public ui::WindowSound {
  public:
    // Both references must outlive the object; Fixture satisfies this by declaring session and
    // sounds before program.
    FakeProgram(records::Session& session, QList<int>& sounds)
        : session_(session), sounds_(sounds) {}

    // Each on* hook is optional: an empty function makes the matching override do nothing.
    std::function<void()> onTableShow;
    std::function<void(bool restored, const records::ScorePanel&, bool)> onScoresLoaded;
    std::function<void()> onProgramEnd;
    std::function<void()> onNewHandsRestart;
    std::function<void(const QString&)> onHollywoodGameEnded;
    int winner = 0;

    void tableLoad() override {}
    void tableGameTypeCaption(const QString&) override {}
    void tableAdvertiser(const QString&, const QString&) override {}
    void tableScoresLoaded(bool restored, const records::ScorePanel& panel,
                           bool spadeMarker) override {
        if (onScoresLoaded) onScoresLoaded(restored, panel, spadeMarker);
    }
    void tableShow() override {
        if (onTableShow) onTableShow();
    }
    void helpOpen(int) override {}
    // Draws from a Random seeded with 11, made fresh for each FakeProgram.
    double uniform() override { return random_.uniform(); }
    void programEnd() override {
        if (onProgramEnd) onProgramEnd();
    }
    std::function<void(int)> onHostOrJoin;
    int scoreAnnouncements = 0;
    int networkCloses = 0;
    void hostOrJoin(int which) override {
        if (onHostOrJoin) onHostOrJoin(which);
    }
    void scoreCountsAnnounce() override { ++scoreAnnouncements; }
    // Besides counting the call, clears the session's network state and opponent name.
    void networkClose() override {
        ++networkCloses;
        session_.connected = false;
        session_.networkGame = false;
        session_.networkRole = 0;
        session_.opponentName.clear();
    }

    int gameWinner() const override { return winner; }
    void newHandsRestart() override {
        if (onNewHandsRestart) onNewHandsRestart();
    }
    // Without a table the pads save an empty panel with the hands.
    void handScoresSave() override {
        // Owners are synced before saving so the hands are stored under the session's current
        // names.
        session_.syncScoreOwners();
        session_.scores.handScoresSave(session_.options.rules, records::ScorePanel{}, false);
    }
    void gameCountersChanged() override {}
    void hollywoodGameEnded(const QString& winner) override {
        if (onHollywoodGameEnded) onHollywoodGameEnded(winner);
    }

    QList<bool> networkRequests;
    void networkRequestSend(bool newMatch) override { networkRequests << newMatch; }

    void soundPlay(int n) override { sounds_ << n; }
    // Calls the continuation at once, before returning, so code waiting on the sound carries on
    // synchronously.
    void soundPlayThen(int n, std::function<void()> done) override {
        sounds_ << n;
        done();
    }
    void cardSoundStop() override {}
    void noticeDeclined(bool) override {}

  private:
    records::Session& session_;
    QList<int>& sounds_;
    engine::Random random_{11};
};

struct Message {
    ui::MessageIcon icon;
    QString text;
    bool okCancel;
};

class Fixture {
  public:
    // The folders are made and the variables set in the body, after root_ exists; anything the
    // windows read resolves inside the temporary folder.
    Fixture() {
        QDir().mkpath(installDir());
        QDir().mkpath(userDir());
        qputenv("CORVALE_INSTALL_DIR", installDir().toUtf8());
        qputenv("CORVALE_DATA_DIR", userDir().toUtf8());
        qputenv("CORVALE_SETTINGS_FILE", (root_.path() + QStringLiteral("/settings.ini")).toUtf8());
        // Every box is recorded; with an empty answers queue it is answered true, otherwise the
        // queued answers are used front first, one per box.
        ui::setMessageHook([this](ui::MessageIcon icon, const QString& text, bool okCancel) {
            messages.push_back({icon, text, okCancel});
            if (answers.empty()) return true;
            const bool a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    // Clears the hook so it cannot call into a destroyed Fixture.
    ~Fixture() { ui::setMessageHook({}); }

    ui::WindowParts parts() { return {session, settings, program, program}; }
    ui::PadParts padParts() { return {session, program, program}; }

    QString installDir() const { return root_.path() + QStringLiteral("/install"); }
    QString userDir() const { return root_.path() + QStringLiteral("/user"); }
    QString userFile(const QString& rel) const { return userDir() + u'/' + rel; }

    // Creates parent folders first and truncates any existing file.
    static void write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    void installText(const QString& rel, const QString& text) const {
        write(installDir() + u'/' + rel, text.toLatin1());
    }

    // Group 1: The Boss (1), Ida (2, universal), Max (3, not installed), Lou (4).
    void installGroupOne(bool withPictures = true) const {
        std::vector<records::CharacterRecord> group{
            {QStringLiteral("The Boss"), 7, 6, 5, 4, 0, 1, 0},
            {QStringLiteral("Ida"), 9, 10, 2, 3, 8, 1, 1},
            {QStringLiteral("Max"), 1, 2, 3, 4, 5, 1, 0},
            {QStringLiteral("Lou"), 5, 5, 5, 5, 5, 1, 0},
        };
        write(installDir() + QStringLiteral("/data/opponent1.dta"),
              records::formatGroupFile(group));
        // Character n's picture is a flat colour whose red part is 40 * n, e.g. 160 for Lou. Both
        // %1 in each path take n, giving P2/Pics/P2bfull.bmp for n = 2.
        for (int n = 1; n <= 4; ++n) {
            if (withPictures) {
                QImage picture(120, 140, QImage::Format_RGB32);
                picture.fill(QColor(40 * n, 90, 160));
                QDir().mkpath(installDir() + QStringLiteral("/P%1/Pics").arg(n));
                picture.save(installDir() + QStringLiteral("/P%1/Pics/P%1bfull.bmp").arg(n), "BMP");
            }
            // Character 3 gets no talk file.
            if (n != 3)
                installText(QStringLiteral("P%1/Text/hWin%1.tlk").arg(n),
                            QStringLiteral("Well played.\r\n"));
        }
    }

    std::vector<Message> messages;
    std::deque<bool> answers;
    QList<int> sounds;
    records::Session session;
    records::Settings settings;
    // Must stay declared after session and sounds, which it binds to at construction.
    FakeProgram program{session, sounds};

  private:
    // Declared last, so it is removed first when the Fixture is destroyed, after the hook is
    // cleared.
    QTemporaryDir root_;
};

template <typename T = QWidget>
T* child(QObject* root, const QString& name) {
    // Finds descendants recursively by object name; returns null after a warning when none
    // matches.
    T* w = root->findChild<T*>(name);
    if (!w) qWarning("no control named %s", qPrintable(name));
    return w;
}

// Plays the hands into the score lists: each pair is the two sides' points
// (running totals, or each hand's own points in Hollywood scoring).
inline void handsPlay(records::ScoreLists& sc, const QList<QPair<int, int>>& hands,
                      bool hollywood = false) {
    int pt = 0, ot = 0, n = 0;
    for (const auto& [p, o] : hands) {
        pt += p;
        ot += o;
        ++n;
        sc.handLinesSet(n, records::handLineText(p, hollywood ? p : pt),
                        records::handLineText(o, hollywood ? o : ot));
    }
    // Set to the number of pairs; an empty list sets zero and writes no lines.
    sc.handsPlayed = n;
}

}  // namespace corvale::guitest
