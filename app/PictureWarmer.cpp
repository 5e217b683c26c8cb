/*
 * A worker thread calls the painters of the first frame's pictures and drops what they return,
 * since what counts is that each painter keeps its picture for the later call. The constructor
 * starts the thread, Finish() joins it, and the destructor raises the stop flag before joining, so
 * that the wait is short.
 */
#include "app/PictureWarmer.h"

#include "app/templates/GaugePictures.h"
#include "presentation/InterfacePictures.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/RunePictures.h"

#include <functional>
#include <vector>

namespace lex {

// _stopping is declared before _worker, so it is ready before the new thread can read it; swapping
// the two members would break that.
PictureWarmer::PictureWarmer() : _worker([this] { Work(); }) {}

PictureWarmer::~PictureWarmer() {
    _stopping = true;
    Finish();
}

// A thread can be joined only once, so a second call, such as the destructor's after an explicit
// Finish(), finds nothing to join and returns.
void PictureWarmer::Finish() {
    if (_worker.joinable()) _worker.join();
}

void PictureWarmer::Work() {
    using Flame = ProceduralTextures::FlameKind;
    // Slowest first: the main thread may want the first ones before the window is open.
    std::vector<std::function<void()>> pictures;
    for (int kind = 0; kind < RunePictures::KINDS; ++kind) pictures.emplace_back([kind] { RunePictures::Glyphs(kind); });
    pictures.emplace_back([] { GaugePictures::DialFace(); });
    pictures.emplace_back([] { GaugePictures::FuelPlate(); });
    pictures.emplace_back([] { GaugePictures::Flame(); });
    pictures.emplace_back([] { GaugePictures::Bar(); });
    pictures.emplace_back([] { GaugePictures::HeartFilled(); });
    pictures.emplace_back([] { GaugePictures::HeartEmpty(); });
    for (float band : {0.1f, 0.3f}) pictures.emplace_back([band] { GaugePictures::Ring(band); });
    for (int symbol = 0; symbol <= static_cast<int>(InterfacePictures::TileSymbol::Quit); ++symbol)
        pictures.emplace_back([symbol] { InterfacePictures::TileFace(static_cast<InterfacePictures::TileSymbol>(symbol)); });
    pictures.emplace_back([] { ProceduralTextures::Flame(Flame::Torch); });
    pictures.emplace_back([] { ProceduralTextures::Flame(Flame::Candle); });
    pictures.emplace_back([] { ProceduralTextures::Glow(); });
    // The desk's top and edge, the rune tray, the curse plaque and the room's panelling.
    for (auto [size, seed] : {std::pair{256, 5u}, {128, 41u}, {128, 33u}, {128, 67u}, {256, 11u}})
        pictures.emplace_back([size, seed] { ProceduralTextures::Wood(size, seed); });
    for (const auto& paint : pictures) {
        // Looked at between pictures, so the list is cut short without leaving a picture half
        // painted.
        if (_stopping) return;
        paint();
    }
}

}  // namespace lex
