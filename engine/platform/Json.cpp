#include "engine/platform/Json.h"

#include <fmt/format.h>

namespace lex {

bool JsonDepthWithin(std::string_view text, int maxDepth, std::string* error) {
    // Strings are skipped the way JSON reads them, so a bracket inside one
    // does not count; where this and the parser could disagree, the parser has
    // already failed on the text before.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                if (error) {
                    *error = fmt::format("arrays and objects nested deeper than {} levels at line {}, column {}",
                                         maxDepth, line, i - lineStart + 1);
                }
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

}  // namespace lex
