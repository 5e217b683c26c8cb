#pragma once
// Keeps frames near a time budget by moving the 3D picture's scale: down when
// frames run long, back up when there is room, always within MIN_SCALE ..
// MAX_SCALE and in steps of STEP (each change remakes the scene's render
// targets, so it waits a few frames between changes and holds inside a band
// around the budget). The interface is not scaled. A last resort for software
// GL on modest machines; the frame time it is fed is the whole frame, so with
// vsync on it only ever lowers the scale.
namespace lex {

class DynamicResolution {
public:
    static constexpr float MIN_SCALE = 0.5f;
    static constexpr float MAX_SCALE = 1.0f;
    static constexpr float STEP = 0.05f;
    static constexpr int SETTLE_FRAMES = 8;  // frames to wait after a change before judging again

    explicit DynamicResolution(float budgetSeconds = 1.0f / 60.0f, float scale = MAX_SCALE);

    // The frame just finished took `seconds`; returns the scale for the next one.
    float Update(float seconds);
    float Scale() const { return _scale; }
    float Budget() const { return _budget; }
    void SetBudget(float seconds);
    void Reset(float scale);

private:
    float _budget;
    float _scale;
    float _average = 0.0f;  // smoothed frame time since the last change
    int _frames = 0;
};

}  // namespace lex
