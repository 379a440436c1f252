#pragma once
// What both score pads share: their rules, placement, the "New" buttons and
// the match record at the 120th game; and ScorePads, through which the
// program opens and closes them.

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "records/scorePad.h"
#include "windows/windowLinks.h"

class QLabel;
class QPushButton;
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

// The parts both pads build alike.
// The list's title across the pad's top (fxs_scoreBook), `width` wide.
QLabel* padTitleMake(QWidget* pad, int width);
// One of the cmd_whichScore buttons: its index, caption and place.
struct PadChoice {
    int index;
    const char* caption;
    QRect rect;
};
// The cmd_whichScore buttons, each at made[index]; a click calls chosen(index).
void padChoicesMake(QWidget* pad, std::span<const PadChoice> choices, std::span<QPushButton*> made,
                    const std::function<void(int)>& chosen);
// The page tabs ssp_PageNum(p) below the paper, `step` apart from `first`.
std::array<QLabel*, records::padPages> padTabsMake(QWidget* pad, QRect first, int step);
// A tab is a panel: a flat cmd_page(p) button over each makes it a click
// target; a click calls chosen(p).
void padTabButtonsMake(const std::array<QLabel*, records::padPages>& tabs,
                       const std::function<void(int)>& chosen);
// The tab of `page` in the paper's colour and bold, the others grey.
void padTabsMark(const std::array<QLabel*, records::padPages>& tabs, int page, QColor paper);
// Exit closes the pad.
void padExitMake(QWidget* pad, QPoint at);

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
