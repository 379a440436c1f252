#pragma once

#include <string>

#include "engine/effects.h"

namespace corvale::sim {

// One effect as one JSON object (no line break).
std::string effectJson(const engine::Effect& effect);

}  // namespace corvale::sim
