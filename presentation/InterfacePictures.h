#pragma once
// Pictures the game draws for itself: the desktop cursor in its four looks
// and the faces of the guess row's function tiles. Each is drawn once, kept
// and shared. Tile faces are white rounded squares with the symbol cut out,
// so the tile's colour tints the face and the panel shows through the symbol.
#include "engine/render/Image.h"

namespace lex {

class InterfacePictures {
public:
    enum class CursorLook { Main, Active, RevealMain, RevealActive };
    enum class TileSymbol { Plain, Backspace, Enter, SmartFill, Shuffle, Split, Center, Zoom, Quit };

    static constexpr int CURSOR_SIZE = 32;   // pixels; the arrow's tip is the top-left corner
    static constexpr int TILE_SIZE = 128;    // pixels

    static ImagePtr Cursor(CursorLook look);
    static ImagePtr TileFace(TileSymbol symbol);
    // A ring for round gauges (radial fills): white, alpha as coverage.
    static ImagePtr Ring();
};

}  // namespace lex
