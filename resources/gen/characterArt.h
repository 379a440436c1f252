#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include "resources/characters.h"

namespace corvale::gen {

// Geometry shared by the pictures and the placement files.
constexpr int kAreaWidth = 298;
constexpr int kAreaHeight = 242;
constexpr int kHeadWidth = 120;
constexpr int kHeadHeight = 118;
constexpr int kHeadLeft = (kAreaWidth - kHeadWidth) / 2;  // 89
constexpr int kHeadTopInBody = 4;
// The face picture of face-only talkers: this rectangle of the head frame.
constexpr QRect kFaceRect(40, 76, 40, 22);

// Draws every picture series of the characters into P<n>/Pics, and one
// contact sheet per character into sheetDir (when not empty).
bool writeCharacterPictures(const QList<Character>& characters, const QString& assetDir,
                            const QString& sheetDir);

}  // namespace corvale::gen
