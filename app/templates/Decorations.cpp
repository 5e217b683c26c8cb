/*
 * Makes the templates of the halls' decorations, each a name and a builder that adds parts under
 * the root it is given. Builders capture the Look, or the few values they need from it, by copy,
 * so a template doesn't depend on the caller's Look staying alive. Hanging pieces have their
 * anchor at y = 0 and go down from it; the others stand on a floor at y = 0 or against a wall at z
 * = 0 and come forward along +z. Meshes are asked for by name through Box, Rod and Ball, so sizes
 * that vary with the hall are made by scaling the part, not the mesh. Wear, growth and level
 * choose lengths, counts and variants.
 */
#include "app/templates/Decorations.h"

#include "app/templates/HallLooks.h"
#include "app/templates/Lights.h"
#include "app/templates/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFactory.h"

#include <cmath>
#include <string>

namespace lex::Decorations {

using HallLooks::Look;
using HallLooks::Once;

namespace {

// A part of a decoration under its root, at pos turned by euler degrees.
using SceneKit::Part;

// The key holds the name but not the size, so a name must go with one size throughout. The skulls
// of Alcove and Bones share a key and for that reason pass the same radius and segments. The
// "box", "rod" and "ball" prefixes keep equal names of different shapes apart.
MeshPtr Box(const std::string& name, Vec3 size) {
    return Once("box " + name, [size] { return MeshFactory::Box(size); });
}

MeshPtr Rod(const std::string& name, float radius, float height, int segments = 8) {
    return Once("rod " + name, [=] { return MeshFactory::Cylinder(radius, height, segments); });
}

MeshPtr Ball(const std::string& name, float radius, int segments = 6, int rings = 4) {
    return Once("ball " + name, [=] { return MeshFactory::Sphere(radius, segments, rings); });
}

// A chain of links from the anchor down to length below it.
void Chain(GameObject& root, float length, const Material& iron) {
    const MeshPtr link = Box("link", Vec3(0.05f, 0.22f, 0.12f));
    int i = 0;
    // Links are 0.22 tall and 0.18 apart, so each overlaps the next by 0.04, and every second one
    // is turned a quarter to look threaded. A length of 1.4 gives eight links, the last centred at
    // -1.36; a length of 0.1 or less gives none.
    for (float y = -0.1f; y > -length; y -= 0.18f, ++i) {
        Part(root, "ChainLink", link, iron, Vec3(0, y, 0), Vec3(0, i % 2 ? 90.0f : 0.0f, 0));
    }
}

}  // namespace

Template HangingChain(const Look& look, float length) {
    return Template("HangingChain", [length, level = look.level](GameObject& root) {
        Chain(root, length, HallLooks::Iron());
        // The deeper halls' chains end in a shackle; the upper ones in a hook.
        const Material iron = HallLooks::Iron();
        // The end piece is placed from length, not from the last link, whose centre can stop up to
        // 0.18 short of it.
        if (level >= 2) {
            Part(root, "Shackle", Rod("shackle", 0.16f, 0.1f, 10), iron, Vec3(0, -length - 0.05f, 0), Vec3(90, 0, 0));
        } else {
            Part(root, "Hook", Box("hook", Vec3(0.06f, 0.3f, 0.06f)), iron, Vec3(0, -length - 0.1f, 0), Vec3(0, 0, 25));
        }
    });
}

Template HangingLamp(const Look& look) {
    return Template("HangingLamp", [look](GameObject& root) {
        // The last link of a 1.4 chain reaches down to -1.47, into the cap, which spans -1.41 to
        // -1.49. A change of length has to move the cap and all that hangs below it.
        Chain(root, 1.4f, HallLooks::Iron());
        const Material brass = HallLooks::Brass();
        Part(root, "LampCap", Rod("lamp cap", 0.28f, 0.08f, 8), brass, Vec3(0, -1.45f, 0));
        Part(root, "LampBowl", Rod("lamp bowl", 0.24f, 0.12f, 8), brass, Vec3(0, -2.05f, 0));
        // Four bars at 45, 135, 225 and 315 degrees, on the bowl's radius of 0.24. Each is 0.6
        // long and centred at -1.75, so it runs from the cap's middle at -1.45 to the bowl's at
        // -2.05.
        for (int i = 0; i < 4; ++i) {
            const float a = (45.0f + 90.0f * static_cast<float>(i)) * Math::DEG2RAD;
            Part(root, "LampBar", Box("lamp bar", Vec3(0.03f, 0.6f, 0.03f)), brass,
                 Vec3(std::cos(a) * 0.24f, -1.75f, std::sin(a) * 0.24f));
        }
        GameObject& flame = root.scene().CreateObject("LampFlame", &root.transform());
        // Just above the bowl's top, which is at -2.05 + 0.06 = -1.99. The light and the flame
        // share this object and so stay together.
        flame.transform().SetLocalPosition(Vec3(0, -1.98f, 0));
        Lights::FlickeringLight(flame, look.light, 8.0f * SCALE, look.lightIntensity * 0.6f);
        Lights::Flame(flame, ProceduralTextures::FlameKind::Candle, Vec3(0), 0.3f, 1.0f, Color(1.0f, 0.65f, 0.3f, 0.4f));
    });
}

Template Cobweb(const Look& look) {
    return Template("Cobweb", [wear = look.wear](GameObject& root) {
        // Grey and dull: a web catches only a little of the light.
        const Material silk = SceneKit::Metal(Color(0.32f, 0.31f, 0.29f, 1), 0.0f, 0.0f);
        // A fan of strands hanging from the anchor, longer where the halls are older.
        const float length = 0.9f + wear * 0.6f;
        const MeshPtr strand = Box("web strand", Vec3(0.008f, 1.0f, 0.008f));
        // Five strands at -50, -25, 0, 25 and 50 degrees. Each is centred half its length along
        // its own direction and turned by the same angle, which brings all the upper ends together
        // at the anchor.
        for (int i = 0; i < 5; ++i) {
            const float angle = -50.0f + 25.0f * static_cast<float>(i);
            const float a = angle * Math::DEG2RAD;
            Part(root, "WebStrand", strand, silk, Vec3(std::sin(a), -std::cos(a), 0) * (length * 0.5f), Vec3(0, 0, angle))
                .transform()
                .SetLocalScale(Vec3(1, length, 1));
        }
        // Threads across the fan, sagging between the strands.
        const MeshPtr thread = Box("web thread", Vec3(1.0f, 0.008f, 0.008f));
        for (int r = 1; r <= 3; ++r) {
            // Each thread hangs lower and is wider in step with r. At wear 1 the length is 1.5, so
            // the reaches are 0.42, 0.84 and 1.26 and the widths 0.63, 1.26 and 1.89.
            const float reach = length * 0.28f * static_cast<float>(r);
            Part(root, "WebThread", thread, silk, Vec3(0, -reach * 0.82f, 0), Vec3(0))
                .transform()
                .SetLocalScale(Vec3(reach * 1.5f, 1, 1));
        }
    });
}

Template Roots(const Look& look) {
    return Template("Roots", [look](GameObject& root) {
        Material bark = HallLooks::Wood(look);
        bark.SetColor("_Color", Color(0.3f, 0.22f, 0.14f, 1));
        const float reach = 0.8f + look.growth * 1.4f;
        // Each row holds the sideways offset, the tilt in degrees and the share of the full reach.
        // A share of 0 marks the middle root.
        const float spread[5][3] = {{0, 0, 0}, {0.35f, 10, 0.7f}, {-0.3f, -14, 0.85f}, {0.1f, 6, 0.5f}, {-0.5f, -8, 0.6f}};
        for (const auto& s : spread) {
            // The middle root's share of 0 is replaced by the whole reach. At growth 0.5 the reach
            // is 1.5, so the middle root is 1.5 long and the second 0.7 * 1.5 = 1.05. The share
            // also thins the side roots, by up to a quarter, while the middle one keeps its full
            // width.
            const float length = reach * s[2] + (s[2] == 0 ? reach : 0.0f);
            Part(root, "Root", Rod("root", 0.06f, 1.0f, 6), bark, Vec3(s[0], -length * 0.5f, s[0] * 0.4f),
                 Vec3(s[1], 0, s[1]))
                .transform()
                .SetLocalScale(Vec3(1.0f - s[2] * 0.3f, length, 1.0f - s[2] * 0.3f));
        }
        Part(root, "RootKnot", Ball("root knot", 0.22f), bark, Vec3(0, -0.05f, 0)).transform().SetLocalScale(Vec3(1.6f, 0.5f, 1.2f));
    });
}

Template WallTorch(const Look& look) {
    return Template("WallTorch", [look](GameObject& root) {
        // The bracket the torch stands in, on the wall at head height.
        Part(root, "TorchBracket", Box("torch bracket", Vec3(0.12f, 0.5f, 0.35f)), HallLooks::Iron(), Vec3(0, 2.7f, 0.17f));
        // The torch stands at the front edge of the bracket, which ends at 0.17 + 0.175 = 0.345
        // from the wall. It burns at the hall's full intensity, where the hanging lamp takes 0.6
        // of it.
        Lights::WallTorch(root.scene(), Vec3(0, 3.45f, 0.35f), look.light, 10.0f * SCALE, look.lightIntensity, 0.28f,
                          &root.transform());
    });
}

Template Banner(const Look& look) {
    return Template("Banner", [look](GameObject& root) {
        const Color cloth = look.level == 3 ? Color(0.18f, 0.05f, 0.05f, 1)
                            : look.level == 2 ? Color(0.14f, 0.22f, 0.16f, 1)
                                              : Color(0.45f, 0.08f, 0.07f, 1);
        Material fabric = SceneKit::Metal(cloth, 0.0f, 0.1f);
        Part(root, "BannerRod", Rod("banner rod", 0.04f, 1.6f), HallLooks::Brass(), Vec3(0, 4.3f, 0.12f), Vec3(0, 0, 90));
        // Torn shorter the older the halls.
        const float length = 2.4f - look.wear * 0.9f;
        Part(root, "BannerCloth", Box("banner cloth", Vec3(1.3f, 1.0f, 0.04f)), fabric, Vec3(0, 4.3f - length * 0.5f, 0.1f))
            .transform()
            .SetLocalScale(Vec3(1, length, 1));
        Part(root, "BannerSign", Box("banner sign", Vec3(0.5f, 0.5f, 0.05f)), HallLooks::Brass(),
             Vec3(0, 4.3f - length * 0.45f, 0.12f), Vec3(0, 0, 45));
        Part(root, "BannerHem", Box("banner hem", Vec3(1.3f, 0.08f, 0.06f)), HallLooks::Brass(),
             Vec3(0, 4.3f - length, 0.11f));
    });
}

Template Shelf(const Look& look) {
    return Template("Shelf", [look](GameObject& root) {
        const Material wood = HallLooks::Wood(look);
        // The board's top is at 2.2 + 0.04 = 2.24, and everything on it is placed from that
        // height: the jar's centre is 2.24 + 0.17 = 2.41 and the small jar's 2.24 + 0.11 = 2.35.
        // Moving the board means moving them all.
        Part(root, "ShelfBoard", Box("shelf board", Vec3(1.8f, 0.08f, 0.45f)), wood, Vec3(0, 2.2f, 0.23f));
        for (float x : {-0.7f, 0.7f}) {
            Part(root, "ShelfBracket", Box("shelf bracket", Vec3(0.06f, 0.35f, 0.3f)), HallLooks::Iron(),
                 Vec3(x, 2.0f, 0.15f));
        }
        Material clay = SceneKit::Metal(look.level == 3 ? Color(0.25f, 0.2f, 0.18f, 1) : Color(0.6f, 0.4f, 0.28f, 1), 0.0f, 0.3f);
        Part(root, "Jar", Rod("jar", 0.13f, 0.34f, 10), clay, Vec3(-0.55f, 2.41f, 0.22f));
        Part(root, "Jar", Rod("small jar", 0.09f, 0.22f, 10), clay, Vec3(-0.25f, 2.35f, 0.25f));
        Part(root, "Book", Box("book", Vec3(0.09f, 0.3f, 0.24f)), SceneKit::Metal(Color(0.3f, 0.12f, 0.08f, 1), 0.0f, 0.2f),
             Vec3(0.2f, 2.39f, 0.22f), Vec3(0, 0, 12));
        Lights::Candle(root.scene(), root.transform(), Vec3(0.6f, 2.24f, 0.24f), 1.2f);
    });
}

Template Alcove(const Look& look) {
    return Template("Alcove", [look](GameObject& root) {
        const Material trim = HallLooks::Trim(look);
        // No hole is cut in the wall: a nearly black panel lies just in front of it, and the
        // jambs, coming forward to 0.27, make it look deep.
        Part(root, "AlcoveBack", Box("alcove back", Vec3(1.3f, 1.8f, 0.05f)),
             SceneKit::Metal(Color(0.03f, 0.025f, 0.02f, 1), 0.0f, 0.0f), Vec3(0, 2.1f, 0.03f));
        for (float x : {-0.75f, 0.75f}) {
            Part(root, "AlcoveJamb", Box("alcove jamb", Vec3(0.22f, 2.0f, 0.3f)), trim, Vec3(x, 2.1f, 0.12f));
        }
        Part(root, "AlcoveLintel", Box("alcove lintel", Vec3(1.75f, 0.28f, 0.34f)), trim, Vec3(0, 3.15f, 0.14f));
        // The sill's top is at 1.14 + 0.08 = 1.22, where the candle stands and the skull rests,
        // its centre 0.2 higher at 1.42.
        Part(root, "AlcoveSill", Box("alcove sill", Vec3(1.75f, 0.16f, 0.45f)), trim, Vec3(0, 1.14f, 0.2f));
        // What the alcove keeps: an urn in the upper halls, a skull below.
        if (look.level < 2) {
            Part(root, "Urn", Ball("urn", 0.28f, 10, 6), HallLooks::Brass(), Vec3(0, 1.5f, 0.2f))
                .transform()
                .SetLocalScale(Vec3(1, 1.3f, 1));
        } else {
            Part(root, "Skull", Ball("skull", 0.2f, 8, 5), SceneKit::Metal(Color(0.8f, 0.76f, 0.64f, 1), 0.0f, 0.3f),
                 Vec3(0, 1.42f, 0.2f));
        }
        Lights::Candle(root.scene(), root.transform(), Vec3(0.45f, 1.22f, 0.25f), 0.9f);
    });
}

Template CarvedRunes(const Look& look) {
    return Template("CarvedRunes", [look](GameObject& root) {
        Part(root, "RuneSlab", Box("rune slab", Vec3(1.2f, 1.6f, 0.1f)), HallLooks::Trim(look), Vec3(0, 2.6f, 0.05f));
        const Material glow = HallLooks::Glowing(look.runeGlow);
        // Each row is a stroke's x, its height from the slab's middle at 2.6, and its turn in
        // degrees; the first stands upright at height 3.0. The slab's face is at z = 0.10 and the
        // strokes span 0.095 to 0.125, so they are rooted in it and stand out by 0.025.
        const float strokes[6][3] = {{-0.3f, 0.4f, 0}, {-0.3f, 0.1f, 45}, {0.05f, 0.35f, 90}, {0.3f, 0.0f, 0},
                                     {0.0f, -0.4f, -45}, {-0.25f, -0.3f, 90}};
        for (const auto& s : strokes) {
            Part(root, "RuneStroke", Box("rune stroke", Vec3(0.06f, 0.4f, 0.03f)), glow, Vec3(s[0], 2.6f + s[1], 0.11f),
                 Vec3(0, 0, s[2]));
        }
    });
}

Template Crates(const Look& look) {
    return Template("Crates", [look](GameObject& root) {
        const Material wood = HallLooks::Wood(look);
        const MeshPtr crate = Box("crate", Vec3(0.9f));
        Part(root, "Crate", crate, wood, Vec3(0, 0.45f, 0.5f), Vec3(0, 8, 0));
        Part(root, "Crate", crate, wood, Vec3(0.95f, 0.45f, 0.55f), Vec3(0, -14, 0));
        Part(root, "Crate", crate, wood, Vec3(0.4f, 1.35f, 0.5f), Vec3(0, 25, 0)).transform().SetLocalScale(Vec3(0.8f));
        const MeshPtr band = Box("crate band", Vec3(0.94f, 0.08f, 0.94f));
        // Shares the first crate's place and 8 degree turn, and is 0.04 wider, so it shows 0.02 on
        // each side. Turn or move that crate and the band must follow.
        Part(root, "CrateBand", band, HallLooks::Iron(), Vec3(0, 0.75f, 0.5f), Vec3(0, 8, 0));
    });
}

Template Barrel(const Look& look) {
    return Template("Barrel", [look](GameObject& root) {
        const Material wood = HallLooks::Wood(look);
        Part(root, "Barrel", Rod("barrel", 0.45f, 1.2f, 14), wood, Vec3(0, 0.6f, 0.55f));
        for (float y : {0.2f, 1.0f}) {
            // The hoop's radius is 0.02 more than the barrel's, so it shows around the wood.
            Part(root, "BarrelHoop", Rod("barrel hoop", 0.47f, 0.07f, 14), HallLooks::Iron(), Vec3(0, y, 0.55f));
        }
        // A second barrel on its side in the upper halls, a broken stave below.
        if (look.wear < 0.5f) {
            Part(root, "Barrel", Rod("barrel", 0.45f, 1.2f, 14), wood, Vec3(1.0f, 0.45f, 0.8f), Vec3(90, 30, 0))
                .transform()
                .SetLocalScale(Vec3(0.75f));
        } else {
            Part(root, "Stave", Box("stave", Vec3(0.16f, 0.05f, 1.0f)), wood, Vec3(0.9f, 0.03f, 0.8f), Vec3(0, 35, 0));
        }
    });
}

Template Bones(const Look& look) {
    // The count is worked out when the template is made, and the fraction is cut off: wear 0 gives
    // 2 bones, 0.6 gives 4 and 1 gives 6.
    return Template("Bones", [count = 2 + static_cast<int>(look.wear * 4.0f)](GameObject& root) {
        const Material bone = SceneKit::Metal(Color(0.82f, 0.78f, 0.66f, 1), 0.0f, 0.3f);
        for (int i = 0; i < count; ++i) {
            const float yaw = 37.0f * static_cast<float>(i) + 10.0f;
            // The two remainders give six different places before one repeats, enough for the six
            // bones of wear 1. Each bone is laid flat with its centre at its own radius, 0.04, so
            // that it touches the floor.
            Part(root, "Bone", Rod("bone", 0.04f, 0.6f, 6), bone,
                 Vec3(0.25f * static_cast<float>(i % 3) - 0.2f, 0.04f, 0.5f + 0.15f * static_cast<float>(i % 2)),
                 Vec3(90, yaw, 0));
        }
        Part(root, "Skull", Ball("skull", 0.2f, 8, 5), bone, Vec3(0.5f, 0.17f, 0.7f)).transform().SetLocalScale(Vec3(1, 0.9f, 1.15f));
    });
}

Template Rubble(const Look& look) {
    return Template("Rubble", [look](GameObject& root) {
        const Material stone = HallLooks::Trim(look);
        const int count = 3 + static_cast<int>(look.wear * 5.0f);
        for (int i = 0; i < count; ++i) {
            const float f = static_cast<float>(i);
            // Stones shrink by 0.025 each. Wear 1 makes eight, the last 0.175 in size; the size
            // would reach zero at the fifteenth stone.
            const float size = 0.35f - 0.025f * f;
            Part(root, "RubbleStone", Ball("rubble", 0.3f, 5, 3), stone,
                 Vec3(std::sin(f * 2.3f) * 0.8f, size * 0.4f, 0.6f + std::cos(f * 1.7f) * 0.45f), Vec3(f * 31, f * 47, 0))
                .transform()
                .SetLocalScale(Vec3(size / 0.3f, size / 0.45f, size / 0.3f));
        }
    });
}

Template Pillar(const Look& look) {
    return Template("Pillar", [look](GameObject& root) {
        const Material trim = HallLooks::Trim(look);
        Part(root, "PillarBase", Box("pillar base", Vec3(0.9f, 0.4f, 0.9f)), trim, Vec3(0, 0.2f, 0.45f));
        // The shaft runs from 2.9 - 2.5 = 0.4, the top of the base, to 5.4, slightly inside the
        // cap, which begins at 5.375.
        Part(root, "PillarShaft", Rod("pillar shaft", 0.32f, 5.0f, 12), HallLooks::Trim(look, Vec2(2, 5)), Vec3(0, 2.9f, 0.45f));
        Part(root, "PillarCap", Box("pillar cap", Vec3(0.85f, 0.35f, 0.85f)), trim, Vec3(0, 5.55f, 0.45f));
        // The sleeve is 0.02 wider than the shaft and spreads both up and down from 0.9: growth
        // 0.5 makes it 0.8 tall, from 0.5 to 1.3.
        if (look.growth > 0.2f) {
            Part(root, "PillarMoss", Rod("pillar moss", 0.34f, 1.0f, 12), HallLooks::Moss(look), Vec3(0, 0.9f, 0.45f))
                .transform()
                .SetLocalScale(Vec3(1, look.growth * 1.6f, 1));
        }
    });
}

Template Puddle(const Look& look) {
    return Template("Puddle", [look](GameObject& root) {
        // Dark and smooth: it catches the torches' light.
        Material water = SceneKit::Metal(Color(0.05f, 0.07f, 0.07f, 1), 0.3f, 0.95f);
        Part(root, "Puddle", Rod("puddle", 0.7f, 0.02f, 16), water, Vec3(0, 0.012f, 0.9f))
            .transform()
            .SetLocalScale(Vec3(1.3f, 1, 0.8f + look.growth * 0.4f));
        // The smaller pool's top is at 0.016 and the larger one's at 0.022, so the two surfaces
        // don't flicker where they overlap.
        Part(root, "Puddle", Rod("puddle", 0.7f, 0.02f, 16), water, Vec3(0.8f, 0.011f, 1.3f)).transform().SetLocalScale(Vec3(0.5f));
    });
}

Template MossPatch(const Look& look) {
    return Template("MossPatch", [look](GameObject& root) {
        const Material moss = HallLooks::Moss(look);
        const int pads = 2 + static_cast<int>(look.growth * 4.0f);
        for (int i = 0; i < pads; ++i) {
            const float f = static_cast<float>(i);
            // The absolute value keeps every pad's centre between 0.4 and 1.0 from the wall. A pad
            // reaches 0.4 * 0.9 = 0.36 back, so it stays in front of the wall, which a negative
            // cosine would let it cross.
            Part(root, "MossPad", Ball("moss pad", 0.4f, 8, 4), moss,
                 Vec3(std::sin(f * 1.9f) * 0.7f, 0.02f, 0.4f + std::fabs(std::cos(f * 1.3f)) * 0.6f))
                .transform()
                .SetLocalScale(Vec3(1.2f + 0.2f * f, 0.12f, 0.9f));
        }
        // Where the halls are wettest the moss climbs the wall.
        if (look.growth > 0.5f) {
            // Centred at half its height of 1.4, so it climbs from the floor where the pads lie.
            Part(root, "WallMoss", Box("wall moss", Vec3(1.6f, 1.4f, 0.05f)), moss, Vec3(0, 0.7f, 0.03f));
        }
    });
}

}  // namespace lex::Decorations
