/*
 * Runs the sound check as a hidden window. start() plays the test sound through SoundCheck and
 * starts Timer1_, and each tick advances tickCount_ until ticksToWait is reached and checkFinish()
 * runs once. If playbackFinished already fired, the program ends without ever showing the window;
 * otherwise the sound is shut down and the notice panel is sized, centred and shown. OK, closing
 * the window, or the installer process finishing or failing to start all go through programEnd().
 * busyCursor_ pairs every wait cursor pushed with exactly one restore, and ending_ makes the exit
 * run only once.
 */
#include "launcher/frm_testSound.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "launcher/quilletRules.h"
#include "launcher/soundCheck.h"
#include "launcher/testHook.h"

namespace quillet {

namespace {

// The reverse of QFile::encodeName, which main used to build ownFolder_ as local 8-bit bytes, so
// non-ASCII folder names come back intact.
QString pathFromBytes(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// A loudspeaker with a question mark: drawn here so the program needs no
// picture file of its own.
QPixmap iconDraw() {
    // The pixmap holds 48 logical units times the device ratio in real pixels. At ratio 2 that is
    // 96×96 pixels, while every coordinate below stays in the 0..48 space.
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap pixmap(QSize(48, 48) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath speaker;
    // The box of the speaker runs from x 6 to 14, and its cone widens to x 25, spanning y 8 to 40.
    speaker.moveTo(6, 18);
    speaker.lineTo(14, 18);
    speaker.lineTo(25, 8);
    speaker.lineTo(25, 40);
    speaker.lineTo(14, 30);
    speaker.lineTo(6, 30);
    speaker.closeSubpath();
    p.setPen(QPen(QColor(30, 40, 70), 1.5));
    p.setBrush(QColor(70, 100, 170));
    p.drawPath(speaker);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(180, 40, 30));
    // The question mark is centred in the strip to the right of the cone, from x 25 to 48.
    p.drawText(QRectF(25, 6, 23, 36), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

}  // namespace

// Every child is parented to this window or to pic_corvale_, so Qt deletes them with the window.
// CustomizeWindowHint with only WindowTitleHint asks for a title bar and no other window
// decorations.
TestSoundWindow::TestSoundWindow(std::string gameDir, std::string ownFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      gameDir_(std::move(gameDir)),
      ownFolder_(std::move(ownFolder)),
      Timer1_(new QTimer(this)),
      FXSnd1_(new SoundCheck(this)),
      pic_corvale_(new QFrame(this)),
      lbl_corvale_(new QLabel(pic_corvale_)),
      cmd_corvaleOK_(new QPushButton(QString::fromLatin1(captionOk), pic_corvale_)),
      cmd_installNetShow_(new QPushButton(QString::fromLatin1(captionInstall), pic_corvale_)),
      lbl_trademark_{new QLabel(QString::fromLatin1(trademarkNetShow), pic_corvale_),
                     new QLabel(QString::fromLatin1(trademarkCorvale), pic_corvale_)} {
    setObjectName(QStringLiteral("frm_testSound"));
    setWindowTitle(QStringLiteral("Quillet"));
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(tickIntervalMs);
    connect(Timer1_, &QTimer::timeout, this, &TestSoundWindow::onTick);
    FXSnd1_->setObjectName(QStringLiteral("FXSnd1"));
    // The flag is read only when checkFinish runs. A sound that finishes later changes soundHeard_
    // but decides nothing.
    connect(FXSnd1_, &SoundCheck::playbackFinished, this, [this] { soundHeard_ = true; });

    pic_corvale_->setObjectName(QStringLiteral("pic_corvale"));
    pic_corvale_->setFrameShape(QFrame::Panel);
    pic_corvale_->setFrameShadow(QFrame::Raised);
    // The panel stays hidden until noticeShow; showEvent shows it again whenever the window itself
    // appears.
    pic_corvale_->hide();

    auto* icon = new QLabel(pic_corvale_);
    icon->setObjectName(QStringLiteral("img_icon"));
    icon->setPixmap(iconDraw());
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lbl_corvale_->setObjectName(QStringLiteral("lbl_corvale"));
    QFont noticeFont;
    noticeFont.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                            QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
    noticeFont.setPointSizeF(10.2);
    noticeFont.setBold(true);
    lbl_corvale_->setFont(noticeFont);
    lbl_corvale_->setWordWrap(true);
    lbl_corvale_->setTextFormat(Qt::PlainText);
    lbl_corvale_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lbl_corvale_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Word wrap at a fixed width of 400 makes the label's height follow the text length.
    // adjustSize in noticeShow then relies on that height.
    lbl_corvale_->setFixedWidth(400);

    cmd_corvaleOK_->setObjectName(QStringLiteral("cmd_corvaleOK"));
    // OK answers Enter; the install button is kept from taking the default role.
    cmd_corvaleOK_->setDefault(true);
    cmd_corvaleOK_->setAutoDefault(true);
    connect(cmd_corvaleOK_, &QPushButton::clicked, this, &TestSoundWindow::okClick);
    cmd_installNetShow_->setObjectName(QStringLiteral("cmd_installNetShow"));
    cmd_installNetShow_->setAutoDefault(false);
    // The install button stays hidden unless noticeCompose reports that an installer was found.
    cmd_installNetShow_->hide();
    connect(cmd_installNetShow_, &QPushButton::clicked, this, &TestSoundWindow::installClick);

    for (int i = 0; i < 2; ++i) {
        lbl_trademark_[i]->setObjectName(QStringLiteral("lbl_trademark(%1)").arg(i));
        QFont small = lbl_trademark_[i]->font();
        small.setItalic(true);
        small.setPointSizeF(7.5);
        lbl_trademark_[i]->setFont(small);
    }

    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(lbl_corvale_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmd_installNetShow_);
    buttons->addWidget(cmd_corvaleOK_);
    auto* panel = new QVBoxLayout(pic_corvale_);
    panel->setContentsMargins(16, 8, 16, 10);
    panel->addLayout(top);
    panel->addSpacing(12);
    panel->addLayout(buttons);
    panel->addSpacing(10);
    panel->addWidget(lbl_trademark_[0]);
    panel->addWidget(lbl_trademark_[1]);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pic_corvale_);
}

TestSoundWindow::~TestSoundWindow() = default;

// The wait cursor is pushed here and recorded in busyCursor_, so noticeShow or programEnd pops it
// exactly once.
void TestSoundWindow::start() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursor_ = true;
    FXSnd1_->play(testSoundPath(gameDir_));
    tickCount_ = 0;
    checking_ = true;
    Timer1_->start();
}

void TestSoundWindow::onTick() {
    // tickAdvance wraps the count back to 0 at tickWrap. checking_ is cleared in checkFinish, so
    // later ticks never repeat the decision.
    tickCount_ = tickAdvance(tickCount_);
    if (checking_ && tickCount_ >= ticksToWait) checkFinish();
}

void TestSoundWindow::checkFinish() {
    checking_ = false;
    const QFileInfo installer(pathFromBytes(installerPath(ownFolder_)));
    const bool installerFound = installer.isFile();
    // A heard sound ends the program with the window never shown.
    if (soundHeard_) {
        programEnd("heard");
        return;
    }
    // The sound may still be playing (or stuck); nothing more is wanted of it.
    FXSnd1_->shutdown();
    noticeShow(installerFound);
}

void TestSoundWindow::noticeShow(bool installerFound) {
    const Notice notice = noticeCompose(installerFound);
    cmd_installNetShow_->setVisible(notice.installShown);
    lbl_corvale_->setText(QString::fromLatin1(notice.text.c_str()));
    if (busyCursor_) {
        QGuiApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
    // Size to the text and centre on the screen the pointer is on.
    pic_corvale_->show();
    // adjustSize followed by setFixedSize locks the window to the size the notice text needs, so
    // it cannot be resized.
    adjustSize();
    setFixedSize(sizeHint());
    // The window is centred on the screen under the pointer, or on the primary screen if there is
    // none. With no screen at all, placement is left to the window system.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    windowShown_ = true;
    testHook::noticeShown(this);
}

void TestSoundWindow::showEvent(QShowEvent* event) {
    // The panel comes up together with the window, never before it.
    pic_corvale_->show();
    QWidget::showEvent(event);
}

void TestSoundWindow::closeEvent(QCloseEvent* event) {
    // While the installer runs we keep waiting for it; otherwise closing the
    // window is the same as OK.
    if (installer_ != nullptr) {
        // While an installer process exists, closing the window is refused; only the process's own
        // end can finish the program.
        event->ignore();
        return;
    }
    event->accept();
    programEnd("closed");
}

void TestSoundWindow::okClick() {
    pic_corvale_->hide();
    programEnd("ok");
}

void TestSoundWindow::installClick() {
    // A second click does nothing once a process exists, although both buttons are disabled below
    // anyway.
    if (installer_ != nullptr) return;
    const QString path = pathFromBytes(installerPath(ownFolder_));
    // With both buttons off and closing refused, the installer's finished or failed-to-start
    // signal is the only way left to end the program.
    cmd_corvaleOK_->setEnabled(false);
    cmd_installNetShow_->setEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursor_ = true;
    installer_ = new QProcess(this);
    // The installer shares our terminal and environment, as a child should.
    installer_->setProcessChannelMode(QProcess::ForwardedChannels);
    installer_->setInputChannelMode(QProcess::ForwardedInputChannel);
    // Waits as long as the installer takes, with no limit, but keeps the
    // window painted meanwhile.
    connect(installer_, &QProcess::finished, this, [this] { programEnd("installer finished"); });
    // Only FailedToStart ends the program here, because QProcess emits no finished signal in that
    // case.
    connect(installer_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) programEnd("installer failed to start");
    });
    installer_->start(path, QStringList());
}

// The ending_ flag makes repeated calls harmless, for example a close arriving after OK. The exit
// code is 0 whatever the reason.
void TestSoundWindow::programEnd(const char* reason) {
    if (ending_) return;
    ending_ = true;
    Timer1_->stop();
    FXSnd1_->shutdown();
    if (busyCursor_) {
        QGuiApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
    testHook::ended(reason, windowShown_);
    QCoreApplication::exit(0);
}

}  // namespace quillet
