/*
 * Shows the advertising offer. Five section buttons display the advertising text, which is loaded
 * once from records, starting at the chosen heading. A one-second timer steps the ProductCaptions
 * animation, which shows and hides four caption labels and an info panel over the product picture.
 * Print asks for confirmation, then prints the text as pages laid out by
 * records::advertisingPrintPages. Output goes to a PDF file when setPrintTarget has named one, and
 * otherwise through the system print dialog. Button sounds go through the WindowSound reference
 * held for the dialog's lifetime.
 */
#include "windows/frm_adds.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

#include "records/characterGroups.h"
#include "windows/frm_common.h"

namespace corvale::ui {

namespace {
// This is a function-local static shared by every frm_adds. Empty means the print dialog is used,
// and the value stays set until setPrintTarget changes it.
QString& printTarget() {
    static QString target;
    return target;
}

// The picture area's stand-in product: a framed spotlight.
QPixmap productPicture(const QSize& size) {
    // A picture file is scaled into the given size keeping its proportions. A spotlight is painted
    // only when no file loads.
    QPixmap installed = loadPicture(QStringLiteral("pics/product.png"));
    if (!installed.isNull())
        return installed.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius is 0.6 of the width. For the 160 by 120 label that is 96 pixels from the centre
    // (80, 60), so the corners, 100 pixels away, take the outer colour.
    QRadialGradient spot(size.width() / 2.0, size.height() / 2.0, size.width() * 0.6);
    spot.setColorAt(0, QColor(255, 246, 210));
    spot.setColorAt(1, QColor(70, 40, 20));
    // The gradient covers every pixel, so the pixmap needs no clearing first.
    p.fillRect(pixmap.rect(), spot);
    p.setPen(QPen(QColor(200, 160, 70), 4));
    // The 4-pixel pen is drawn on a rectangle inset by 2 pixels, so the frame stays inside the
    // pixmap.
    p.drawRect(pixmap.rect().adjusted(2, 2, -3, -3));
    return pixmap;
}
}  // namespace

void frm_adds::setPrintTarget(const QString& pdfPath) {
    printTarget() = pdfPath;
}

frm_adds::frm_adds(WindowSound& sound, QWidget* parent) : QDialog(parent), sound_(sound) {
    setObjectName(QStringLiteral("frm_adds"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(720, 470);
    setBackground(this, QColor(60, 40, 30));
    setWindowTitle(QStringLiteral("Advertise your business or product in ") + programTitle);

    const QString captions[] = {QStringLiteral("Concept"), QStringLiteral("Background"),
                                QStringLiteral("Game Description"), QStringLiteral("Distribution"),
                                QStringLiteral("Ad Concept")};
    // Button k sits at y = 12 + 42k. The last one, k = 4, spans 180 to 216, well above Print at
    // 370.
    for (int k = 0; k < 5; ++k) {
        auto* b = makeButton(this, indexedName(QStringLiteral("ssc_benefits"), k), captions[k],
                             QRect(12, 12 + k * 42, 140, 36));
        // k is captured by value, so each button keeps its own section number.
        connect(b, &QPushButton::clicked, this, [this, k] {
            playSound(1);
            showSection(k);
        });
    }
    auto* print = makeButton(this, QStringLiteral("ssc_print"), QStringLiteral("Print"),
                             QRect(12, 370, 140, 36));
    connect(print, &QPushButton::clicked, this, &frm_adds::printText);
    auto* exit = makeButton(this, QStringLiteral("ssc_addsExit"), QStringLiteral("Exit"),
                            QRect(12, 418, 140, 36));
    connect(exit, &QPushButton::clicked, this, [this] {
        playSound(1);
        accept();
    });

    txtBenefits_ = new QTextEdit(this);
    txtBenefits_->setObjectName(QStringLiteral("txt_benefits"));
    txtBenefits_->setReadOnly(true);
    txtBenefits_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtBenefits_->setGeometry(164, 12, 544, 220);
    txtBenefits_->setStyleSheet(QStringLiteral("font: 10pt; background: rgb(255,252,240);"));

    auto* picture =
        makeLabel(this, QStringLiteral("FXImage1"), QString(), QRect(164, 244, 544, 214));
    picture->setStyleSheet(
        QStringLiteral("QLabel#FXImage1 { background: qradialgradient(cx:0.3, cy:0.5, radius:0.9, "
                       "stop:0 rgb(255,248,225),"
                       " stop:1 rgb(190,160,120)); border: 3px solid rgb(200,160,70); }"));
    auto* product =
        makeLabel(picture, QStringLiteral("img_product"), QString(), QRect(14, 47, 160, 120));
    // The product label is a child of the picture panel, so its geometry is relative to the panel.
    product->setPixmap(productPicture(product->size()));
    const QString productCaptions[] = {
        QStringLiteral("<-- Your product picture here -->"),
        QStringLiteral("Your product info worked into spoken words."),
        QStringLiteral("Your product as part of character animations."),
        QStringLiteral("Double Click the Character for more Information")};
    // Caption c sits at y = 10 + 34c. The last one, c = 3, spans 112 to 144, just above the info
    // panel at 146.
    for (int c = 0; c < 4; ++c) {
        productInfo_[c] = makeLabel(picture, indexedName(QStringLiteral("fxs_productInfo"), c),
                                    productCaptions[c], QRect(186, 10 + c * 34, 346, 32));
        productInfo_[c]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        productInfo_[c]->setWordWrap(true);
        productInfo_[c]->setStyleSheet(
            QStringLiteral("color: rgb(90,30,10); font: bold 10pt 'DejaVu Serif';"));
    }
    addInfo_ = makePanel(picture, QStringLiteral("ssp_addInfo"), QRect(330, 146, 200, 62),
                         QColor(255, 250, 230));
    makeLabel(addInfo_, QStringLiteral("lbl_addInfoName"), QStringLiteral("Name"),
              QRect(8, 2, 110, 18));
    makeLabel(addInfo_, QStringLiteral("lbl_addInfoText"), QStringLiteral("Information Here"),
              QRect(8, 20, 184, 18));
    auto* close = makeButton(addInfo_, QStringLiteral("cmd_addInfoClose"), QStringLiteral("Close"),
                             QRect(126, 36, 66, 22));
    // Close only hides the panel. The next tick sets its visibility from captions_.infoPanelShown
    // again.
    connect(close, &QPushButton::clicked, addInfo_, &QWidget::hide);
    addInfo_->hide();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("tmr_productInfo"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &frm_adds::productTick);
    // The first tick comes one second after construction. Until then, every caption label is
    // shown.
    timer_->start();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Showing section 0 here also loads the text.
    showSection(0);
}

void frm_adds::showSection(int k) {
    // The text is loaded on first use and then cached. While text_ stays empty, each call tries
    // the load again.
    if (text_.isEmpty()) {
        const records::AdvertisingText loaded = records::advertisingTextLoad();
        text_ = loaded.text;
        headings_ = loaded.headings;
    }
    qsizetype start = 0;
    // Section 0, and any section whose heading is -1, starts at the beginning. Sections 1 to 4 use
    // headings_[k − 1]. For example, k = 2 with headings_[1] = 830 shows the text from character
    // 830.
    if (k >= 1 && k <= 4 && headings_[k - 1] >= 0) start = headings_[k - 1];
    // mid returns a copy, so the replace changes only what is shown and leaves text_ as loaded.
    txtBenefits_->setPlainText(
        text_.mid(start).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frm_adds::productTick() {
    captions_.tick();
    for (int c = 0; c < 4; ++c) productInfo_[c]->setVisible(captions_.shown[c]);
    addInfo_->setVisible(captions_.infoPanelShown);
}

bool frm_adds::printTo(QPrinter& printer, QString* error) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error) *error = QStringLiteral("the printer could not be opened.");
        return false;
    }
    QFont font(QStringLiteral("DejaVu Sans Mono"), 10);
    painter.setFont(font);
    // The first baseline sits one line height down, so the first line is not cut off at the top of
    // the page.
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const QList<QStringList> pages = records::advertisingPrintPages(programTitle, text_);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // A new page is started only between pages. A failure ends the painter before returning.
        if (i > 0 && !printer.newPage()) {
            if (error) *error = QStringLiteral("a new page could not be started.");
            painter.end();
            return false;
        }
        int y = lineHeight;
        for (const QString& line : pages[i]) {
            painter.drawText(0, y, line);
            y += lineHeight;
        }
    }
    // end's own result becomes the return value, so a failure to finish the output is reported as
    // false.
    return painter.end();
}

void frm_adds::printText() {
    playSound(1);
    if (!messageBox(this, MessageIcon::question, QStringLiteral("Print a copy of this file?"),
                    true))
        return;
    // Loads the text when it has not been loaded yet, so there is something to print.
    if (text_.isEmpty()) showSection(0);
    QPrinter printer(QPrinter::HighResolution);
    // With a target set, no dialog appears and the document is written straight to that PDF file.
    if (!printTarget().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTarget());
    } else {
        QPrintDialog dialog(&printer, this);
        // Cancelling the print dialog returns without any message.
        if (dialog.exec() != QDialog::Accepted) return;
    }
    QString error;
    if (!printTo(printer, &error))
        messageBox(this, MessageIcon::exclamation, QStringLiteral("Sorry, ") + error);
}

}  // namespace corvale::ui
