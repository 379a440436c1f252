#pragma once

#include <QString>

namespace corvale::gen {

// One PNG with every card face and back, at twice their size beside the
// real size, for looking the deck over.
bool writeCardSheet(const QString& path);

// A mock-up of the table: room, character, cards and bubble where the game
// puts them, to judge how the pictures sit together.
bool writeTablePreview(const QString& assetDir, int room, int character, const QString& path);

}  // namespace corvale::gen
