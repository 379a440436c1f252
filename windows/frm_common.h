#pragma once
// What the windows around the table share: message boxes titled with the
// program's title (with a hook the tests answer), placement in 1/1440 inch,
// the program-wide state of the sign-in, and the links to the table, the
// sound player and the network that the program wires up at start.

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>

#include "records/scoreFiles.h"

class QWidget;
class QLabel;
class QPushButton;
class QFrame;

namespace corvale::ui {

inline const QString programTitle = QStringLiteral("Corvale");

// Panels are laid out in 1/1440 inch; at 96 dots per inch 15 of them make a
// pixel.
constexpr int tw(int twips) {
    return (twips + 7) / 15;
}

enum class MessageIcon { none, information, exclamation, stop, question };

// A message box titled programTitle. With okCancel it returns true for OK.
// While a hook is set (tests), the hook answers instead of a dialog.
bool messageBox(QWidget* parent, MessageIcon icon, const QString& text, bool okCancel = false);
using MessageHook = std::function<bool(MessageIcon, const QString& text, bool okCancel)>;
void setMessageHook(MessageHook hook);

// "name(index)" for an element of a control array.
QString indexedName(const QString& name, int index);

// A panel of the 3D-control kind: a raised frame.
QFrame* makePanel(QWidget* parent, const QString& objectName, const QRect& geometry,
                  const QColor& background = QColor(192, 192, 192));
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QString& text,
                  const QRect& geometry);
QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& text,
                        const QRect& geometry);
void setBackground(QWidget* w, const QColor& colour);

// A picture from the installation (user copy first), or an empty pixmap.
QPixmap loadPicture(const QString& relativePath);

// Flags the sign-in and the opponent window pass between them.
struct ChoiceState {
    bool playFromOpponentWindow = false;
    int opponentWindowResult = 0;  // 1 closed without play, 2 play chosen
    int opponentKind = 0;          // 0 computer, 1 modem, 2 Internet
};
ChoiceState& choiceState();

// What the windows reach beyond themselves. Every member may be empty; the
// window then skips that step. The program fills these in at start.
struct Links {
    std::function<void(int)> soundPlay;         // numbered sound
    std::function<bool()> soundWorks;           // sound output is available
    std::function<void(int)> soundPlayAndWait;  // plays and waits for the end
    std::function<void()> cardSoundStop;        // a card sound still playing stops
    std::function<void(int context)> helpOpen;  // help file at a context number
    std::function<double()> uniform;            // the program's random source, [0, 1)

    // The table.
    std::function<void()> tableLoad;  // load without showing
    std::function<void()> tableShow;  // "Play Gin"
    std::function<void(const QString&)> tableGameTypeCaption;
    // The chosen character's sponsor: its name and text (both empty: none).
    std::function<void(const QString& name, const QString& text)> tableAdvertiser;
    // The score files were loaded at "Play Gin": `restored` when a saved game
    // came back, with the table's score panel and spade marker of that game.
    std::function<void(bool restored, const records::ScorePanel&, bool spadeMarker)>
        tableScoresLoaded;
    std::function<void()> newHandsRestart;  // main button "New Hand", restart with new hands
    std::function<void()> handScoresSave;   // the table saves the hand file with its panel
    // A Hollywood set was decided by a hand just played: main button "New
    // Hand" and status 15 naming the winner (empty on a draw).
    std::function<void(const QString& winner)> hollywoodGameEnded;
    std::function<bool()> networkLayoutPending;  // network: between layout confirmation and deal
    std::function<void(const QStringList& lines)> notice;  // the table's notice box
    std::function<bool(const QStringList& lines)> warningTwoButton;
    std::function<void(const QString&)> statusShow;
    std::function<int()> gameWinner;            // 0 none, 1 opponent, 2 player
    std::function<void()> gameCountersChanged;  // the pads changed gamesStored/gamesPlayed

    // Network game.
    std::function<void()> networkClose;
    std::function<void()> scoreCountsAnnounce;
    std::function<bool(QWidget* parent)> hostWindowOpen;  // true when a game is set up
    std::function<bool(QWidget* parent)> clientWindowOpen;
    std::function<bool(int kind)> newRequestSend;  // pads' New in a network game

    // The program ends (after "End" or a fatal message).
    std::function<void()> programEnd;
};

Links& links();

// Helpers that use the links and do nothing when a link is missing.
void playSound(int n);
void endProgram();

}  // namespace corvale::ui
