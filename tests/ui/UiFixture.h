#pragma once
// A headless engine with the interface system and helpers that build
// elements at known places (top-left anchored, sizes in canvas units).
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/core/TestEngine.h"

#include <gmock/gmock.h>

#include <string>

namespace lex::test {

inline const std::string UI_FONT = "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";

inline void ExpectRect(const UiRect& actual, const UiRect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// Bounds of the vertices of commands [first, last) of a draw list.
inline UiRect VertexBounds(const UiDrawList& list, std::size_t first = 0, std::size_t last = SIZE_MAX) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (std::size_t c = first; c < std::min(last, list.commands.size()); ++c) {
        const UiDrawCommand& command = list.commands[c];
        for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
            lo = glm::min(lo, list.vertices[list.indices[i]].position);
            hi = glm::max(hi, list.vertices[list.indices[i]].position);
        }
    }
    return UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Set(1920, 1080);
        ui = &UiSystem::Install(engine());
        ui->SetDefaultFont(UI_FONT);
    }

    Canvas& MakeCanvas(int sortOrder = 0, const std::string& name = "Canvas") {
        GameObject& object = scene().CreateObject(name);
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.sortOrder = sortOrder;
        return canvas;
    }

    // An element whose top-left corner is at topLeft in its parent's rectangle.
    RectTransform& Element(Transform& parent, const std::string& name, Vec2 topLeft, Vec2 size) {
        GameObject& object = scene().CreateObject(name, &parent);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetAnchor(Vec2(0.0f));
        rect.pivot = Vec2(0.0f);
        rect.anchoredPosition = topLeft;
        rect.sizeDelta = size;
        return rect;
    }

    UiImage& Panel(Transform& parent, const std::string& name, Vec2 topLeft, Vec2 size,
                   Color color = Color(1, 1, 1, 1)) {
        UiImage& image = Element(parent, name, topLeft, size).gameObject().AddComponent<UiImage>();
        image.color = color;
        return image;
    }

    // Index of the first vertex drawn with this red channel (-1 when none): where in the
    // drawing order a test panel, told apart by its red, comes.
    int DrawIndexOf(float red) const {
        const UiDrawList& list = ui->DrawList();
        for (std::size_t i = 0; i < list.vertices.size(); ++i) {
            if (std::fabs(list.vertices[i].color.r - red) < 1e-4f) return static_cast<int>(i);
        }
        return -1;
    }

    UiSystem* ui = nullptr;
};

}  // namespace lex::test
