#pragma once
// What the screen interface hands the renderer each frame: textured, tinted
// triangles in window pixels (origin top-left, y down), grouped into commands
// that share a picture and a clip rectangle. Commands draw in order.
#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace lex {

struct UiVertex {
    Vec2 position;  // window pixels
    Vec2 uv;
    Color color;    // multiplied with the picture (premultiplied alpha is not used)
};

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct UiDrawCommand {
    ImagePtr image;  // null draws plain colour
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    bool clipped = false;
    UiRect clip;     // window pixels, when clipped
    bool alphaOnly = false;  // picture holds coverage in its alpha (glyph atlases)
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }

    // Appends a quad (corners clockwise from top-left), starting a new command
    // when the picture or clip differs from the last one.
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], const Color& color, const ImagePtr& image,
                 bool alphaOnly = false, const UiRect* clip = nullptr) {
        UiDrawCommand& command = CommandFor(image, alphaOnly, clip);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        command.indexCount += 6;
    }

    // Appends triangles (three indices each, counted from the first of the
    // given vertices): filled gauges and sliced panels are not single quads.
    void AddTriangles(std::span<const UiVertex> triangleVertices, std::span<const std::uint32_t> triangleIndices,
                      const ImagePtr& image, bool alphaOnly = false, const UiRect* clip = nullptr) {
        if (triangleIndices.empty()) return;
        UiDrawCommand& command = CommandFor(image, alphaOnly, clip);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), triangleVertices.begin(), triangleVertices.end());
        for (std::uint32_t i : triangleIndices) indices.push_back(base + i);
        command.indexCount += static_cast<std::uint32_t>(triangleIndices.size());
    }

    // The last command when it draws with this picture and clip, else a new one.
    UiDrawCommand& CommandFor(const ImagePtr& image, bool alphaOnly, const UiRect* clip) {
        const bool clippedNow = clip != nullptr;
        if (commands.empty() || commands.back().image != image || commands.back().alphaOnly != alphaOnly ||
            commands.back().clipped != clippedNow ||
            (clippedNow && (commands.back().clip.x != clip->x || commands.back().clip.y != clip->y ||
                            commands.back().clip.width != clip->width || commands.back().clip.height != clip->height))) {
            UiDrawCommand command;
            command.image = image;
            command.firstIndex = static_cast<std::uint32_t>(indices.size());
            command.clipped = clippedNow;
            if (clip) command.clip = *clip;
            command.alphaOnly = alphaOnly;
            commands.push_back(command);
        }
        return commands.back();
    }
};

}  // namespace lex
