#pragma once
// The small icon that rises from the desk when something is gained: it shows
// the gain's picture with a "+" beside it (a buff firing shows no "+" and
// half the size), faces the camera, breathes in size, rises for 1.5 seconds,
// fades out in its last 0.3 and is gone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "powers/LootManager.h"

#include <array>

namespace lex {

class GameObject;
class SpriteRenderer;

class MobileFloatingLoot : public Component {
public:
    using SpriteName = LootManager::SpriteName;

    static constexpr float VERTICAL_SPEED = 0.5f;
    static constexpr float FADE_DELAY = 1.2f;
    static constexpr float FADE_TIME = 0.3f;
    static constexpr float SCALE_DEVIATION = 0.4f;
    static constexpr float RISE_TIME = 1.5f;

    // Template-set values.
    struct Setup {
        std::array<ImagePtr, LootManager::SPRITE_COUNT> lootSprites;
        Ref<SpriteRenderer> spriteRenderer;
        Ref<SpriteRenderer> plusSpriteRenderer;
        Ref<GameObject> plusSign;
    };

    explicit MobileFloatingLoot(Setup setup) : _setup(std::move(setup)) {}

    void SetSpriteGoFloat(SpriteName reference, bool permaActivate);

    SpriteName Shown() const { return _shown; }

protected:
    void Start() override;
    void Update() override;

private:
    Routine RiseRoutine();
    Routine FadeRoutine();
    void SetAlpha(float alpha);

    Setup _setup;
    Vec3 _defaultScale{1.0f};
    float _randomTimeOffset = 0.0f;
    float _randomSpeedOffset = 0.0f;
    float _age = 0.0f;
    SpriteName _shown = SpriteName::Coin;
};

}  // namespace lex
