#pragma once
// Sound in the frame: owns the audio device, advances it once a frame with
// the real frame time and keeps the listener on the main camera (or on an
// AudioListener). Headless runs make it silent.
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineModule.h"

#include <memory>

namespace lex {

class AudioModule : public EngineModule {
public:
    explicit AudioModule(AudioDevice::Options options = {});
    ~AudioModule() override;

    AudioDevice& Device() { return *_device; }
    AudioMixer& Mixer() { return _device->Mixer(); }

    void LateFrame(Engine& engine) override;

    // The running engine's device; a silent stand-in when no module was added.
    static AudioDevice& CurrentDevice();

private:
    std::unique_ptr<AudioDevice> _device;
};

}  // namespace lex
