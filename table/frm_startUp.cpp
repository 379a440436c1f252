/*
 * Builds and drives the card table window. It wires up a TableScene for drawing and clicks, an
 * EffectPlayer, panels, notices and helper windows. User actions go to parts_.game, and the
 * effects it returns go to playEffects. The first tableShow runs firstActivation, which loads
 * stored options, the room picture and card faces, then starts music and the opponent character.
 * The opponent's appearance shows the panels, starts the one-second idle timer and enables the
 * buttons. Button state lives in buttonState_ and reaches the widgets through mainButtonsApply;
 * recordsStore copies options back to the records, and optionsWrite saves them, including when the
 * table finally closes.
 */
#include "table/frm_startUp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWhatsThis>

#include "engine/game.h"
#include "engine/masterPlayer.h"
#include "engine/messages.h"
#include "play/gameSession.h"
#include "records/atomicFile.h"
#include "records/characterGroups.h"
#include "records/paths.h"
#include "records/session.h"
#include "records/settings.h"
#include "resources/cardArt.h"
#include "table/cardItem.h"
#include "table/coverStrip.h"
#include "table/frm_gameWarnings.h"
#include "table/frm_message.h"
#include "table/frm_minimize.h"
#include "table/frm_shuffle.h"
#include "table/gameInfoPanel.h"
#include "table/gameSpeedPanel.h"
#include "table/handReviewPanel.h"
#include "table/helpViewer.h"
#include "table/holderAdjustPanel.h"
#include "table/menuPanel.h"
#include "table/optionsPanel.h"
#include "table/panel.h"
#include "table/scoreBoard.h"
#include "table/statusLine.h"
#include "table/tableAccessibility.h"
#include "table/tableAdvertiser.h"
#include "table/tableKeys.h"
#include "table/tableNotices.h"
#include "table/whatsThisTexts.h"

namespace corvale::table {

frm_startUp::frm_startUp(TableParts parts, QWidget* parent, QSize screen)
    : QWidget(parent), parts_(parts) {
    setObjectName(QStringLiteral("frm_startUp"));
    setWindowTitle(QStringLiteral("Corvale"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // An empty size picks the primary screen's size, or 1280x1024 without a screen, for the screen
    // mode.
    if (screen.isEmpty()) {
        screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                  : QSize(1280, 1024);
    }
    mode_ = screenModeFor(screen);
    // Narrow screens start with holder width 1 and card size 2, and recordsLoad keeps them within
    // those limits.
    if (mode_.narrow) {
        options_.holderWidth = 1;
        options_.cardSize = 2;
    }
    setFixedSize(mode_.window.size());
    move(mode_.window.topLeft());
    setStyleSheet(tableStyleSheet());
    TableScene::Input input;
    // These callbacks route the scene's clicks and hovers back to this window's handlers.
    input.stock = [this] { onStockClick(); };
    input.discard = [this](Qt::MouseButton b) { onDiscardClick(b); };
    input.holderPress = [this](int card, Qt::MouseButton b) { onHolderCardPress(card, b); };
    input.holderHover = [this](int card, QPointF at) { onHolderCardHover(card, at); };
    tableScene_ = std::make_unique<TableScene>(*this, mode_, options_, parts_.random, input);
    // The filter on the viewport lets eventFilter see mouse moves, double-clicks and What's This
    // requests over the table.
    view()->viewport()->installEventFilter(this);
    buildPanels();
    buildMessageSurfaces();

    warnings_ = new frm_gameWarnings(this);
    // The effect player takes warnings_, so the warnings window is created first.
    player_ = std::make_unique<EffectPlayer>(*this, *tableScene_, parts_.game, parts_.services,
                                             options_, *warnings_);
    message_ = new frm_message(this);
    connect(message_, &frm_message::buttonPressed, this, [this](int index) {
        // Button presses from the message window are dropped while busy() is true.
        if (busy()) return;
        playEffects(parts_.game.layoutButton(index));
    });
    shuffle_ = new frm_shuffle(this);

    idleTimer_.setInterval(1000);
    connect(&idleTimer_, &QTimer::timeout, this, &frm_startUp::onIdleSecond);

    // Lays the table out with the default options; firstActivation repeats this after loading the
    // stored ones.
    tableScene_->tableCardsLayout();
    setCardHolder();
    tableScene_->pilesLayout();
    tableButtonsDisable();
    // Keyboard play and the names screen readers say.
    keys_ = new TableKeys(*this);
    tableAccessibilityInstall(*this);
}

frm_startUp::~frm_startUp() {
    // The keys watch the table and its windows; left to the children's turn
    // they would still be asked about the hide that the dying widget sends,
    // and ask a table that is no longer one.
    delete keys_;
}

const engine::Game& frm_startUp::game() const {
    return parts_.game.game();
}

void frm_startUp::setNames(const QString& player, const QString& opponent) {
    playerName_ = player;
    opponentName_ = opponent;
    // The engine takes the names as std::string.
    parts_.game.namesSet(player.toStdString(), opponent.toStdString());
    scoreBoard_->namesSet(player, opponent);
    advertiser_->opponentSet(opponent);
    if (minimize_)
        minimize_->setWindowTitle(QStringLiteral("Corvale %1 Versus %2").arg(player, opponent));
}

// ---------------------------------------------------------------- the scene

void frm_startUp::setCardHolder() {
    tableScene_->holderLayout();
    coverLayout();
}

void frm_startUp::cardPicturesReload() {
    tableScene_->picturesReload();
    coverLayout();
}

void frm_startUp::renderScaleSet(qreal scale) {
    tableScene_->faces().setRenderScale(scale);
    services_->characterRenderScale(scale);
    tableScene_->scene()->update();
}

// The strip over the holder's bottom rows: its action button, the game type
// and the stock count.
void frm_startUp::coverLayout() {
    // Does nothing until buildPanels has made the strip.
    if (cover_) cover_->layout(tableScene_->holder(), options_.holderBottomCover);
}

void frm_startUp::holderColorsApply(int scheme) {
    tableScene_->holderColorsSet(scheme);
}

QGraphicsObject* frm_startUp::item(const QString& name) const {
    return tableScene_->item(name);
}

Panel* frm_startUp::scorePanel() const {
    return scoreBoard_->panel();
}

QGraphicsView* frm_startUp::view() const {
    return tableScene_->view();
}

QGraphicsScene* frm_startUp::scene() const {
    return tableScene_->scene();
}

QImage frm_startUp::roomPicture() const {
    return tableScene_->room();
}

QPoint frm_startUp::tableToGlobal(QPoint tablePoint) const {
    const QGraphicsView* view = tableScene_->view();
    // Maps the scene point into this widget's coordinates through the table view and its viewport.
    const QPoint inTable = view->viewport()->mapTo(this, view->mapFromScene(tablePoint));
    // In the scaling window the table is drawn through that window's view.
    if (auto* outer = qobject_cast<QGraphicsView*>(outerWindow()))
        return outer->viewport()->mapToGlobal(
            outer->mapFromScene(graphicsProxyWidget()->mapToScene(QPointF(inTable))));
    // Without an outer scaling view, this widget's own screen mapping is used.
    return mapToGlobal(inTable);
}

// ---------------------------------------------------------------- panels

void frm_startUp::buildPanels() {
    MenuPanel::Actions menu;
    menu.pressed = [this](int index) { menuButton(index); };
    menu.scorePad = [this] { parts_.program.scorePadOpen(); };
    menu.minimize = [this] { minimizeTable(); };
    menu_ = std::make_unique<MenuPanel>(*this, mode_.tableWidth, caption_, std::move(menu));
    scoreBoard_ = std::make_unique<ScoreBoard>(*this, playerName_, opponentName_, [this] {
        // The score board calls this back to keep the ? button just right of the score panel.
        whatsThis_->move(scorePanel()->geometry().right() + 2, scorePanel()->y());
    });

    review_ = new HandReviewPanel(this);
    connect(scoreBoard_->reviewButton(), &QPushButton::clicked, this,
            [this] { handReviewToggle(); });

    whatsThis_ = tableButton(QStringLiteral("ssc_whatsThis"), QStringLiteral("?"), this);
    whatsThis_->setFixedSize(24, 22);
    whatsThis_->move(scorePanel()->geometry().right() + 2, 0);
    whatsThis_->hide();
    // After enterWhatsThisMode, the next click over the table arrives as a WhatsThis event and is
    // handled in eventFilter.
    connect(whatsThis_, &QPushButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });

    cover_ = std::make_unique<CoverStrip>(*this, caption_, [this] { menuButton(0); });
    // The knock tip follows the pointer over the action buttons.
    for (QPushButton* b : {menu_->action(), menu_->topAction(), cover_->action()})
        b->installEventFilter(this);

    optionsPanel_ = new OptionsPanel(*this, this);
    holderPanel_ = new HolderAdjustPanel(*this, this);
    // The speed panel is a child of the menu panel, not of the table.
    speedPanel_ = new GameSpeedPanel(*this, menu_->panel());
    gameInfo_ = new GameInfoPanel(*this, this);
    applyWhatsThis(this);
}

void frm_startUp::buildMessageSurfaces() {
    statusLine_ = std::make_unique<StatusLine>(*this);
    TableNotices::Actions notices;
    notices.masterHint = [this] { masterHintShow(); };
    notices.hintsOff = [this] {
        // Switching hints off sets gameWizard true and saves at once; wizardRestore sets it back
        // to false.
        options_.gameWizard = true;
        optionsWrite();
    };
    notices.knockTipOff = [this] {
        // A true knockMessage stops knockTipUpdate from showing the tip.
        options_.knockMessage = true;
        optionsWrite();
    };
    notices_ = std::make_unique<TableNotices>(*this, std::move(notices));

    advertiser_ = std::make_unique<TableAdvertiser>(*this, opponentName_, [this] {
        // Closing the advertiser counts as player activity and lifts the silence set by
        // advertiserOpen.
        idleReset();
        services_->silence(false);
    });
}

// ---------------------------------------------------------------- showing

QWidget* frm_startUp::outerWindow() const {
    QGraphicsProxyWidget* proxy = graphicsProxyWidget();
    // Yields the first view of the scene this widget is embedded in through a proxy, or null when
    // it is not in a graphics scene.
    if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty()) return nullptr;
    return proxy->scene()->views().first();
}

void frm_startUp::outerWindowShow(bool shown) {
    QWidget* w = outerWindow();
    if (!w) return;
    if (!shown) {
        w->hide();
        return;
    }
    w->show();
    w->raise();
    w->activateWindow();
}

void frm_startUp::tableShow() {
    show();
    raise();
    outerWindowShow(true);
    // The first show loads records and starts the character; later shows only refresh the scores.
    if (!activated_) firstActivation();
    // A game restored from the score files shows where it stood.
    engine::ScoreDisplay d;
    d.humanPrevTotal = game().humanPrevTotal;
    d.computerPrevTotal = game().computerPrevTotal;
    d.humanHandScore = game().humanHandScore;
    d.computerHandScore = game().computerHandScore;
    d.humanHandBonus = game().humanHandBonus;
    d.computerHandBonus = game().computerHandBonus;
    d.humanGameTotal = game().humanGameTotal;
    d.computerGameTotal = game().computerGameTotal;
    d.humanBoxes = game().humanBoxes;
    d.computerBoxes = game().computerBoxes;
    d.hollywood = game().options.hollywoodScoring;
    scoreBoard_->scoresShow(d);
    const QString summary = parts_.session.scores.lastPlayedSummary;
    // The last game's summary goes on the status line only between hands.
    if (!summary.isEmpty() && !game().handInProgress) statusShow(0, summary);
}

void frm_startUp::roomsGetAvailable() {
    int r = 0;
    // Only regular files count: anything else reads like a missing room.
    while (r < 60 && QFileInfo(paths::findFile(QStringLiteral("Croom%1.jpg").arg(r + 1))).isFile())
        ++r;
    roomsAvailable_ = r;
}

void frm_startUp::cardRoomLoad(bool& fileLoadError) {
    fileLoadError = false;
    const QString path = paths::findFile(QStringLiteral("Croom%1.jpg").arg(options_.ginRoom));
    QImage img;
    // A room that fails to load is an error only if some rooms are installed; the error returns
    // before roomSet, so the scene keeps its old room.
    if (!img.loadFromData(records::assetFileRead(path))) {
        if (roomsAvailable_ > 0) {
            warnings_->critical(QStringLiteral(
                "Sorry, that Gin Room is not available in this version of Corvale."));
            fileLoadError = true;
            return;
        }
        // No rooms installed at all (a bare build): a plain felt stands in.
        img = QImage(size(), QImage::Format_RGB32);
        QPainter p(&img);
        QRadialGradient g(width() / 2.0, height() * 0.45, width() * 0.7);
        g.setColorAt(0, QColor(30, 110, 70));
        g.setColorAt(1, QColor(8, 45, 28));
        p.fillRect(img.rect(), g);
    }
    tableScene_->roomSet(img);
    services_->roomChanged();
}

void frm_startUp::networkDecisionShow(const QString& text,
                                      std::function<void(int reply)> answered) {
    // The decision notice is placed 10 pixels below the score panel's height.
    notices_->decisionShow(text, std::move(answered), scorePanel()->height() + 10);
}

void frm_startUp::trafficLightSet(const QString& which) {
    statusLine_->lightSet(which);
}

void frm_startUp::trafficLightTick() {
    statusLine_->lightTick();
}

QString frm_startUp::trafficLight() const {
    return statusLine_->light();
}

void frm_startUp::advertiserSet(const QString& name, const QString& text) {
    advertiser_->set(name, text);
}

void frm_startUp::advertiserTick() {
    // A zero or negative idle limit falls back to 60.
    advertiser_->tick(game().idleLimit > 0 ? game().idleLimit : 60);
}

void frm_startUp::advertiserOpen() {
    // Sound is silenced only if the advertiser actually opened.
    if (advertiser_->open()) services_->silence(true);
}

void frm_startUp::recordsLoad() {
    records::Settings& settings = parts_.settings;
    // Settings are read once; an already loaded set is reused.
    if (!settings.loaded) records::settingsLoad(settings);
    options_.showShuffle = settings.showShuffle;
    options_.fourColourDeck = settings.fourColourDeck;
    options_.largeIndex = settings.largeCardIndex;
    options_.gameWizard = settings.gameWizard;
    options_.knockMessage = settings.knockMessage;
    options_.opponentComments = settings.opponentComments;
    const records::PlayerOptions& o = parts_.session.options;
    // Stored values of zero or less mean unset and keep the current option; others are clamped, so
    // a card size of 5 becomes 3, or 2 on a narrow screen.
    if (o.cardSize > 0) options_.cardSize = std::clamp(o.cardSize, 2, mode_.narrow ? 2 : 3);
    if (o.cardDeck > 0) options_.cardDeck = std::clamp(o.cardDeck, 1, 10);
    if (o.holderWidth > 0)
        options_.holderWidth = mode_.narrow ? 1 : std::clamp(o.holderWidth, 1, 3);
    // Holder height, cover, vertical adjust, colours and speed are restored together, and only
    // when a game speed was stored.
    if (o.gameSpeed > 0) {
        options_.holderHeight = std::clamp(o.holderHeight, 1, 3);
        options_.holderBottomCover = o.holderBottomCover;
        options_.adjustVertical = o.adjustVertical;
        options_.holderColors = std::clamp(o.holderColors, 0, 5);
        options_.gameSpeed = std::clamp(o.gameSpeed, 5, 20);
    }
    if (o.ginRoom > 0) options_.ginRoom = o.ginRoom;
    parts_.game.rulesRestore(o.rules);
    if (const auto ad = records::advertiserLoad(parts_.session.characterNumber))
        advertiserSet(ad->name, ad->text);
    // The position is stored in twips; dividing by twipsPerPixel gives pixels, e.g. 3000 twips at
    // 15 per pixel is 200.
    if (o.messageLeft > 0 || o.messageTop > 0) {
        const int tw = twipsPerPixel();
        message_->setDialogPosition(QPoint(o.messageLeft / tw, o.messageTop / tw));
    }
}

void frm_startUp::recordsStore() {
    records::Settings& settings = parts_.settings;
    settings.showShuffle = options_.showShuffle;
    settings.fourColourDeck = options_.fourColourDeck;
    settings.largeCardIndex = options_.largeIndex;
    settings.gameWizard = options_.gameWizard;
    settings.knockMessage = options_.knockMessage;
    records::PlayerOptions& o = parts_.session.options;
    o.cardSize = options_.cardSize;
    o.cardDeck = options_.cardDeck;
    o.holderWidth = options_.holderWidth;
    o.holderHeight = options_.holderHeight;
    o.holderBottomCover = options_.holderBottomCover;
    o.adjustVertical = options_.adjustVertical;
    o.holderColors = options_.holderColors;
    o.gameSpeed = options_.gameSpeed;
    o.ginRoom = options_.ginRoom;
    // The game's current rule options are stored with the player's options.
    o.rules = game().options;
    const QPoint p = message_->dialogPosition();
    // A null position leaves the stored one unchanged; values are capped at 32767, the largest
    // signed 16-bit value.
    if (!p.isNull()) {
        const int tw = twipsPerPixel();
        o.messageLeft = std::min(32767, p.x() * tw);
        o.messageTop = std::min(32767, p.y() * tw);
    }
}

void frm_startUp::optionsWrite() {
    recordsStore();
    records::Session& session = parts_.session;
    // Settings that were never loaded are not saved.
    if (parts_.settings.loaded) records::settingsSave(parts_.settings);
    records::playerDefaultsSave(session.options, playerName_, session.networkGame,
                                session.networkRole);
}

void frm_startUp::firstActivation() {
    // Set first, so a nested tableShow does not start a second activation.
    activated_ = true;
    recordsLoad();
    holderColorsApply(options_.holderColors);
    roomsGetAvailable();
    bool error = false;
    cardRoomLoad(error);
    // A missing room falls back to room 1; if that also fails, the scene keeps its previous room.
    if (error) {
        options_.ginRoom = 1;
        cardRoomLoad(error);
    }
    parts_.game.gameSpeedSet(options_.gameSpeed);
    // The layouts are redone after loading the faces, so they use the stored card size, deck and
    // holder options.
    tableScene_->faces().load(options_.cardSize, options_.cardDeck,
                              {options_.fourColourDeck, options_.largeIndex});
    tableScene_->tableCardsLayout();
    setCardHolder();
    tableScene_->pilesLayout();
    CharacterStage stage;
    stage.scene = tableScene_->scene();
    stage.table = this;
    // A 297x242 area centred across the top of the table; eventFilter tests the same rectangle for
    // double-clicks.
    stage.area = QRectF((mode_.tableWidth - 298) / 2, 0, 297, 242);
    stage.talkSprite = QPointF(mode_.tableWidth / 2 + 36, 0);
    stage.tableWidth = mode_.tableWidth;
    stage.tableHeight = mode_.tableHeight;
    stage.roomPicture = [this] { return tableScene_->room(); };
    stage.appeared = [this] { opponentAppeared(); };
    stage.playerIdleClear = [this] { idleReset(); };
    // A "Pass" voice brings the wizard's draw hint, adjusted by the engine's rule.
    stage.passHint = [this] { hintShow(engine::wizardHint(game(), engine::hint::drawCard)); };
    // The character is drawn at the faces' current render scale.
    stage.renderScale = tableScene_->faces().renderScale();
    services_->musicStart();
    services_->characterStart(stage);
}

void frm_startUp::opponentAppeared() {
    // Runs once; later appearances are ignored.
    if (appeared_) return;
    appeared_ = true;
    menu_->panel()->show();
    scorePanel()->show();
    scoreBoard_->typePanel()->show();
    whatsThis_->show();
    menu_->panel()->raise();
    scorePanel()->raise();
    scoreBoard_->typePanel()->raise();
    whatsThis_->raise();
    // The stock waits at the table centre until the first deal.
    tableScene_->stockPile(0)->setPos(tableScene_->stockWaitingPlace());
    tableScene_->stockPile(0)->show();
    idleTimer_.start();
    tableButtonsEnable();
    buttonState_.mainSet(true);
    // Unlocking runs mainButtonsApply, which pushes the updated state to the widgets.
    mainButtonsLock(false);
}

// ---------------------------------------------------------------- buttons

QPushButton* frm_startUp::button(int index) const {
    // Index 5 is the cover strip's action button; every other index comes from the menu panel.
    return index == 5 ? cover_->action() : menu_->button(index);
}

Panel* frm_startUp::menuPanel() const {
    return menu_->panel();
}

void frm_startUp::actionCaptionSet(const QString& text) {
    caption_ = text;
    menu_->captionSet(text);
    cover_->captionSet(text);
    // Any caption other than Knock removes a showing knock tip.
    if (text != QStringLiteral("Knock")) notices_->knockTipHide();
}

void frm_startUp::mainButtonsLock(bool locked) {
    buttonState_.optionsLock(locked);
    mainButtonsApply();
}

void frm_startUp::speedPanelLock(bool locked) {
    buttonState_.speedLock(locked);
    mainButtonsApply();
}

bool frm_startUp::mainButtonsUsable() const {
    return buttonState_.actionUsable();
}

void frm_startUp::networkHold(bool start, bool options) {
    buttonState_.networkHold(start, options);
    mainButtonsApply();
}

void frm_startUp::mainButtonsApply() {
    // The menu's and the cover's action buttons share one enabled state; menu button 1 follows
    // optionsUsable.
    menu_->actionEnable(buttonState_.actionUsable());
    cover_->action()->setEnabled(buttonState_.actionUsable());
    menu_->button(1)->setEnabled(buttonState_.optionsUsable());
}

void frm_startUp::tableButtonsDisable() {
    buttonState_.tableSet(false);
    menu_->tableButtonsDisable();
    cover_->action()->setEnabled(false);
}

void frm_startUp::tableButtonsEnable() {
    buttonState_.tableSet(true);
    // "Card Holder" only while the holder may be adjusted: between hands or
    // while the player holds ten cards with nothing in flight.
    menu_->tableButtonsEnable(!game().handInProgress || !game().humanMayDiscard);
    mainButtonsApply();
}

void frm_startUp::menuButton(int index) {
    // Any menu press closes the score pad and counts as activity before its action runs.
    parts_.program.scorePadClose();
    idleReset();
    switch (index) {
        case 0:
            // 0 is the main action, 1 options, 2 End, 3 speed and 4 the holder panel; indices 5
            // and 6 fall to default and do nothing.
            if (busy() || !mainButtonsUsable()) return;
            playEffects(parts_.game.mainButton());
            break;
        case 1:
            if (buttonState_.optionsHeld()) return;
            optionsPanel_->toggle();
            break;
        case 2:
            if (busy()) return;
            playEffects(parts_.game.endButton());
            break;
        case 3:
            speedPanel_->toggle();
            break;
        case 4:
            holderPanel_->open();
            break;
        case 7:
            parts_.program.scoreBookOpen();
            break;
        case 8:
            services_->musicSoundsPanel();
            break;
        case 9:
            gameInfo_->open();
            break;
        case 10:
            helpShow(100);
            break;
        case 11:
            parts_.program.statisticsOpen();
            break;
        default:
            break;
    }
}

void frm_startUp::helpShow(int context) {
    HelpViewer::showTopic(this, context);
}

bool frm_startUp::optionsOpen() const {
    return optionsPanel_ && optionsPanel_->isVisible();
}

void frm_startUp::idleReset() {
    parts_.game.idleReset();
}

void frm_startUp::onIdleSecond() {
    advertiserTick();
    // The advertiser ticks every second even while busy or hidden; the game's idle step runs only
    // when neither applies.
    if (busy() || !isVisible()) return;
    playEffects(parts_.game.idleSecond());
}

// ---------------------------------------------------------------- clicks on the table

void frm_startUp::onStockClick() {
    // Stock clicks are ignored until the opponent has appeared and while a remark shows; with the
    // music and sounds panel open they only beep.
    if (busy() || !appeared_ || services_->remarkShowing()) return;
    if (services_->musicSoundsOpen()) {
        QApplication::beep();
        return;
    }
    // Between hands, the stock starts play only when the main action is usable.
    if (!game().handInProgress && !mainButtonsUsable()) return;
    playEffects(parts_.game.stockClick());
}

void frm_startUp::onDiscardClick(Qt::MouseButton) {
    if (busy() || !appeared_ || services_->remarkShowing()) return;
    if (services_->musicSoundsOpen()) {
        QApplication::beep();
        return;
    }
    playEffects(parts_.game.discardClick());
}

void frm_startUp::onHolderCardPress(int card, Qt::MouseButton button) {
    // Card numbers start at 1; zero or less means no card.
    if (busy() || card < 1) return;
    notices_->knockTipHide();
    playEffects(parts_.game.holderCardClick(
        card, button == Qt::RightButton ? engine::MouseButton::right : engine::MouseButton::left));
}

void frm_startUp::onHolderCardHover(int card, QPointF pos) {
    // The tip is hidden before the busy check, so it goes even when the hover itself is ignored.
    notices_->knockTipHide();
    if (busy() || card < 1) return;
    // Counts as above when pos.y is less than the picture height minus 12, e.g. under 68 for an
    // 80-pixel-high card.
    const bool above = pos.y() < tableScene_->handCard(card)->pixmap().height() - 12;
    playEffects(parts_.game.holderCardHover(card, above));
}

bool frm_startUp::gameOptionsApply(const engine::GameOptions& options) {
    const auto effects = parts_.game.gameOptionsSet(options);
    // Any warning effect means the options were refused; the effects are played either way.
    const bool refused = std::any_of(effects.begin(), effects.end(), [](const engine::Effect& e) {
        return e.kind == engine::EffectKind::warning;
    });
    playEffects(effects);
    return !refused;
}

void frm_startUp::knockTipUpdate(QWidget* over) {
    const bool onCover = over == cover_->action();
    const bool isAction = onCover || over == menu_->action() || over == menu_->topAction();
    // The tip shows only over an action button, while it reads Knock, and while the knock message
    // has not been switched off.
    if (!isAction || caption_ != QStringLiteral("Knock") || options_.knockMessage) {
        notices_->knockTipHide();
        return;
    }
    if (onCover)
        notices_->knockTipAboveCover(cover_->frame()->y());
    else
        notices_->knockTipUnderMenu(menu_->panel()->geometry());
}

bool frm_startUp::eventFilter(QObject* watched, QEvent* event) {
    const QGraphicsView* view = tableScene_->view();
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter) {
        // Entering any watched widget other than the table viewport updates the knock tip, which
        // hides it for anything but the action buttons.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != view->viewport())
            knockTipUpdate(w);
    }
    if (watched == view->viewport() && event->type() == QEvent::MouseMove) notices_->knockTipHide();
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // A double-click inside the character's area opens the advertiser.
        const QPointF p = view->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (QRectF((mode_.tableWidth - 298) / 2, 0, 297, 242).contains(p)) advertiserOpen();
    }
    if (watched == view->viewport() && event->type() == QEvent::WhatsThis) {
        // "?" then a picture on the table: explain the picture under the pointer.
        auto* help = static_cast<QHelpEvent*>(event);
        // Items come in stacking order, topmost first, and the first with a non-empty text wins.
        for (QGraphicsItem* it : view->items(help->pos())) {
            auto* object = it->toGraphicsObject();
            const QString text = object ? whatsThisForItem(object->objectName()) : QString();
            if (!text.isEmpty()) {
                QWhatsThis::showText(help->globalPos(), text, this);
                // Returning true stops Qt's default What's This handling.
                return true;
            }
        }
        QWhatsThis::showText(
            help->globalPos(),
            QStringLiteral(
                "The card table. Press ? and then any control or card to learn what it does. ") +
                tableKeysSummary(),
            this);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frm_startUp::wizardRestore() {
    options_.gameWizard = false;
    notices_->hintCheckClear();
    optionsWrite();
    // Shows hint 1 while the upcard must be decided, 3 while a discard is allowed, and 2
    // otherwise.
    hintShow(game().mustDecideUpcard ? 1 : (game().humanMayDiscard ? 3 : 2));
}

// ---------------------------------------------------------------- window events

void frm_startUp::minimizeTable() {
    idleTimer_.stop();
    services_->musicStop();
    hide();
    outerWindowShow(false);
    minimize_ =
        new frm_minimize(QStringLiteral("Corvale %1 Versus %2").arg(playerName_, opponentName_));
    connect(minimize_, &frm_minimize::restored, this, [this] {
        services_->musicStart();
        idleTimer_.start();
        idleReset();
    });
    connect(minimize_, &frm_minimize::closing, this, [this] {
        show();
        raise();
        outerWindowShow(true);
    });
    minimize_->showMinimized();
}

void frm_startUp::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isMinimized()) idleTimer_.start();
    QWidget::changeEvent(event);
}

void frm_startUp::closeEvent(QCloseEvent* event) {
    // Closes only once closing_ is set; otherwise the request becomes an End press, unless busy.
    if (!closing_) {
        // Only "End" closes the table.
        event->ignore();
        if (!busy()) menuButton(2);
        return;
    }
    // Stops idle work and the character, saves the options, then hides the outer window and
    // notifies listeners.
    idleTimer_.stop();
    services_->characterStop();
    optionsWrite();
    event->accept();
    outerWindowShow(false);
    emit tableClosed();
    parts_.program.tableClosed();
}

}  // namespace corvale::table
