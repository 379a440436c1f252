#pragma once
// The About box: the program's title, version and description, and a button
// that starts the system's information tool where there is one.

#include <QDialog>

namespace corvale::ui {

class frm_About : public QDialog {
    Q_OBJECT
  public:
    explicit frm_About(QWidget* parent = nullptr);

    // Runs the system-information tool, or says it is unavailable.
    void StartSysInfo();
    // Where the system-information tool is on this machine (empty: none).
    static QString sysInfoProgram();
};

}  // namespace corvale::ui
