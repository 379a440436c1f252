#include "table/frm_startUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>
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
#include "table/frm_gameWarnings.h"
#include "table/frm_message.h"
#include "table/frm_minimize.h"
#include "table/frm_shuffle.h"
#include "table/gameInfoPanel.h"
#include "table/gameSpeedPanel.h"
#include "table/helpViewer.h"
#include "table/holderAdjustPanel.h"
#include "table/optionsPanel.h"
#include "table/panel.h"
#include "table/scoreBoard.h"
#include "table/tableAccessibility.h"
#include "table/tableAdvertiser.h"
#include "table/tableKeys.h"
#include "table/whatsThisTexts.h"

namespace corvale::table {

namespace {

QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

}  // namespace

frm_startUp::frm_startUp(TableParts parts, QWidget* parent, QSize screen)
    : QWidget(parent), parts_(parts) {
    setObjectName(QStringLiteral("frm_startUp"));
    setWindowTitle(QStringLiteral("Corvale"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (screen.isEmpty()) {
        screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                  : QSize(1280, 1024);
    }
    mode_ = screenModeFor(screen);
    if (mode_.narrow) {
        options_.holderWidth = 1;
        options_.cardSize = 2;
    }
    setFixedSize(mode_.window.size());
    move(mode_.window.topLeft());
    setStyleSheet(tableStyleSheet());
    TableScene::Input input;
    input.stock = [this] { onStockClick(); };
    input.discard = [this](Qt::MouseButton b) { onDiscardClick(b); };
    input.holderPress = [this](int card, Qt::MouseButton b) { onHolderCardPress(card, b); };
    input.holderHover = [this](int card, QPointF at) { onHolderCardHover(card, at); };
    tableScene_ = std::make_unique<TableScene>(*this, mode_, options_, parts_.random, input);
    view()->viewport()->installEventFilter(this);
    buildPanels();
    buildMessageSurfaces();

    warnings_ = new frm_gameWarnings(this);
    player_ = std::make_unique<EffectPlayer>(*this, *tableScene_, parts_.game, parts_.services,
                                             options_, *warnings_);
    message_ = new frm_message(this);
    connect(message_, &frm_message::buttonPressed, this, [this](int index) {
        if (busy()) return;
        playEffects(parts_.game.layoutButton(index));
    });
    shuffle_ = new frm_shuffle(this);

    idleTimer_.setInterval(1000);
    connect(&idleTimer_, &QTimer::timeout, this, &frm_startUp::onIdleSecond);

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
    parts_.game.namesSet(player.toStdString(), opponent.toStdString());
    scoreBoard_->namesSet(player, opponent);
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
    const HolderLayout& holder = tableScene_->holder();
    if (cardCover_) {
        const QRect cover = holder.cover.translated(holder.holder.topLeft());
        const int visible =
            std::max(0, std::min(cover.height(), holder.holder.bottom() + 1 - cover.top()));
        cardCover_->setGeometry(cover.x(), cover.y(), cover.width(), visible);
        buttons_[5]->move(holder.coverButton);
        buttons_[5]->setVisible(options_.holderBottomCover);
        stockCaption_->setVisible(options_.holderBottomCover);
        const int right = holder.coverButton.x() + coverButtonSize.width() + 6;
        const int left = std::max(0, holder.coverButton.x() - 6);
        stockCaption_->ensurePolished();
        const int captionWidth = stockCaption_->fontMetrics().horizontalAdvance(
                                     QStringLiteral("       Cards in Stock 31")) +
                                 6;
        if (cover.width() - right - 4 >= captionWidth) {
            stockCaption_->setGeometry(right, 0, cover.width() - right - 4, coverHeight);
            cardCoverText_->setGeometry(4, 0, left, coverHeight);
        } else {
            // The button stands at the strip's right end (Min Width): the stock
            // count goes just left of it, the game type gets the rest.
            stockCaption_->setGeometry(std::max(4, left - captionWidth), 0,
                                       std::min(left, captionWidth), coverHeight);
            // (the caption's leading spaces may lie over the end of that room).
            const int visible =
                stockCaption_->fontMetrics().horizontalAdvance(QStringLiteral("Cards in Stock 31"));
            cardCoverText_->setGeometry(4, 0, std::max(0, left - visible - 8), coverHeight);
        }
        cardCover_->raise();
    }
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
    const QPoint inTable = view->viewport()->mapTo(this, view->mapFromScene(tablePoint));
    // In the scaling window the table is drawn through that window's view.
    if (auto* outer = qobject_cast<QGraphicsView*>(outerWindow()))
        return outer->viewport()->mapToGlobal(
            outer->mapFromScene(graphicsProxyWidget()->mapToScene(QPointF(inTable))));
    return mapToGlobal(inTable);
}

// ---------------------------------------------------------------- panels

void frm_startUp::buildPanels() {
    buildMenuPanel();
    scoreBoard_ = std::make_unique<ScoreBoard>(*this, playerName_, opponentName_, [this] {
        whatsThis_->move(scorePanel()->geometry().right() + 2, scorePanel()->y());
    });

    whatsThis_ = tableButton(QStringLiteral("ssc_whatsThis"), QStringLiteral("?"), this);
    whatsThis_->setFixedSize(24, 22);
    whatsThis_->move(scorePanel()->geometry().right() + 2, 0);
    whatsThis_->hide();
    connect(whatsThis_, &QPushButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });

    cardCover_ = new QFrame(this);
    cardCover_->setObjectName(QStringLiteral("ssp_cardCover"));
    cardCoverText_ = tableLabel(QStringLiteral("lbl_cardCover"),
                                QStringLiteral("          Cards In Hand"), cardCover_);
    stockCaption_ = tableLabel(QStringLiteral("lbl_stockCaption"), QString(), cardCover_);
    stockCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buttons_[5] = tableButton(indexed("ssc_buttons", 5), caption_, cardCover_);
    buttons_[5]->setProperty("action", true);
    buttons_[5]->setFixedSize(coverButtonSize);
    buttons_[5]->installEventFilter(this);
    connect(buttons_[5], &QPushButton::clicked, this, [this] { menuButton(0); });
    auto* spade = tableLabel(QStringLiteral("img_spade(1)"), QStringLiteral("\u2660"), cardCover_);
    spade->setGeometry(2, 4, 14, 18);
    spade->hide();

    optionsPanel_ = new OptionsPanel(*this, this);
    holderPanel_ = new HolderAdjustPanel(*this, this);
    speedPanel_ = new GameSpeedPanel(*this, menuPanel_);
    gameInfo_ = new GameInfoPanel(*this, this);
    applyWhatsThis(this);
}

void frm_startUp::buildMenuPanel() {
    auto* m = new Panel(indexed("ssp_gameInfo", 1), this);
    menuPanel_ = m;
    // Narrow enough that the opponent's speech bubble stays readable beside it.
    m->resize(196, 186);
    struct B {
        int index;
        const char* caption;
        int x, y, w, h;
    };
    const B menu[] = {{1, "Options", 8, 68, 88, 24},     {2, "End", 100, 68, 88, 24},
                      {3, "Game Speed", 8, 96, 88, 24},  {4, "Card Holder", 100, 96, 88, 24},
                      {7, "Score Book", 8, 124, 88, 24}, {8, "Music / Sounds", 100, 124, 88, 24},
                      {9, "Game Info", 8, 152, 88, 24},  {10, "Help", 100, 152, 88, 24}};
    buttons_[0] = tableButton(indexed("ssc_buttons", 0), caption_, m);
    buttons_[0]->setProperty("action", true);
    buttons_[0]->setGeometry(8, 30, 180, 32);
    buttons_[0]->installEventFilter(this);
    connect(buttons_[0], &QPushButton::clicked, this, [this] { menuButton(0); });
    for (const B& b : menu) {
        buttons_[b.index] =
            tableButton(indexed("ssc_buttons", b.index), QString::fromLatin1(b.caption), m);
        buttons_[b.index]->setGeometry(b.x, b.y, b.w, b.h);
        buttons_[b.index]->setStyleSheet(QStringLiteral("font-size: 10px; padding: 0px;"));
        const int index = b.index;
        connect(buttons_[b.index], &QPushButton::clicked, this,
                [this, index] { menuButton(index); });
    }
    ssc_options_ = tableButton(QStringLiteral("ssc_options"), caption_, m);
    // The top row shares the panel's width so that "New Hand" shows whole.
    ssc_options_->setGeometry(4, 4, 60, 20);
    const QString small = QStringLiteral("font-size: 10px; padding: 0px;");
    ssc_options_->installEventFilter(this);
    connect(ssc_options_, &QPushButton::clicked, this, [this] { menuButton(0); });
    scorePad_ = tableButton(QStringLiteral("SSCommand2"), QStringLiteral("Score Pad"), m);
    scorePad_->setGeometry(66, 4, 59, 20);
    ssc_options_->setStyleSheet(small);
    scorePad_->setStyleSheet(small);
    connect(scorePad_, &QPushButton::clicked, this, [this] { parts_.program.scorePadOpen(); });
    controlsSize_ = tableButton(QStringLiteral("ssc_controlsSize"), QStringLiteral("Menu --"), m);
    controlsSize_->setGeometry(127, 4, 45, 20);
    controlsSize_->setStyleSheet(small);
    connect(controlsSize_, &QPushButton::clicked, this, [this] {
        const bool fold = menuPanel_->height() > controlsSize_->height() + 30;
        if (fold) {
            menuFullHeight_ = menuPanel_->height();
            menuPanel_->resize(menuPanel_->width(), controlsSize_->geometry().bottom() + 4);
            controlsSize_->setText(QStringLiteral("Menu  +"));
        } else {
            menuPanel_->resize(menuPanel_->width(), menuFullHeight_);
            controlsSize_->setText(QStringLiteral("Menu --"));
        }
    });
    cardCoverSize_ = tableButton(QStringLiteral("ssc_cardCoverSize"), QStringLiteral("_"), m);
    cardCoverSize_->setGeometry(174, 4, 18, 20);
    cardCoverSize_->setStyleSheet(small);
    connect(cardCoverSize_, &QPushButton::clicked, this, &frm_startUp::minimizeTable);
    m->move(mode_.tableWidth - m->width() - 4, 0);
    m->hide();
    menuFullHeight_ = m->height();
}

void frm_startUp::buildMessageSurfaces() {
    gameInfoMsg_ = new QFrame(this);
    gameInfoMsg_->setObjectName(QStringLiteral("ssp_gameInfoMsg"));
    gameInfoMsg_->resize(380, statusPanelHeight);  // three lines of the longer messages
    gameInfoMsgText_ = tableLabel(QStringLiteral("lbl_gameInfoMsg"), QString(), gameInfoMsg_);
    gameInfoMsgText_->setGeometry(40, 2, 336, 46);
    gameInfoMsgText_->setWordWrap(true);
    light_ = tableLabel(QStringLiteral("img_trafficLight"), QString(), gameInfoMsg_);
    light_->setTextFormat(Qt::RichText);  // the dot that stands in for a missing picture
    light_->setGeometry(8, 13, 24, 24);
    gameInfoMsg_->hide();
    lightTimer_.setObjectName(QStringLiteral("tmr_gameInfoGo"));
    lightTimer_.setInterval(1000);
    connect(&lightTimer_, &QTimer::timeout, this, &frm_startUp::trafficLightTick);

    gameHelp_ = new QFrame(this);
    gameHelp_->setObjectName(QStringLiteral("ssp_gameHelp"));
    // Wide enough for the longest hint on one line.
    gameHelp_->resize(520, 66);
    gameHelpText_ = tableLabel(QStringLiteral("lbl_gameHelp(0)"), QString(), gameHelp_);
    gameHelpText_->setGeometry(8, 4, 450, 18);
    // What the strongest master would do now, on the wizard line (also the H key).
    auto* hint = tableButton(QStringLiteral("cmd_hint"), QStringLiteral("Hint"), gameHelp_);
    hint->setGeometry(462, 3, 52, 20);
    connect(hint, &QPushButton::clicked, this, &frm_startUp::masterHintShow);
    auto* hintKey = new QShortcut(QKeySequence(Qt::Key_H), this);
    connect(hintKey, &QShortcut::activated, this, &frm_startUp::masterHintShow);
    gameHelpText_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* fixed = tableLabel(QStringLiteral("lbl_gameHelp(1)"),
                             QString::fromLatin1(engine::hintPointerLine), gameHelp_);
    fixed->setGeometry(8, 22, 504, 18);
    gameHelpCheck_ =
        new QCheckBox(QStringLiteral("I've got it, don't show me this help anymore."), gameHelp_);
    gameHelpCheck_->setObjectName(QStringLiteral("chk_gameHelp"));
    gameHelpCheck_->setGeometry(8, 42, 504, 20);
    connect(gameHelpCheck_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        options_.gameWizard = true;
        gameHelp_->hide();
        optionsWrite();
    });
    gameHelp_->hide();

    knockMessage_ = new QFrame(this);
    knockMessage_->setObjectName(QStringLiteral("ssp_knockMessage"));
    auto* tip = tableLabel(QStringLiteral("lbl_knockMessage"),
                           QString::fromLatin1(engine::knockTipText), knockMessage_);
    tip->adjustSize();
    tip->move(6, 5);
    auto* x =
        tableButton(QStringLiteral("cmd_knockMessageClose"), QStringLiteral("x"), knockMessage_);
    x->setGeometry(tip->width() + 10, 4, 18, 18);
    knockMessage_->resize(tip->width() + 34, 26);
    connect(x, &QPushButton::clicked, this, [this] {
        options_.knockMessage = true;
        knockMessage_->hide();
        optionsWrite();
    });
    knockMessage_->hide();

    gameWizard_ = new Panel(QStringLiteral("ssp_gameWizard"), this);
    gameWizard_->resize(280, 104);
    wizardText_ = tableLabel(QStringLiteral("lbl_gameWizard"), QString(), gameWizard_);
    wizardText_->setWordWrap(true);
    wizardText_->setGeometry(8, 6, 264, 60);
    auto* agree = tableButton(QStringLiteral("cmd_agree"), QStringLiteral("Agree"), gameWizard_);
    auto* disagree =
        tableButton(QStringLiteral("cmd_disagree"), QStringLiteral("Disagree"), gameWizard_);
    agree->setGeometry(30, 72, 100, 24);
    disagree->setGeometry(150, 72, 100, 24);
    auto decide = [this](int reply) {
        gameWizard_->hide();
        if (auto then = std::move(wizardAnswer_)) then(reply);
        wizardAnswer_ = nullptr;
    };
    connect(agree, &QPushButton::clicked, this, [decide] { decide(2); });
    connect(disagree, &QPushButton::clicked, this, [decide] { decide(1); });
    gameWizard_->hide();

    advertiser_ = std::make_unique<TableAdvertiser>(*this, opponentName_, [this] {
        idleReset();
        services_->silence(false);
    });
}

// ---------------------------------------------------------------- showing

QWidget* frm_startUp::outerWindow() const {
    QGraphicsProxyWidget* proxy = graphicsProxyWidget();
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
    wizardAnswer_ = std::move(answered);
    if (text.isEmpty()) {
        gameWizard_->hide();
        return;
    }
    // Without an answer to give the panel only informs.
    for (const char* name : {"cmd_agree", "cmd_disagree"})
        if (auto* b = gameWizard_->findChild<QPushButton*>(QLatin1String(name)))
            b->setVisible(bool(wizardAnswer_));
    wizardText_->setText(text);
    gameWizard_->move(10, scorePanel()->height() + 10);
    gameWizard_->raise();
    gameWizard_->show();
}

void frm_startUp::trafficLightSet(const QString& which) {
    lightState_ = which;
    QPixmap pix;
    pix.loadFromData(
        records::assetFileRead(paths::findFile(QStringLiteral("pics/%1.png").arg(which))));
    if (pix.isNull()) {
        // Without the pictures a coloured dot stands in.
        const QString colour = which == QStringLiteral("go")     ? QStringLiteral("#00c000")
                               : which == QStringLiteral("stop") ? QStringLiteral("#e00000")
                                                                 : QStringLiteral("#303030");
        light_->setText(
            QStringLiteral("<span style='font-size:20px;color:%1'>\u25cf</span>").arg(colour));
    } else {
        light_->setPixmap(pix);
    }
}

void frm_startUp::trafficLightTick() {
    // Blinks once the same message has stood for more than four seconds.
    const QString head = gameInfoMsgText_->text().left(9);
    if (head != lightText_) {
        lightText_ = head;
        lightTicks_ = 0;
        trafficLightSet(lightGo_ ? QStringLiteral("go") : QStringLiteral("stop"));
        return;
    }
    if (!gameInfoMsg_->isVisible() || ++lightTicks_ <= 4) return;
    const QString lit = lightGo_ ? QStringLiteral("go") : QStringLiteral("stop");
    trafficLightSet(lightState_ == lit ? QStringLiteral("dark") : lit);
}

void frm_startUp::advertiserSet(const QString& name, const QString& text) {
    advertiser_->set(name, text);
}

void frm_startUp::advertiserTick() {
    advertiser_->tick(game().idleLimit > 0 ? game().idleLimit : 60);
}

void frm_startUp::advertiserOpen() {
    if (advertiser_->open()) services_->silence(true);
}

void frm_startUp::recordsLoad() {
    records::Settings& settings = parts_.settings;
    if (!settings.loaded) records::settingsLoad(settings);
    options_.showShuffle = settings.showShuffle;
    options_.fourColourDeck = settings.fourColourDeck;
    options_.largeIndex = settings.largeCardIndex;
    options_.gameWizard = settings.gameWizard;
    options_.knockMessage = settings.knockMessage;
    options_.opponentComments = settings.opponentComments;
    const records::PlayerOptions& o = parts_.session.options;
    if (o.cardSize > 0) options_.cardSize = std::clamp(o.cardSize, 2, mode_.narrow ? 2 : 3);
    if (o.cardDeck > 0) options_.cardDeck = std::clamp(o.cardDeck, 1, 10);
    if (o.holderWidth > 0)
        options_.holderWidth = mode_.narrow ? 1 : std::clamp(o.holderWidth, 1, 3);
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
    o.rules = game().options;
    const QPoint p = message_->dialogPosition();
    if (!p.isNull()) {
        const int tw = twipsPerPixel();
        o.messageLeft = std::min(32767, p.x() * tw);
        o.messageTop = std::min(32767, p.y() * tw);
    }
}

void frm_startUp::optionsWrite() {
    recordsStore();
    records::Session& session = parts_.session;
    if (parts_.settings.loaded) records::settingsSave(parts_.settings);
    records::playerDefaultsSave(session.options, playerName_, session.networkGame,
                                session.networkRole);
}

void frm_startUp::firstActivation() {
    activated_ = true;
    recordsLoad();
    holderColorsApply(options_.holderColors);
    roomsGetAvailable();
    bool error = false;
    cardRoomLoad(error);
    if (error) {
        options_.ginRoom = 1;
        cardRoomLoad(error);
    }
    parts_.game.gameSpeedSet(options_.gameSpeed);
    tableScene_->faces().load(options_.cardSize, options_.cardDeck,
                              {options_.fourColourDeck, options_.largeIndex});
    tableScene_->tableCardsLayout();
    setCardHolder();
    tableScene_->pilesLayout();
    CharacterStage stage;
    stage.scene = tableScene_->scene();
    stage.table = this;
    stage.area = QRectF((mode_.tableWidth - 298) / 2, 0, 297, 242);
    stage.talkSprite = QPointF(mode_.tableWidth / 2 + 36, 0);
    stage.tableWidth = mode_.tableWidth;
    stage.tableHeight = mode_.tableHeight;
    stage.roomPicture = [this] { return tableScene_->room(); };
    stage.appeared = [this] { opponentAppeared(); };
    stage.playerIdleClear = [this] { idleReset(); };
    // A "Pass" voice brings the wizard's draw hint, adjusted by the engine's rule.
    stage.passHint = [this] { hintShow(engine::wizardHint(game(), engine::hint::drawCard)); };
    stage.renderScale = tableScene_->faces().renderScale();
    services_->musicStart();
    services_->characterStart(stage);
}

void frm_startUp::opponentAppeared() {
    if (appeared_) return;
    appeared_ = true;
    menuPanel_->show();
    scorePanel()->show();
    scoreBoard_->typePanel()->show();
    whatsThis_->show();
    menuPanel_->raise();
    scorePanel()->raise();
    scoreBoard_->typePanel()->raise();
    whatsThis_->raise();
    // The stock waits at the table centre until the first deal.
    tableScene_->stockPile(0)->setPos(tableScene_->stockWaitingPlace());
    tableScene_->stockPile(0)->show();
    idleTimer_.start();
    tableButtonsEnable();
    buttonState_.mainSet(true);
    mainButtonsLock(false);
}

// ---------------------------------------------------------------- buttons

QPushButton* frm_startUp::button(int index) const {
    return index >= 0 && index <= 10 ? buttons_[index] : nullptr;
}

void frm_startUp::actionCaptionSet(const QString& text) {
    caption_ = text;
    for (auto* b : {buttons_[0], buttons_[5], ssc_options_}) b->setText(text);
    if (text != QStringLiteral("Knock")) knockMessage_->hide();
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
    for (auto* b : {buttons_[0], buttons_[5], ssc_options_})
        b->setEnabled(buttonState_.actionUsable());
    buttons_[1]->setEnabled(buttonState_.optionsUsable());
}

void frm_startUp::tableButtonsDisable() {
    buttonState_.tableSet(false);
    for (int i : {0, 1, 3, 4, 7, 8, 9, 10}) buttons_[i]->setEnabled(false);
    buttons_[5]->setEnabled(false);
    ssc_options_->setEnabled(false);
    // "End", "Score Pad" and the panel-size buttons stay usable.
}

void frm_startUp::tableButtonsEnable() {
    buttonState_.tableSet(true);
    for (int i : {3, 7, 8, 9, 10}) buttons_[i]->setEnabled(true);
    // "Card Holder" only while the holder may be adjusted: between hands or
    // while the player holds ten cards with nothing in flight.
    buttons_[4]->setEnabled(!game().handInProgress || !game().humanMayDiscard);
    mainButtonsApply();
}

void frm_startUp::menuButton(int index) {
    parts_.program.scorePadClose();
    idleReset();
    switch (index) {
        case 0:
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
    if (busy() || !isVisible()) return;
    playEffects(parts_.game.idleSecond());
}

// ---------------------------------------------------------------- clicks on the table

void frm_startUp::onStockClick() {
    if (busy() || !appeared_ || services_->remarkShowing()) return;
    if (services_->musicSoundsOpen()) {
        QApplication::beep();
        return;
    }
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
    if (busy() || card < 1) return;
    knockMessage_->hide();
    playEffects(parts_.game.holderCardClick(
        card, button == Qt::RightButton ? engine::MouseButton::right : engine::MouseButton::left));
}

void frm_startUp::onHolderCardHover(int card, QPointF pos) {
    knockMessage_->hide();
    if (busy() || card < 1) return;
    const bool above = pos.y() < tableScene_->handCard(card)->pixmap().height() - 12;
    playEffects(parts_.game.holderCardHover(card, above));
}

bool frm_startUp::gameOptionsApply(const engine::GameOptions& options) {
    const auto effects = parts_.game.gameOptionsSet(options);
    const bool refused = std::any_of(effects.begin(), effects.end(), [](const engine::Effect& e) {
        return e.kind == engine::EffectKind::warning;
    });
    playEffects(effects);
    return !refused;
}

void frm_startUp::knockTipUpdate(QWidget* over) {
    const bool isAction = over == buttons_[0] || over == buttons_[5] || over == ssc_options_;
    if (!isAction || caption_ != QStringLiteral("Knock") || options_.knockMessage) {
        knockMessage_->hide();
        return;
    }
    if (over == buttons_[5]) {
        knockMessage_->move((width() - knockMessage_->width()) / 2,
                            cardCover_->y() - knockMessage_->height() - 5);
    } else {
        knockMessage_->move(
            menuPanel_->x() - knockMessage_->width() / 4 - knockMessage_->width() / 2,
            menuPanel_->y() + menuPanel_->height());
        if (knockMessage_->x() < 0) knockMessage_->move(0, knockMessage_->y());
    }
    knockMessage_->raise();
    knockMessage_->show();
}

bool frm_startUp::eventFilter(QObject* watched, QEvent* event) {
    const QGraphicsView* view = tableScene_->view();
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != view->viewport())
            knockTipUpdate(w);
    }
    if (watched == view->viewport() && event->type() == QEvent::MouseMove) knockMessage_->hide();
    if (watched == view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QPointF p = view->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (QRectF((mode_.tableWidth - 298) / 2, 0, 297, 242).contains(p)) advertiserOpen();
    }
    if (watched == view->viewport() && event->type() == QEvent::WhatsThis) {
        // "?" then a picture on the table: explain the picture under the pointer.
        auto* help = static_cast<QHelpEvent*>(event);
        for (QGraphicsItem* it : view->items(help->pos())) {
            auto* object = it->toGraphicsObject();
            const QString text = object ? whatsThisForItem(object->objectName()) : QString();
            if (!text.isEmpty()) {
                QWhatsThis::showText(help->globalPos(), text, this);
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
    gameHelpCheck_->blockSignals(true);
    gameHelpCheck_->setChecked(false);
    gameHelpCheck_->blockSignals(false);
    optionsWrite();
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
    if (!closing_) {
        // Only "End" closes the table.
        event->ignore();
        if (!busy()) menuButton(2);
        return;
    }
    idleTimer_.stop();
    services_->characterStop();
    optionsWrite();
    event->accept();
    outerWindowShow(false);
    emit tableClosed();
    parts_.program.tableClosed();
}

}  // namespace corvale::table
