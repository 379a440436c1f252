// The card holder panel: width, height, cover, vertical spacing and colours.
#pragma once

#include "table/panel.h"

class QLabel;
class QCheckBox;
class QRadioButton;

namespace corvale::table {

class TableControl;

class HolderAdjustPanel : public Panel {
    Q_OBJECT
  public:
    HolderAdjustPanel(TableControl& table, QWidget* parent);
    void open();
    void exit();
    void cardHolderLabelsSet();

  private:
    void sizeButton(int index);
    void relayout();
    TableControl* table_;
    QLabel* labels_[3]{};
    QCheckBox* adjust_ = nullptr;
    QRadioButton* colours_[6]{};
    bool commentsWere_ = true;
};

}  // namespace corvale::table
