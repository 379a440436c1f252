// The card pictures of the current size: 52 faces and the chosen back, held
// in memory (the table's face store).
#pragma once

#include <QPixmap>
#include <array>

namespace corvale::table {

// How the faces are drawn (the card size tab's reading aids).
struct CardFaceStyle {
    bool fourColour = false;  // clubs green, diamonds blue, hearts red, spades black
    bool largeIndex = false;  // large corner indices
    bool operator==(const CardFaceStyle&) const = default;
};

class FaceStore {
  public:
    // Loads the faces of `cardSize` (2 Medium, 3 Large) in `style` and back
    // `design` (1..10).
    void load(int cardSize, int design, CardFaceStyle style = {});
    const QPixmap& face(int card) const { return faces_[card >= 1 && card <= 52 ? card : 0]; }
    const QPixmap& back() const { return back_; }
    QPixmap backOf(int cardSize, int design) const;
    QSize faceSize() const { return faces_[1].size(); }
    QSize backSize() const { return back_.size(); }
    int cardSize() const { return cardSize_; }
    int design() const { return design_; }
    CardFaceStyle style() const { return style_; }

  private:
    std::array<QPixmap, 53> faces_{};
    QPixmap back_;
    int cardSize_ = 0, design_ = 0;
    CardFaceStyle style_;
};

// Picture resource `id` (faces 601..652 / 701..752, backs 811..830); drawn
// here when the card pictures library is not built in.
QImage cardResource(int id, CardFaceStyle style = {});

}  // namespace corvale::table
