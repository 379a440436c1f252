// The strip ssp_cardCover over the holder's bottom rows: the action button
// ssc_buttons(5), the game type on its left and the stock count on its right,
// and the spade mark of Oklahoma's spade hands.
#pragma once

#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace corvale::table {

struct HolderLayout;

class CoverStrip {
  public:
    // Builds the strip on `table`; `pressed` is the action button's click.
    CoverStrip(QWidget& table, const QString& caption, std::function<void()> pressed);
    CoverStrip(const CoverStrip&) = delete;
    CoverStrip& operator=(const CoverStrip&) = delete;

    QFrame* frame() const { return cover_; }
    QPushButton* action() const { return action_; }

    // Lays the strip over the holder's bottom; the button and the stock
    // count show only while the holder's bottom is covered.
    void layout(const HolderLayout& holder, bool covered);
    void captionSet(const QString& text);
    void gameTypeSet(const QString& longText);
    void stockCaptionSet(const QString& text);
    void spadeShow(bool shown);

  private:
    QFrame* cover_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* stock_ = nullptr;
    QPushButton* action_ = nullptr;
    QLabel* spade_ = nullptr;
};

}  // namespace corvale::table
