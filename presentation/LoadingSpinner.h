#pragma once
// Keeps a mark turning while the game is busy (loading, saving): clockwise
// as the player sees it, at a steady speed of frame time.
#include "engine/core/Component.h"

namespace lex {

class LoadingSpinner : public Component {
public:
    // Degrees per second about the element's own z; negative turns clockwise.
    static constexpr float SPEED = -450.0f;

protected:
    void Update() override;
};

}  // namespace lex
