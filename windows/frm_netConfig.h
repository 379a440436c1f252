#pragma once
// "Current TCP/IP Network Configuration": this machine's network interfaces
// with their hardware and IP addresses, in a small window of its own.

#include <QDialog>
#include <QString>

namespace corvale::ui {

// One block per interface: its name, state, hardware address and addresses.
QString networkConfigurationText();

class frm_netConfig : public QDialog {
    Q_OBJECT
  public:
    explicit frm_netConfig(QWidget* parent = nullptr);
};

}  // namespace corvale::ui
