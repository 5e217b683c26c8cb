#pragma once
// Paints the pictures the run's first frame shows (rune glyphs, the gauges'
// faces, the flames, the desk's and trays' wood) on a worker while the main
// thread opens the window, so that building the first scene finds them
// made. Painters cache what they paint; only those whose caches are safe
// across threads are asked. The worker reads the running engine (its
// picture size limit), so the main thread calls Finish() before it adds a
// module to the engine; destroying the warmer stops it after the picture
// in hand.
#include <atomic>
#include <thread>

namespace lex {

class PictureWarmer {
public:
    PictureWarmer();
    ~PictureWarmer();
    PictureWarmer(const PictureWarmer&) = delete;
    PictureWarmer& operator=(const PictureWarmer&) = delete;

    // Waits for the worker to paint the rest.
    void Finish();

private:
    void Work();

    std::atomic<bool> _stopping{false};  // set when the game quits first: it stops after the picture in hand
    std::thread _worker;
};

}  // namespace lex
