#pragma once
// The curse meter as the desk shows it: eight marks carved in a row, those
// filled glowing like embers in the candlelight, the newest flaring as it
// is cut, all of them flaring when the meter empties into a curse. A small
// light over the row grows with the marks.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace lex {

class Light;
class MeshRenderer;

class CurseMeterMarks : public Component {
public:
    static constexpr float FLARE_TIME = 1.2f;  // a mark's (or the meter's) flare fades over this

    // Scene-set values.
    struct Setup {
        std::vector<Ref<MeshRenderer>> marks;  // left to right; their "_EmissionColor" glows
        Ref<Light> glow;
        Color litColor{1.0f, 0.22f, 0.5f, 1.0f};  // a filled mark, at rest
        Color emptyColor{0.0f, 0.0f, 0.0f, 1.0f};
        float glowPerMark = 0.12f;                 // the light's intensity per filled mark
    };

    explicit CurseMeterMarks(Setup setup) : _setup(std::move(setup)) {}

    // The meter shows lvl marks ("_MarkIndex"); a mark gained flares.
    void SetMarkIndex(int lvl);
    // Every mark flares, as the meter empties into a curse.
    void Flare() { _meterFlare = FLARE_TIME; }
    int MarkIndex() const { return _markIndex; }
    // A mark's glow now (its emission's strength over the lit colour's).
    float MarkGlow(int mark) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Show();

    Setup _setup;
    int _markIndex = 0;
    float _markFlare = 0.0f;   // the newest mark's
    float _meterFlare = 0.0f;  // all marks'
    float _time = 0.0f;
    float _baseRange = 1.0f;
};

}  // namespace lex
