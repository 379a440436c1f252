// "Game Info": the rules in force, read-only (the same panel the network game
// uses to negotiate them, without its negotiation buttons).
#pragma once

#include <functional>

#include "table/panel.h"

class QLabel;
class QPushButton;

namespace corvale::table {

class TableControl;

class GameInfoPanel : public Panel {
    Q_OBJECT
  public:
    GameInfoPanel(TableControl& table, QWidget* parent);
    void open();
    void fill();
    // The network game's agreement on the rules in force: `text` above them;
    // the joined side answers with "OK" (true) or "Request Change" (false).
    void negotiate(const QString& text, bool answerButtons, std::function<void(bool ok)> answer);
    // The rules were agreed: the panel goes.
    void negotiationEnd();

  private:
    TableControl* table_;
    QLabel* title_ = nullptr;
    QLabel* types_[3]{};
    QLabel* spade_ = nullptr;
    QLabel* hollywood_ = nullptr;
    QLabel* skunk_ = nullptr;
    QLabel* dealer_ = nullptr;
    QLabel* values_[6]{};
    QPushButton* restore_ = nullptr;
    QLabel* networkText_ = nullptr;
    QLabel* requestChange_ = nullptr;
    QPushButton* answers_[2]{};
    QPushButton* close_ = nullptr;
    std::function<void(bool)> answer_;
};

}  // namespace corvale::table
