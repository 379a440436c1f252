// What the table tells the player beside the game's status line: the hint
// line ssp_gameHelp (the wizard's hint or the strongest master's move, with
// "Hint" and the check box that switches the hints off), the knock tip
// ssp_knockMessage at the action buttons, and the network decision panel
// ssp_gameWizard ("Agree" / "Disagree", or a notice only).
#pragma once

#include <QString>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QRect;
class QWidget;

namespace corvale::table {

class Panel;

class TableNotices {
  public:
    struct Actions {
        std::function<void()> masterHint;   // "Hint" and the H key
        std::function<void()> hintsOff;     // the check box was ticked
        std::function<void()> knockTipOff;  // the tip's "x"
    };

    // Builds the three on `table`, hidden.
    TableNotices(QWidget& table, Actions actions);
    TableNotices(const TableNotices&) = delete;
    TableNotices& operator=(const TableNotices&) = delete;

    // The hint line above a holder `holderHeight` pixels high; its check box
    // cleared.
    void hintShow(const QString& text, int holderHeight);
    // The master's move on the hint line; a line already shown keeps its place.
    void masterHintShow(const QString& text, int holderHeight);
    void hintHide();
    void hintCheckClear();

    // The knock tip centred above the cover strip standing at `coverTop`,
    // or under the menu panel at `menu`.
    void knockTipAboveCover(int coverTop);
    void knockTipUnderMenu(const QRect& menu);
    void knockTipHide();

    // The decision panel under the score panel (`top`); without `answered`
    // it only shows the text; an empty text hides it.
    void decisionShow(const QString& text, std::function<void(int reply)> answered, int top);
    // Hides a panel that only informs; a question waits for its answer.
    void decisionNoticeHide();

  private:
    void hintPlace(int holderHeight);
    void knockTipShow();

    QWidget& table_;
    QFrame* help_ = nullptr;
    QLabel* helpText_ = nullptr;
    QCheckBox* helpCheck_ = nullptr;
    QFrame* knockTip_ = nullptr;
    Panel* decision_ = nullptr;
    QLabel* decisionText_ = nullptr;
    std::function<void(int)> answer_;
};

}  // namespace corvale::table
