// The grading every shader applies: a fitted curve standing for the exact
// chain (contrast, lift, gain, gamma, tone curve, sRGB), and the fitted
// slope the standard surface lit per vertex uses for texture detail.
#include "engine/render/ColorGrade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace lex;

namespace {

struct Grading {
    const char* what;
    PostSettings post;
    float steps;  // how far (8-bit steps) the fitted curve may be from the exact one
};

std::vector<Grading> Gradings() {
    std::vector<Grading> all(6, Grading{"", {}, 1.6f});
    all[0].what = "neutral";
    all[1].what = "the run's look";
    all[1].post.contrast = 10.0f;
    all[1].post.saturation = -8.0f;
    all[2].what = "premonition";
    all[2].post.contrast = 20.0f;
    all[2].post.saturation = -40.0f;
    all[3].what = "lift, gamma, gain";
    all[3].post.lift = Vec4(1.0f, 0.95f, 0.9f, 0.05f);
    all[3].post.gamma = Vec4(1.0f, 1.0f, 1.0f, -0.2f);
    all[3].post.gain = Vec4(1.0f, 0.97f, 0.92f, 0.3f);
    // Far past what the game sets: the curve bends more than seven terms follow.
    all[4] = {"hard contrast", {}, 3.5f};
    all[4].post.contrast = 80.0f;
    all[5] = {"soft", {}, 3.5f};
    all[5].post.contrast = -50.0f;
    return all;
}

float Fitted(const ColorGrade& grade, int channel, float x) {
    const float t = std::sqrt(x / (1.0f + x));
    float out = 0.0f;
    for (int i = ColorGrade::CURVE_TERMS - 1; i >= 0; --i) out = out * t + grade.Curve()[static_cast<std::size_t>(i)][channel];
    return out;
}

}  // namespace

TEST(ColorGradeTest, TheFittedCurveStaysWithinAboutAnEightBitStepOfTheExactOne) {
    for (const Grading& g : Gradings()) {
        ColorGrade grade;
        grade.Update(g.post);
        float worst = 0.0f;
        for (int k = 0; k < 2000; ++k) {
            const float x = std::pow(10.0f, -4.0f + 6.0f * static_cast<float>(k) / 2000.0f);  // 1e-4 .. 100
            for (int channel = 0; channel < 3; ++channel) {
                worst = std::max(worst, std::fabs(Fitted(grade, channel, x) - grade.ExactCurve(channel, x)));
            }
        }
        EXPECT_LT(worst * 255.0f, g.steps) << g.what;
    }
}

TEST(ColorGradeTest, NeutralGradingIsTheToneCurveInSrgb) {
    ColorGrade grade;
    struct Row {
        float linear;
        float expected;  // sRGB 0..1
    };
    // The tone curve: black stays black, middle grey a little darker, bright light short of white.
    for (const Row& row : {Row{0.0f, 0.0f}, Row{0.18f, 0.4104f}, Row{1.0f, 0.8396f}, Row{16.0f, 1.0f}}) {
        const Vec3 out = grade.Apply(Vec3(row.linear));
        EXPECT_NEAR(out.r, row.expected, 2.0f / 255.0f) << row.linear;
        EXPECT_NEAR(out.g, out.r, 1e-5f);
        EXPECT_NEAR(out.b, out.r, 1e-5f);
    }
}

TEST(ColorGradeTest, SettingsMoveColoursTheWayTheySay) {
    const Vec3 orange(0.6f, 0.25f, 0.05f);
    ColorGrade neutral;
    const Vec3 base = neutral.Apply(orange);
    PostSettings post;
    post.saturation = -100.0f;
    ColorGrade grey;
    grey.Update(post);
    EXPECT_NEAR(grey.Apply(orange).r, grey.Apply(orange).b, 1e-3f) << "no saturation leaves grey";
    post = {};
    post.postExposure = 1.0f;
    ColorGrade brighter;
    brighter.Update(post);
    EXPECT_GT(brighter.Apply(orange).g, base.g + 0.05f);
    post = {};
    post.hueShift = 120.0f;
    ColorGrade turned;
    turned.Update(post);
    EXPECT_GT(turned.Apply(orange).g, turned.Apply(orange).r) << "a third of a turn takes red to green";
    post = {};
    post.gain = Vec4(0.2f, 0.2f, 1.0f, 0.0f);  // bluish highlights
    ColorGrade cool;
    cool.Update(post);
    EXPECT_GT(cool.Apply(Vec3(0.8f)).b, cool.Apply(Vec3(0.8f)).r + 0.02f);
}

// A slope off by 0.5 changes a texel 1.2 times the average by under 10 %.
TEST(ColorGradeTest, TheFittedSlopeFollowsTheCurve) {
    for (const Grading& g : Gradings()) {
        ColorGrade grade;
        grade.Update(g.post);
        for (float x : {0.003f, 0.02f, 0.1f, 0.4f, 1.5f}) {
            const float t = std::sqrt(x / (1.0f + x));
            float fitted = 0.0f;
            for (int i = ColorGrade::CURVE_TERMS - 1; i >= 0; --i) fitted = fitted * t + grade.Slope()[static_cast<std::size_t>(i)].g;
            const float exact = 2.2f * std::log(grade.ExactCurve(1, x * 1.05f) / grade.ExactCurve(1, x / 1.05f)) / std::log(1.1025f);
            EXPECT_NEAR(fitted, exact, 0.5f) << g.what << " at " << x;
        }
    }
}

TEST(ColorGradeTest, TheSameSettingsAreNotFittedTwice) {
    ColorGrade grade;
    PostSettings post;
    post.contrast = 30.0f;
    grade.Update(post);
    const auto first = grade.Curve();
    post.vignetteIntensity = 0.5f;  // not grading: no refit, same curve
    grade.Update(post);
    EXPECT_EQ(first, grade.Curve());
    post.contrast = 31.0f;
    grade.Update(post);
    EXPECT_NE(first, grade.Curve());
}
