#pragma once
// The chat panel of the table in a network game (ssp_gameInfo(0)): the
// conversation log, the text to send, the predefined messages (preDefM.dta),
// "Hurry Message", collapsing and changing sides. Everything from the peer is
// shown as plain text.

#include <QFrame>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvale::table {

// What the chat panel asks of the network game around it.
class ChatLink {
  public:
    virtual ~ChatLink() = default;
    // "C_Conversation" with this text (a CR LF follows it on the wire).
    virtual void chatSend(const QString& text) = 0;
    // "C_GameDelay": the other side's character urges its player to hurry.
    virtual void hurrySend() = 0;
    // The hidden "Resend": the last game message again.
    virtual void resendLastGame() = 0;
    // A chat message was shown: the on-line indicator reads "Receiving".
    virtual void chatShown() = 0;
    // The player is busy at the table: the idle count starts over.
    virtual void idleReset() = 0;
    // Interface sounds by number (1 click, 2 error).
    virtual void soundPlay(int n) = 0;
};

class ChatPanel : public QFrame {
    Q_OBJECT
  public:
    // Predefined messages are cut to fit their record of the file.
    static constexpr int maxPredefinedBytes = 126;

    ChatPanel(QWidget* table, ChatLink& link);

    // The log changed (newest first): shown at once, the panel at full height.
    void logShow(const QString& log);
    // One more message in front (CR LF line ends as in the log), and the
    // oldest one gone from the end when the log dropped it.
    void logAdd(const QString& added, const QString& dropped);
    // The table opens in a network game: the list from preDefM.dta (the ten
    // defaults when it holds none), the panel placed on its side.
    void predefinedLoad();
    bool predefinedSave() const;
    QStringList predefinedMessages() const;
    // Below ssp_gameInfo(1) (caption "<--") or ssp_gameInfo(2) ("-->").
    // Where the whole panel would cover the area the table keeps clear (the
    // stock and the discard pile), it keeps to the room above that area.
    void place();
    // The area of the table (its own pixels) the panel leaves uncovered.
    void keepClearOf(std::function<QRect()> area) { keepClear_ = std::move(area); }
    // Short of room above the piles: the list's field is where one types, the
    // conversation shows a few lines and the indicators sit in the button rows.
    bool compact() const { return compactHeight_ > 0; }
    void controlsShow();
    // fxs_onLine ("On Line", "Off Line", "Receiving") and the data lamp fxs_dataIn.
    void indicatorsShow(const QString& onLine, const QColor& background, const QColor& text,
                        bool dataInRed);

    // The gestures, also for tests.
    void send();
    // A list entry copied to the outgoing box and sent (double click).
    void sendEntry(int index);
    void hurry();
    void add();
    void remove();
    void collapseToggle();
    void sideChange();
    bool collapsed() const { return collapsed_; }
    // While the knock's layouts show, the panel keeps to its button rows so
    // that it covers neither layout; it comes back (when it was folded for
    // them) with the next hand. An incoming message still opens it.
    void layoutsShown(bool shown);
    // The side chosen for this run: true below ssp_gameInfo(2).
    static bool& onRightSide();
    // While set (tests), answers the panel's message boxes: (text, okCancel) -> OK.
    static std::function<bool(const QString&, bool)>& messageHook();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void restore();
    // The children laid out for the whole or the compact panel.
    void arrange();
    int fullHeight() const { return compact() ? compactHeight_ : normalHeight_; }
    void focusList();
    void listTextChanged(const QString& text);
    void entryChosen(int index);
    QWidget* sidePanel(int index) const;

    ChatLink& link_;
    bool collapsed_ = false;
    int normalHeight_ = 0;
    int compactHeight_ = 0;
    std::function<QRect()> keepClear_;
    bool foldedForLayouts_ = false;
    bool previousEnter_ = false;
    // The drop-down list waits a double-click time after a click on an entry.
    QTimer listCloseTimer_;
    bool listPressed_ = false;
    bool listReleaseSwallowed_ = false;

    QPlainTextEdit* txtMsgIncomming_ = nullptr;
    QPlainTextEdit* txtMsgOutgoing_ = nullptr;
    QComboBox* cboPreDefMessages_ = nullptr;
    QPushButton* sscSendMessage_ = nullptr;
    QPushButton* sscHurryMessage_ = nullptr;
    QPushButton* sscPreDefMessages_[2] = {};
    QPushButton* sscMessagesSize_ = nullptr;
    QPushButton* sscWhichSide_ = nullptr;
    QPushButton* command8_ = nullptr;  // Resend, hidden
    QLabel* fxsOnLine_ = nullptr;
    QLabel* fxsDataIn_ = nullptr;
    QWidget* buttonRow_ = nullptr;
};

}  // namespace corvale::table
