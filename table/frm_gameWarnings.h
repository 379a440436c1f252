// The warning dialog: a small always-on-top window with "OK", or "OK" and
// "Cancel". It never blocks: the answer arrives as a signal.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace corvale::table {

class frm_gameWarnings : public QWidget {
    Q_OBJECT
  public:
    explicit frm_gameWarnings(QWidget* table);
    // Shows `text`; a decision offers OK and Cancel.
    void ask(const QString& text, bool decision, int code = 0);
    // A critical message box titled with the program's name (does not block).
    void critical(const QString& text);
    int code() const { return code_; }
    QString text() const;
    bool decision() const { return decision_; }

  signals:
    void answered(bool ok);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void answer(bool ok);
    QLabel* icon_;
    QLabel* text_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool decision_ = false;
    int code_ = 0;
    bool answering_ = false;
};

}  // namespace corvale::table
