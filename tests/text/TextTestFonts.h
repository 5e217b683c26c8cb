#pragma once
// Fonts the text tests use: Debian's EB Garamond, the game's own font.
#include <string>

namespace lex::test {

inline const std::string GARAMOND = "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";

}  // namespace lex::test
