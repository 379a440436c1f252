/*
 * Routes every input of the running game to the engine's free functions, passing the one
 * engine::Game the session owns, and returns the effects they produce. Table inputs go through
 * local(), which hands the effects to the watcher, if one is set, before returning them.
 * Remote-player inputs, optionsOpenRequest and the pad inputs skip local(), so the watcher never
 * hears of them. Program and score-pad inputs write fields of the game directly, clamping or
 * sanitising restored values, and a few build their own effects through newHandCaption().
 */
#include "play/gameSession.h"

#include <algorithm>
#include <utility>

#include "engine/masterPlayer.h"

namespace corvale::play {

namespace {

// Builds an effect that carries only its kind; every other field keeps the default of
// engine::Effect.
engine::Effect plain(engine::EffectKind kind) {
    engine::Effect e;
    e.kind = kind;
    return e;
}

// Moves every effect of more onto the end of to in order, so the effects of a later step are
// presented after those of an earlier one.
void append(engine::Effects& to, engine::Effects more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

GameSession::GameSession() = default;

GameSession::GameSession(engine::Game start) : game_(std::move(start)) {}

// ---------------------------------------------------------------- the table

engine::Effects GameSession::local(engine::Effects effects) {
    // The watcher sees the effects before the caller does; with no watcher set they pass through
    // unchanged.
    if (watcher_) watcher_->localMoves(effects);
    return effects;
}

void GameSession::rulesConfirmed(const engine::GameOptions& atOpening) {
    // Compares the whole option set, so the watcher hears nothing when the rules end where they
    // began, even if boxes were ticked in between.
    if (watcher_ && !(game_.options == atOpening)) watcher_->localRulesChanged();
}

engine::Effects GameSession::mainButton() {
    return local(engine::mainButtonClick(game_));
}

engine::Effects GameSession::stockClick() {
    return local(engine::stockClick(game_));
}

engine::Effects GameSession::discardClick() {
    return local(engine::discardClick(game_));
}

engine::Effects GameSession::holderCardHover(int card, bool aboveLowerEdge) {
    return local(engine::holderCardHover(game_, card, aboveLowerEdge));
}

engine::Effects GameSession::holderCardClick(int card, engine::MouseButton button) {
    return local(engine::holderCardClick(game_, card, button));
}

engine::Effects GameSession::endButton() {
    return local(engine::endButtonClick(game_));
}

engine::Effects GameSession::warningAnswer(bool ok) {
    return local(engine::warningAnswer(game_, ok));
}

engine::Effects GameSession::idleSecond() {
    return local(engine::idleSecond(game_));
}

void GameSession::idleReset() {
    engine::idleReset(game_);
}

engine::Effects GameSession::layoutButton(int index) {
    return local(engine::layoutButton(game_, index));
}

engine::Effects GameSession::optionsOpenRequest() {
    // Not passed through local(), so opening the options panel is never reported to the watcher.
    return engine::optionsOpenRequest(game_);
}

engine::Effects GameSession::gameOptionsSet(const engine::GameOptions& options) {
    return local(engine::gameOptionsSet(game_, options));
}

engine::Effects GameSession::hollywoodSwitch(bool hollywood) {
    // Only the scoring choice changes; every other option stays as it is now.
    engine::GameOptions wanted = game_.options;
    wanted.hollywoodScoring = hollywood;
    // Taken before gameOptionsSet runs, so it reflects the hand as it stood when the switch was
    // asked for.
    const bool refused = game_.handInProgress;  // the engine answers with its warning
    engine::Effects fx = engine::gameOptionsSet(game_, wanted);
    // Three outcomes. The engine is waiting on its own hollywoodSwitch question, so its positive
    // answer replaces fx. A hand was in progress and no question is pending, so the refusal is
    // returned without reaching the watcher. Otherwise the new options took effect at once.
    if (game_.pending == engine::Pending::hollywoodSwitch) {
        // The panel has asked already: this is the answer to the engine's
        // own question, which starts the game over (newGame).
        fx = engine::warningAnswer(game_, true);
    } else if (refused) {
        return fx;
    }
    // Both accepted paths end with the main button offering a new hand and the scores saved, and
    // the watcher then sees these effects too.
    append(fx, newHandCaption());
    fx.push_back(plain(engine::EffectKind::saveScores));
    return local(std::move(fx));
}

void GameSession::gameRestart() {
    engine::Game fresh;
    // Only the game speed carries over; names, network settings, opponent, options and scores all
    // return to the defaults of a new engine::Game.
    fresh.gameSpeed = game_.gameSpeed;
    game_ = std::move(fresh);
}

void GameSession::gameSpeedSet(int speed) {
    // Kept within 5 to 20: for example, 3 becomes 5 and 40 becomes 20.
    game_.gameSpeed = std::clamp(speed, 5, 20);
}

// ---------------------------------------------------------------- the remote player

engine::Effects GameSession::remoteDeck(const engine::DeckCards& deck) {
    // The remote player's moves go straight to the engine and are never passed to the watcher.
    return engine::remoteDeck(game_, deck);
}

engine::Effects GameSession::sharedDeckAgreed(const engine::DeckCards& deck) {
    return engine::sharedDeckAgreed(game_, deck);
}

engine::Effects GameSession::remotePass() {
    return engine::remotePass(game_);
}

engine::Effects GameSession::remotePickup(bool fromDiscard) {
    return engine::remotePickup(game_, fromDiscard);
}

engine::Effects GameSession::remoteDiscard(int card, bool knock) {
    return engine::remoteDiscard(game_, card, knock);
}

engine::Effects GameSession::remoteLayout(const engine::HandLayout& layout) {
    return engine::remoteLayout(game_, layout);
}

engine::Effects GameSession::remoteContinue() {
    return engine::remoteContinue(game_);
}

engine::Effects GameSession::remoteCancelKnock() {
    return engine::remoteCancelKnock(game_);
}

engine::Effects GameSession::remoteGameComplete() {
    return engine::remoteGameComplete(game_);
}

// ---------------------------------------------------------------- program and pads

void GameSession::namesSet(std::string player, std::string opponent) {
    game_.playerName = std::move(player);
    game_.opponentName = std::move(opponent);
}

void GameSession::networkSet(bool networkGame, int role) {
    game_.networkGame = networkGame;
    // The role is kept only for a network game; otherwise it is reset to 0.
    game_.networkRole = networkGame ? role : 0;
}

void GameSession::opponentSet(const engine::Traits& traits, bool master) {
    game_.computerTraits = traits;
    // With master set, the masters' player supplies the moves; nullptr leaves them to the
    // character traits.
    game_.computerMoves = master ? &engine::masterComputerPlayer() : nullptr;
}

void GameSession::rulesRestore(const engine::GameOptions& options) {
    game_.options = engine::gameOptionsSanitized(options);
}

void GameSession::scoresRestore(const SavedScores& saved) {
    // Clamped to 0..maxHandsPerGame so the loop below stays inside the record arrays, which hold
    // maxHandsPerGame + 1 entries.
    const int hands = std::clamp(saved.handsPlayed, 0, engine::maxHandsPerGame);
    // Cleared first, so records beyond the restored hands never keep values from an earlier game.
    game_.handRecordsHuman.fill({});
    game_.handRecordsComputer.fill({});
    // Index 0 is skipped: records run from 1 to hands, the numbering SavedScores uses.
    for (int n = 1; n <= hands; ++n) {
        const auto i = static_cast<std::size_t>(n);
        game_.handRecordsHuman[i] = saved.human[i];
        game_.handRecordsComputer[i] = saved.computer[i];
    }
    game_.handsPlayed = hands;
    game_.humanPrevTotal = saved.player.previous;
    game_.humanHandScore = saved.player.last;
    game_.humanHandBonus = saved.player.bonus;
    game_.humanGameTotal = saved.player.total;
    game_.humanBoxes = saved.player.won;
    game_.computerPrevTotal = saved.opponent.previous;
    game_.computerHandScore = saved.opponent.last;
    game_.computerHandBonus = saved.opponent.bonus;
    game_.computerGameTotal = saved.opponent.total;
    game_.computerBoxes = saved.opponent.won;
}

void GameSession::countersRestore(int gamesPlayed, int gamesStored) {
    game_.gamesPlayed = gamesPlayed;
    game_.gamesStored = gamesStored;
    // Hands of a game that ended (and was counted) before the program did are
    // only shown: the next deal starts a new game, as it would have then.
    game_.gamesPlayedAtReset = engine::gameDecided(game_) ? gamesPlayed - 1 : gamesPlayed;
}

void GameSession::gameCountersSet(int gamesPlayed, int gamesStored) {
    game_.gamesPlayed = gamesPlayed;
    game_.gamesStored = gamesStored;
}

// Not passed through local(), so the watcher does not hear of this restart.
engine::Effects GameSession::newHandsRestart(int gamesPlayed, int gamesStored) {
    game_.gamesPlayed = gamesPlayed;
    game_.gamesStored = gamesStored;
    // The same clearing as the engine's new game: hands, totals, boxes and
    // the winner of the game just ended.
    game_.humanGameTotal = game_.computerGameTotal = 0;
    game_.humanPrevTotal = game_.computerPrevTotal = 0;
    game_.humanHandScore = game_.computerHandScore = 0;
    game_.humanHandBonus = game_.computerHandBonus = 0;
    game_.humanBoxes = game_.computerBoxes = 0;
    game_.humanHasBox = game_.computerHasBox = false;
    game_.handRecordsHuman.fill({});
    game_.handRecordsComputer.fill({});
    game_.handsPlayed = 0;
    game_.gameWinner = engine::winnerNone;
    // Equal to the new count, so the hands about to start belong to a fresh game.
    game_.gamesPlayedAtReset = game_.gamesPlayed;
    engine::Effects fx;
    // newGame leads, and the new-hand caption and enabled buttons follow it, in the order the
    // table presents them.
    fx.push_back(plain(engine::EffectKind::newGame));
    append(fx, newHandCaption());
    return fx;
}

engine::Effects GameSession::hollywoodSetDecided() {
    return newHandCaption();
}

engine::Effects GameSession::newHandCaption() {
    // The game's own caption and button state are set along with the effects, so readers of game()
    // agree with what the table shows.
    game_.caption = engine::MainCaption::newHand;
    game_.mainButtonsEnabled = true;
    engine::Effects fx;
    engine::Effect caption = plain(engine::EffectKind::caption);
    caption.text = engine::captionText(engine::MainCaption::newHand);
    fx.push_back(std::move(caption));
    engine::Effect buttons = plain(engine::EffectKind::mainButtons);
    buttons.flag = true;
    fx.push_back(std::move(buttons));
    return fx;
}

}  // namespace corvale::play
