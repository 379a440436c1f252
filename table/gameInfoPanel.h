// "Game Info": the rules in force, read-only (the same panel the network game
// uses to negotiate them, without its negotiation buttons).
#pragma once

#include "table/panel.h"

class QLabel;
class QPushButton;

namespace corvale::table {

class frm_startUp;

class GameInfoPanel : public Panel {
    Q_OBJECT
  public:
    explicit GameInfoPanel(frm_startUp* table);
    void open();
    void fill();

  private:
    frm_startUp* table_;
    QLabel* types_[3]{};
    QLabel* spade_ = nullptr;
    QLabel* hollywood_ = nullptr;
    QLabel* skunk_ = nullptr;
    QLabel* dealer_ = nullptr;
    QLabel* values_[6]{};
    QPushButton* restore_ = nullptr;
};

}  // namespace corvale::table
