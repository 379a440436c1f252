/*
 * The program's sign-in window: it plays a short intro, then takes the player's name (typed or
 * picked from a stored list), the kind of opponent (computer, modem or Internet) and the opponent
 * or proxy, and starts the game. showEvent starts the intro once; introStep then introFinished
 * load the table and the opponent window and open the panels, with the wait cursor from the
 * constructor restored at the end. A character is picked through pickCharacter, which hides this
 * window, runs an frm_opponentChoose modally and returns the session's opponent name. This window
 * and each opponent window share choice_ (opponent kind, play-from-opponent-window flag), and most
 * steps read and write the shared records::Session. playGin checks name, opponent and proxy, loads
 * the scores and hands control to the table.
 */
#include "windows/frm_playerName.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "records/dataLists.h"
#include "records/paths.h"
#include "records/session.h"
#include "records/settings.h"
#include "records/windowPlace.h"
#include "windows/frm_About.h"
#include "windows/frm_adds.h"
#include "windows/frm_common.h"
#include "windows/frm_opponentChoose.h"
#include "windows/frm_statistics.h"
#include "windows/signInRules.h"

namespace corvale::ui {

namespace {

// Milliseconds of the banner and intro effects, scaled for tests.
int effectMs(int ms) {
    // The product is truncated toward zero: with a scale of 0.1, 700 becomes 70 and 1200 becomes
    // 120.
    return static_cast<int>(ms * paths::timeScale());
}

// The window's own background; panelColour fills the input, names, buttons and options panels
// (lighter(106) for the three sub-panels), and shapeColour fills the name shapes and the two
// pop-up panels.
const QColor windowColour(22, 58, 44);
const QColor panelColour(206, 198, 178);
const QColor shapeColour(250, 244, 226);

// The pictures of the three opponent-kind buttons (and of the Host, Join and
// Change Proxy buttons for the help panel): the installed ones, else drawn.
QPixmap kindPicture(int kind) {
    // Indices 0 to 2 match the kind buttons and choice_.opponentKind; 3 to 5 are the Host, Join
    // and Change Proxy pictures that internetInfo asks for as 2 + which.
    static const char* const files[] = {"pics/kindComputer.png", "pics/kindModem.png",
                                        "pics/kindInternet.png", "pics/host.png",
                                        "pics/join.png",         "pics/proxy.png"};
    // An index outside 0..5 skips the file lookup and goes straight to drawing.
    if (kind >= 0 && kind < 6) {
        QPixmap installed = loadPicture(QString::fromLatin1(files[kind]));
        if (!installed.isNull()) return installed;
    }
    // Fallback for the help pictures: 5 (proxy) draws the monitor, 3 and 4 draw the globe; any
    // other value that is not 0 or 1, negative ones included, also ends in the globe branch.
    if (kind > 2) kind = kind == 5 ? 0 : 2;
    // Transparent 44 by 44 so the button face shows around it; buttons show it at 40 by 40.
    QPixmap pixmap(44, 44);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 2));
    if (kind == 0) {  // a monitor with a card on it
        p.setBrush(QColor(60, 70, 90));
        p.drawRoundedRect(4, 4, 36, 26, 3, 3);
        p.setBrush(Qt::white);
        p.drawRoundedRect(15, 8, 14, 18, 2, 2);
        p.setPen(QColor(190, 20, 30));
        p.drawText(QRect(15, 8, 14, 18), Qt::AlignCenter, QStringLiteral("\u2665"));
        // The red pen used for the heart is swapped back before drawing the stand.
        p.setPen(QPen(QColor(40, 40, 40), 2));
        p.drawLine(22, 30, 22, 36);
        p.drawLine(12, 38, 32, 38);
    } else if (kind == 1) {  // a telephone handset
        p.setBrush(QColor(120, 90, 60));
        QPainterPath path;
        path.moveTo(6, 30);
        path.cubicTo(6, 10, 38, 10, 38, 30);
        path.lineTo(32, 32);
        path.cubicTo(30, 20, 14, 20, 12, 32);
        path.closeSubpath();
        p.drawPath(path);
        p.drawRect(14, 30, 16, 8);
    } else {  // a globe
        p.setBrush(QColor(60, 120, 200));
        p.drawEllipse(4, 4, 36, 36);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(230, 240, 255), 1.5));
        p.drawEllipse(14, 4, 16, 36);
        p.drawLine(4, 22, 40, 22);
        p.drawLine(8, 12, 36, 12);
        p.drawLine(8, 32, 36, 32);
    }
    return pixmap;
}

// The intro picture: the installed one, or a drawn card fan.
QPixmap introPicture(const QSize& size) {
    QPixmap installed = loadPicture(QStringLiteral("pics/intro.png"));
    // Scaled to fit inside size with its proportions kept, so one side can come out shorter; the
    // label centres it.
    if (!installed.isNull())
        return installed.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The felt gradient reaches 0.7 of the width from the centre, so corners get the darker
    // colour.
    QRadialGradient felt(size.width() / 2.0, size.height() / 2.0, size.width() * 0.7);
    felt.setColorAt(0, QColor(36, 120, 70));
    felt.setColorAt(1, QColor(12, 60, 34));
    p.fillRect(pixmap.rect(), felt);
    const QString suits[] = {QStringLiteral("\u2660"), QStringLiteral("\u2665"),
                             QStringLiteral("\u2666"), QStringLiteral("\u2663")};
    const QString ranks[] = {QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("Q"),
                             QStringLiteral("J"), QStringLiteral("10")};
    // All five cards turn about one point near the bottom centre, which fans them out.
    const QPointF pivot(size.width() / 2.0, size.height() * 0.95);
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(pivot);
        // Angles run -30, -15, 0, 15, 30 degrees for i = 0..4.
        p.rotate(-30 + i * 15);
        // The card sits above the pivot: on the 440 by 290 intro label its top is at -226.2 and it
        // is 100 high.
        const QRectF card(-36, -size.height() * 0.78, 72, 100);
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(252, 250, 244));
        p.drawRoundedRect(card, 6, 6);
        const bool red = i % 2 == 1;
        p.setPen(red ? QColor(190, 20, 30) : QColor(20, 20, 20));
        QFont f(QStringLiteral("DejaVu Serif"), 12, QFont::Bold);
        p.setFont(f);
        p.drawText(card.adjusted(6, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, ranks[i]);
        f.setPointSize(28);
        p.setFont(f);
        // Suit index traced: i=0 black, 0 (spade); i=1 red, 1 (heart); i=2 black, 3 (club); i=3
        // red, 2 (diamond); i=4 black, 0; so the fan reads A of spades, K of hearts, Q of clubs, J
        // of diamonds, 10 of spades.
        p.drawText(card, Qt::AlignCenter, suits[red ? 1 + (i / 2) % 2 : (i / 2) % 2 ? 3 : 0]);
        p.restore();
    }
    QFont title(QStringLiteral("DejaVu Serif"), 30, QFont::Bold, true);
    p.setFont(title);
    // A translucent copy 3 pixels right and down is drawn first, then the gold title over it,
    // giving a shadow.
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(pixmap.rect().adjusted(3, 13, 3, 3), Qt::AlignHCenter | Qt::AlignTop, programTitle);
    p.setPen(QColor(245, 215, 120));
    p.drawText(pixmap.rect().adjusted(0, 10, 0, 0), Qt::AlignHCenter | Qt::AlignTop, programTitle);
    return pixmap;
}

// Bold 11pt centred boxed label on shapeColour, used for the player, opponent, computer opponent
// and proxy names.
QLabel* makeShape(QWidget* parent, const QString& name, const QString& text, const QRect& r) {
    QLabel* shape = makeLabel(parent, name, text, r);
    shape->setAlignment(Qt::AlignCenter);
    shape->setFrameShape(QFrame::Box);
    setBackground(shape, shapeColour);
    QFont f = shape->font();
    f.setBold(true);
    f.setPointSize(11);
    shape->setFont(f);
    return shape;
}

}  // namespace

frm_playerName::frm_playerName(WindowParts parts, QWidget* parent)
    : QWidget(parent), parts_(parts) {
    setObjectName(QStringLiteral("frm_playerName"));
    setWindowTitle(programTitle);
    // Fixed, without title bar; the table takes the taskbar entry.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Every child rectangle in buildWindow is laid out for this fixed 640 by 540 size.
    setFixedSize(640, 540);
    setBackground(this, windowColour);
    // Stays on through the intro until introFinished restores it; the two calls must stay paired.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Must run before the text settings below, which use the labels it creates.
    buildWindow();

    // Centre the window (a small screen gets a window as large as its content).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(records::pointOnScreen(area.center() - rect().center(), size(), area));
    }

    label5_->setText(
        QStringLiteral("Caution, you may encounter unsavory characters while playing this game."));
    lblShuffle_->setText(QStringLiteral("Please shuffle some cards while the program loads."));
    banner_->setText(programTitle);

    // Program-wide start values.
    session().options.sendOnEnter = true;
    // Same starting proxy index that chooseKind(2) sets when the group's first name is filled.
    session().proxyIndex = 1;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        screenWidth_ = screen->geometry().width();
    // Only the game scores are cleared here; playGin loads hand, game and match scores before each
    // game.
    session().scores.gameScoresClear();

    lblComputeName_->setText(session().opponentName.isEmpty() ? QStringLiteral("Not Selected")
                                                              : session().opponentName);
    // Fills the list from the stored sign-in names.
    namesSignInGet();
}

frm_playerName::~frm_playerName() = default;

// Creates every child at a fixed position; apart from the banner, all panels stay hidden until
// introFinished, and the pop-ups until their buttons open them.
void frm_playerName::buildWindow() {
    // Title banner with its two items on the right.
    banner_ =
        makeLabel(this, QStringLiteral("fxs_programName(0)"), QString(), QRect(0, 0, 640, 56));
    banner_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    banner_->setIndent(20);
    banner_->setStyleSheet(
        QStringLiteral("QLabel { color: rgb(245,215,120); font: bold italic 26pt 'DejaVu Serif';"
                       " background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 rgb(90,20,24), "
                       "stop:1 rgb(50,8,12));"
                       " border-bottom: 2px solid rgb(200,160,70); }"));
    const QString itemNames[] = {QStringLiteral("Help"), QStringLiteral("About")};
    for (int i = 0; i < 2; ++i) {
        // Help and About take indices 2 and 3 of the banner's name, whose index 0 is the banner
        // label itself.
        auto* item =
            makeButton(this, indexedName(QStringLiteral("fxs_programName"), i == 0 ? 2 : 3),
                       itemNames[i], QRect(520 + i * 60, 18, 56, 22));
        item->setFlat(true);
        item->setStyleSheet(
            QStringLiteral("QPushButton { color: rgb(245,230,190); border: none; font: bold 10pt; }"
                           "QPushButton[lit=\"true\"] { color: rgb(255,120,120); }"));
        // Hidden until bannerItemsVisible(true) at the end of the intro.
        item->hide();
        bannerItems_[i] = item;
    }
    connect(bannerItems_[0], &QPushButton::clicked, this, &frm_playerName::help);
    connect(bannerItems_[1], &QPushButton::clicked, this, &frm_playerName::about);
    // How the player is doing, beside Help and About.
    statisticsItem_ = makeButton(this, QStringLiteral("cmd_statistics"),
                                 QStringLiteral("Statistics"), QRect(420, 18, 96, 22));
    statisticsItem_->setFlat(true);
    // Copies Help's style sheet, lit rule included, so Statistics matches the other banner items.
    statisticsItem_->setStyleSheet(bannerItems_[0]->styleSheet());
    statisticsItem_->hide();
    connect(statisticsItem_, &QPushButton::clicked, this, &frm_playerName::statistics);

    introPic_ =
        makeLabel(this, QStringLiteral("fxi_introPic"), QString(), QRect(100, 90, 440, 290));
    // Drawn at 440 by 290 here; introFinished moves the label and draws it again at the new size.
    introPic_->setPixmap(introPicture(introPic_->size()));
    introPic_->setAlignment(Qt::AlignCenter);
    introPic_->hide();

    label5_ = makeLabel(this, QStringLiteral("label5"), QString(), QRect(20, 400, 600, 24));
    label5_->setAlignment(Qt::AlignCenter);
    label5_->setStyleSheet(QStringLiteral("color: rgb(255,200,140); font: italic 10pt;"));
    lblShuffle_ =
        makeLabel(this, QStringLiteral("lbl_shuffle"), QString(), QRect(20, 430, 600, 24));
    lblShuffle_->setAlignment(Qt::AlignCenter);
    lblShuffle_->setStyleSheet(QStringLiteral("color: rgb(230,230,210); font: 10pt;"));
    label5_->hide();
    lblShuffle_->hide();

    // Name input.
    sspInputName_ =
        makePanel(this, QStringLiteral("ssp_inputName"), QRect(16, 68, 300, 118), panelColour);
    fxlInputName_ = makeLabel(sspInputName_, QStringLiteral("fxl_inputName"),
                              QStringLiteral("Input your name...."), QRect(10, 6, 280, 22));
    fxlInputName_->setStyleSheet(QStringLiteral("color: rgb(120,20,20); font: bold 11pt;"));
    txtPlayerName_ = new QLineEdit(sspInputName_);
    txtPlayerName_->setObjectName(QStringLiteral("txt_playerName"));
    txtPlayerName_->setGeometry(10, 32, 280, 28);
    txtPlayerName_->setStyleSheet(QStringLiteral("font: bold 12pt;"));
    // eventFilter takes Enter as Accept and drops keys that are not allowed name characters.
    txtPlayerName_->installEventFilter(this);
    // Pasted text keeps only what could have been typed.
    connect(txtPlayerName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString filtered = records::nameTypedFilter(text);
        // The text is only replaced when the filter changed something, so ordinary typing keeps
        // its cursor.
        if (filtered != text) txtPlayerName_->setText(filtered);
    });
    const QString inputCaptions[] = {QStringLiteral("Accept"), QStringLiteral("Redo"),
                                     QStringLiteral("Select From List")};
    const QRect inputRects[] = {QRect(10, 72, 80, 32), QRect(96, 72, 70, 32),
                                QRect(172, 72, 118, 32)};
    for (int i = 0; i < 3; ++i)
        sscInputName_[i] =
            makeButton(sspInputName_, indexedName(QStringLiteral("ssc_inputName"), i),
                       inputCaptions[i], inputRects[i]);
    // false makes acceptName play the click sound; the double-click path plays its own sound and
    // passes true.
    connect(sscInputName_[0], &QPushButton::clicked, this, [this] { acceptName(false); });
    connect(sscInputName_[1], &QPushButton::clicked, this, &frm_playerName::redoName);
    connect(sscInputName_[2], &QPushButton::clicked, this, &frm_playerName::selectFromList);

    // Who plays whom.
    sspNames_ = makePanel(this, QStringLiteral("ssp_names"), QRect(330, 68, 294, 190), panelColour);
    fxsPlayerName_ = makeShape(sspNames_, QStringLiteral("fxs_playerName"),
                               QStringLiteral("Player"), QRect(10, 10, 274, 30));
    auto* versus = makeLabel(sspNames_, QStringLiteral("FXShape1"), QStringLiteral("Versus"),
                             QRect(10, 46, 274, 22));
    versus->setAlignment(Qt::AlignCenter);
    versus->setStyleSheet(QStringLiteral("font: italic bold 10pt; color: rgb(90,20,24);"));
    fxsOpponentName_ = makeShape(sspNames_, QStringLiteral("fxs_opponentName"),
                                 QStringLiteral("Opponent"), QRect(10, 74, 274, 30));
    imgTypeGame_ =
        makeLabel(sspNames_, QStringLiteral("img_typeGame"), QString(), QRect(14, 122, 48, 48));
    imgTypeGame_->setPixmap(kindPicture(0));
    auto* logo = makeLabel(sspNames_, QStringLiteral("logo"),
                           programTitle + QStringLiteral("\nGin Rummy"), QRect(72, 116, 212, 60));
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap logoPicture = loadPicture(QStringLiteral("pics/logo.png"));
    if (!logoPicture.isNull())
        logo->setPixmap(
            logoPicture.scaled(logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        logo->setStyleSheet(
            QStringLiteral("font: bold italic 14pt 'DejaVu Serif'; color: rgb(90,20,24);"));

    sspLstNames_ =
        makePanel(sspNames_, QStringLiteral("ssp_lstNames"), QRect(4, 4, 286, 182), panelColour);
    lstNames_ = new QListWidget(sspLstNames_);
    lstNames_->setObjectName(QStringLiteral("lst_names"));
    lstNames_->setGeometry(6, 6, 274, 112);
    lstNames_->setSortingEnabled(false);  // kept in the names list's own order
    auto* hint =
        makeLabel(sspLstNames_, QStringLiteral("lbl_namesHint"),
                  QStringLiteral("Double click a name to Accept  it.   "), QRect(6, 120, 274, 20));
    hint->setStyleSheet(QStringLiteral("font: italic 9pt;"));
    auto* remove = makeButton(sspLstNames_, QStringLiteral("ssc_removeFromList"),
                              QStringLiteral("Remove Name"), QRect(80, 144, 120, 30));
    connect(remove, &QPushButton::clicked, this, &frm_playerName::removeName);
    connect(lstNames_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { txtPlayerName_->setText(item->text()); });
    connect(lstNames_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        playSound(19);
        txtPlayerName_->setText(item->text());
        acceptName(true);
    });

    // Main buttons.
    sspMainButtons_ =
        makePanel(this, QStringLiteral("ssp_mainButtons"), QRect(450, 330, 174, 196), panelColour);
    auto* adds = makeButton(sspMainButtons_, QStringLiteral("cmd_adds"),
                            QStringLiteral("Advertising"), QRect(10, 10, 154, 38));
    sscChooseOpponent_ = makeButton(sspMainButtons_, QStringLiteral("ssc_chooseOpponent"),
                                    QStringLiteral("Select an Opponent"), QRect(10, 56, 154, 38));
    auto* play = makeButton(sspMainButtons_, QStringLiteral("ssc_exit"), QStringLiteral("Play Gin"),
                            QRect(10, 102, 154, 38));
    play->setStyleSheet(QStringLiteral("font: bold 11pt;"));
    auto* end = makeButton(sspMainButtons_, QStringLiteral("ssc_end"), QStringLiteral("End"),
                           QRect(10, 148, 154, 38));
    connect(adds, &QPushButton::clicked, this, &frm_playerName::advertising);
    connect(sscChooseOpponent_, &QPushButton::clicked, this, [this] {
        // Only shows the options panel; acceptName shows it too once a name is accepted and
        // disables this button when the name is empty.
        playSound(1);
        sspGameOptions_->show();
    });
    connect(play, &QPushButton::clicked, this, &frm_playerName::playGin);
    connect(end, &QPushButton::clicked, this, &frm_playerName::endProgram);

    // Kinds of opponent with one sub-panel each.
    sspGameOptions_ =
        makePanel(this, QStringLiteral("ssp_gameOptions"), QRect(16, 266, 424, 260), panelColour);
    // The captions carry runs of spaces; simplified collapses them and each remaining space
    // becomes a line break, so "Modem opponent" shows on two lines, while the accessible name
    // keeps the raw text.
    const QString kindCaptions[] = {QStringLiteral("Computer              opponents"),
                                    QStringLiteral("Modem opponent"),
                                    QStringLiteral("Internet                opponent")};
    for (int k = 0; k < 3; ++k) {
        auto* b = makeButton(sspGameOptions_, indexedName(QStringLiteral("ssc_gameOptions"), k),
                             kindCaptions[k].simplified().replace(u' ', u'\n'),
                             QRect(10, 12 + k * 62, 150, 56));
        b->setIcon(kindPicture(k));
        b->setIconSize(QSize(40, 40));
        b->setAccessibleName(kindCaptions[k]);
        b->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px;"));
        // k is captured by value so each button passes its own kind.
        connect(b, &QPushButton::clicked, this, [this, k] { chooseKind(k); });
        sscGameOptions_[k] = b;
    }
    auto* info0 = makeButton(sspGameOptions_, QStringLiteral("ssc_InternetInfo(0)"),
                             QStringLiteral("?"), QRect(130, 206, 30, 30));
    // Index 0 is the general Internet help; the Host, Join and Proxy help buttons use 1 to 3.
    connect(info0, &QPushButton::clicked, this, [this] { internetInfo(0); });

    // The three sub-panels share one rectangle; chooseKind shows only the chosen one.
    for (int k = 0; k < 3; ++k) {
        sspAux_[k] = makePanel(sspGameOptions_, indexedName(QStringLiteral("ssp_aux"), k),
                               QRect(170, 8, 244, 242), panelColour.lighter(106));
        sspAux_[k]->hide();
    }
    // Computer.
    auto* choose = makeButton(sspAux_[0], QStringLiteral("ssc_options0(0)"),
                              QStringLiteral("Choose Opponent"), QRect(20, 20, 204, 40));
    connect(choose, &QPushButton::clicked, this, &frm_playerName::chooseOpponent);
    makeLabel(sspAux_[0], QStringLiteral("lbl_yourOpponent"),
              QStringLiteral("Your Opponent is......"), QRect(20, 80, 204, 22));
    // Its text is set again by the constructor and by updateOpponentShape.
    lblComputeName_ = makeShape(sspAux_[0], QStringLiteral("lbl_computeName"),
                                QStringLiteral("Not Selected"), QRect(20, 106, 204, 30));
    // Modem.
    const QString modemCaptions[] = {QStringLiteral("Host a game"),
                                     QStringLiteral("Connect for a game")};
    for (int i = 0; i < 2; ++i) {
        modemChoice_[i] = new QRadioButton(modemCaptions[i], sspAux_[1]);
        modemChoice_[i]->setObjectName(indexedName(QStringLiteral("sso_modemChoice"), i));
        modemChoice_[i]->setGeometry(20, 20 + i * 30, 200, 24);
    }
    cboPhoneNumbers_ = new QComboBox(sspAux_[1]);
    cboPhoneNumbers_->setObjectName(QStringLiteral("cbo_phoneNumbers"));
    cboPhoneNumbers_->setEditable(true);
    cboPhoneNumbers_->setPlaceholderText(QStringLiteral("Phone Number"));
    cboPhoneNumbers_->setGeometry(20, 90, 200, 26);
    cboPhoneNumbers_->hide();
    auto* dial = makeButton(sspAux_[1], QStringLiteral("ssc_diial"), QStringLiteral("Dial"),
                            QRect(20, 126, 80, 28));
    dial->hide();
    // Checking "Connect for a game" shows the phone number box and checking the other choice hides
    // it.
    connect(modemChoice_[1], &QRadioButton::toggled, cboPhoneNumbers_, &QWidget::setVisible);
    // Internet.
    const QString hostCaptions[] = {QStringLiteral("Host a Game"),
                                    QStringLiteral("  Join  a Game   "),
                                    QStringLiteral("   Change                     Proxy       ")};
    for (int i = 0; i < 3; ++i) {
        auto* b = makeButton(sspAux_[2], indexedName(QStringLiteral("ssc_hostOrJoin"), i),
                             hostCaptions[i].simplified(), QRect(14, 14 + i * 48, 170, 40));
        b->setAccessibleName(hostCaptions[i]);
        // The first two open the Host (0) or Join (1) connection window; the third picks a proxy.
        if (i < 2)
            connect(b, &QPushButton::clicked, this, [this, i] { hostOrJoin(i); });
        else
            connect(b, &QPushButton::clicked, this, &frm_playerName::changeProxy);
        auto* q = makeButton(sspAux_[2], indexedName(QStringLiteral("ssc_InternetInfo"), i + 1),
                             QStringLiteral("?"), QRect(192, 18 + i * 48, 32, 32));
        // i + 1 maps Host to 1, Join to 2 and Proxy to 3 after the general help at 0.
        connect(q, &QPushButton::clicked, this, [this, i] { internetInfo(i + 1); });
    }
    lblProxy_[0] = makeLabel(sspAux_[2], QStringLiteral("lbl_proxy(0)"),
                             QStringLiteral("Your Proxy"), QRect(14, 166, 210, 22));
    // updateProxyLabel keeps this shape in step with the session's proxy name.
    lblProxy_[1] = makeShape(sspAux_[2], QStringLiteral("lbl_proxy(1)"),
                             QStringLiteral("Not Selected"), QRect(14, 192, 210, 30));

    // Internet help.
    sspInternetInfo_ =
        makePanel(this, QStringLiteral("ssp_internetInfo"), QRect(40, 70, 560, 440), shapeColour);
    imgInternetInfo_ = makeLabel(sspInternetInfo_, QStringLiteral("img_internetInfo"), QString(),
                                 QRect(16, 16, 48, 48));
    lblInternetInfo_ = makeLabel(sspInternetInfo_, QStringLiteral("lbl_internetInfo"), QString(),
                                 QRect(76, 16, 464, 360));
    lblInternetInfo_->setWordWrap(true);
    lblInternetInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInternetInfo_->setStyleSheet(QStringLiteral("font: 11pt;"));
    auto* infoExit = makeButton(sspInternetInfo_, QStringLiteral("cmd_internetInfoExit"),
                                QStringLiteral("X"), QRect(520, 6, 30, 28));
    // Closing the help brings back the banner items that internetInfo hid.
    connect(infoExit, &QPushButton::clicked, this, [this] {
        playSound(1);
        sspInternetInfo_->hide();
        bannerItemsVisible(true);
    });
    sspInternetInfo_->hide();

    // Compressed-audio notice.
    sspCorvaleMPEG_ =
        makePanel(this, QStringLiteral("ssp_corvaleMPEG"), QRect(60, 100, 520, 330), shapeColour);
    lblCorvale_ = makeLabel(sspCorvaleMPEG_, QStringLiteral("lbl_corvale"), QString(),
                            QRect(16, 14, 488, 210));
    lblCorvale_->setWordWrap(true);
    lblCorvale_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCorvale_->setStyleSheet(QStringLiteral("font: bold 10pt 'DejaVu Serif';"));
    for (int i = 0; i < 2; ++i) {
        lblTradeMark_[i] =
            makeLabel(sspCorvaleMPEG_, indexedName(QStringLiteral("lbl_tradeMark"), i), QString(),
                      QRect(16, 228 + i * 18, 488, 18));
        lblTradeMark_[i]->setStyleSheet(QStringLiteral("font: italic 8pt;"));
    }
    ssCheck1_ = new QCheckBox(QStringLiteral("Don't show this warning again"), sspCorvaleMPEG_);
    ssCheck1_->setObjectName(QStringLiteral("SSCheck1"));
    ssCheck1_->setGeometry(16, 284, 260, 28);
    // The choice is saved at once and passed to the sound part; showEvent reloads it on every
    // show.
    connect(ssCheck1_, &QCheckBox::toggled, this, [this](bool on) {
        records::Settings& settings = parts_.settings;
        settings.waveWarning = on;
        records::settingsSave(settings);
        parts_.sound.noticeDeclined(on);
    });
    auto* ok = makeButton(sspCorvaleMPEG_, QStringLiteral("Command1"), QStringLiteral("OK"),
                          QRect(420, 282, 84, 32));
    // audioNoticeShow sets noticeOpen_; only this button clears it.
    connect(ok, &QPushButton::clicked, this, [this] {
        sspCorvaleMPEG_->hide();
        noticeOpen_ = false;
    });
    sspCorvaleMPEG_->hide();

    fxtFlash_ = new QTimer(this);
    fxtFlash_->setObjectName(QStringLiteral("fxt_flash"));
    // One-second ticks drive flashTick from the end of the intro until a name is accepted.
    fxtFlash_->setInterval(1000);
    connect(fxtFlash_, &QTimer::timeout, this, &frm_playerName::flashTick);

    // Until the intro has played only the banner and the loading lines show.
    for (QWidget* w :
         {static_cast<QWidget*>(sspInputName_), static_cast<QWidget*>(sspNames_),
          static_cast<QWidget*>(sspMainButtons_), static_cast<QWidget*>(sspGameOptions_)})
        w->hide();
}

// The wave-warning setting is reloaded on every show, but the intro starts only on the first.
void frm_playerName::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    records::waveWarningLoad(parts_.settings);
    parts_.sound.noticeDeclined(parts_.settings.waveWarning);
    banner_->show();
    // Later shows, such as after pickCharacter or a cancelled connection, skip the intro.
    if (activatedOnce_) return;
    activatedOnce_ = true;
    label5_->show();
    lblShuffle_->show();
    introStage_ = 0;
    // introStep first runs 700 ms (scaled) later.
    QTimer::singleShot(effectMs(700), this, &frm_playerName::introStep);
}

// Two stages: the first call shows the picture and calls again 1200 ms (scaled) later; the second
// finishes the intro, about 1.9 s after the first show at scale 1.
void frm_playerName::introStep() {
    // The banner has appeared: now the intro picture, then the window opens up.
    if (introStage_ == 0) {
        introStage_ = 1;
        introPic_->show();
        QTimer::singleShot(effectMs(1200), this, &frm_playerName::introStep);
        return;
    }
    introFinished();
}

void frm_playerName::introFinished() {
    // Load the table and the opponent window while the player types.
    parts_.program.tableLoad();
    // Built once here; takeOpponentWindow hands it out and builds a new one when none is held.
    if (!opponentWindow_) opponentWindow_ = new frm_opponentChoose(parts_, choice_, this);

    // The intro picture stays as the backdrop of the lower left until the
    // game options panel covers it.
    introPic_->setGeometry(16, 266, 424, 260);
    introPic_->setPixmap(introPicture(introPic_->size()));
    introPic_->lower();
    label5_->hide();
    lblShuffle_->hide();
    sspInputName_->show();
    sspMainButtons_->show();
    sspNames_->show();
    // Flashing starts only now, once the input panel is visible.
    fxtFlash_->start();
    txtPlayerName_->setFocus();
    // No sub-panel shows, so no opponent kind looks chosen yet.
    for (QFrame* aux : sspAux_) aux->hide();
    sspLstNames_->hide();
    playSound(20);
    bannerItemsVisible(true);
    // Pairs with the wait cursor set in the constructor.
    QApplication::restoreOverrideCursor();
    // ready_ is set before the signal so anything reacting to it already sees the window as ready.
    ready_ = true;
    emit becameReady();
}

void frm_playerName::bannerItemsVisible(bool visible) {
    for (QPushButton* item : bannerItems_) item->setVisible(visible);
    statisticsItem_->setVisible(visible);
}

void frm_playerName::flashTick() {
    // Shown for two ticks, hidden for one, while no name is set.
    if (!session().playerName.isEmpty()) {
        fxlInputName_->show();
        return;
    }
    // The counter cycles 1, 2, 0: visible on 1 and 2, hidden on 0.
    flashCount_ = (flashCount_ + 1) % 3;
    fxlInputName_->setVisible(flashCount_ != 0);
}

bool frm_playerName::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPlayerName_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            acceptName(false);
            // Returning true consumes the key so the line edit never sees Enter.
            return true;
        }
        if (key->key() == Qt::Key_Backspace) return false;
        const QString text = key->text();
        // Keys with no single-character text, such as the arrows, Delete or Home, are dropped as
        // well.
        if (text.size() == 1 && records::nameCharacterAllowed(text[0])) return false;
        return true;  // every other key is dropped
    }
    return QWidget::eventFilter(watched, event);
}

void frm_playerName::namesSignInGet() {
    // The list is replaced with what is stored, in stored order.
    lstNames_->clear();
    lstNames_->addItems(records::namesSignInGet());
}

void frm_playerName::namesSignInSave() {
    QStringList names;
    // Saved in the order shown, which is the names list's own order.
    for (int i = 0; i < lstNames_->count(); ++i) names << lstNames_->item(i)->text();
    records::namesSignInSave(names);
}

void frm_playerName::gameDefaultsLoad() {
    // Loads the game defaults into the session options, passing the screen width from the
    // constructor.
    records::gameDefaultsLoad(session().options, screenWidth_);
}

void frm_playerName::acceptName(bool fromDoubleClick) {
    if (!fromDoubleClick) playSound(1);
    // Accepting stops the flash and leaves the prompt shown for good.
    fxtFlash_->stop();
    fxlInputName_->show();
    // An empty edit box disables Select an Opponent and leaves the session name as it was.
    if (txtPlayerName_->text().isEmpty()) {
        sscChooseOpponent_->setEnabled(false);
        playSound(2);
        messageBox(this, MessageIcon::exclamation, QStringLiteral("Please input your name."));
        return;
    }
    // The stored name is what acceptedPlayerName returns, and that form is what goes into the list
    // and the shape.
    session().playerName = records::acceptedPlayerName(txtPlayerName_->text());
    QStringList names;
    for (int i = 0; i < lstNames_->count(); ++i) names << lstNames_->item(i)->text();
    // The list is rebuilt and saved only when namesListAdd returns true; otherwise list and
    // storage stay untouched.
    if (records::namesListAdd(names, session().playerName)) {
        lstNames_->clear();
        lstNames_->addItems(names);
        namesSignInSave();
    }
    fxsPlayerName_->setText(session().playerName);
    sspLstNames_->hide();
    sspGameOptions_->show();
    sscChooseOpponent_->setEnabled(true);

    records::playerDefaultsLoad(session().options, session().playerName);
    // When the player's own defaults leave gameSpeed at 0, the game defaults are loaded over them.
    if (session().options.gameSpeed == 0) gameDefaultsLoad();
    // gameType 1 gives the caption Standard Gin; any other value gives Oklahoma.
    parts_.program.tableGameTypeCaption(session().options.rules.gameType == 1
                                            ? QStringLiteral("Standard Gin")
                                            : QStringLiteral("Oklahoma"));
}

void frm_playerName::redoName() {
    playSound(1);
    txtPlayerName_->clear();
    // The flash timer is not restarted, so the prompt stays visible after a redo.
    session().playerName.clear();
    fxsPlayerName_->setText(QStringLiteral("Player"));
    sspGameOptions_->hide();
}

void frm_playerName::selectFromList() {
    playSound(1);
    // Reloaded from storage first, so the list shows what is on file rather than earlier edits.
    namesSignInGet();
    if (lstNames_->count() == 0) {
        messageBox(this, MessageIcon::information, QStringLiteral("No Names on File!"));
        return;
    }
    sspGameOptions_->hide();
    sspLstNames_->show();
    // The list panel lies inside the names panel; raising it puts it over the names and the logo.
    sspLstNames_->raise();
}

void frm_playerName::removeName() {
    playSound(1);
    if (lstNames_->count() == 0) {
        messageBox(this, MessageIcon::stop, QStringLiteral("No items in list!"));
    } else if (!lstNames_->currentItem() || !lstNames_->currentItem()->isSelected()) {
        messageBox(this, MessageIcon::stop,
                   QStringLiteral("Select a name to remove from the list!"));
    } else {
        const QString name = lstNames_->currentItem()->text();
        if (messageBox(this, MessageIcon::stop,
                       name + QStringLiteral(" will be removed from the list."), true)) {
            // takeItem only detaches the item, so it is deleted here, then the shortened list is
            // saved.
            delete lstNames_->takeItem(lstNames_->currentRow());
            txtPlayerName_->clear();
            playSound(18);
            namesSignInSave();
        } else {
            playSound(19);
        }
    }
    // Runs after every branch, so an emptied list closes its panel.
    if (lstNames_->count() == 0) sspLstNames_->hide();
}

void frm_playerName::updateOpponentShape() {
    const QString& name = session().opponentName;
    fxsOpponentName_->setText(name.isEmpty() ? QStringLiteral("Opponent") : name);
    lblComputeName_->setText(name.isEmpty() ? QStringLiteral("Not Selected") : name);
}

void frm_playerName::updateProxyLabel() {
    lblProxy_[1]->setText(session().proxyName.isEmpty() ? QStringLiteral("Not Selected")
                                                        : session().proxyName);
}

void frm_playerName::chooseKind(int kind) {
    playSound(1);
    records::Session& s = session();
    if (kind == 0) {
        sspInternetInfo_->hide();
        bannerItemsVisible(true);
        // Switching to the computer while connected asks first; answering no returns before any
        // change, so the kind stays as it was.
        if (s.connected) {
            if (!messageBox(this, MessageIcon::stop, QStringLiteral("Diconnect from on line?"),
                            true))
                return;
            // Closing this side's connection ends the network game; the Host
            // and Join windows start afresh with their waiting texts.
            parts_.program.networkClose();
            // Connection state, role and opponent are cleared only after the network is closed.
            s.connected = false;
            s.networkRole = 0;
            s.opponentName.clear();
            fxsOpponentName_->setText(QStringLiteral("Opponent"));
        }
    } else if (kind == 2) {
        // The default proxy is the first character of the loaded group.
        s.proxyName = s.group.characterNames[1];
        // proxyIndex is set to 1 only when that name is not empty; an empty name still becomes the
        // proxy name.
        if (!s.proxyName.isEmpty()) s.proxyIndex = 1;
        updateProxyLabel();
        fxsOpponentName_->setText(s.opponentName.isEmpty() ? QStringLiteral("Opponent")
                                                           : s.opponentName);
    }
    imgTypeGame_->setPixmap(kindPicture(kind));
    // The kind goes into the choice shared with the opponent window.
    choice_.opponentKind = kind;
    // Hidden on every kind change; the radio button keeps its state, so the box returns only when
    // that button is toggled again.
    cboPhoneNumbers_->hide();
    for (int k = 0; k < 3; ++k) sspAux_[k]->setVisible(k == kind);
    sspAux_[kind]->raise();
    // Only the Internet kind makes a network game; the modem kind leaves networkGame false.
    s.networkGame = kind == 2;
}

// Returns the held window, or a new one, and gives up the pointer, so the caller owns what it
// gets.
frm_opponentChoose* frm_playerName::takeOpponentWindow() {
    if (!opponentWindow_) opponentWindow_ = new frm_opponentChoose(parts_, choice_, this);
    frm_opponentChoose* w = opponentWindow_;
    opponentWindow_ = nullptr;  // "Exit" unloads it; the next opening loads it afresh
    return w;
}

QString frm_playerName::pickCharacter(bool proxyMode) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    records::Session& s = session();
    // The opponent window runs with networkGame equal to proxyMode; the caller's value is put back
    // afterwards.
    const bool savedNetwork = s.networkGame;
    s.networkGame = proxyMode;
    hide();
    // QPointer turns null if the window is deleted during exec, so deleteLater is only called on a
    // live window.
    QPointer<frm_opponentChoose> w = takeOpponentWindow();
    QApplication::restoreOverrideCursor();
    w->exec();
    if (w) w->deleteLater();
    s.networkGame = savedNetwork;
    // The opponent window's choice is read from the session's opponent name; proxy callers save
    // and restore that name around this call.
    return s.opponentName;
}

void frm_playerName::chooseOpponent() {
    playSound(1);
    pickCharacter(session().networkGame);
    // When the shared choice asks for play straight from the opponent window, the game starts
    // without showing this window again; playGin clears the flag.
    if (choice_.playFromOpponentWindow) {
        playGin();
        return;
    }
    show();
    updateOpponentShape();
}

void frm_playerName::changeProxy() {
    playSound(1);
    records::Session& s = session();
    const QString saved = s.opponentName;
    s.proxyName = pickCharacter(true);
    // The pick came back through opponentName, so the saved opponent is put back and only the
    // proxy changes.
    s.opponentName = saved;
    show();
    updateProxyLabel();
}

void frm_playerName::hostOrJoin(int which) {
    playSound(1);
    connectionWindowRun(which);
}

void frm_playerName::hostWaitAgain() {
    // Runs the Host window again without the click sound.
    connectionWindowRun(0);
}

void frm_playerName::connectionWindowRun(int which) {
    // This window stays hidden while the modal Host or Join window runs.
    hide();
    parts_.program.hostOrJoin(which);  // Host (0) or Join (1), modal
    records::Session& s = session();
    if (!s.opponentName.isEmpty()) fxsOpponentName_->setText(s.opponentName);
    // The game starts only if the session is still a network game and connected; anything else
    // counts as cancelled.
    if (s.networkGame && s.connected) {
        playGin();
        return;
    }
    // Cancelled: the network choice is dropped and this window shows again.
    s.networkGame = false;
    sspAux_[2]->hide();
    show();
}

void frm_playerName::networkGameEnded() {
    records::Session& s = session();
    // Cleared before chooseKind(0) so it skips the disconnect question; that path would otherwise
    // clear role and name itself, so they are cleared here.
    s.connected = false;  // nothing left to disconnect: no question
    chooseKind(0);
    s.networkRole = 0;
    s.opponentName.clear();
    fxsOpponentName_->setText(QStringLiteral("Opponent"));
    show();
    raise();
    activateWindow();
}

void frm_playerName::internetInfo(int which) {
    playSound(19);
    lblInternetInfo_->setText(records::internetHelpText(which));
    // General help with the Internet button's picture, then Host, Join, Proxy.
    const QPixmap picture = kindPicture(which == 0 ? 2 : 2 + which);
    imgInternetInfo_->setPixmap(picture);
    // Banner items stay hidden while the help panel covers the window; its X button restores them.
    bannerItemsVisible(false);
    sspInternetInfo_->show();
    sspInternetInfo_->raise();
}

void frm_playerName::playGin() {
    fxtFlash_->stop();
    ChoiceState& choice = choice_;
    // No click sound when started from the opponent window; the flag is reset so the next click
    // sounds again.
    if (!choice.playFromOpponentWindow) playSound(1);
    choice.playFromOpponentWindow = false;
    records::Session& s = session();

    if (s.playerName.isEmpty()) {
        if (txtPlayerName_->text().isEmpty()) {
            playSound(2);
            messageBox(this, MessageIcon::exclamation, QStringLiteral("Please input your name."));
            show();
            txtPlayerName_->setFocus();
            return;
        }
        // A typed but unaccepted name is taken as it is, not through acceptedPlayerName and not
        // added to the list.
        s.playerName = txtPlayerName_->text();
        fxsPlayerName_->setText(s.playerName);
    }
    if (s.opponentName.isEmpty()) {
        playSound(2);
        messageBox(this, MessageIcon::information,
                   choice.opponentKind == 1 ? QStringLiteral("Waiting for an opponent.")
                                            : QStringLiteral("Select an opponent."));
        show();
        // acceptName reshows the options panel so an opponent can be chosen.
        acceptName(false);
        return;
    }
    // A network game needs a proxy; declining, or picking none, drops the network game and returns
    // here.
    if (s.networkGame && s.proxyName.isEmpty()) {
        bool picked = false;
        if (messageBox(this, MessageIcon::stop,
                       QStringLiteral(
                           "You need to select a proxy to represent your likeness in this game."),
                       true)) {
            const QString saved = s.opponentName;
            s.proxyName = pickCharacter(true);
            s.opponentName = saved;
            updateProxyLabel();
            picked = !s.proxyName.isEmpty();
        }
        if (!picked) {
            s.networkGame = false;
            show();
            return;
        }
    }

    hide();
    // Order of the score load: owners synced, hand scores into the panel and spade marker, then
    // game and match scores, then all of it handed to the table.
    s.syncScoreOwners();
    records::ScorePanel panel;
    bool spadeMarker = false;
    // restored reports whether stored hand scores were found, and the table gets that flag.
    const bool restored = s.scores.handScoresLoad(s.options.rules, panel, spadeMarker);
    s.scores.gameScoresLoad();
    s.scores.matchScoresLoad();
    parts_.program.tableScoresLoaded(restored, panel, spadeMarker);
    // Only a network game announces the score counts.
    if (s.networkGame) parts_.program.scoreCountsAnnounce();
    parts_.program.tableShow();
}

void frm_playerName::endProgram() {
    playSound(1);
    if (!messageBox(this, MessageIcon::stop, programTitle + QStringLiteral(" will end."), true)) {
        playSound(19);
        return;
    }
    // The good-bye sound ends first, then the program.
    parts_.program.networkClose();
    parts_.sound.soundPlayThen(18, [this] {
        records::programPathSave();
        parts_.program.programEnd();
    });
}

void frm_playerName::advertising() {
    playSound(1);
    // Runs modally on the stack and is destroyed when it returns.
    frm_adds adds(parts_.sound, this);
    adds.exec();
}

void frm_playerName::about() {
    playSound(19);
    bannerItems_[1]->setProperty("lit", true);
    // polish reapplies the style sheet so the changed lit property shows.
    bannerItems_[1]->style()->polish(bannerItems_[1]);
    {
        frm_About box(this);
        box.exec();
    }
    bannerItems_[1]->setProperty("lit", false);
    bannerItems_[1]->style()->polish(bannerItems_[1]);
}

void frm_playerName::statistics() {
    playSound(19);
    // The name being typed or picked, else the one signed in.
    QString name = txtPlayerName_->text().trimmed();
    if (name.isEmpty()) name = session().playerName;
    frm_statistics window(name, this);
    window.exec();
}

void frm_playerName::help() {
    playSound(19);
    bannerItems_[0]->setProperty("lit", true);
    bannerItems_[0]->style()->polish(bannerItems_[0]);
    parts_.program.helpOpen(100);
    // The item is unlit as soon as helpOpen returns.
    bannerItems_[0]->setProperty("lit", false);
    bannerItems_[0]->style()->polish(bannerItems_[0]);
}

// Fills the notice panel, raises it over the window and marks it open until its OK button is
// pressed; it returns true in every case.
bool frm_playerName::audioNoticeShow(const QString& text, const QString& line0,
                                     const QString& line1) {
    lblCorvale_->setText(text);
    lblTradeMark_[0]->setText(line0);
    lblTradeMark_[1]->setText(line1);
    sspCorvaleMPEG_->show();
    sspCorvaleMPEG_->raise();
    noticeOpen_ = true;
    return true;
}

}  // namespace corvale::ui
