/*
 * Turns a mark count and two countdown timers into emission colours and a light. SetMarkIndex and
 * Flare start the timers, Update runs them down, and Show derives the whole picture from the
 * current state. Since nothing is accumulated in the materials or the light, Show can be called at
 * any moment.
 */
#include "presentation/CurseMeterMarks.h"

#include "engine/core/Clock.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace lex {

void CurseMeterMarks::Start() {
    // Read before Show, which overwrites the light's range with a multiple of this base.
    if (const Light* light = _setup.glow.Get()) _baseRange = light->range;
    Show();
}

void CurseMeterMarks::SetMarkIndex(int lvl) {
    const int marks = static_cast<int>(_setup.marks.size());
    lvl = std::clamp(lvl, 0, marks);
    // Only a rise flares; setting the same or a lower count leaves a running flare to fade.
    if (lvl > _markIndex) _markFlare = FLARE_TIME;
    _markIndex = lvl;
    for (const Ref<MeshRenderer>& mark : _setup.marks) {
        if (MeshRenderer* r = mark.Get()) r->material.SetFloat("_MarkIndex", static_cast<float>(lvl));
    }
    Show();
}

float CurseMeterMarks::MarkGlow(int mark) const {
    // An unfilled mark glows only during the meter's flare, from 2 down to 0, where Show switches
    // to emptyColor.
    if (mark < 0 || mark >= _markIndex) return _meterFlare / FLARE_TIME * 2.0f;
    // Embers breathe, each a little out of step with its neighbours.
    float glow = 1.0f + 0.18f * std::sin(_time * 3.1f + static_cast<float>(mark) * 1.7f);
    // With three marks filled, index 2 is the newest: it gains 2.5 at first and 1.25 halfway
    // through the flare.
    if (mark == _markIndex - 1) glow += 2.5f * _markFlare / FLARE_TIME;
    return glow + 2.0f * _meterFlare / FLARE_TIME;
}

void CurseMeterMarks::Update() {
    const float dt = Time::DeltaTime();
    _time += dt;
    _markFlare = std::max(0.0f, _markFlare - dt);
    _meterFlare = std::max(0.0f, _meterFlare - dt);
    Show();
}

void CurseMeterMarks::Show() {
    for (std::size_t i = 0; i < _setup.marks.size(); ++i) {
        MeshRenderer* r = _setup.marks[i].Get();
        if (!r) continue;
        const float glow = MarkGlow(static_cast<int>(i));
        r->material.SetColor("_EmissionColor", glow > 0.0f ? _setup.litColor * glow : _setup.emptyColor);
    }
    if (Light* light = _setup.glow.Get()) {
        // The curse's flare floods the desk, reaching further than the marks' glow.
        const float meter = _meterFlare / FLARE_TIME, mark = _markFlare / FLARE_TIME;
        // Three marks at rest give 0.12 * 3 = 0.36; a fresh meter flare adds 0.12 * 40 = 4.8.
        light->intensity = _setup.glowPerMark * (static_cast<float>(_markIndex) + 3.0f * mark + 40.0f * meter);
        light->range = _baseRange * (1.0f + 2.0f * meter);
    }
}

}  // namespace lex
