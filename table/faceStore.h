// The card pictures of the current size: 52 faces and the chosen back, held
// in memory (the table's face store).
#pragma once

#include <QHash>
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

    // A table shown larger than its own size draws its cards from pictures
    // made for the real pixels: `scale` screen pixels per card pixel (1: none).
    void setRenderScale(double scale);
    double renderScale() const { return scale_; }
    // The sharp picture of a face or back of this store, or a null pixmap.
    QPixmap sharp(const QPixmap& picture) const { return sharp_.value(picture.cacheKey()); }

  private:
    std::array<QPixmap, 53> faces_{};
    QPixmap back_;
    int cardSize_ = 0, design_ = 0;
    CardFaceStyle style_;
    double scale_ = 1.0;
    QHash<qint64, QPixmap> sharp_;
    void sharpRender();
};

// Picture resource `id` (faces 601..652 / 701..752, backs 811..830); drawn
// here when the card pictures library is not built in. With `scale` above 1
// the picture has that many pixels per card pixel (device pixel ratio set).
QImage cardResource(int id, CardFaceStyle style = {}, double scale = 1.0);

}  // namespace corvale::table
