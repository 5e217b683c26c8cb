#pragma once
// JSON through nlohmann-json. Parsing never throws into game code.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace lex {

using Json = nlohmann::ordered_json;  // keeps members in the order they were written

// The parsed value, or nothing with a one-line reason in error.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

}  // namespace lex
