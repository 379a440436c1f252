// The card holder panel: width, height, cover, vertical spacing and colours.
#pragma once

#include "table/panel.h"

class QLabel;
class QCheckBox;
class QRadioButton;

namespace corvale::table {

class frm_startUp;

class HolderAdjustPanel : public Panel {
    Q_OBJECT
  public:
    explicit HolderAdjustPanel(frm_startUp* table);
    void open();
    void exit();
    void cardHolderLabelsSet();

  private:
    void sizeButton(int index);
    void relayout();
    frm_startUp* table_;
    QLabel* labels_[3]{};
    QCheckBox* adjust_ = nullptr;
    QRadioButton* colours_[6]{};
    bool commentsWere_ = true;
};

}  // namespace corvale::table
