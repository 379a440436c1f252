// What a card table is built with, owned by a test: the game session, services
// and a program that write down what the table asked of them, the records and
// settings, and a seeded random source.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "engine/random.h"
#include "play/gameSession.h"
#include "records/session.h"
#include "records/settings.h"
#include "table/frm_startUp.h"
#include "table/tableProgram.h"
#include "table/tableServices.h"
#include "tests/engine/gameFixture.h"

namespace corvale::testing {

// A control of an indexed family by its name, "base(i)".
inline QString indexedName(const char* base, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i);
}

// The deal most table tests start from. The human holds three melds (ace to
// three of clubs, three fives, nine to jack of spades) and the two of hearts;
// the computer holds little, so a knock lays its whole hand open. The king of
// diamonds is the upcard and `stock` lies on top of the stock.
inline const std::vector<int>& dealtHuman() {
    static const std::vector<int> c =
        engine::testing::cards({"AC", "2C", "3C", "5D", "5H", "5S", "9S", "10S", "JS", "2H"});
    return c;
}
inline const std::vector<int>& dealtComputer() {
    static const std::vector<int> c =
        engine::testing::cards({"KC", "QD", "JH", "9C", "7D", "4S", "KH", "8H", "6C", "QS"});
    return c;
}
inline engine::DeckCards dealtDeck(const std::vector<int>& stock, bool humanDeals) {
    return engine::testing::stackedDeck(dealtHuman(), dealtComputer(), engine::testing::card("KD"),
                                        stock, humanDeals);
}

// Character and sound that only write each call into `calls`; the opponent
// "appears" at once.
class RecordingServices : public table::TableServices {
  public:
    QStringList calls;

    void characterStart(const table::CharacterStage& stage) override {
        log(QStringLiteral("characterStart"));
        if (stage.appeared) stage.appeared();
    }
    void characterStop() override { log(QStringLiteral("characterStop")); }
    void roomChanged() override { log(QStringLiteral("roomChanged")); }
    void characterShow(bool visible) override {
        log(QStringLiteral("characterShow %1").arg(visible ? 1 : 0));
    }
    void animationsPause(bool paused) override {
        log(QStringLiteral("animationsPause %1").arg(paused ? 1 : 0));
    }
    void silence(bool silent) override { log(QStringLiteral("silence %1").arg(silent ? 1 : 0)); }
    void remarkSay(int code) override { log(QStringLiteral("remarkSay %1").arg(code)); }
    bool remarkShowing() const override { return false; }
    void characterRenderScale(double) override {}
    void handEndShow(int handWinner) override {
        log(QStringLiteral("handEndShow %1").arg(handWinner));
    }
    void soundPlay(int n) override { log(QStringLiteral("soundPlay %1").arg(n)); }
    void cardSound() override { log(QStringLiteral("cardSound")); }
    void cardSelectSound() override { log(QStringLiteral("cardSelectSound")); }
    void musicStart() override { log(QStringLiteral("musicStart")); }
    void musicStop() override { log(QStringLiteral("musicStop")); }
    void musicSoundsPanel() override { log(QStringLiteral("musicSoundsPanel")); }
    bool musicSoundsOpen() const override { return false; }

  private:
    void log(const QString& s) { calls << s; }
};

// The program around the table, writing down what the table asked.
class RecordingProgram : public table::TableProgram {
  public:
    QStringList calls;

    void scoreBookOpen() override { calls << QStringLiteral("scoreBookOpen"); }
    void statisticsOpen() override { calls << QStringLiteral("statisticsOpen"); }
    void scorePadOpen() override { calls << QStringLiteral("scorePadOpen"); }
    void scorePadClose() override { calls << QStringLiteral("scorePadClose"); }
    void scorePadGameEnd(int code) override {
        calls << QStringLiteral("scorePadGameEnd %1").arg(code);
    }
    void scoresSave() override { calls << QStringLiteral("scoresSave"); }
    void tableClosed() override { calls << QStringLiteral("tableClosed"); }
};

struct TableRig {
    TableRig() = default;
    explicit TableRig(engine::Game start) : game(std::move(start)) {}

    table::TableParts parts() { return parts(services); }
    table::TableParts parts(table::TableServices& with) {
        return {game, with, program, session, settings, random};
    }

    play::GameSession game;
    RecordingServices services;
    RecordingProgram program;
    records::Session session;
    records::Settings settings;
    engine::Random random{7};
};

}  // namespace corvale::testing
