#pragma once
// The run's eight runes for a test scene: one object per rune under a
// holder, in the rune manager's order, each with its kind.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "powers/RuneBonanza.h"
#include "powers/RuneCurseBreaker.h"
#include "powers/RuneExtendTime.h"
#include "powers/RuneExtraLife.h"
#include "powers/RuneManager.h"
#include "powers/RuneReduceDifficulty.h"
#include "powers/RuneReduceThresh.h"
#include "powers/RuneReveal.h"
#include "powers/RuneRevealFirst.h"

#include <string>
#include <vector>

namespace lex::test {

template <class Kind>
void AddRune(Scene& scene, Transform* parent, std::vector<Ref<Rune>>& runes) {
    GameObject& piece = scene.CreateObject("Rune" + std::to_string(runes.size() + 1), parent);
    runes.emplace_back(&piece.AddComponent<Kind>());
}

inline std::vector<Ref<Rune>> AddEightRunes(Scene& scene, Transform* parent = nullptr) {
    std::vector<Ref<Rune>> runes;
    AddRune<RuneRevealFirst>(scene, parent, runes);
    AddRune<RuneReveal>(scene, parent, runes);
    AddRune<RuneExtendTime>(scene, parent, runes);
    AddRune<RuneReduceThresh>(scene, parent, runes);
    AddRune<RuneBonanza>(scene, parent, runes);
    AddRune<RuneCurseBreaker>(scene, parent, runes);
    AddRune<RuneReduceDifficulty>(scene, parent, runes);
    AddRune<RuneExtraLife>(scene, parent, runes);
    return runes;
}

}  // namespace lex::test
