#pragma once
// The character's pictures, loaded once from its Pics folder: the entrance
// picture, body poses, body and win/lose animation frames, heads (idle, sweep,
// talking), faces and table objects. Pure black is transparent: each picture
// is kept with its mask applied (black pixels fully transparent).

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <vector>

namespace corvale::character {

// The picture with pure black made transparent.
QImage maskedPicture(const QImage& picture);

class CharacterSprites {
  public:
    // Loads every series of character n from the folder. With face-only
    // talking the "ht" pictures are faces, otherwise they follow the heads.
    // `renderScale` is how many screen pixels the table gives one of its own
    // (the window's zoom times the screen's density): above 1 the pictures
    // come at double density (devicePixelRatio 2) where the character has
    // them. Loading again keeps the series' elements in place.
    void load(const QString& picsDir, int characterNumber, bool faceOnly, double renderScale = 1.0);

    // The density the pictures are loaded at for a render scale.
    static double densityFor(double renderScale);

    // How many files of a series exist: P<n><series>1.bmp, 2, ... up to the
    // first missing one.
    static int countSeries(const QString& picsDir, int characterNumber, const QString& series);

    QImage entrance;
    std::vector<QImage> poses;          // "b"
    std::vector<QImage> bodyFrames;     // "ba"
    std::vector<QImage> winLoseFrames;  // "bwl"
    std::vector<QImage> heads;          // hr, then hs, then ht (unless faces)
    std::vector<QImage> faces;          // "ht" with face-only talking, opaque
    std::vector<QImage> objects;        // "o"
    int hr = 0, hs = 0, ht = 0;         // head series counts (a single file counts 0)
    double scale = 1.0;                 // the pictures' devicePixelRatio

    // A picture's size in table pixels, whatever its density.
    static QSize sizeOf(const QImage& picture) { return picture.deviceIndependentSize().toSize(); }

    // 1-based access; nullptr when out of range.
    static const QImage* at(const std::vector<QImage>& v, int k) {
        return k >= 1 && k <= int(v.size()) ? &v[k - 1] : nullptr;
    }
    int talkFrames() const { return ht; }
};

}  // namespace corvale::character
