/*
 * Checks the engine helper's colour conversions, back key query and rectangle geometry against
 * values worked out by hand. The colour tests are pure calculations, while the others create a
 * stepped loop first, because they need live objects, frames or input. Input is fed before a step
 * and read by a behaviour during that step, the way game code would see it.
 */
#include "core/engine/EngineHelper.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Loop.h"
#include "platform/gui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Com::Ombrix::Helper::EngineHelper;
using Engine::Color;
using HSV = EngineHelper::HSV;

// The tolerance of 0.001 absorbs float rounding but is smaller than one 8-bit colour step (1/255,
// about 0.0039), so a channel that is one step off still fails.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f);
    EXPECT_NEAR(actual.g, expected.g, 1e-3f);
    EXPECT_NEAR(actual.b, expected.b, 1e-3f);
    EXPECT_NEAR(actual.a, expected.a, 1e-3f);
}

TEST(EngineHelperTest, HexToColorReadsSixDigitsAndFallsBackToWhite) {
    struct Case {
        const char* hex;
        Color expected;
    };
    // Each pair of digits is one channel: 80 is 128, giving 128/255. In an eight-digit text the
    // last pair is ignored and alpha stays 1. The last case has six characters, but its # is not a
    // hex digit, so it gives white.
    const Case cases[] = {
        {"FF8000", {1, 128 / 255.0f, 0, 1}}, {"ff8000", {1, 128 / 255.0f, 0, 1}}, {"00FF00AA", {0, 1, 0, 1}},
        {"FFF", Color::White()},            {"", Color::White()},                {"GG0000", Color::White()},
        {"#FF800", Color::White()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        ExpectColor(EngineHelper::HexToColor(c.hex), c.expected);
    }
}

TEST(EngineHelperTest, HsvConvertsBothWaysOnEverySector) {
    struct Case {
        float hue, saturation, value;
        Color color;
    };
    // For hue 30, saturation 0.5 and value 0.8, the largest channel is 0.8, the smallest 0.8 * (1
    // - 0.5) = 0.4, and green lies halfway at 0.6. Greys and black have no hue of their own and
    // must come back with hue and saturation 0.
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0, 1}},     {60, 1, 1, {1, 1, 0, 1}},  {120, 1, 1, {0, 1, 0, 1}},
        {180, 1, 1, {0, 1, 1, 1}},   {240, 1, 1, {0, 0, 1, 1}}, {300, 1, 1, {1, 0, 1, 1}},
        {30, 0.5f, 0.8f, {0.8f, 0.6f, 0.4f, 1}}, {0, 0, 0.5f, {0.5f, 0.5f, 0.5f, 1}}, {0, 0, 0, {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "hue " << c.hue << " s " << c.saturation << " v " << c.value);
        ExpectColor(HSV(c.hue, c.saturation, c.value).GetColor(), c.color);
        const HSV back = HSV::FromColor(c.color);
        EXPECT_NEAR(back.Hue(), c.hue, 1e-3f);
        EXPECT_NEAR(back.Saturation(), c.saturation, 1e-3f);
        EXPECT_NEAR(back.Value(), c.value, 1e-3f);
    }
    // Kept out of the table because it can't make the round trip: red comes back as hue 0, not
    // 360.
    ExpectColor(HSV(360, 1, 1).GetColor(), {1, 0, 0, 1});
}

TEST(EngineHelperTest, TiesGoToRedThenGreen) {
    EXPECT_FLOAT_EQ(HSV::FromColor({1, 1, 0, 1}).Hue(), 60);   // red and green: from red
    EXPECT_FLOAT_EQ(HSV::FromColor({0, 1, 1, 1}).Hue(), 180);  // green and blue: from green
    EXPECT_FLOAT_EQ(HSV::FromColor({1, 0, 1, 1}).Hue(), 300);  // red and blue: from red, wrapped
}

TEST(EngineHelperTest, SettersClamp) {
    HSV hsv;
    hsv.SetHue(-20);
    hsv.SetSaturation(1.5f);
    hsv.SetValue(-1);
    // NaN compares false with both bounds, so an ordinary clamp could let it through; the setter
    // has to give 0.
    hsv.SetAlpha(NAN);
    EXPECT_EQ(hsv.Hue(), 0);
    EXPECT_EQ(hsv.Saturation(), 1);
    EXPECT_EQ(hsv.Value(), 0);
    EXPECT_EQ(hsv.Alpha(), 0);
    // Hue is clamped and not wrapped: 400 becomes 360, not 40.
    hsv.SetHue(400);
    EXPECT_EQ(hsv.Hue(), 360);
    EXPECT_EQ(HSV::FromColor({0.3f, 0.3f, 0.3f, 0.5f}).Alpha(), 0.5f);
}

class BackKeyProbe : public Engine::Behaviour {
public:
    std::vector<bool> seen;

protected:
    void Update() override { seen.push_back(EngineHelper::IsBackKey()); }
};

TEST(EngineHelperTest, BackKeyCountsOnlyInItsFrameAndNotWhileTyping) {
    Engine::SteppedLoop loop;
    auto* probe = Engine::GameObject::Create("Probe")->AddComponent<BackKeyProbe>();
    Engine::Input::FeedKeyDown(Engine::KeyCode::Escape);
    loop.Step(0.02);
    loop.Step(0.02);
    Engine::TouchScreenKeyboard::SetVisible(true);
    Engine::Input::FeedKeyDown(Engine::KeyCode::Escape);
    loop.Step(0.02);
    // The keyboard state is static, so it is put back for later tests.
    Engine::TouchScreenKeyboard::SetVisible(false);
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false, false}));
}

TEST(EngineHelperTest, WidgetCentreIsFoundWhateverThePivotAndParent) {
    Engine::SteppedLoop loop;
    auto* parent = Engine::GameObject::Create<Engine::Gui::RectTransform>("Parent")->GetComponent<Engine::Gui::RectTransform>();
    parent->SetLocalPosition({100, 50, 0});
    parent->SetLocalScale({2, 2, 1});
    auto* child = Engine::GameObject::Create<Engine::Gui::RectTransform>("Child", parent)
                      ->GetComponent<Engine::Gui::RectTransform>();
    child->SetSizeDelta({40, 20});
    // This pivot is the top left corner, so the centre lies half the size away: 20 to the right
    // and 10 down.
    child->SetPivot({0, 1});
    child->SetLocalPosition({10, 10, 0});

    // Local centre (10 + 20, 10 - 10) = (30, 0), then scaled by 2 and moved by (100, 50).
    const Engine::Vector3 world = EngineHelper::GetWidgetWorldPoint(*child);
    EXPECT_FLOAT_EQ(world.x, 160);
    EXPECT_FLOAT_EQ(world.y, 50);
    const Engine::Vector3 inParent = EngineHelper::GetPositionItemInRect(*parent, *child);
    EXPECT_FLOAT_EQ(inParent.x, 30);
    EXPECT_FLOAT_EQ(inParent.y, 0);
}

TEST(EngineHelperTest, ScreenPointOnAnOverlayRectangle) {
    Engine::SteppedLoop loop;
    auto* rect = Engine::GameObject::Create<Engine::Gui::RectTransform>("Rect")->GetComponent<Engine::Gui::RectTransform>();
    rect->SetLocalPosition({200, 100, 0});
    rect->SetSizeDelta({100, 100});
    // The result is relative to the rectangle's position: 210 - 200 = 10 and 95 - 100 = -5.
    const Engine::Vector3 local = EngineHelper::GetPositionInRect(*rect, nullptr, {210, 95});
    EXPECT_FLOAT_EQ(local.x, 10);
    EXPECT_FLOAT_EQ(local.y, -5);
    EXPECT_FLOAT_EQ(local.z, 0);
}

} // namespace
