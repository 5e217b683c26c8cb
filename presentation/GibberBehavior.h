#pragma once
// The burst of a shattered plate: the moment the pieces appear, each one is
// blown away from the burst centre, the nearest hardest.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace lex {

class Rigidbody;

class GibberBehavior : public Component {
public:
    static constexpr float DEFAULT_FORCE = 150.0f;
    static constexpr float RADIUS = 0.5f;

    struct Setup {
        float force = DEFAULT_FORCE;
        Vec3 expOrigin{0.0f};  // the burst centre, in the object's own space
        std::vector<Ref<Rigidbody>> gibs;
    };

    explicit GibberBehavior(Setup setup);

protected:
    void Start() override;

private:
    float _force;
    Vec3 _expOrigin;
    std::vector<Ref<Rigidbody>> _gibs;
};

}  // namespace lex
