#include "presentation/UISoundManager.h"

#include "engine/core/FxRandom.h"
#include "engine/core/Log.h"

namespace lex {
namespace {
UISoundManager* g_instance = nullptr;
}  // namespace

UISoundManager::UISoundManager(Setup setup) : _setup(std::move(setup)) { g_instance = this; }

UISoundManager::~UISoundManager() {
    if (g_instance == this) g_instance = nullptr;
}

UISoundManager* UISoundManager::Instance() { return g_instance; }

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
    const Clip& clip = (*list)[static_cast<std::size_t>(FxRandom::Range(0, static_cast<int>(list->size())))];
    if (AudioSource* source = _setup.audioSource.Get()) source->PlayOneShot(clip);
}

}  // namespace lex
