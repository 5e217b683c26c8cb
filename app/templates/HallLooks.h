#pragma once
// The four looks of the dungeon's halls, deeper and older each: the
// torch-lit sandstone of the upper halls, the grey, cobwebbed and mossy
// stone below it, the wet green-black stone split by roots, and the scorched
// red-black stone at the bottom with its runes glowing. A look gives the
// colours, the light and how worn and overgrown a cell is, and the materials
// the cells and their decorations are made of.
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lex {
class ParticleEffect;
class Scene;
class Transform;
}  // namespace lex

namespace lex::HallLooks {

inline constexpr int LEVEL_COUNT = 4;

struct Look {
    int level = 0;
    Color stone;        // the walls' tint
    Color floor;        // the flagstones' tint
    Color trim;         // the dressed stone of ribs, pillars and plinths
    Color wood;
    Color light;        // the torches' and lamps' light
    float lightIntensity = 1.0f;
    float wear = 0.0f;      // 0..1: cracks, rubble, broken things
    float growth = 0.0f;    // 0..1: moss, roots, water
    Color moss;
    Color runeGlow;     // what a carved rune shines with
    std::uint32_t seed = 0;  // the stone pictures' seed
};

// The look of level 0..3 (clamped).
const Look& ForLevel(int level);

Material WallStone(const Look& look, Vec2 tiling);
Material FloorStone(const Look& look, Vec2 tiling);
// Dressed stone; tiling as many blocks as a tall piece needs.
Material Trim(const Look& look, Vec2 tiling = Vec2(1.0f));
Material Wood(const Look& look);
Material Moss(const Look& look);
Material Glowing(const Color& glow);
Material Iron();
Material Brass();

// The depth effect: dust drifting in the torchlight round the desk, at pos
// under parent. Its "FXIntensity" (0 none, 1 at internal difficulty 20, more
// deeper) thickens it and brightens it; it starts at 0.
ParticleEffect& DepthMotes(Scene& scene, Transform& parent, Vec3 pos);

// A mesh made once under name and shared by every cell that uses it.
MeshPtr Once(const std::string& name, const std::function<Mesh()>& make);
// A box whose edges are rounded by this share of its smallest side, made once under name.
MeshPtr RoundedBoxOnce(const std::string& name, Vec3 size, float share);
// An upright cylinder, made once under name.
MeshPtr CylinderOnce(const std::string& name, float radius, float height, int segments);

}  // namespace lex::HallLooks
