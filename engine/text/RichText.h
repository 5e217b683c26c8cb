#pragma once
// Colour mark-up for the game's texts:
//   <color=#RRGGBBAA>...</color>, <color=#RRGGBB>...</color> (opaque),
//   <color=red>...</color> (a few named colours), quotes around the value allowed.
// Tags nest; a closing tag restores the colour outside it. A colour left open
// runs to the end of the text. Anything else that looks like a tag (unknown
// names, bad colour values, a '<' with no '>', a closing tag with nothing
// open) is shown as the literal text it is, so a log line or a player's word
// containing '<' never disappears or breaks the text.
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lex {

struct TextRun {
    std::string text;  // UTF-8, mark-up removed
    Color color{1, 1, 1, 1};

    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Runs in order; neighbouring runs of the same colour are merged and empty
    // runs are dropped. Text outside any tag gets baseColor.
    static std::vector<TextRun> Parse(std::string_view markup, const Color& baseColor = Color(1, 1, 1, 1));
    // The text as the player reads it.
    static std::string StripMarkup(std::string_view markup);

    // "#RRGGBB", "#RRGGBBAA" or a colour name (case does not matter).
    static std::optional<Color> ParseColor(std::string_view value);
    // "#RRGGBBAA", for building mark-up in code.
    static std::string ToHex(const Color& color);
    // Wraps text in a colour tag.
    static std::string Colored(std::string_view text, const Color& color);
};

}  // namespace lex
