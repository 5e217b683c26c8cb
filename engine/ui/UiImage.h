#pragma once
// A coloured rectangle, optionally with a picture: drawn whole (Simple),
// nine-sliced so corners keep their size (Sliced: panels), or partly
// (Filled: bars and round gauges).
//
// Fill origins: Horizontal fills from Left or Right, Vertical from Top or
// Bottom, Radial360 starts at the middle of the named edge and sweeps round
// the centre, clockwise or not as the player sees it (a gauge usually starts
// at Top). The radial sweep is by angle in the rectangle stretched to a
// square, so a fill of 0.25 from an edge covers exactly a quarter.
#include "engine/render/Image.h"
#include "engine/ui/UiGraphic.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lex {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Top, Bottom };

// Triangles in the element's local space (canvas units), before the frame places them.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void AddQuad(const Vec2& p0, const Vec2& p1, const Vec2& uv0, const Vec2& uv1, const Color& color);
    // Area covered by the triangles, for checks.
    float Area() const;
};

class UiImage : public UiGraphic {
public:
    ImagePtr picture;  // null: plain colour
    ImageType type = ImageType::Simple;
    // Simple: keep the picture's proportions, centred in the rectangle.
    bool preserveAspect = false;

    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1.0f;  // 0..1
    bool fillClockwise = true;

    // Sliced: border widths in picture pixels (left, top, right, bottom), drawn
    // sliceScale canvas units per picture pixel; shrunk to fit a small rectangle.
    Vec4 sliceBorder{0.0f};
    float sliceScale = 1.0f;
    bool fillCenter = true;

    // A rounded panel: a made-up rounded picture, sliced so the corners have
    // this radius in canvas units.
    void SetRounded(float radius);

    // The triangles for a rectangle (local canvas units).
    UiMesh BuildMesh(const UiRect& rect, const Color& vertexColor) const;
    void Populate(const UiDrawContext& context) override;

private:
    void BuildSimple(const UiRect& rect, const Color& c, UiMesh& mesh) const;
    // With `centre` the middle slice goes there instead of into `mesh`.
    void BuildSliced(const UiRect& rect, const Color& c, UiMesh& mesh, UiMesh* centre = nullptr) const;
    // The colour of a sliced picture's middle when it is one colour
    // throughout (a panel's usually is): the middle is then drawn as plain
    // colour, which the renderer fills without reading the picture.
    std::optional<Color> PlainCentre() const;
    void BuildLinearFill(const UiRect& rect, const Color& c, float amount, UiMesh& mesh) const;
    void BuildRadialFill(const UiRect& rect, const Color& c, float amount, UiMesh& mesh) const;

    struct CentreLook {
        const Image* picture = nullptr;
        std::uint64_t version = 0;
        Vec4 border{0.0f};
        std::optional<Color> color;
    };
    mutable CentreLook _centre;  // PlainCentre's last answer
};

}  // namespace lex
