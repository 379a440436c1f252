// "Adjust Game Speed": a slider inside the menu panel.
#pragma once

#include "table/panel.h"

class QSlider;

namespace corvale::table {

class TableControl;

class GameSpeedPanel : public Panel {
    Q_OBJECT
  public:
    GameSpeedPanel(TableControl& table, QWidget* menu);
    void toggle();
    void close();
    QSlider* slider() const { return slider_; }

  private:
    TableControl* table_;
    QSlider* slider_;
};

}  // namespace corvale::table
