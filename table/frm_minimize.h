// The task-bar stand-in while the table is minimised: restoring it brings the
// table back one second later.
#pragma once

#include <QTimer>
#include <QWidget>

namespace corvale::table {

class frm_minimize : public QWidget {
    Q_OBJECT
  public:
    explicit frm_minimize(const QString& caption);

  signals:
    void restored();  // music and timers start again
    void closing();   // the table becomes visible

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QTimer timer_;
    bool restoring_ = false;
};

}  // namespace corvale::table
