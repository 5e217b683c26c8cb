#pragma once
// The headless renderer: accepts frames and draws nothing.
#include "engine/render/Renderer.h"

namespace lex {

class NullRenderer : public Renderer {
public:
    bool IsHeadless() const override { return true; }
    void Render(const RenderFrame& frame) override;
    Image ReadPixels() override;
};

}  // namespace lex
