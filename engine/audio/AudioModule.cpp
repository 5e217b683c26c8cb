#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"

namespace lex {

AudioModule::AudioModule(AudioDevice::Options options) : _device(std::make_unique<AudioDevice>(options)) {}

AudioModule::~AudioModule() = default;

void AudioModule::LateFrame(Engine& engine) {
    // A silent device still ticks its voices (so play states match a real
    // run), but has no ear to place.
    if (!_device->IsSilent()) {
        Transform* ear = nullptr;
        if (auto* listener = engine.ActiveScene().FindObjectOfType<AudioListener>()) ear = &listener->transform();
        else if (Camera* camera = Camera::Main()) ear = &camera->transform();
        if (ear) _device->SetListener(ear->Position(), ear->Forward(), ear->Up());
    }
    _device->Update(engine.GetClock().UnscaledDeltaTime());
}

AudioDevice& AudioModule::CurrentDevice() {
    if (Engine* engine = Engine::Current()) {
        if (auto* module = engine->GetModule<AudioModule>()) return module->Device();
    }
    static AudioDevice silent(AudioDevice::Options{true, {}, 8});
    return silent;
}

}  // namespace lex
