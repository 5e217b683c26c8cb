#include "persistence/GameDataJson.h"

#include "engine/platform/Json.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace lex::GameDataJson {

namespace {

// Reading needs no member order, and the ordered kind looks members up one by
// one: a hostile file with very many members would take minutes to parse.
using Document = nlohmann::json;

// The shortest text that reads back as the same float, so the file says 12.5
// and not 12.5000000000000000; the exact double when that shortcut fails.
double JsonFloat(float value) {
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    const auto read = std::from_chars(buffer, written.ptr, shortest);
    if (written.ec == std::errc() && read.ec == std::errc() && static_cast<float>(shortest) == value) return shortest;
    return static_cast<double>(value);
}

Json ToJson(bool value) { return value; }
Json ToJson(int value) { return value; }
Json ToJson(float value) { return std::isfinite(value) ? Json(JsonFloat(value)) : Json(0.0); }
Json ToJson(const std::string& value) { return value; }
template <class T>
Json ToJson(const std::vector<T>& values) {
    Json array = Json::array();
    for (T value : values) array.push_back(ToJson(value));
    return array;
}

// A name that is not UTF-8 is written with replacement characters rather than
// failing the whole save.
std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

const char* Expected(bool) { return "true or false"; }
const char* Expected(int) { return "a whole number that fits an int"; }
const char* Expected(float) { return "a number that fits a float"; }
const char* Expected(const std::string&) { return "a string"; }
template <class T>
std::string Expected(const std::vector<T>&) {
    return std::string("an array whose entries are each ") + Expected(T{});
}

bool ReadValue(const Document& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool ReadValue(const Document& v, int& out) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (!v.is_number_integer()) return false;
    const auto s = v.get<std::int64_t>();
    if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(s);
    return true;
}

bool ReadValue(const Document& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
    constexpr double ROUNDS_TO_FLOAT_MAX = 0x1.ffffffp127;  // halfway to the next power of two
    if (!std::isfinite(d) || std::fabs(d) >= ROUNDS_TO_FLOAT_MAX) return false;
    out = std::fabs(d) > FLOAT_MAX ? static_cast<float>(std::copysign(FLOAT_MAX, d)) : static_cast<float>(d);
    return true;
}

bool ReadValue(const Document& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// The field holds its fresh value on entry: a shorter stored array keeps the
// fresh tail, so a component that indexes a fixed-size array stays in range.
template <class T>
bool ReadValue(const Document& v, std::vector<T>& out) {
    if (!v.is_array()) return false;
    std::vector<T> read;
    read.reserve(v.size());
    for (const Document& entry : v) {
        T value{};
        if (!ReadValue(entry, value)) return false;
        read.push_back(value);
    }
    for (std::size_t i = read.size(); i < out.size(); ++i) read.push_back(out[i]);
    out = std::move(read);
    return true;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A file the game wrote always holds IsEmptyGameFile, and a run also the
// members the menu shows of it; each member under the field's exact name.
// Anything else is some other JSON (or a run damaged past reading): it is
// refused, so the caller sets it aside instead of saving over it.
std::string NotASavedRun(const Document& document) {
    static constexpr const char* RUN_MEMBERS[] = {"ExternalDifficulty", "HardCore", "Lives", "HallsCompleted",
                                                  "GoldCount", "GameTime", "LoadToVictoryScreen"};
    std::unordered_map<std::string, std::string> byLowerName;
    const GameData fresh;
    GameData::VisitFields(fresh, [&](const char* name, const auto&) { byLowerName.emplace(Lower(name), name); });
    for (const auto& member : document.items()) {
        const auto field = byLowerName.find(Lower(member.key()));
        if (field != byLowerName.end() && field->second != member.key()) {
            return fmt::format("the member '{}' is not spelt as the field '{}'", member.key(), field->second);
        }
    }
    const auto empty = document.find("IsEmptyGameFile");
    if (empty == document.end()) return "the text is not a saved run: it has no member 'IsEmptyGameFile'";
    if (empty->is_boolean() && !empty->get<bool>()) {
        for (const char* name : RUN_MEMBERS) {
            if (!document.contains(name)) return fmt::format("the saved run has no member '{}'", name);
        }
    }
    return {};
}

}  // namespace

std::string Write(const GameData& data) {
    std::string text = "{\n";
    bool first = true;
    GameData::VisitFields(data, [&](const char* name, const auto& field) {
        if (!first) text += ",\n";
        first = false;
        text += "  " + Dump(Json(name)) + ": " + Dump(ToJson(field));
    });
    text += "\n}\n";
    return text;
}

std::optional<GameData> Read(std::string_view text, std::string* error) {
    const std::optional<Document> document = ParseJsonAs<Document>(text, error);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        if (error) *error = "the text is not a JSON object";
        return std::nullopt;
    }
    GameData data;
    std::string problem;
    GameData::VisitFields(data, [&](const char* name, auto& field) {
        if (!problem.empty()) return;
        const auto member = document->find(name);
        if (member == document->end()) return;
        if (!ReadValue(*member, field)) problem = fmt::format("member '{}' is not {}", name, Expected(field));
    });
    if (problem.empty()) problem = NotASavedRun(*document);
    if (!problem.empty()) {
        if (error) *error = problem;
        return std::nullopt;
    }
    return data;
}

}  // namespace lex::GameDataJson
