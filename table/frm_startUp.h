// The card table: the game's main window. It builds and joins the scene (room,
// piles, hands, holder, flying cards: TableScene), the effect player that
// presents the game's effects in order (EffectPlayer), the state of its
// buttons (ButtonState), the surfaces over the scene (MenuPanel, CoverStrip,
// ScoreBoard, StatusLine, TableNotices, TableAdvertiser) and the panels the
// menu opens (options, holder, speed, game info), which ask for what they
// need through TableControl.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "engine/effects.h"
#include "engine/gameState.h"
#include "engine/random.h"
#include "table/buttonState.h"
#include "table/effectPlayer.h"
#include "table/tableControl.h"
#include "table/tableGeometry.h"
#include "table/tableOptions.h"
#include "table/tableProgram.h"
#include "table/tableScene.h"
#include "table/tableServices.h"

class QGraphicsScene;
class QGraphicsObject;
class QGraphicsView;
class QPushButton;

namespace corvale::play {
class GameSession;
}
namespace corvale::records {
struct Session;
struct Settings;
}  // namespace corvale::records

namespace corvale::table {

// Everything the table works with, handed over when it is built.
struct TableParts {
    play::GameSession& game;      // the one door into the game
    TableServices& services;      // character and sound
    TableProgram& program;        // score pads, score files, the end of the table
    records::Session& session;    // who plays whom, the options in force
    records::Settings& settings;  // the machine-wide preferences
    engine::Random& random;       // the program's random source (card scatter)
};

class Panel;
class OptionsPanel;
class HolderAdjustPanel;
class GameSpeedPanel;
class GameInfoPanel;
class frm_gameWarnings;
class frm_message;
class frm_shuffle;
class frm_minimize;
class TableKeys;
class TableAdvertiser;
class ScoreBoard;
class MenuPanel;
class CoverStrip;
class StatusLine;
class TableNotices;
class HandReviewPanel;

class frm_startUp : public QWidget, public TableControl, public EffectPlayer::Stage {
    Q_OBJECT
  public:
    explicit frm_startUp(TableParts parts, QWidget* parent = nullptr, QSize screen = {});
    ~frm_startUp() override;

    TableServices& services() override { return parts_.services; }
    play::GameSession& session() override { return parts_.game; }
    void setNames(const QString& player, const QString& opponent);
    QString playerName() const { return playerName_; }
    QString opponentName() const { return opponentName_; }

    // The game as it stands (read only: every change goes through session()).
    const engine::Game& game() const override;
    TableOptions& options() override { return options_; }
    const ScreenMode& mode() const override { return mode_; }

    // Shows the table; the first time, runs the first activation (settings,
    // room, character, music).
    void tableShow();

    // Plays a list of effects (appended to whatever is still playing).
    void playEffects(const engine::Effects& effects) override;
    // True while effects are being played (clicks are ignored then).
    bool busy() const;

    // The three action buttons at once.
    void actionCaptionSet(const QString& text);
    QString actionCaption() const { return caption_; }
    void tableButtonsDisable();
    void tableButtonsEnable();

    // Scene items by control name (fxi_playerHandCard(14), fxi_stockPile(5), ...).
    QGraphicsObject* item(const QString& name) const;
    QGraphicsView* view() const;
    // A point of the table's own (801 x 640) coordinates on the screen.
    QPoint tableToGlobal(QPoint tablePoint) const;
    QGraphicsScene* scene() const;
    // The window the table is seen in when it lives in a scaling window
    // (TableWindow), else null; it shows and hides with the table.
    QWidget* outerWindow() const;
    // The warning dialog and the layout window (tests press their buttons).
    frm_gameWarnings* warnings() const { return warnings_; }
    frm_message* layoutWindow() const { return message_; }
    frm_shuffle* shuffleWindow() const { return shuffle_; }
    // "Game Info" (ssp_netWorkFlags), also where a network game agrees on the rules.
    GameInfoPanel* gameInfoPanel() const { return gameInfo_; }
    // Where the status line stands so that it covers nothing of a panel.
    int statusTopBelow(const QWidget* panel) const override;
    // The stock and the discard pile at their places, their highest layers
    // and captions included (table pixels): what the panels leave uncovered.
    QRect pilesArea() const;

    // Called by the panels.
    void setCardHolder() override;
    void holderColorsApply(int scheme) override;
    void cardRoomLoad(bool& fileLoadError) override;
    int roomsAvailable() const override { return roomsAvailable_; }
    QImage roomPicture() const;
    void cardPicturesReload() override;  // after a size or deck change ("Done")
    // The table is shown at `scale` screen pixels per table pixel (the
    // scaling window): the cards are drawn again for those pixels.
    void renderScaleSet(qreal scale);
    void gameTypeCaptionSet(const QString& longText, const QString& shortText) override;
    void scoreFirstRowSet() override;
    void helpShow(int context);
    bool optionsOpen() const;
    void mainButtonsLock(bool locked) override;  // the options panel
    void speedPanelLock(bool locked) override;   // the game speed panel
    bool mainButtonsUsable() const;
    // A network game holds the main button until both sides agree on the
    // rules, and Options on the joined side (the host sets the rules).
    void networkHold(bool start, bool options);
    bool mainButtonsEnabled() const { return buttonState_.mainEnabled(); }
    void idleReset() override;
    Panel* menuPanel() const override;
    Panel* scorePanel() const;
    QPushButton* button(int index) const override;
    // Applies a change of the rules through the engine; false when refused.
    bool gameOptionsApply(const engine::GameOptions& options) override;
    // The network decision panel ssp_gameWizard: "Agree" answers 2, "Disagree" 1.
    // Without `answered` it only shows the text; an empty text hides it.
    void networkDecisionShow(const QString& text, std::function<void(int reply)> answered);
    // The opponent's advertiser text: notices "Double Click <opponent>" for 8
    // seconds in every 38 once the delay threshold is reached, until the
    // player double-clicks the character and reads the text.
    void advertiserSet(const QString& name, const QString& text);
    void advertiserTick();  // one second of the delay-of-game timer
    void advertiserOpen();
    // The status panel's traffic light ("go", "stop" or "dark") and its
    // one-second blinking in network games.
    void trafficLightSet(const QString& which);
    void trafficLightTick();
    QString trafficLight() const;
    // The hint panel (wizard) re-shown by "Restore Wizard".
    void wizardRestore() override;
    // A warning the table itself raises (8, 21, 22, 25); `then` gets the answer.
    void warningLocal(int code, std::function<void(bool)> then = {}) override;
    // Benchmarks: one slide tick and a full repaint.
    void benchTick();
    // The review of the hand just ended, beside the layouts; R or the score
    // panel's "Review" shows the last one again or puts it away.
    HandReviewPanel* handReviewPanel() const { return review_; }
    void handReviewToggle();

  signals:
    void tableClosed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // construction (frm_startUp.cpp)
    void buildPanels();
    void buildMessageSurfaces();
    void firstActivation();
    void coverLayout();
    void opponentAppeared();
    void roomsGetAvailable();
    void recordsLoad();

  public:
    // Writes the options in force back to the program's session and settings.
    void recordsStore() override;
    // ... and to disk: a choice the player confirmed ("Done", a holder
    // change, a switched-off notice) survives a crash.
    void optionsWrite() override;

  private:
    // input (frm_startUp.cpp)
    void menuButton(int index);
    void onStockClick();
    void onDiscardClick(Qt::MouseButton button);
    void onHolderCardPress(int card, Qt::MouseButton button);
    void onHolderCardHover(int card, QPointF pos);
    void onIdleSecond();
    void knockTipUpdate(QWidget* over);
    void minimizeTable();
    void outerWindowShow(bool shown);
    void mainButtonsApply();

    // effects (effectShow.cpp)
    bool effectShow(const engine::Effect& e) override;
    void scoreShow(const engine::ScoreDisplay& s);
    void hintShow(int code);
    // The strongest master's move on the wizard line ("Hint" button, H key);
    // changes nothing else.
    void masterHintShow();
    void statusShow(int code, const QString& text);
    void holderCardsShow(const std::vector<int>& cards);
    void tableClear();
    void handReviewShow();
    QRect handReviewArea() const;

    // state
    TableParts parts_;
    TableServices* services_ = &parts_.services;
    TableOptions options_;
    ScreenMode mode_;
    std::unique_ptr<TableScene> tableScene_;
    QString playerName_ = QStringLiteral("Player");
    QString opponentName_ = QStringLiteral("The Boss");
    QString caption_ = QStringLiteral("Start");
    int roomsAvailable_ = 0;
    bool activated_ = false;
    bool appeared_ = false;
    ButtonState buttonState_;
    bool closing_ = false;

    std::unique_ptr<EffectPlayer> player_;
    QTimer idleTimer_;

    // widgets
    std::unique_ptr<MenuPanel> menu_;
    std::unique_ptr<ScoreBoard> scoreBoard_;
    QPushButton* whatsThis_ = nullptr;
    std::unique_ptr<CoverStrip> cover_;
    std::unique_ptr<StatusLine> statusLine_;
    std::unique_ptr<TableNotices> notices_;
    std::unique_ptr<TableAdvertiser> advertiser_;
    OptionsPanel* optionsPanel_ = nullptr;
    HolderAdjustPanel* holderPanel_ = nullptr;
    GameSpeedPanel* speedPanel_ = nullptr;
    GameInfoPanel* gameInfo_ = nullptr;
    frm_gameWarnings* warnings_ = nullptr;
    frm_message* message_ = nullptr;
    frm_shuffle* shuffle_ = nullptr;
    QPointer<frm_minimize> minimize_;
    HandReviewPanel* review_ = nullptr;
    TableKeys* keys_ = nullptr;  // goes first when the table goes
};

}  // namespace corvale::table
