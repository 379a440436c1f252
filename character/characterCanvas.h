#pragma once
// The character's work surfaces: the background store (the room behind the
// character), the saved body (background + body, for head-only updates) and
// the character area that is shown at the table. Composition draws masked
// pictures, so pure black never covers what lies beneath.

#include <QImage>
#include <QPoint>
#include <QRect>

namespace corvale::character {

// Body and head are lifted by the placement's room shift when the room's
// top-left pixel is not black.
inline bool roomShiftApplies(const QImage& room) {
    return !room.isNull() && (room.pixel(0, 0) & 0x00ffffff) != 0;
}

class CharacterCanvas {
  public:
    static constexpr int width = 298;  // drawn part of a pose or animation frame
    static constexpr int height = 242;
    static constexpr int shownWidth = 296;  // what the character area shows
    static constexpr int shownHeight = 240;

    CharacterCanvas();

    // The surfaces' density (devicePixelRatio): 2 for double-density
    // pictures. Sizes and places stay in table pixels. Makes new, black
    // surfaces in place and asks for the background again.
    void setScale(double scale);
    double scale() const { return scale_; }

    // Takes the room's pixels behind the character area: left
    // (tableWidth - 298) / 2, top 0, 300 x 244.
    void captureBackground(const QImage& room, int tableWidth);
    bool backgroundCurrent() const { return backgroundCurrent_; }
    void markBackgroundStale() { backgroundCurrent_ = false; }

    // Full composition: background, body at (0, bodyTop), then the object and
    // the head when given.
    void compose(const QImage* body, int bodyTop, const QImage* object, QPoint objectPos,
                 const QImage* head, QPoint headPos);
    // Head-only update: the head rectangle from the saved body, then the head.
    void headOnly(const QImage* head, const QRect& headRect);
    // An opaque copy (the talking face).
    void copyOpaque(const QImage& picture, QPoint pos);

    const QImage& area() const { return area_; }
    const QImage& background() const { return background_; }
    // What changed since the last takeDirty().
    QRect takeDirty() {
        const QRect d = dirty_;
        dirty_ = QRect();
        return d;
    }

  private:
    QImage background_;  // 300 x 244
    QImage savedBody_;   // 298 x 242
    QImage area_;        // 298 x 242
    double scale_ = 1.0;
    bool backgroundCurrent_ = false;
    QRect dirty_;
};

}  // namespace corvale::character
