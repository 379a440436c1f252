// A picture that stands for a choice (the card-size pictures above their
// options): a click on the picture chooses, as a click on the caption does.
#pragma once

class QAbstractButton;
class QWidget;

namespace corvale::table {

void clickSelects(QWidget* picture, QAbstractButton* choice);

}  // namespace corvale::table
