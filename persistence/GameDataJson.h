#pragma once
// The JSON form of the saved-run record. Writing: one object, one member per
// line in field order, arrays on their member's line. Reading is lenient about
// what the game itself might have written differently over time (missing
// members keep their fresh values, unknown members are ignored, a fixed-size
// array that is too short is filled up with fresh values) and strict about
// everything else: a member of the wrong type makes the whole text unreadable.
#include "persistence/GameData.h"

#include <optional>
#include <string>
#include <string_view>

namespace lex::GameDataJson {

std::string Write(const GameData& data);
std::optional<GameData> Read(std::string_view text, std::string* error = nullptr);

}  // namespace lex::GameDataJson
