#pragma once
// One piece of a shattered plate: it lies a moment where the burst left it,
// then fades out and is gone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace lex {

class MeshRenderer;

class GibSingle : public Component {
public:
    static constexpr float LIFE_TIME = 1.0f;
    static constexpr float FADE_TIME = 0.5f;
    static constexpr float MAX_TILT = 1.0f;  // degrees about each axis

    explicit GibSingle(Ref<MeshRenderer> renderer) : _renderer(std::move(renderer)) {}

protected:
    void Awake() override;
    void Start() override;

private:
    Routine LiveAndFade();

    Ref<MeshRenderer> _renderer;
};

}  // namespace lex
