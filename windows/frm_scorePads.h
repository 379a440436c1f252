#pragma once
// What both score pads share: their rules, placement, the "New" buttons and
// the match record at the 120th game; and ScorePads, through which the
// program opens and closes them.

#include <QPointer>
#include <QSize>
#include <QStringList>
#include <vector>

#include "records/scorePad.h"
#include "windows/windowLinks.h"

class QWidget;

namespace corvale::ui {

// A pad's window: a fixed tool window (not in the taskbar) on dark red that
// deletes itself when closed, with the given caption and size.
void padWindowInit(QWidget* pad, const QString& objectName, const QString& caption,
                   const QSize& size);
// Shows or hides the New buttons of hands, games (match) and matches.
void padNewButtonsShow(const records::Session& session, QWidget* newHands, QWidget* newMatch,
                       QWidget* newMatches);
// Entries 1..count of a list numbered from 1, as a list numbered from 0.
QStringList padList(const std::vector<QString>& lines, int count);

// The rule values in force.
records::PadRules padRules(const records::Session& session);
// Beside the window the pad was opened from (the table), on its right when
// the screen has room there, else on its left, else centred over it; with no
// such window, centred on the screen. Always wholly on the screen.
void padPlace(QWidget* pad, const QWidget* over = nullptr);
// In a network game the New button of matches hides.
bool padNewMatchesHidden(const records::Session& session);

// The "New" buttons. Each returns true when the pad is to close.
bool padNewHands(const PadParts& parts, QWidget* pad);
bool padNewMatch(const PadParts& parts, QWidget* pad);
bool padNewMatches(const PadParts& parts, QWidget* pad);

// A full game list (120 games) records the match once, with its notices.
void padRecordMatchIfFull(records::Session& session);

// Shows the lines in a message box.
void padNotice(QWidget* pad, const QStringList& lines);

class frm_scoreBook;
class frm_scoreBookHolly;

// The two pads of the program: "Score Book" / "Score Pad" open the pad of the
// scoring in force; a game end opens the standard pad (code 1) or loads the
// Hollywood pad unseen (code 2); every other table action closes them. At
// most one pad is open.
class ScorePads {
  public:
    explicit ScorePads(PadParts parts) : parts_(parts) {}
    ~ScorePads();
    ScorePads(const ScorePads&) = delete;
    ScorePads& operator=(const ScorePads&) = delete;

    void open();
    void gameEnd(int code);
    void close();

    frm_scoreBook* book() const;  // the open standard pad, if any
    frm_scoreBookHolly* holly() const;

  private:
    PadParts parts_;
    QPointer<frm_scoreBook> book_;
    QPointer<frm_scoreBookHolly> holly_;
};

}  // namespace corvale::ui
