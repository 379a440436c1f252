/*
 * Runs the Options panel: five tabs over six pages (game type, decks, card size, bonus values,
 * rooms, and a More page raised over the score page), sliding down from the top of the table on a
 * timer. toggle() copies the game's rules into the working copy rules_ and keeps copies of the
 * rules and table options as they were at opening. Rule widgets edit rules_ and push it through
 * applyRules(), while card-look widgets write the table options directly. indicating_ is set
 * whenever the code fills widgets itself, so their signals neither apply rules nor play sounds.
 * done() reloads card pictures only if the card look changed, writes the options, confirms the
 * opening rules with the session and slides the panel away. One QTimer drives every slide, and
 * while it runs toggle, done and tab clicks are ignored.
 */
#include "table/optionsPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <algorithm>

#include "engine/gameState.h"
#include "play/gameSession.h"
#include "records/atomicFile.h"
#include "records/paths.h"
#include "table/clickSelects.h"
#include "table/faceStore.h"
#include "table/tableControl.h"

namespace corvale::table {

namespace {
// Builds child names such as "sso_cardSize(2)" from a base name and an index.
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}
constexpr int pageTop = 58;        // top of the page area inside the panel
constexpr int tabsRowWidth = 400;  // the tabs' row, left of "Done"
// Yellow marks idle tabs, cyan the open one.
const QString tabYellow = QStringLiteral("background: #f7e27a; font-size: 10px; padding: 0px;");
const QString tabCyan = QStringLiteral("background: #b8f4f4; font-size: 10px; padding: 0px;");
}  // namespace

OptionsPanel::OptionsPanel(TableControl& table, QWidget* parent)
    : Panel(indexed("ssp_gameInfo", 3), parent), table_(&table) {
    resize(460, 330);
    setProperty("caption", QStringLiteral(" Options"));
    title_ =
        tableLabel(QStringLiteral("fxs_optionsTitle"), QStringLiteral("Corvale Options"), this);
    title_->setProperty("heading", true);
    title_->setAlignment(Qt::AlignCenter);
    title_->setGeometry(10, 4, 440, 20);
    static const char* captions[] = {"Game Type", "Card Decks", "Card Size", "Score / Bonus",
                                     "Gin Rooms"};
    // Each tab as wide as its caption plus a margin on either side; what is
    // left of the row goes to the tabs evenly.
    int captionsWidth = 0;
    for (int t = 0; t < 5; ++t) {
        tabs_[t] =
            tableButton(indexed("fxs_scoreInfo", t + 10), QString::fromLatin1(captions[t]), this);
        tabs_[t]->setStyleSheet(tabYellow);
        // Polishing applies the style sheet's font before the caption is measured, so the measured
        // width matches what is drawn.
        tabs_[t]->ensurePolished();
        captionsWidth += tabs_[t]->fontMetrics().horizontalAdvance(tabs_[t]->text());
        // Tabs report 10 to 14; tabClick maps these back to pages 0 to 4.
        connect(tabs_[t], &QPushButton::clicked, this, [this, t] { tabClick(t + 10); });
    }
    // Example: captions 300 px wide in total leave (400 − 300 − 4) / 5 = 19 px extra for each tab.
    // If the captions overflow the row, spare is 0.
    const int spare = std::max(0, (tabsRowWidth - captionsWidth - 4) / 5);
    for (int t = 0, x = 8; t < 5; ++t) {
        const int w = tabs_[t]->fontMetrics().horizontalAdvance(tabs_[t]->text()) + spare;
        tabs_[t]->setGeometry(x, 28, w, 24);
        x += w + 1;
    }
    done_ = tableButton(QStringLiteral("fxs_done"), QStringLiteral("Done"), this);
    done_->setGeometry(410, 28, 46, 24);
    connect(done_, &QPushButton::clicked, this, [this] {
        done_->setStyleSheet(QStringLiteral("background: #ff9090;"));
        done();
    });
    // Five pages belong to the tabs; page 5 is the More page, raised over the score page.
    for (int p = 0; p < 6; ++p) {
        auto* w = new Panel(indexed("ssp_options", p), this, false);
        w->setGeometry(8, pageTop, 444, 264);
        w->hide();
        pages_[p] = w;
    }
    buildGameType();
    buildDecks();
    buildCardSize();
    buildScores();
    buildRooms();
    buildMore();
    // A single timer serves the panel's own slide and the page slides; its interval can be as
    // short as 1 ms.
    slideTimer_.setTimerType(Qt::PreciseTimer);
    connect(&slideTimer_, &QTimer::timeout, this, &OptionsPanel::slideStep);
    hide();
}

// ---------------------------------------------------------------- pages

void OptionsPanel::buildGameType() {
    QWidget* p = pages_[0];
    static const char* types[] = {"Standard 10 knock", "Oklahoma  (ace requires Gin to knock)",
                                  "Oklahoma  (ace requires 1 to knock)"};
    // Radio buttons are exclusive only among siblings, so each box keeps the type and dealer
    // choices from clearing each other.
    auto* typeBox = new QWidget(p);
    typeBox->setGeometry(10, 10, 420, 80);
    for (int k = 0; k < 3; ++k) {
        typeGame_[k] = new QRadioButton(QString::fromLatin1(types[k]), typeBox);
        typeGame_[k]->setObjectName(indexed("sso_typeGame", k));
        typeGame_[k]->setGeometry(0, k * 24, 420, 22);
        connect(typeGame_[k], &QRadioButton::toggled, this, [this, k](bool on) {
            // Only the newly checked button acts, and never while the widgets are being filled.
            if (!on || indicating_) return;
            // gameType counts from 1.
            rules_.gameType = k + 1;
            typeCaptionFromOption(k);
            applyRules();
        });
    }
    static const char* dealers[] = {"Winner Deals", "Loser Deals", "Dealers Alternate"};
    auto* dealerBox = new QWidget(p);
    dealerBox->setGeometry(10, 100, 420, 30);
    for (int k = 0; k < 3; ++k) {
        dealer_[k] = new QRadioButton(QString::fromLatin1(dealers[k]), dealerBox);
        dealer_[k]->setObjectName(indexed("sso_loserDealsWinner", k));
        dealer_[k]->setGeometry(k * 140, 0, 138, 22);
        connect(dealer_[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (!on || indicating_) return;
            // "Dealers Alternate" is stored as both flags false.
            rules_.winnerDeals = k == 0;
            rules_.loserDeals = k == 1;
            applyRules();
        });
    }
    hollywood_ = new QCheckBox(QStringLiteral("Hollywood scoring"), p);
    hollywood_->setObjectName(QStringLiteral("chk_hollywood"));
    hollywood_->setGeometry(10, 140, 300, 22);
    // clicked rather than toggled: only a user's click reaches hollywoodClicked, so setting the
    // box back there does not call it again.
    connect(hollywood_, &QCheckBox::clicked, this, &OptionsPanel::hollywoodClicked);
    netWarnings_[1] = new QFrame(p);
    netWarnings_[1]->setObjectName(indexed("ssp_netWorkWarning", 1));
    netWarnings_[1]->setGeometry(10, 220, 420, 30);
    netWarnings_[1]->hide();
}

void OptionsPanel::buildDecks() {
    QWidget* p = pages_[1];
    // decks_ is indexed by design number 1 to 10, leaving slot 0 unused. There are two rows of
    // five; deck 7, for instance, sits at x 98, y 130.
    for (int d = 1; d <= 10; ++d) {
        auto* b = new QPushButton(p);
        b->setObjectName(indexed("fxi_cardDeck", d));
        b->setFocusPolicy(Qt::NoFocus);
        b->setIcon(QPixmap::fromImage(cardResource(810 + d)));
        b->setIconSize(QSize(57, 80));
        b->setGeometry(14 + ((d - 1) % 5) * 84, 14 + ((d - 1) / 5) * 116, 71, 96);
        b->setStyleSheet(QStringLiteral(
            "QPushButton { background: #2a5a40; border: 3px solid #909090; border-radius: 4px; }"));
        connect(b, &QPushButton::clicked, this, [this, d] { deckClick(d); });
        decks_[d] = b;
    }
}

void OptionsPanel::buildCardSize() {
    QWidget* p = pages_[2];
    static const char* sizes[] = {"Small", "Medium", "Large"};
    for (int k = 0; k < 3; ++k) {
        cardSize_[k] = new QRadioButton(QString::fromLatin1(sizes[k]), p);
        cardSize_[k]->setObjectName(indexed("sso_cardSize", k));
        // x is 20 + (k − 1) × 110: Medium at 20, Large at 130 and the hidden Small at −90.
        cardSize_[k]->setGeometry(20 + (k - 1) * 110, 124, 100, 22);
        sizePictures_[k] = new QLabel(p);
        sizePictures_[k]->setObjectName(indexed("fxi_optionsCardSize", k));
        sizePictures_[k]->setGeometry(20 + (k - 1) * 110, 14, 90, 104);
        // Small gets no picture, and sizePicturesDraw later redraws only Medium and Large.
        if (k > 0)
            sizePictures_[k]->setPixmap(QPixmap::fromImage(cardResource(k == 1 ? 601 : 701)));
        clickSelects(sizePictures_[k], cardSize_[k]);
        connect(cardSize_[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (!on) return;
            // cardSize counts from 1. It is written even while the widgets are being filled, which
            // only stores the value it already has.
            table_->options().cardSize = k + 1;
            if (!indicating_) table_->services().soundPlay(1);
        });
    }
    cardSize_[0]->hide();  // the small set is incomplete
    sizePictures_[0]->hide();
    auto* t =
        tableLabel(QStringLiteral("lbl_shuffleTitle"), QStringLiteral("Show Card Shuffle"), p);
    t->setProperty("heading", true);
    t->setGeometry(250, 14, 180, 18);
    auto* text = tableLabel(QStringLiteral("lbl_shuffleText"),
                            QStringLiteral("If you don't want to see ") +
                                QStringLiteral("the cards being shuffled, ") +
                                QStringLiteral("do not check this box."),
                            p);
    text->setWordWrap(true);
    text->setGeometry(250, 36, 180, 60);
    showShuffle_ = new QCheckBox(QStringLiteral("Show card shuffle"), p);
    showShuffle_->setObjectName(QStringLiteral("chk_showShuffle"));
    showShuffle_->setGeometry(250, 100, 180, 22);
    connect(showShuffle_, &QCheckBox::toggled, this,
            [this](bool on) { table_->options().showShuffle = on; });
    // Reading aids: the samples above show the faces as they will be.
    fourColour_ = new QCheckBox(QStringLiteral("Four-colour deck"), p);
    fourColour_->setObjectName(QStringLiteral("chk_fourColourDeck"));
    fourColour_->setGeometry(20, 160, 220, 22);
    fourColour_->setWhatsThis(
        QStringLiteral("Clubs green, diamonds blue, hearts red and spades black, so no two suits "
                       "share a colour."));
    largeIndex_ = new QCheckBox(QStringLiteral("Large corner index"), p);
    largeIndex_->setObjectName(QStringLiteral("chk_largeIndex"));
    largeIndex_->setGeometry(20, 186, 220, 22);
    largeIndex_->setWhatsThis(
        QStringLiteral("Bigger rank and suit in the card corners, easier to read from afar."));
    connect(fourColour_, &QCheckBox::toggled, this, [this](bool on) {
        // The option is written first so that sizePicturesDraw shows the new look at once.
        table_->options().fourColourDeck = on;
        sizePicturesDraw();
        if (!indicating_) table_->services().soundPlay(1);
    });
    connect(largeIndex_, &QCheckBox::toggled, this, [this](bool on) {
        table_->options().largeIndex = on;
        sizePicturesDraw();
        if (!indicating_) table_->services().soundPlay(1);
    });
}

void OptionsPanel::sizePicturesDraw() {
    const CardFaceStyle style{table_->options().fourColourDeck, table_->options().largeIndex};
    // The ace of clubs, as before; green in the four-colour deck.
    for (int k = 1; k <= 2; ++k)
        sizePictures_[k]->setPixmap(QPixmap::fromImage(cardResource(k == 1 ? 601 : 701, style)));
}

void OptionsPanel::buildScores() {
    QWidget* p = pages_[3];
    static const char* captions[] = {"Game Score", "Game Bonus", "Skunk Bonus",
                                     "Box Bonus",  "Gin Bonus",  "Under Cut Bonus"};
    for (int k = 0; k < 6; ++k) {
        auto* c = tableLabel(indexed("lbl_bonusValues", k), QString::fromLatin1(captions[k]), p);
        c->setGeometry(10, 10 + k * 30, 110, 20);
        sliders_[k] = new QSlider(Qt::Horizontal, p);
        sliders_[k]->setObjectName(indexed("ssl_bonusValues", k));
        // Each slider takes its range from the engine, by bonus index.
        const auto range = engine::bonusSliderRange(k);
        sliders_[k]->setRange(range.minimum, range.maximum);
        sliders_[k]->setSingleStep(1);
        sliders_[k]->setPageStep(5);
        sliders_[k]->setGeometry(122, 10 + k * 30, 220, 22);
        sliderValues_[k] = tableLabel(indexed("txt_bonusValues", k), QString(), p);
        sliderValues_[k]->setProperty("value", true);
        sliderValues_[k]->setGeometry(348, 10 + k * 30, 36, 20);
        connect(sliders_[k], &QSlider::valueChanged, this,
                [this, k](int v) { sliderChanged(k, v); });
    }
    // Placed over the Skunk Bonus row (row 2, from y 68 to 94), it hides that slider while Double
    // on Skunk is on.
    skunkCover_ = new QFrame(p);
    skunkCover_->setObjectName(QStringLiteral("ssp_doubleOnSkunk"));
    skunkCover_->setStyleSheet(
        QStringLiteral("background: #3b2410; border: 1px solid #c9a449; border-radius: 3px;"));
    skunkCover_->setGeometry(122, 8 + 2 * 30, 262, 26);
    auto* cover = tableLabel(QStringLiteral("lbl_doubleOnSkunk"), QStringLiteral("Double on Skunk"),
                             skunkCover_);
    cover->setAlignment(Qt::AlignCenter);
    cover->setGeometry(0, 0, 262, 26);
    skunkCover_->hide();
    auto* def = tableButton(QStringLiteral("cmd_bonusDefault"), QStringLiteral("Default"), p);
    def->setGeometry(100, 196, 100, 26);
    connect(def, &QPushButton::clicked, this, [this] {
        // Resets the bonuses in the working copy, shows them on the sliders, then applies them.
        engine::bonusValuesDefault(rules_);
        skunkCover_->hide();
        bonusValuesSetSliders();
        applyRules();
    });
    auto* more = tableButton(QStringLiteral("cmd_bonusMore"), QStringLiteral("More"), p);
    more->setGeometry(220, 196, 100, 26);
    connect(more, &QPushButton::clicked, this, [this] {
        // The flag keeps these setChecked calls from applying rules; only later user changes do.
        indicating_ = true;
        spade_->setChecked(rules_.spadeDoubles);
        doubleSkunk_->setChecked(rules_.doubleOnSkunk);
        thirdGame_->setChecked(rules_.doubleThirdGame);
        indicating_ = false;
        pages_[5]->show();
        pages_[5]->raise();
    });
    netWarnings_[0] = new QFrame(p);
    netWarnings_[0]->setObjectName(indexed("ssp_netWorkWarning", 0));
    netWarnings_[0]->setGeometry(10, 230, 420, 26);
    netWarnings_[0]->hide();
}

void OptionsPanel::buildRooms() {
    QWidget* p = pages_[4];
    for (int i = 0; i < 4; ++i) {
        rooms_[i] = new QPushButton(p);
        rooms_[i]->setObjectName(indexed("fxs_ginRoom", i));
        rooms_[i]->setFocusPolicy(Qt::NoFocus);
        rooms_[i]->setIconSize(QSize(150, 96));
        // A 2×2 grid of room thumbnails; indexes 0 to 3 are slots on the current page.
        rooms_[i]->setGeometry(14 + (i % 2) * 170, 10 + (i / 2) * 118, 162, 108);
        connect(rooms_[i], &QPushButton::clicked, this, [this, i] { roomClick(i); });
    }
    roomsMore_[0] = tableButton(indexed("cmd_ginRoomsMore", 0), QStringLiteral("More \nRooms"), p);
    roomsMore_[1] = tableButton(indexed("cmd_ginRoomsMore", 1), QStringLiteral("Last \nRooms"), p);
    roomsMore_[0]->setGeometry(356, 30, 76, 44);
    roomsMore_[1]->setGeometry(356, 130, 76, 44);
    roomsMore_[1]->setEnabled(false);
    connect(roomsMore_[0], &QPushButton::clicked, this, &OptionsPanel::roomsMore);
    connect(roomsMore_[1], &QPushButton::clicked, this, &OptionsPanel::roomsLast);
}

void OptionsPanel::buildMore() {
    QWidget* p = pages_[5];
    spade_ = new QCheckBox(QStringLiteral("Scores double when 1st upcard is spade"), p);
    spade_->setObjectName(QStringLiteral("chk_spadeDoubles"));
    spade_->setGeometry(14, 20, 400, 22);
    connect(spade_, &QCheckBox::toggled, this, [this](bool on) {
        if (indicating_) return;
        rules_.spadeDoubles = on;
        applyRules();
    });
    doubleSkunk_ = new QCheckBox(QStringLiteral("Double Game Score on Skunk"), p);
    doubleSkunk_->setObjectName(QStringLiteral("chk_doubleOnSkunk"));
    doubleSkunk_->setGeometry(14, 56, 400, 22);
    connect(doubleSkunk_, &QCheckBox::toggled, this, [this](bool on) {
        if (indicating_) return;
        rules_.doubleOnSkunk = on;
        skunkCover_->setVisible(on);
        applyRules();
    });
    thirdGame_ = new QCheckBox(p);
    thirdGame_->setObjectName(QStringLiteral("chk_doubleThirdGame"));
    thirdGame_->setGeometry(14, 92, 22, 22);
    auto* label = new QPushButton(
        QStringLiteral("Double Net Score for Third game winner (Hollywood Scoring)"), p);
    label->setObjectName(QStringLiteral("lbl_doubleThirdGame"));
    label->setFlat(true);
    label->setStyleSheet(
        QStringLiteral("QPushButton { color: #f3e7c1; background: transparent; border: none; "
                       "text-align: left; font-weight: normal; }"));
    label->setGeometry(38, 92, 400, 22);
    // The text is a flat button, so clicking it toggles the box, and the box's toggled signal
    // applies the rule.
    connect(label, &QPushButton::clicked, thirdGame_, &QCheckBox::toggle);
    connect(thirdGame_, &QCheckBox::toggled, this, [this](bool on) {
        if (indicating_) return;
        rules_.doubleThirdGame = on;
        applyRules();
    });
    auto* done = tableButton(QStringLiteral("cmd_moreDone"), QStringLiteral("Done"), p);
    done->setGeometry(170, 200, 100, 26);
    // This only hides the More page, since each box applied its rule when it changed.
    connect(done, &QPushButton::clicked, pages_[5], &QWidget::hide);
}

// ---------------------------------------------------------------- opening and closing

void OptionsPanel::toggle() {
    // Ignored while any slide runs.
    if (slideTimer_.isActive()) return;
    if (isVisible()) {
        done();
        return;
    }
    // Button 9 is Game Info. It stays disabled while the panel is open, and done() enables it
    // again.
    auto* gameInfo = table_->button(9);
    raise();
    gameInfo->setEnabled(false);
    table_->idleReset();
    table_->services().silence(true);
    // rules_ is the working copy; remembered_ and rememberedTable_ keep the opening state for
    // done().
    rules_ = table_->game().options;
    remembered_ = rules_;
    rememberedTable_ = table_->options();
    // The game decides whether the rules may change now (not during a hand,
    // a drawn one included).
    if (!table_->session().optionsOpenRequest().empty()) {
        table_->warningLocal(8, [this, gameInfo](bool) {
            gameInfo->setEnabled(true);
            table_->services().silence(false);
        });
        return;
    }
    // finishSlide restores this cursor when the panel arrives.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    table_->mainButtonsLock(true);
    for (auto* t : tabs_) t->hide();
    done_->hide();
    for (auto* p : pages_) p->hide();
    currentTab_ = 0;
    // Centred across the table and starting at y −460, fully above the top edge, since the panel
    // is 330 high.
    move((parentWidget()->width() - width()) / 2, -width());
    show();
    opening_ = true;
    sliding_ = this;
    slideTarget_ = 0;
    slideStepPx_ = 4;
    // A scale of 0 or less skips the animation and the panel jumps into place. Otherwise there is
    // one tick every 10 × scale ms, at least 1 ms; the 460 px slide takes 115 ticks of 4 px.
    const double scale = paths::timeScale();
    if (scale <= 0) {
        move(x(), 0);
        finishSlide();
    } else {
        slideTimer_.start(std::max(1, static_cast<int>(10 * scale)));
    }
}

void OptionsPanel::slideStep() {
    QWidget* w = sliding_;
    if (!w) return finishSlide();
    // The direction is chosen again on each tick by comparing the target with the current y.
    const int dir = slideTarget_ > w->y() ? 1 : -1;
    int y = w->y() + dir * slideStepPx_;
    // The last step is clamped: y −2 moving down by 4 toward 0 stops at 0, not 2.
    if ((dir > 0 && y >= slideTarget_) || (dir < 0 && y <= slideTarget_)) y = slideTarget_;
    w->move(w->x(), y);
    if (y == slideTarget_) finishSlide();
}

void OptionsPanel::finishSlide() {
    slideTimer_.stop();
    QWidget* w = sliding_;
    sliding_ = nullptr;
    // opening_ tells the panel's own opening slide from its closing one. When a page was sliding,
    // only the timer is stopped.
    if (w == this && opening_) {
        opening_ = false;
        for (auto* t : tabs_) t->show();
        done_->show();
        title_->show();
        QApplication::restoreOverrideCursor();
        // The widgets are filled only once the panel is in place.
        optionsIndicate();
    } else if (w == this) {
        hide();
        QApplication::restoreOverrideCursor();
    }
}

void OptionsPanel::done() {
    // This also blocks a second Done while the closing slide runs.
    if (!isVisible() || slideTimer_.isActive()) return;
    done_->setStyleSheet(QString());
    for (auto* t : tabs_) {
        t->hide();
        t->setStyleSheet(tabYellow);
    }
    done_->hide();
    for (auto* p : pages_) p->hide();
    currentTab_ = 0;
    table_->button(9)->setEnabled(true);
    table_->services().characterShow(true);
    const TableOptions& now = table_->options();
    // Card pictures are reloaded only if one of these four card-look options changed since
    // opening.
    if (now.cardSize != rememberedTable_.cardSize || now.cardDeck != rememberedTable_.cardDeck ||
        now.fourColourDeck != rememberedTable_.fourColourDeck ||
        now.largeIndex != rememberedTable_.largeIndex) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        table_->cardPicturesReload();
        QApplication::restoreOverrideCursor();
    }
    table_->scoreFirstRowSet();
    table_->optionsWrite();
    // Passes the rules remembered at opening, not the working copy.
    table_->session().rulesConfirmed(remembered_);
    table_->services().silence(false);
    table_->mainButtonsLock(false);
    sliding_ = this;
    // Slides up to y −460; finishSlide then hides the panel and restores the wait cursor set
    // below.
    slideTarget_ = -width();
    slideStepPx_ = 4;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const double scale = paths::timeScale();
    if (scale <= 0) {
        move(x(), slideTarget_);
        finishSlide();
    } else {
        slideTimer_.start(std::max(1, static_cast<int>(10 * scale)));
    }
}

void OptionsPanel::tabClick(int tab) {
    const int index = tab - 10;
    // Only tab codes 10 to 14 are accepted.
    if (index < 0 || index > 4 || slideTimer_.isActive()) return;
    // The rooms page is refreshed on every click of its tab, even when that tab is already open.
    if (index == 4) roomsShowPage();
    const int deck = table_->options().cardDeck;
    // Deck borders are redrawn on each tab click, with red marking the current design.
    for (int d = 1; d <= 10; ++d)
        decks_[d]->setStyleSheet(
            QStringLiteral(
                "QPushButton { background: #2a5a40; border: 3px solid %1; border-radius: 4px; }")
                .arg(d == deck ? QStringLiteral("#ff8080") : QStringLiteral("#909090")));
    table_->services().soundPlay(1);
    skunkCover_->setVisible(rules_.doubleOnSkunk);
    for (int t = 0; t < 5; ++t)
        if (t != index) tabs_[t]->setStyleSheet(tabYellow);
    showShuffle_->setChecked(table_->options().showShuffle);
    // A click on the open tab stops here, after the refreshes above.
    if (currentTab_ == tab) return;
    currentTab_ = tab;
    tabs_[index]->setStyleSheet(tabCyan);
    title_->hide();
    for (auto* p : pages_) p->hide();
    QWidget* p = pages_[index];
    p->raise();
    // 50 / 15 is integer division, 3, so pages settle at y 61. A page starts its own height above
    // that, at 61 − 264 = −203, and slides 8 px a tick.
    const int target = pageTop + 50 / 15;
    p->move(p->x(), target - p->height());
    p->show();
    const double scale = paths::timeScale();
    if (scale <= 0) {
        p->move(p->x(), target);
        return;
    }
    sliding_ = p;
    slideTarget_ = target;
    slideStepPx_ = 8;
    slideTimer_.start(std::max(1, static_cast<int>(10 * scale)));
}

void OptionsPanel::optionsIndicate() {
    // The flag stays set throughout, so every setChecked and setValue below only shows values.
    indicating_ = true;
    const TableOptions& o = table_->options();
    cardSize_[std::clamp(o.cardSize, 1, 3) - 1]->setChecked(true);
    // Large cards cannot be chosen in narrow mode.
    cardSize_[2]->setEnabled(!table_->mode().narrow);
    typeGame_[std::clamp(rules_.gameType, 1, 3) - 1]->setChecked(true);
    hollywood_->setChecked(rules_.hollywoodScoring);
    bonusValuesSetSliders();
    spade_->setChecked(rules_.spadeDoubles);
    doubleSkunk_->setChecked(rules_.doubleOnSkunk);
    thirdGame_->setChecked(rules_.doubleThirdGame);
    // Neither flag set means "Dealers Alternate".
    dealer_[rules_.winnerDeals ? 0 : (rules_.loserDeals ? 1 : 2)]->setChecked(true);
    showShuffle_->setChecked(o.showShuffle);
    fourColour_->setChecked(o.fourColourDeck);
    largeIndex_->setChecked(o.largeIndex);
    sizePicturesDraw();
    indicating_ = false;
}

void OptionsPanel::bonusValuesSetSliders() {
    // The old value of the flag is saved and restored, so a call from optionsIndicate leaves it
    // set.
    const bool was = indicating_;
    indicating_ = true;
    for (int k = 0; k < 6; ++k) {
        sliders_[k]->setValue(engine::bonusValue(rules_, k));
        sliderValues_[k]->setText(QString::number(engine::bonusValue(rules_, k)));
    }
    indicating_ = was;
}

void OptionsPanel::sliderChanged(int index, int value) {
    // The value label follows the slider even while the widgets are being filled.
    sliderValues_[index]->setText(QString::number(value));
    if (indicating_) return;
    engine::bonusValueSet(rules_, index, value);
    // Game Bonus and Skunk Bonus follow a lowered Game Score.
    bonusValuesSetSliders();
    applyRules();
}

void OptionsPanel::applyRules() {
    // If the table refuses the rules, the working copy falls back to the game's current rules.
    if (!table_->gameOptionsApply(rules_)) rules_ = table_->game().options;
}

void OptionsPanel::typeCaptionFromOption(int k) {
    const QString text = k == 0 ? QStringLiteral("Standard Gin") : QStringLiteral("Oklahoma");
    // Passes the full caption and its first four letters, "Stan" or "Okla".
    table_->gameTypeCaptionSet(text, text.left(4));
}

void OptionsPanel::hollywoodClicked(bool on) {
    // After a hand has been played the switch needs confirming: warning 21 to turn it on, 22 to
    // turn it off.
    if (table_->game().handsPlayed > 0) {
        table_->warningLocal(on ? 21 : 22, [this, on](bool ok) {
            if (!ok) {
                // setChecked does not emit clicked, so this does not come back here.
                hollywood_->setChecked(!on);
                return;
            }
            // The current game starts over with new hands, under the new
            // scoring; the score files follow.
            table_->playEffects(table_->session().hollywoodSwitch(on));
            rules_ = table_->game().options;
            table_->mainButtonsLock(false);
        });
        return;
    }
    rules_.hollywoodScoring = on;
    applyRules();
}

void OptionsPanel::deckClick(int design) {
    table_->services().soundPlay(1);
    // Clears the old deck's red border before the new design is stored.
    decks_[table_->options().cardDeck]->setStyleSheet(QStringLiteral(
        "QPushButton { background: #2a5a40; border: 3px solid #909090; border-radius: 4px; }"));
    table_->options().cardDeck = design;
    decks_[design]->setStyleSheet(QStringLiteral(
        "QPushButton { background: #2a5a40; border: 3px solid #ff8080; border-radius: 4px; }"));
}

// ---------------------------------------------------------------- rooms

void OptionsPanel::roomsShowPage() {
    if (roomChosen_ >= 0) {
        // Undoes the 1 px pressed offset of a room still marked as chosen.
        rooms_[roomChosen_]->move(rooms_[roomChosen_]->pos() - QPoint(1, 1));
        rooms_[roomChosen_]->setDown(false);
        roomChosen_ = -1;
    }
    for (int i = 0; i < 4; ++i) {
        // Room numbers count from 1 across pages: page 1, slot 2 is room 7.
        const int r = 4 * roomPage_ + i + 1;
        const QString file = paths::findFile(QStringLiteral("CRoom%1T.bmp").arg(r));
        QPixmap thumb;
        // Rooms beyond roomsAvailable get an empty pixmap, so they show "Room n" and are disabled.
        if (r <= table_->roomsAvailable()) thumb.loadFromData(records::assetFileRead(file));
        rooms_[i]->setIcon(thumb);
        rooms_[i]->setText(thumb.isNull() ? QStringLiteral("Room %1").arg(r) : QString());
        rooms_[i]->setEnabled(r <= table_->roomsAvailable());
    }
}

void OptionsPanel::roomsMore() {
    const int pages = roomsPageCount(table_->roomsAvailable());
    if (pages == 0) {
        table_->warningLocal(25);
        return;
    }
    ++roomPage_;
    // Steps forward only while a next page exists; otherwise it steps back and shows warning 25.
    if (roomPage_ < pages) {
        roomsMore_[1]->setEnabled(true);
        roomsShowPage();
    } else {
        --roomPage_;
        table_->warningLocal(25);
    }
}

void OptionsPanel::roomsLast() {
    if (roomPage_ > 0) --roomPage_;
    // Last Rooms is disabled again on page 0.
    if (roomPage_ == 0) roomsMore_[1]->setEnabled(false);
    roomsShowPage();
}

void OptionsPanel::roomClick(int index) {
    table_->services().characterShow(false);
    table_->services().soundPlay(1);
    QPushButton* thumb = rooms_[index];
    // Gives the pressed look while the room loads: held down and shifted 1 px, both undone below.
    thumb->setDown(true);
    thumb->move(thumb->pos() + QPoint(1, 1));
    TableOptions& o = table_->options();
    const int previous = o.ginRoom;
    o.ginRoom = 4 * roomPage_ + index + 1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool error = false;
    table_->cardRoomLoad(error);
    thumb->setDown(false);
    thumb->move(thumb->pos() - QPoint(1, 1));
    QApplication::restoreOverrideCursor();
    // A failed load restores the previous room number, and the character stays hidden.
    if (error) {
        o.ginRoom = previous;
    } else {
        roomChosen_ = -1;
        table_->services().characterShow(true);
    }
}

}  // namespace corvale::table
