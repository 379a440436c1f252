// What a card table is built with, owned by a test: the game session, services
// and a program that write down what the table asked of them, the records and
// settings, and a seeded random source.
#pragma once

#include <QStringList>
#include <utility>

#include "engine/random.h"
#include "play/gameSession.h"
#include "records/session.h"
#include "records/settings.h"
#include "table/frm_startUp.h"
#include "table/tableProgram.h"
#include "table/tableServices.h"

namespace corvale::testing {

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
