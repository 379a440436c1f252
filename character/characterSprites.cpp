#include "character/characterSprites.h"

#include <QFile>

#include "records/atomicFile.h"

namespace corvale::character {

QImage maskedPicture(const QImage& picture) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0x00ffffff) == 0) line[x] = 0;
    }
    return out;
}

namespace {

QString seriesFile(const QString& dir, int n, const QString& series, int k) {
    return QStringLiteral("%1/P%2%3%4.bmp")
        .arg(dir, QString::number(n), series, QString::number(k));
}

// A picture at the wanted density: the double-density copy when the screen
// gains from it and the copy is there, else the picture itself. Every
// picture of one character comes at one density (`scale`), so a missing copy
// makes the whole character fall back to its plain pictures.
QImage loadPicture(const QString& path, double scale) {
    double got = 1.0;
    QImage img = QImage::fromData(records::assetPictureRead(path, scale, &got));
    if (!img.isNull() && got != scale) {
        img = img.scaled(img.size() * scale / got, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (!img.isNull()) img.setDevicePixelRatio(scale);
    return img;
}

std::vector<QImage> loadSeries(const QString& dir, int n, const QString& series, int count,
                               double scale, bool masked = true) {
    std::vector<QImage> frames;
    for (int k = 1; k <= count; ++k) {
        QImage img = loadPicture(seriesFile(dir, n, series, k), scale);
        if (img.isNull()) {
            img = QImage(QSize(1, 1) * scale, QImage::Format_RGB32);
            img.fill(Qt::black);
            img.setDevicePixelRatio(scale);
        }
        frames.push_back(masked ? maskedPicture(img) : img.convertToFormat(QImage::Format_RGB32));
    }
    return frames;
}

// Takes the new pictures into `into`, keeping its elements where they are
// when the count is the same, so a picture the animator is showing stays
// valid across a change of density.
void takeSeries(std::vector<QImage>& into, std::vector<QImage>&& from) {
    if (into.size() != from.size()) {
        into = std::move(from);
        return;
    }
    for (size_t k = 0; k < from.size(); ++k) into[k] = std::move(from[k]);
}

}  // namespace

int CharacterSprites::countSeries(const QString& dir, int n, const QString& series) {
    int k = 0;
    while (QFile::exists(seriesFile(dir, n, series, k + 1))) ++k;
    return k;
}

double CharacterSprites::densityFor(double renderScale) {
    return renderScale > 1.01 ? 2.0 : 1.0;
}

void CharacterSprites::load(const QString& dir, int n, bool faceOnly, double renderScale) {
    // One density for the whole character: its double-density pictures only
    // when the body's are there.
    scale = densityFor(renderScale);
    if (scale > 1.0 &&
        !QFile::exists(records::doubleDensityPath(seriesFile(dir, n, QStringLiteral("b"), 1))))
        scale = 1.0;
    entrance = loadPicture(QStringLiteral("%1/P%2bFull.bmp").arg(dir, QString::number(n)), scale);
    if (!entrance.isNull()) entrance = maskedPicture(entrance);
    auto series = [&](const QString& name, int count, bool masked = true) {
        return loadSeries(dir, n, name, count, scale, masked);
    };
    auto all = [&](const char* name) {
        return series(QLatin1String(name), countSeries(dir, n, QLatin1String(name)));
    };
    takeSeries(poses, all("b"));
    takeSeries(bodyFrames, all("ba"));
    takeSeries(winLoseFrames, all("bwl"));
    takeSeries(objects, all("o"));
    // A head series of exactly one picture is not loaded at all.
    auto headCount = [&](const char* s) {
        const int c = countSeries(dir, n, QLatin1String(s));
        return c == 1 ? 0 : c;
    };
    hr = headCount("hr");
    hs = headCount("hs");
    ht = headCount("ht");
    std::vector<QImage> newHeads = series(QStringLiteral("hr"), hr);
    for (QImage& img : series(QStringLiteral("hs"), hs)) newHeads.push_back(std::move(img));
    std::vector<QImage> newFaces;
    if (faceOnly) {
        newFaces = series(QStringLiteral("ht"), ht, false);
    } else {
        for (QImage& img : series(QStringLiteral("ht"), ht)) newHeads.push_back(std::move(img));
    }
    takeSeries(heads, std::move(newHeads));
    takeSeries(faces, std::move(newFaces));
}

}  // namespace corvale::character
