/*
 * Builds the merchant's stall, its fairy lights, price tags, tip jar, dropped coin and the
 * lurker's eyes from simple meshes, sprites and lights. Every public function returns a Template
 * whose function puts the parts together under the root it is given. The animated ones then add an
 * Animator whose states pose a child node through a Ref, fill a Setup with the finished pieces and
 * add their behaviour last. In those states the first argument is the fraction of the state gone
 * by, and the second is the seconds spent in it.
 */
#include "app/templates/Shop.h"

#include "app/templates/HallLooks.h"
#include "app/templates/SceneKit.h"
#include "app/templates/ShopPictures.h"
#include "dungeon/DungeonGuyBehavior.h"
#include "dungeon/MerchantBehavior.h"
#include "dungeon/PriceTagBehavior.h"
#include "dungeon/TipjarBehavior.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/WorldText.h"
#include "presentation/ProceduralTextures.h"
#include "presentation/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lex::Shop {

using HallLooks::Once;

namespace {

using Sound = SoundLibrary::Sound;

const Color INK(0.2f, 0.11f, 0.06f, 1.0f);
const Color CREAM(0.93f, 0.87f, 0.72f, 1.0f);
const Color GOLD(1.0f, 0.76f, 0.3f, 1.0f);

using SceneKit::Part;

using SceneKit::Child;

MeshPtr Box(const std::string& name, Vec3 size) { return HallLooks::RoundedBoxOnce("shop " + name, size, 0.12f); }

MeshPtr Rod(const std::string& name, float radius, float height, int segments = 16) {
    return HallLooks::CylinderOnce("shop " + name, radius, height, segments);
}

MeshPtr Ball(const std::string& name, float radius) {
    return Once("shop " + name, [=] { return MeshFactory::Sphere(radius, 10, 7); });
}

// The shop's wood: the upper halls' planks, a shade warmer.
Material StallWood() {
    // Tints a local copy channel by channel: red stays, green falls to 0.85 and blue to 0.7 of
    // what it was, which is what warms the wood. Alpha is multiplied by one, so it stays too.
    Material m = HallLooks::Wood(HallLooks::ForLevel(0));
    m.SetColor("_Color", m.GetColor("_Color") * Color(1.0f, 0.85f, 0.7f, 1.0f));
    return m;
}

Material Cloth(const Color& color) { return SceneKit::Metal(color, 0.0f, 0.15f); }

// Puts ink-coloured text on a child of its own. Refresh comes after text, size, colour and font
// are all set, and the component is returned so that a caller such as PriceTag can hand it on.
WorldText& Lettering(GameObject& parent, const std::string& text, Vec3 pos, Vec2 size, int fontSize) {
    GameObject& o = Child(parent, "Lettering", pos);
    auto& letters = o.AddComponent<WorldText>();
    letters.SetText(text);
    letters.SetSize(size);
    letters.SetColor(INK);
    letters.Style().fontSize = fontSize;
    letters.Refresh();
    return letters;
}

// A damped wobble about Z, t seconds into it.
float Wobble(float t, float degrees, float rate = 40.0f, float damping = 7.0f) {
    // The rate is in radians per second, so 40 gives a little over six swings a second. The sine
    // starts at zero, so the wobble begins without a jump, and with a damping of 7 the swing has
    // halved after about 0.1 s.
    return degrees * std::sin(rate * t) * std::exp(-damping * t);
}

// ---- The stall ---------------------------------------------------------------

// In the stall's own units: its top and front before STALL_SCALE.
constexpr float TOP = COUNTER_TOP / STALL_SCALE;
// Dividing by the scale here cancels the one Stall puts on the whole stall: the front is 0.72 in
// here and ends at COUNTER_FRONT, where the tags hang. Change the header's constants, not these.
constexpr float FRONT = COUNTER_FRONT / STALL_SCALE;

void Counter(GameObject& root) {
    const Material wood = StallWood();
    const Material brass = HallLooks::Brass();
    const float depth = 1.1f, width = 4.7f;
    // The counter grows backwards from its front: 0.72 - 0.55 puts the middle at 0.17, so a deeper
    // counter still keeps its front where the tags expect it.
    const float z = FRONT - depth * 0.5f;
    // The wood is 1.37 high and set at half that, so it stands on the floor.
    Part(root, "Counter", Box("counter", Vec3(width, TOP - 0.08f, depth)), wood, Vec3(0, (TOP - 0.08f) * 0.5f, z));
    // The slab spans 1.35 to 1.45: it bites 0.02 into the wood, so no gap shows, and its upper
    // face is exactly TOP, where the wares stand.
    Part(root, "CounterTop", Box("counter top", Vec3(width + 0.2f, 0.1f, depth + 0.16f)), brass, Vec3(0, TOP - 0.05f, z));
    // Panels on the front, and a brass kick plate at the foot.
    for (int i = 0; i < 3; ++i) {
        // Gives -1.5, 0 and 1.5. Panels 1.3 wide leave 0.2 between them and end at 2.15, inside
        // the counter's half width of 2.35.
        const float x = (static_cast<float>(i) - 1.0f) * 1.5f;
        Part(root, "CounterPanel", Box("counter panel", Vec3(1.3f, 0.9f, 0.06f)), wood, Vec3(x, 0.72f, FRONT + 0.02f));
    }
    Part(root, "KickPlate", Box("kick plate", Vec3(width, 0.16f, 0.06f)), brass, Vec3(0, 0.08f, FRONT + 0.03f));
    // The stall's posts and its striped awning, high behind the merchant so
    // that it shades him without hiding his face from the viewer above.
    for (float x : {-2.35f, 2.35f}) {
        // Set at half its height, so the post stands on the floor and ends at 5.3, just under the
        // middle of its cap.
        Part(root, "StallPost", Box("stall post", Vec3(0.2f, 5.3f, 0.2f)), wood, Vec3(x, 2.65f, -0.9f));
        Part(root, "PostCap", Ball("post cap", 0.16f), brass, Vec3(x, 5.35f, -0.9f));
    }
    GameObject& awning = Child(root, "Awning", Vec3(0, 5.25f, -1.05f));
    // Tips the front edge down, by about 0.3 at the flaps. Stripes and flaps are children of this
    // node, so they are laid out flat and tilt together.
    awning.transform().SetLocalEulerAngles(Vec3(18.0f, 0.0f, 0.0f));
    const Material red = Cloth(Color(0.55f, 0.1f, 0.09f, 1)), cream = Cloth(CREAM * 0.85f);
    for (int i = 0; i < 8; ++i) {
        // Centres eight stripes on the stall, from -2.17 to 2.17. Each is as wide as the step, so
        // they meet without gaps, and the outer edges at 2.48 just cover the posts.
        const float x = (static_cast<float>(i) - 3.5f) * 0.62f;
        Part(awning, "AwningStripe", Box("awning stripe", Vec3(0.62f, 0.08f, 1.0f)), i % 2 ? cream : red, Vec3(x, 0, 0.45f));
        // Scalloped edge: a round flap under every stripe.
        Part(awning, "AwningFlap", Rod("awning flap", 0.3f, 0.06f, 12), i % 2 ? cream : red, Vec3(x, -0.06f, 0.95f), Vec3(90, 0, 0));
    }
    // A sign over the awning, lettered on cream.
    GameObject& sign = Child(root, "ShopSign", Vec3(0, 5.95f, -1.1f));
    Part(sign, "SignRim", Box("sign rim", Vec3(2.3f, 0.7f, 0.1f)), brass, Vec3(0, 0, -0.04f));
    Part(sign, "SignBoard", Box("sign board", Vec3(2.15f, 0.56f, 0.12f)), SceneKit::Metal(CREAM, 0.0f, 0.4f), Vec3(0));
    // The board's front face is at 0.06, so the letters float 0.01 before it and are not buried in
    // it.
    Lettering(sign, "WARES", Vec3(0, 0, 0.07f), Vec2(1.9f, 0.45f), 80);
}

// Poses only the flip node. Every state goes through face, which writes yaw, lift and roll
// together, so nothing of an earlier state's pose is left over.
void MerchantAnimator(Animator& animator, GameObject& flip) {
    const Ref<GameObject> turn{&flip};
    const auto face = [turn](float yaw, float lift = 0.0f, float roll = 0.0f) {
        // The states outlive this function, so they hold a Ref and look the node up each time,
        // doing nothing if it is gone.
        if (GameObject* o = turn.Get()) {
            o->transform().SetLocalEulerAngles(Vec3(0.0f, yaw, roll));
            o->transform().SetLocalPosition(Vec3(0.0f, lift, 0.0f));
        }
    };
    // Calm: he turns slowly from one side of his wares to the other.
    animator.AddState({"Idle", 9.0f, true, [face](float t, float) { face(14.0f * std::sin(2.0f * Math::PI * t)); }});
    // Angry: he shakes, then turns half away and stays so.
    animator.AddState({"Angry", 1.2f, false, [face](float, float s) {
        // Zero for the first half second, then a steady turn that reaches 35 degrees at 0.9 s; at
        // 0.7 s it is 17.5. The clamp holds it there for the rest of the state.
        const float away = 35.0f * Math::Clamp01((s - 0.5f) / 0.4f);
        face(away, 0.0f, s < 0.5f ? 6.0f * std::sin(60.0f * s) : 0.0f);
    }});
    // Patronized: a full turn for joy and a hop; tipped: two turns.
    animator.AddState({"Patronized", 0.8f, false, [face](float t, float) { face(360.0f * t, 0.3f * std::sin(Math::PI * t)); }});
    // Whole turns and a half sine bring him back to the front and to his own height at the end, so
    // Pleased, which starts from that same pose, takes over without a jump.
    animator.AddState({"Tipped", 1.1f, false, [face](float t, float) { face(720.0f * t, 0.5f * std::sin(Math::PI * t)); }});
    // One sway to each side in four seconds, with two small bobs in the same time.
    animator.AddState({"Pleased", 4.0f, true, [face](float t, float) { face(8.0f * std::sin(2.0f * Math::PI * t), 0.05f * std::sin(4.0f * Math::PI * t)); }});
    // Idle leads to Angry or to Patronized, and no transition leads out of Angry, so once angry he
    // stays so.
    animator.AddTransition({"Idle", "Angry", Animator::IntIs("State", MerchantBehavior::ANGRY)});
    animator.AddTransition({"Idle", "Patronized", Animator::IntIs("State", MerchantBehavior::PATRONIZED)});
    animator.AddTransition({"Patronized", "Pleased", nullptr});
    // A tip can come during the hop of joy or after it, so both states lead to Tipped. Idle does
    // not: he has to be patronized first.
    animator.AddTransition({"Patronized", "Tipped", Animator::IntIs("State", MerchantBehavior::TIPPED)});
    animator.AddTransition({"Pleased", "Tipped", Animator::IntIs("State", MerchantBehavior::TIPPED)});
    animator.AddTransition({"Tipped", "Pleased", nullptr, true});
    animator.Play("Idle");
}

void Merchant(GameObject& root) {
    GameObject& merchant = Child(root, "Merchant", Vec3(0, 3.35f, -0.25f));
    // The animator overwrites this node's position and angles, so his place in the stall is kept
    // on the parent. Moving him means changing the parent.
    GameObject& flip = Child(merchant, "Flip", Vec3(0));
    GameObject& picture = Child(flip, "Picture", Vec3(0));
    auto& sprite = picture.AddComponent<SpriteRenderer>();
    constexpr float height = 3.6f;
    // The aspect is height over width, as the pictures are painted, so dividing by it gives the
    // width.
    sprite.size = Vec2(height / ShopPictures::MERCHANT_ASPECT, height);
    sprite.color = Color(0.95f, 0.88f, 0.8f, 1.0f);  // in the stall's warm shade
    // His own small lamp, so his face reads in the dark of the stall.
    GameObject& lamp = Child(merchant, "MerchantLamp", Vec3(0.0f, -0.2f, 1.6f));
    // The lamp hangs from the merchant and not from the flip node, so it stays in front of him
    // while he turns.
    auto& light = lamp.AddComponent<Light>();
    light.color = Color(1.0f, 0.75f, 0.45f, 1.0f);
    light.range = 4.5f;
    light.intensity = 0.9f;

    auto& animator = merchant.AddComponent<Animator>();
    MerchantAnimator(animator, flip);
    auto& source = merchant.AddComponent<AudioSource>();
    source.volume = 0.8f;
    MerchantBehavior::Setup setup;
    setup.renderer = sprite;
    // Mood and blink numbers index the pictures directly, so the behaviour's moods must be in the
    // same order as ShopPictures::Mood. The pictures are painted once, on the first request, and
    // shared after that.
    for (int m = 0; m < MerchantBehavior::MOODS; ++m) {
        for (int b = 0; b < MerchantBehavior::BLINK_FRAMES; ++b) {
            setup.frames[static_cast<std::size_t>(m)][static_cast<std::size_t>(b)] =
                ShopPictures::Merchant(static_cast<ShopPictures::Mood>(m), b);
        }
    }
    setup.flipAnimator = animator;
    setup.mainAudioSource = source;
    SoundLibrary& sounds = SoundLibrary::Shared();
    setup.angrySound = sounds.One(Sound::ScaleUnsatisfied);
    setup.patronizedSound = sounds.One(Sound::WordCorrectLoot);
    setup.tippedSound = sounds.One(Sound::SkillCoin);
    setup.insufficientFundsSounds = {sounds.One(Sound::WordWrong), sounds.One(Sound::WordRepeat)};
    merchant.AddComponent<MerchantBehavior>(std::move(setup));
}

}  // namespace

Template Stall() {
    return Template("ShopStall", [](GameObject& root) {
        GameObject& stall = Child(root, "Stall", Vec3(0));
        // The scale sits on a child, so the root's own transform is left to whoever places the
        // stall. It brings the counter's top from 1.45 to COUNTER_TOP.
        stall.transform().SetLocalScale(Vec3(STALL_SCALE));
        Counter(stall);
        Merchant(stall);
    });
}

Template FairyLights() {
    return Template("FairyLights", [](GameObject& root) {
        // A string sagging between the posts, bulbs of warm colours along it.
        const Color bulbs[] = {Color(2.2f, 1.3f, 0.4f, 1), Color(2.0f, 0.5f, 0.35f, 1), Color(1.6f, 1.9f, 0.6f, 1),
                               Color(2.2f, 1.7f, 0.9f, 1)};
        constexpr int COUNT = 19;
        // There is no scaled child here, so the span between the posts, 4.7 in the stall's units,
        // is scaled by hand to about 6.35.
        constexpr float SPAN = 4.7f * STALL_SCALE;  // post to post
        for (int i = 0; i < COUNT; ++i) {
            // Dividing by COUNT - 1 puts the first bulb at one post and the last at the other.
            const float t = static_cast<float>(i) / static_cast<float>(COUNT - 1);
            const float x = (t - 0.5f) * SPAN;
            // A parabola: nothing at the posts, 0.3 down in the middle, and 0.225 a quarter of the
            // way along.
            const float sag = -0.3f * (1.0f - (2.0f * t - 1.0f) * (2.0f * t - 1.0f));
            // Hung 0.08 below the string with a radius of 0.07, so the bulb sits just under the
            // wire. The colours repeat every four bulbs.
            Part(root, "Bulb", Ball("bulb", 0.07f), HallLooks::Glowing(bulbs[i % 4]), Vec3(x, sag - 0.08f, 0.0f));
            // The last bulb has no neighbour to be joined to, so 19 bulbs get 18 wires.
            if (i + 1 < COUNT) {
                const float x2 = (static_cast<float>(i + 1) / (COUNT - 1) - 0.5f) * SPAN;
                const float t2 = static_cast<float>(i + 1) / static_cast<float>(COUNT - 1);
                const float sag2 = -0.3f * (1.0f - (2.0f * t2 - 1.0f) * (2.0f * t2 - 1.0f));
                // The slope towards the next bulb, in degrees. A rod is made upright, so 90 is
                // taken off below to lay it along the string; the first piece slopes down by about
                // 10 degrees.
                const float angle = std::atan2(sag2 - sag, x2 - x) / Math::DEG2RAD;
                Part(root, "Wire", Rod("wire", 0.012f, std::hypot(x2 - x, sag2 - sag), 4), HallLooks::Iron(),
                     Vec3((x + x2) * 0.5f, (sag + sag2) * 0.5f, 0.0f), Vec3(0, 0, angle - 90.0f));
            }
        }
        GameObject& glow = Child(root, "FairyGlow", Vec3(0, -0.8f, 1.2f));
        auto& light = glow.AddComponent<Light>();
        light.color = Color(1.0f, 0.7f, 0.45f, 1.0f);
        light.range = 5.5f;
        light.intensity = 0.7f;
    });
}

Template PriceTag() {
    return Template("PriceTag", [](GameObject& root) {
        // A cream card on a brass eyelet, tied up to its ware with a thread.
        GameObject& card = Child(root, "Card", Vec3(0));
        card.transform().SetLocalScale(Vec3(STALL_SCALE * 1.15f));
        card.SetTag(TAG_INTERACT);
        // As wide and high as the brass edge but deeper than the card, so the whole visible tag
        // can be hit.
        card.AddComponent<BoxCollider>(Vec3(0.62f, 0.5f, 0.1f), Vec3(0, -0.05f, 0));
        Part(card, "CardEdge", Box("tag edge", Vec3(0.62f, 0.5f, 0.04f)), HallLooks::Brass(), Vec3(0, -0.05f, -0.012f));
        // Smaller than the edge by 0.03 on each side and standing slightly before it, which leaves
        // a brass border. Its front is at 0.025, just behind the price at 0.03.
        Part(card, "CardFace", Box("tag face", Vec3(0.56f, 0.44f, 0.05f)), SceneKit::Metal(CREAM, 0.0f, 0.35f), Vec3(0, -0.05f, 0));
        Part(card, "Eyelet", Rod("tag eyelet", 0.035f, 0.06f, 10), HallLooks::Brass(), Vec3(0, 0.13f, 0.01f), Vec3(90, 0, 0));
        Part(card, "Thread", Rod("tag thread", 0.008f, 0.6f, 4), Cloth(Color(0.5f, 0.12f, 0.1f, 1)), Vec3(0, 0.44f, -0.1f), Vec3(-20, 0, 0));
        // The price, and a small gold coin beside it.
        WorldText& price = Lettering(card, "?", Vec3(-0.07f, -0.06f, 0.03f), Vec2(0.3f, 0.34f), 128);
        Part(card, "CoinMark", Rod("tag coin", 0.075f, 0.02f, 16), HallLooks::Glowing(GOLD * 0.5f), Vec3(0.15f, -0.07f, 0.03f),
             Vec3(90, 0, 0));
        auto& animator = root.AddComponent<Animator>();
        const Ref<GameObject> swing{&card};
        // Needs no pose of its own: by the end of its 0.6 s the shake has died down to less than a
        // quarter of a degree.
        animator.AddState({"Still", 0.0f, false, nullptr});
        animator.AddState({"NotEnoughCash", 0.6f, false, [swing](float, float s) {
            if (GameObject* o = swing.Get()) o->transform().SetLocalEulerAngles(Vec3(0, 0, Wobble(s, 16.0f)));
        }});
        animator.AddTransition({"", "NotEnoughCash", Animator::Trigger("NotEnoughCash")});
        animator.AddTransition({"NotEnoughCash", "Still", nullptr});
        animator.Play("Still");
        PriceTagBehavior::Setup setup;
        setup.renderer = price;
        // The last entry jumps from 5 to 8, so a price is not simply its place in this list plus
        // one.
        setup.priceMaterials = {"1", "2", "3", "4", "5", "8"};
        setup.animator = animator;
        root.AddComponent<PriceTagBehavior>(std::move(setup));
    });
}

Template PhysicalCoin(float lifetime, float mass) {
    // Lifetime and mass are captured by value because the function runs later, when a coin is
    // made, and the arguments are gone by then.
    return Template("PhysicalCoin", [lifetime, mass](GameObject& root) {
        // The coin collides as a small ball, although it is drawn as a flat disc of radius 0.13.
        root.AddComponent<SphereCollider>(0.1f);
        auto& body = root.AddComponent<Rigidbody>(mass);
        body.SetDrag(0.1f);
        GameObject& coin = Part(root, "CoinFace", Rod("thrown coin", 0.13f, 0.035f, 18), SceneKit::Metal(GOLD, 0.9f, 0.7f),
                                Vec3(0), Vec3(90, 0, 0));
        coin.GetComponent<MeshRenderer>()->material.SetColor("_EmissionColor", Color(0.3f, 0.18f, 0.03f, 1));
        // The end is arranged at birth, so whoever throws a coin need not keep track of it.
        root.scene().Destroy(root, lifetime);
    });
}

Template TipJar() {
    return Template("TipJar", [](GameObject& root) {
        // A small barrel to stand on, as high as the counter.
        const Material wood = StallWood();
        GameObject& model = Child(root, "JarModel", Vec3(0));
        model.transform().SetLocalScale(Vec3(STALL_SCALE));
        Part(model, "Barrel", Rod("barrel", 0.45f, 1.05f, 18), wood, Vec3(0, 0.52f, 0));
        for (float y : {0.18f, 0.86f}) Part(model, "BarrelHoop", Rod("barrel hoop", 0.47f, 0.06f, 18), HallLooks::Iron(), Vec3(0, y, 0));
        GameObject& jar = Child(model, "Jar", Vec3(0, 1.05f, 0));
        jar.SetTag(TAG_INTERACT);
        // Wider than the glass and reaching up past the rim, so the jar is easy to hit. The barrel
        // is not part of it.
        jar.AddComponent<BoxCollider>(Vec3(0.7f, 0.75f, 0.7f), Vec3(0, 0.37f, 0));
        Material glass = SceneKit::Metal(Color(0.7f, 0.9f, 0.8f, 0.35f), 0.0f, 0.95f);
        // The colour's alpha of 0.35 needs alpha blending to let the coins inside show through.
        glass.SetBlend(BlendMode::Alpha);
        GameObject& body = Part(jar, "Glass", Rod("jar glass", 0.28f, 0.62f, 20), glass, Vec3(0, 0.31f, 0));
        Part(jar, "JarRim", Rod("jar rim", 0.3f, 0.06f, 20), HallLooks::Brass(), Vec3(0, 0.64f, 0));
        // A few coins already in it, and its label.
        for (int i = 0; i < 4; ++i) {
            // Each coin lies about 120 degrees round from the last and 0.035 higher, with its own
            // tilt, so the pile looks dropped. At 0.08 from the middle with a radius of 0.11 they
            // stay within the glass's 0.28.
            Part(jar, "JarCoin", Rod("jar coin", 0.11f, 0.03f, 12), SceneKit::Metal(GOLD, 0.9f, 0.6f),
                 Vec3(0.08f * std::sin(i * 2.1f), 0.04f + 0.035f * i, 0.08f * std::cos(i * 2.1f)), Vec3(8.0f * i, 0, 12.0f - 7.0f * i));
        }
        GameObject& label = Child(jar, "Label", Vec3(0, 0.32f, 0.285f));
        Part(label, "LabelCard", Box("jar label", Vec3(0.42f, 0.2f, 0.02f)), SceneKit::Metal(CREAM, 0.0f, 0.35f), Vec3(0));
        Lettering(label, "TIPS", Vec3(0, 0, 0.015f), Vec2(0.36f, 0.15f), 80);
        // Well above the rim at about 0.67, so a coin made here falls towards the jar's mouth. As
        // a child of the jar it also follows the slide.
        GameObject& coinSpawn = Child(jar, "CoinSpawn", Vec3(0, 1.0f, 0));

        auto& animator = root.AddComponent<Animator>();
        const Ref<GameObject> shaken{&jar}, slid{&model};
        animator.AddState({"SlideIn", 0.45f, false, [slid](float t, float) {
            // Slides barrel and jar in from the side, slowing as they arrive: 1.4 away at first,
            // 0.35 at half time, 0 at the end. Only the position is written, so the model's scale
            // is kept.
            if (GameObject* o = slid.Get()) o->transform().SetLocalPosition(Vec3(1.4f * (1.0f - t) * (1.0f - t), 0, 0));
        }});
        animator.AddState({"Rest", 0.0f, false, nullptr});
        animator.AddState({"Jingle", 0.5f, false, [shaken](float, float s) {
            // Shakes the jar alone; the barrel under it stands still.
            if (GameObject* o = shaken.Get()) o->transform().SetLocalEulerAngles(Vec3(0, 0, Wobble(s, 9.0f, 35.0f, 6.0f)));
        }});
        animator.AddTransition({"SlideIn", "Rest", nullptr});
        // Jingle starts only from Rest, so the slide has to end first.
        animator.AddTransition({"Rest", "Jingle", Animator::Trigger("JingleOnce")});
        animator.AddTransition({"Jingle", "Rest", nullptr});
        animator.Play("SlideIn");
        auto& source = root.AddComponent<AudioSource>();
        source.volume = 0.8f;
        TipjarBehavior::Setup setup;
        setup.physCoin = PhysicalCoin(0.45f);
        setup.coinSpawn = coinSpawn;
        setup.jarModel = jar;
        // The glass's renderer, not the rim's or the coins'.
        setup.jarRenderer = body.GetComponent<MeshRenderer>();
        setup.glowShown = 0.12f;
        setup.jingleAnimator = animator;
        setup.mainAudioSource = source;
        setup.slideSound = SoundLibrary::Shared().One(Sound::DeskScrape);
        setup.tippedJingleSound = SoundLibrary::Shared().One(Sound::GoldPieceDrop);
        root.AddComponent<TipjarBehavior>(std::move(setup));
    });
}

Template Lurker() {
    return Template("Lurker", [](GameObject& root) {
        GameObject& eyes = Child(root, "LurkerEyes", Vec3(0));
        auto& sprite = eyes.AddComponent<SpriteRenderer>();
        sprite.sprite = ShopPictures::LurkerEyes();
        sprite.size = Vec2(1.7f, 0.85f);
        sprite.billboard = true;
        // Additive blending only adds light, so the picture's empty parts leave the dark as it is
        // and the near-black pupils show as slits.
        sprite.blend = BlendMode::Additive;
        auto& animator = root.AddComponent<Animator>();
        const Ref<GameObject> lids{&eyes};
        animator.AddState({"Open", 0.0f, false, [lids](float, float) {
            // Sets full height again, whatever point the blink had reached.
            if (GameObject* o = lids.Get()) o->transform().SetLocalScale(Vec3(1.0f));
        }});
        animator.AddState({"Blink", DungeonGuyBehavior::BLINK_TIME, false, [lids](float t, float) {
            // Squeezes the eyes' height and opens them again: full at the start, about 0.29 a
            // quarter of the way in, shut at the middle, full at the end. The floor of 0.05 keeps
            // the sprite from being scaled to nothing.
            if (GameObject* o = lids.Get()) o->transform().SetLocalScale(Vec3(1.0f, std::max(0.05f, 1.0f - std::sin(Math::PI * t)), 1.0f));
        }});
        // A flag and not a trigger: Blink is left only when BlinkOnce is false again, so it must
        // be cleared before the eyes can blink a second time.
        animator.AddTransition({"Open", "Blink", Animator::BoolIs("BlinkOnce", true)});
        animator.AddTransition({"Blink", "Open", Animator::BoolIs("BlinkOnce", false)});
        animator.Play("Open");
        DungeonGuyBehavior::Setup setup;
        setup.blinkAnimation = animator;
        setup.spriteRenderer = sprite;
        root.AddComponent<DungeonGuyBehavior>(std::move(setup));
    });
}

}  // namespace lex::Shop
