#pragma once

#include <QString>

namespace corvale::gen {

// One PNG with every card face and back, at twice their size beside the
// real size, for looking the deck over.
bool writeCardSheet(const QString& path);

}  // namespace corvale::gen
