/*
 * Turns colour mark-up into runs of text that each carry one colour, and writes such mark-up from
 * text and colours. Parse scans once from left to right with a stack of colours whose last entry
 * applies to the text being read, and RunBuilder collects the pieces. A tag takes effect only once
 * it is known to be valid; until then its characters belong to the pending text. StripMarkup goes
 * through the same parser, so it removes exactly what Parse accepts as a tag.
 */
#include "engine/text/RichText.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

namespace lex {
namespace {

constexpr std::string_view OPEN_PREFIX = "color=";
constexpr std::string_view CLOSE_TAG = "/color";
// Tags are short; looking no further keeps long texts full of '<' linear.
constexpr std::size_t LONGEST_TAG = 64;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
    // Must come before the loop, which reads digits in pairs and would index past the end on an
    // odd length.
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    std::array<float, 4> channels{0, 0, 0, 1};
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]), low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, which is stored as 128 / 255, about 0.502.
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<Color> NamedColor(std::string_view name) {
    static const std::pair<std::string_view, Color> NAMES[] = {
        {"white", {1, 1, 1, 1}},          {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},            {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},           {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},           {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.647f, 0, 1}},    {"purple", {0.5f, 0, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"clear", {0, 0, 0, 0}},
    };
    for (const auto& [known, color] : NAMES)
        if (EqualsIgnoringCase(name, known)) return color;
    return std::nullopt;
}

std::string_view Unquote(std::string_view value) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Builds the run list, merging neighbours of one colour.
class RunBuilder {
public:
    void Append(std::string_view text, const Color& color) {
        if (text.empty()) return;
        if (!_runs.empty() && _runs.back().color == color)
            _runs.back().text += text;
        else
            _runs.push_back({std::string(text), color});
    }
    // Moves the list out, so call it once, after the last Append.
    std::vector<TextRun> Take() { return std::move(_runs); }

private:
    std::vector<TextRun> _runs;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    // A value with '#' is hex or nothing; it is never looked up as a name.
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1));
    return NamedColor(value);
}

std::vector<TextRun> RichText::Parse(std::string_view markup, const Color& baseColor) {
    RunBuilder runs;
    // baseColor stays at the bottom: a closing tag pops only while more than one colour is held,
    // so back() is valid throughout.
    std::vector<Color> colors{baseColor};  // innermost last
    std::size_t textStart = 0;
    std::size_t i = 0;
    while (i < markup.size()) {
        // Cutting the end but not the start of the view keeps the found position an index into
        // markup. The cut leaves room for LONGEST_TAG characters between '<' and '>'.
        const std::size_t close =
            markup[i] == '<' ? markup.substr(0, i + 2 + LONGEST_TAG).find('>', i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            ++i;
            continue;
        }
        const std::string_view inside = markup.substr(i + 1, close - i - 1);
        std::optional<Color> opened;
        const bool isClose = EqualsIgnoringCase(inside, CLOSE_TAG) && colors.size() > 1;
        if (!isClose && StartsWithIgnoringCase(inside, OPEN_PREFIX)) opened = ParseColor(inside.substr(OPEN_PREFIX.size()));
        if (!isClose && !opened) {
            // Steps over one character only, so a tag starting inside the rejected stretch is
            // still found: in "<<color=red>" the second '<' opens the tag.
            ++i;  // not mark-up: the '<' stays as text
            continue;
        }
        // The text before the tag is added before the stack changes, because it still has the old
        // colour.
        runs.Append(markup.substr(textStart, i - textStart), colors.back());
        if (opened)
            colors.push_back(*opened);
        else
            colors.pop_back();
        i = textStart = close + 1;
    }
    runs.Append(markup.substr(textStart), colors.back());
    return runs.Take();
}

std::string RichText::StripMarkup(std::string_view markup) {
    std::string plain;
    for (const TextRun& run : Parse(markup)) plain += run.text;
    return plain;
}

std::string RichText::ToHex(const Color& color) {
    // Clamping keeps each channel to two hex digits; 0.5 becomes 127.5, rounds to 128 and prints
    // as 80.
    auto channel = [](float v) { return static_cast<int>(std::lround(Math::Clamp01(v) * 255.0f)); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b),
                       channel(color.a));
}

std::string RichText::Colored(std::string_view text, const Color& color) {
    // The text goes in unchanged, so colour tags within it nest inside this one.
    return fmt::format("<color={}>{}</color>", ToHex(color), text);
}

}  // namespace lex
