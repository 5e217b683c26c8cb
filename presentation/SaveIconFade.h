#pragma once
// The save icon in the screen's corner: it fades in over a second, the run
// is written while it shows, it stays two seconds and fades out over a
// second. Its routines run as the run director's.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiImage.h"

namespace lex {

class DataPersistenceManager;

class SaveIconFade {
public:
    static constexpr float FADE_TIME = 1.0f;
    static constexpr float HOLD_TIME = 2.0f;

    explicit SaveIconFade(Ref<UiImage> icon) : _icon(std::move(icon)) {}

    // Writes the run (when there is a data manager) with the icon shown.
    Routine SaveWhileShown(Ref<DataPersistenceManager> data);

private:
    // The icon's opacity from one end to the other over FADE_TIME.
    Routine Fade(bool in);

    Ref<UiImage> _icon;
};

}  // namespace lex
