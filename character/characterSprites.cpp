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

std::vector<QImage> loadSeries(const QString& dir, int n, const QString& series, int count,
                               bool masked = true) {
    std::vector<QImage> frames;
    for (int k = 1; k <= count; ++k) {
        QImage img = QImage::fromData(records::assetFileRead(seriesFile(dir, n, series, k)));
        if (img.isNull()) img = QImage(1, 1, QImage::Format_RGB32), img.fill(Qt::black);
        frames.push_back(masked ? maskedPicture(img) : img.convertToFormat(QImage::Format_RGB32));
    }
    return frames;
}

}  // namespace

int CharacterSprites::countSeries(const QString& dir, int n, const QString& series) {
    int k = 0;
    while (QFile::exists(seriesFile(dir, n, series, k + 1))) ++k;
    return k;
}

void CharacterSprites::load(const QString& dir, int n, bool faceOnly) {
    entrance = QImage::fromData(
        records::assetFileRead(QStringLiteral("%1/P%2bFull.bmp").arg(dir, QString::number(n))));
    if (!entrance.isNull()) entrance = maskedPicture(entrance);
    poses = loadSeries(dir, n, QStringLiteral("b"), countSeries(dir, n, QStringLiteral("b")));
    bodyFrames =
        loadSeries(dir, n, QStringLiteral("ba"), countSeries(dir, n, QStringLiteral("ba")));
    winLoseFrames =
        loadSeries(dir, n, QStringLiteral("bwl"), countSeries(dir, n, QStringLiteral("bwl")));
    objects = loadSeries(dir, n, QStringLiteral("o"), countSeries(dir, n, QStringLiteral("o")));
    // A head series of exactly one picture is not loaded at all.
    auto headCount = [&](const char* s) {
        const int c = countSeries(dir, n, QLatin1String(s));
        return c == 1 ? 0 : c;
    };
    hr = headCount("hr");
    hs = headCount("hs");
    ht = headCount("ht");
    heads = loadSeries(dir, n, QStringLiteral("hr"), hr);
    for (QImage& img : loadSeries(dir, n, QStringLiteral("hs"), hs))
        heads.push_back(std::move(img));
    faces.clear();
    if (faceOnly) {
        faces = loadSeries(dir, n, QStringLiteral("ht"), ht, false);
    } else {
        for (QImage& img : loadSeries(dir, n, QStringLiteral("ht"), ht))
            heads.push_back(std::move(img));
    }
}

}  // namespace corvale::character
