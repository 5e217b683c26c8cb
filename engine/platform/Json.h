#pragma once
// JSON through nlohmann-json. Parsing never throws into game code, and every
// JSON the game reads (configuration, preferences, the saved run, web
// answers) goes through ParseJson or ParseJsonAs, which refuse text nested
// deeper than MAX_JSON_DEPTH before a tree is built: copying or printing a
// tree recurses once a level, and a file nested a hundred thousand levels
// deep would run out of stack there.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace lex {

using Json = nlohmann::ordered_json;  // keeps members in the order they were written

// The game's own files nest three levels at most.
inline constexpr int MAX_JSON_DEPTH = 64;

// Whether the arrays and objects of text nest no deeper than maxDepth; when
// they do, a one-line reason naming the line and column goes to error. Text
// that is not JSON at all passes here and is left for the parser to refuse.
bool JsonDepthWithin(std::string_view text, int maxDepth = MAX_JSON_DEPTH, std::string* error = nullptr);

// The parsed value of either kind of nlohmann document (Json keeps member
// order, nlohmann::json looks members up faster), or nothing with a one-line
// reason in error. Too deep a text is malformed.
template <class Document>
std::optional<Document> ParseJsonAs(std::string_view text, std::string* error = nullptr) {
    if (!JsonDepthWithin(text, MAX_JSON_DEPTH, error)) return std::nullopt;
    try {
        return Document::parse(text.begin(), text.end());
    } catch (const typename Document::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

// The parsed value, or nothing with a one-line reason in error.
inline std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr) {
    return ParseJsonAs<Json>(text, error);
}

}  // namespace lex
