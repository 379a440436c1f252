#pragma once
// The advertising panel: the offer of placing a sponsor's product in the game,
// read from the advertising file, shown by section and printable.

#include <QDialog>
#include <array>

#include "windows/signInAdvertising.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QTimer;
class QFrame;
class QPrinter;

#include "windows/windowLinks.h"

namespace corvale::ui {

class frm_adds : public QDialog {
    Q_OBJECT
  public:
    explicit frm_adds(WindowSound& sound, QWidget* parent = nullptr);

    // Section button k: 0 "Concept", 1 "Background", 2 "Game Description",
    // 3 "Distribution", 4 "Ad Concept".
    void showSection(int k);
    // "Print": asks, then prints through the print dialog.
    void printText();
    // Prints the document on an open printer; false with the reason on failure.
    bool printTo(QPrinter& printer, QString* error = nullptr);
    // Tests print to this PDF file instead of asking the print dialog.
    static void setPrintTarget(const QString& pdfPath);

    const QString& text() const { return text_; }
    const records::ProductCaptions& captions() const { return captions_; }
    void productTick();

  private:
    QString text_;
    std::array<qsizetype, 5> headings_{-1, -1, -1, -1, -1};
    QTextEdit* txtBenefits_ = nullptr;
    std::array<QLabel*, 4> productInfo_{};
    QFrame* addInfo_ = nullptr;
    QTimer* timer_ = nullptr;
    records::ProductCaptions captions_;

    void playSound(int n) { sound_.soundPlay(n); }
    WindowSound& sound_;
};

}  // namespace corvale::ui
