#pragma once
// What the windows around the table ask of the rest of the program. The
// program implements these and hands them to each window when it builds it,
// together with the records of the run (records::Session) and the machine's
// preferences (records::Settings).

#include <QString>
#include <functional>

#include "records/scoreFiles.h"

namespace corvale::records {
struct Session;
struct Settings;
}  // namespace corvale::records

namespace corvale::ui {

// The sound behind the windows.
class WindowSound {
  public:
    virtual ~WindowSound() = default;
    virtual void soundPlay(int n) = 0;
    // Plays sound n and calls `done` once it has ended: at once when there is
    // no sound, never later than a few seconds.
    virtual void soundPlayThen(int n, std::function<void()> done) = 0;
    // A card sound still playing stops (a score pad closes).
    virtual void cardSoundStop() = 0;
    // The player asked not to see the compressed-audio notice again.
    virtual void noticeDeclined(bool declined) = 0;
};

// What the sign-in and opponent windows ask of the program: the table behind
// them, help, the program's random source and its end.
class SignInProgram {
  public:
    virtual ~SignInProgram() = default;
    virtual void tableLoad() = 0;  // build the table without showing it
    virtual void tableGameTypeCaption(const QString& caption) = 0;
    // The chosen character's sponsor: its name and text (both empty: none).
    virtual void tableAdvertiser(const QString& name, const QString& text) = 0;
    // "Play Gin" loaded the score files: `restored` when a saved game came
    // back, with the table's score panel and spade marker of that game.
    virtual void tableScoresLoaded(bool restored, const records::ScorePanel& panel,
                                   bool spadeMarker) = 0;
    virtual void tableShow() = 0;
    virtual void helpOpen(int context) = 0;
    virtual double uniform() = 0;  // [0, 1)
    virtual void programEnd() = 0;
    // Host (0) or Join (1) a game: the window opens modally; this returns
    // once it is hidden by "Play Gin" or closed.
    virtual void hostOrJoin(int which) = 0;
    // Leaving for the table in a network game: our score counts go to the peer.
    virtual void scoreCountsAnnounce() = 0;
    // The connection of this side closes and the network game is over
    // (the computer chosen while connected, "End").
    virtual void networkClose() = 0;
};

// What the score pads ask of the game at the table.
class PadGame {
  public:
    virtual ~PadGame() = default;
    virtual int gameWinner() const = 0;  // 0 none, 1 opponent, 2 player
    // The pads emptied the hands (and games) of this game: start it over.
    virtual void newHandsRestart() = 0;
    virtual void handScoresSave() = 0;  // the hand file with the table's panel
    // The pads changed gamesPlayed / gamesStored.
    virtual void gameCountersChanged() = 0;
    // A Hollywood set was decided by the hand just played (winner empty on a draw).
    virtual void hollywoodGameEnded(const QString& winner) = 0;
    // A network game: "New Hands" (false) or "New Match" (true) was confirmed;
    // the request goes to the other player, who has to agree.
    virtual void networkRequestSend(bool newMatch) = 0;
};

// What the sign-in and the opponent windows are built with.
struct WindowParts {
    records::Session& session;    // who plays whom, the options in force, the scores
    records::Settings& settings;  // the machine's preferences
    SignInProgram& program;
    WindowSound& sound;
};

// What the score pads are built with.
struct PadParts {
    records::Session& session;
    PadGame& game;
    WindowSound& sound;
};

}  // namespace corvale::ui
