/*
 * Turns an image's rectangle into triangles in local canvas units, then moves them to window
 * pixels and appends them to the draw list. Populate picks the colour and calls BuildMesh, which
 * hands over to the simple, sliced or filled builder by type. A sliced picture whose middle is one
 * colour goes straight to BuildSliced with a second mesh, so the middle can be added without the
 * picture. PlainCentre keeps its last answer in the image, so its pixel scan runs again only when
 * picture, version or border differs.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/UiPictures.h"

#include <algorithm>
#include <cmath>

namespace lex {

namespace {

// Clockwise angle (degrees, as the player sees it) of each fill origin, from the top.
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Top: return 0.0f;
        case FillOrigin::Right: return 90.0f;
        case FillOrigin::Bottom: return 180.0f;
        case FillOrigin::Left: return 270.0f;
    }
    return 0.0f;
}

// Point on the edge of the square [-1, 1]^2 (y down) in a clockwise direction from the top.
Vec2 EdgePoint(float degrees) {
    const float a = degrees * Math::DEG2RAD;
    const Vec2 d(std::sin(a), -std::cos(a));
    // Dividing by the larger component pushes the direction out to the square: 45 degrees gives
    // (0.71, -0.71), which becomes the corner (1, -1). A direction of length one has a component
    // of at least 0.7, so the divisor cannot be zero.
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

}  // namespace

void UiMesh::AddQuad(const Vec2& p0, const Vec2& p1, const Vec2& uv0, const Vec2& uv1, const Color& color) {
    // Taken before the pushes, so the indices point at this quad's vertices when the mesh already
    // holds others: the second quad uses 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}, color});
    vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, color});
    vertices.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}, color});
    vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

float UiMesh::Area() const {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                   c = vertices[indices[i + 2]].position;
        // Half the cross product of two sides; the absolute value keeps triangles of opposite
        // winding from cancelling out.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

void UiImage::SetRounded(float radius) {
    // About one picture pixel per canvas unit keeps the curve smooth at common scales.
    const int pixels = std::clamp(static_cast<int>(std::ceil(radius)), 2, 64);
    picture = UiPictures::RoundedRectangle(pixels);
    type = ImageType::Sliced;
    // The border equals the radius the picture was made with, and the scale brings it back to
    // canvas units: radius 10.5 gives 11 pixels at a scale of about 0.95. Above 64 the picture
    // stops growing and is stretched, so radius 128 is drawn at scale 2.
    sliceBorder = Vec4(static_cast<float>(pixels));
    sliceScale = radius / static_cast<float>(pixels);
}

UiMesh UiImage::BuildMesh(const UiRect& rect, const Color& vertexColor) const {
    UiMesh mesh;
    // An empty rectangle gives an empty mesh, which also keeps BuildSimple from dividing by a zero
    // height.
    if (rect.width <= 0 || rect.height <= 0) return mesh;
    switch (type) {
        case ImageType::Simple: BuildSimple(rect, vertexColor, mesh); break;
        case ImageType::Sliced: BuildSliced(rect, vertexColor, mesh); break;
        case ImageType::Filled: {
            const float amount = Math::Clamp01(fillAmount);
            if (amount <= 0.0f) break;
            if (fillMethod == FillMethod::Radial360) BuildRadialFill(rect, vertexColor, amount, mesh);
            else BuildLinearFill(rect, vertexColor, amount, mesh);
            break;
        }
    }
    return mesh;
}

void UiImage::BuildSimple(const UiRect& rect, const Color& c, UiMesh& mesh) const {
    UiRect r = rect;
    if (preserveAspect && picture && picture->width > 0 && picture->height > 0) {
        const float aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
        // The rectangle is wider than the picture, so the height decides: a square picture in 200
        // x 100 becomes 100 wide and moves right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f, r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f, r.height = h;
        }
    }
    mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, {0, 0}, {1, 1}, c);
}

void UiImage::BuildSliced(const UiRect& rect, const Color& c, UiMesh& mesh, UiMesh* centre) const {
    const bool hasBorder = sliceBorder.x + sliceBorder.y + sliceBorder.z + sliceBorder.w > 0.0f;
    if (!picture || picture->width <= 0 || picture->height <= 0 || !hasBorder) return BuildSimple(rect, c, mesh);
    const Vec2 pictureSize(picture->width, picture->height);
    const Vec4 border = glm::max(sliceBorder, Vec4(0.0f));
    // Borders in canvas units, shrunk together when the rectangle is smaller than both.
    Vec4 edge = border * sliceScale;
    const float across = edge.x + edge.z, down = edge.y + edge.w;
    // The sum is measured before either border changes, so both shrink by one factor: borders of
    // 30 and 10 in a width of 20 become 15 and 5, leaving no middle column.
    if (across > rect.width && across > 0) edge.x *= rect.width / across, edge.z *= rect.width / across;
    if (down > rect.height && down > 0) edge.y *= rect.height / down, edge.w *= rect.height / down;

    const float xs[4] = {rect.x, rect.x + edge.x, rect.x + rect.width - edge.z, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + edge.y, rect.y + rect.height - edge.w, rect.y + rect.height};
    // Texture cuts come from the unshrunk border, so a corner in a small rectangle is squeezed,
    // not cropped.
    const float us[4] = {0, border.x / pictureSize.x, 1 - border.z / pictureSize.x, 1};
    const float vs[4] = {0, border.y / pictureSize.y, 1 - border.w / pictureSize.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            // Skips slices without area, such as the middle of a fully shrunk rectangle or the
            // side of a zero border.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            (row == 1 && col == 1 && centre ? *centre : mesh).AddQuad({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, c);
        }
    }
}

void UiImage::BuildLinearFill(const UiRect& rect, const Color& c, float amount, UiMesh& mesh) const {
    Vec2 p0(rect.x, rect.y), p1(rect.x + rect.width, rect.y + rect.height);
    Vec2 uv0(0, 0), uv1(1, 1);
    // Position and texture are cut by the same share, so the picture is uncovered and not
    // squeezed: 0.25 from Right in a width of 200 keeps the last 50 units and u from 0.75 to 1.
    // Origins of the other axis fall to the else branches, so a vertical fill with origin Left
    // rises from the bottom.
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == FillOrigin::Right) p0.x = p1.x - rect.width * amount, uv0.x = 1 - amount;
        else p1.x = p0.x + rect.width * amount, uv1.x = amount;
    } else {
        if (fillOrigin == FillOrigin::Top) p1.y = p0.y + rect.height * amount, uv1.y = amount;
        else p0.y = p1.y - rect.height * amount, uv0.y = 1 - amount;
    }
    mesh.AddQuad(p0, p1, uv0, uv1, c);
}

void UiImage::BuildRadialFill(const UiRect& rect, const Color& c, float amount, UiMesh& mesh) const {
    if (amount >= 1.0f) return BuildSimple(rect, c, mesh);
    // Steps along the sweep: its start, every corner it passes, its end.
    const float start = StartAngle(fillOrigin), sweep = 360.0f * amount;
    std::vector<float> steps{0.0f};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Distance from the start to the corner in the direction of the sweep; the added turns
        // keep fmod from going negative. Clockwise from Right, the corner at 45 is 315 degrees
        // along.
        const float along = std::fmod((fillClockwise ? corner - start : start - corner) + 720.0f, 360.0f);
        // Strict at both ends, so a corner that is the start or the end of the sweep is not listed
        // twice.
        if (along > 0.0f && along < sweep) steps.push_back(along);
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);

    const auto place = [&](const Vec2& unit) {
        const Vec2 uv = (unit + 1.0f) * 0.5f;
        return UiVertex{{rect.x + uv.x * rect.width, rect.y + uv.y * rect.height}, uv, c};
    };
    // The centre is vertex 0 and the hub of the fan. The indices below count from zero, so the
    // mesh must arrive empty, as BuildMesh passes it. A quarter clockwise from Top has steps 0, 45
    // and 90 and makes two triangles.
    mesh.vertices.push_back(place(Vec2(0.0f)));
    for (float along : steps) mesh.vertices.push_back(place(EdgePoint(start + (fillClockwise ? along : -along))));
    for (std::uint32_t i = 1; i + 1 < mesh.vertices.size(); ++i) {
        for (std::uint32_t k : {0u, i, i + 1}) mesh.indices.push_back(k);
    }
}

std::optional<Color> UiImage::PlainCentre() const {
    if (!picture || picture->width <= 0 || picture->height <= 0) return std::nullopt;
    if (_centre.picture == picture.get() && _centre.version == picture->version && _centre.border == sliceBorder) {
        return _centre.color;
    }
    // Stores "not plain" before looking, so each early return below leaves that answer remembered
    // too.
    _centre = {picture.get(), picture->version, sliceBorder, std::nullopt};
    // One texel beyond the middle on each side: the filter reaches that far at its edges.
    const int x0 = std::max(static_cast<int>(sliceBorder.x) - 1, 0);
    const int y0 = std::max(static_cast<int>(sliceBorder.y) - 1, 0);
    const int x1 = std::min(picture->width - static_cast<int>(sliceBorder.z) + 1, picture->width);
    const int y1 = std::min(picture->height - static_cast<int>(sliceBorder.w) + 1, picture->height);
    if (x1 <= x0 || y1 <= y0 || picture->rgba.size() < static_cast<std::size_t>(picture->width) * picture->height * 4) {
        return std::nullopt;
    }
    const std::uint8_t* first = &picture->rgba[(static_cast<std::size_t>(y0) * picture->width + x0) * 4];
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Alpha is compared along with the colour, so a middle of uneven opacity is not plain.
            if (!std::equal(first, first + 4, &picture->rgba[(static_cast<std::size_t>(y) * picture->width + x) * 4])) {
                return std::nullopt;
            }
        }
    }
    _centre.color = Color(first[0] / 255.0f, first[1] / 255.0f, first[2] / 255.0f, first[3] / 255.0f);
    return _centre.color;
}

void UiImage::Populate(const UiDrawContext& context) {
    const Color color = DrawColor(context.alpha);
    UiMesh mesh, centre;
    const std::optional<Color> plain = type == ImageType::Sliced && fillCenter ? PlainCentre() : std::nullopt;
    if (plain) BuildSliced(context.frame.rect, color, mesh, &centre);
    else mesh = BuildMesh(context.frame.rect, color);
    const auto add = [&](const UiMesh& part, const ImagePtr& image, const Color& tint) {
        // Without a border BuildSliced puts one whole quad in mesh and leaves centre empty, so the
        // second call ends here.
        if (part.indices.empty()) return;
        std::vector<UiVertex> placed = part.vertices;
        for (UiVertex& v : placed) {
            v.position = context.frame.ToWindow(v.position);
            // The vertices already carry the image's colour; for the plain middle, tint stands in
            // for the picture's texels.
            v.color = v.color * tint;
        }
        context.list.AddTriangles(placed, part.indices, image, false, context.clip);
    };
    add(mesh, picture, Color(1.0f));
    if (plain) add(centre, nullptr, *plain);
}

}  // namespace lex
