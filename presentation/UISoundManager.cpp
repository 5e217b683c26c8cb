/*
 * Draws a random clip from the list that matches the requested bite and plays it once through the
 * scene's source; Awake registers the manager as the service that Instance looks up.
 */
#include "presentation/UISoundManager.h"

#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace lex {
UISoundManager::UISoundManager(Setup setup) : _setup(std::move(setup)) {}

UISoundManager::~UISoundManager() = default;

UISoundManager* UISoundManager::Instance() { return Scenes::Service<UISoundManager>(); }

void UISoundManager::Awake() { scene().Services().Set(*this); }

void UISoundManager::PlaySound(SoundBite snd) {
    const std::vector<Clip>* list = nullptr;
    switch (snd) {
        case SoundBite::Click: list = &_setup.clickClips; break;
        case SoundBite::MenuOpen: list = &_setup.menuOpenClips; break;
        case SoundBite::Flip: list = &_setup.menuFlipClips; break;
    }
    if (!list) return;
    if (list->empty()) {
        Log::Error("No sounds found");
        return;
    }
    // The draw relies on Range leaving out its upper end: with three clips the index must be 0, 1
    // or 2.
    const Clip& clip = (*list)[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(list->size())))];
    if (AudioSource* source = _setup.audioSource.Get()) source->PlayOneShot(clip);
}

}  // namespace lex
