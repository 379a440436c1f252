// "Adjust Game Speed": a slider inside the menu panel.
#pragma once

#include "table/panel.h"

class QSlider;

namespace corvale::table {

class frm_startUp;

class GameSpeedPanel : public Panel {
    Q_OBJECT
  public:
    GameSpeedPanel(frm_startUp* table, QWidget* menu);
    void toggle();
    void close();
    QSlider* slider() const { return slider_; }

  private:
    frm_startUp* table_;
    QSlider* slider_;
};

}  // namespace corvale::table
