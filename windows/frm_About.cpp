/*
 * Builds the modal About dialog: a fixed 420 by 230 window showing the program's icon, title,
 * version, description and disclaimer, with OK and System Info buttons. The icon is an installed
 * picture when loadPicture finds one, and is otherwise painted at run time. The version line is
 * formatted from the application version string. System Info looks for the first desktop
 * information tool found on the PATH and starts it detached. It shows a message when no tool is
 * found or the tool fails to start.
 */
#include "windows/frm_About.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVersionNumber>

#include "windows/frm_common.h"

namespace corvale::ui {

namespace {

// The program's icon: a spade on a card, drawn once.
QPixmap aboutIcon() {
    // An installed picture is used first, scaled to fit 48 by 48 while keeping its proportions.
    // For example, a 96 by 64 file comes out 48 by 32.
    QPixmap installed = loadPicture(QStringLiteral("icons/corvale.png"));
    if (!installed.isNull())
        return installed.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap(48, 48);
    // A new QPixmap holds undefined contents, so it is cleared to transparent first. Otherwise the
    // area outside the rounded card would show leftover pixels.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(252, 250, 244));
    // The card is 32 wide and 44 tall. It is centred across the 48 pixels (8 + 32 + 8) and leaves
    // 2 pixels above and below.
    p.drawRoundedRect(QRectF(8, 2, 32, 44), 4, 4);
    p.setPen(QColor(20, 20, 20));
    QFont f(QStringLiteral("DejaVu Sans"), 22);
    p.setFont(f);
    // The glyph is centred in the same rectangle as the card, so it lands in the card's middle.
    p.drawText(QRect(8, 2, 32, 44), Qt::AlignCenter, QStringLiteral("\u2660"));
    return pixmap;
}

}  // namespace

frm_About::frm_About(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(420, 230);
    setWindowTitle(QStringLiteral("About ") + programTitle);

    auto* icon = makeLabel(this, QStringLiteral("picIcon"), QString(), QRect(16, 16, 48, 48));
    icon->setPixmap(aboutIcon());
    auto* title = makeLabel(this, QStringLiteral("lblTitle"), programTitle, QRect(80, 12, 320, 30));
    title->setStyleSheet(QStringLiteral("font: bold 16pt 'DejaVu Serif';"));
    // fromString reads the leading numeric segments, and any missing segment counts as 0. An
    // application version of "2.1" therefore shows as "Version 2.1.0", and an empty or non-numeric
    // version shows as "Version 0.0.0".
    const QVersionNumber version =
        QVersionNumber::fromString(QCoreApplication::applicationVersion());
    makeLabel(this, QStringLiteral("lblVersion"),
              QStringLiteral("Version %1.%2.%3")
                  .arg(version.majorVersion())
                  .arg(version.minorVersion())
                  .arg(version.microVersion()),
              QRect(80, 44, 320, 20));
    auto* description = makeLabel(this, QStringLiteral("lblDescription"),
                                  QStringLiteral("Gin Rummy card game simulation.\n") +
                                      QStringLiteral("Internet or FTP/IP net work capable.\n"),
                                  QRect(80, 70, 320, 50));
    // The label's height is fixed, so top alignment keeps the first line at the top rather than
    // centring the two lines vertically.
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* disclaimer = makeLabel(this, QStringLiteral("lblDisclaimer"),
                                 QStringLiteral("This program is provided as it is, for your "
                                                "enjoyment. Please play fair."),
                                 QRect(16, 130, 280, 60));
    disclaimer->setWordWrap(true);
    disclaimer->setStyleSheet(QStringLiteral("font: italic 8pt;"));

    auto* ok =
        makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(310, 140, 94, 30));
    // Default and auto-default together make Enter activate OK while focus is anywhere in the
    // dialog.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto* sysInfo = makeButton(this, QStringLiteral("cmdSysInfo"),
                               QStringLiteral("&System Info..."), QRect(310, 180, 94, 30));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);  // Esc closes as well
    connect(sysInfo, &QPushButton::clicked, this, &frm_About::StartSysInfo);
    // The dialog is centred on the primary screen's available area. With no screen, the window
    // manager's placement stands.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Tries the names in the listed order and returns the full path of the first one that
// findExecutable finds on the PATH. An empty string means none was found.
QString frm_About::sysInfoProgram() {
    // The desktops' own system-information tools, in order of preference.
    for (const char* name : {"hardinfo2", "hardinfo", "kinfocenter", "gnome-system-monitor"}) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

void frm_About::StartSysInfo() {
    const QString program = sysInfoProgram();
    // An empty path never reaches startDetached. A missing tool and a failed start both lead to
    // the same message.
    if (program.isEmpty() || !QProcess::startDetached(program, {})) {
        messageBox(this, MessageIcon::none,
                   QStringLiteral("System Information Is Unavailable At This Time"));
    }
}

}  // namespace corvale::ui
