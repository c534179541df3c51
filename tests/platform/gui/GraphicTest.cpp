/*
 * Checks what graphics draw and when: how often their content is rebuilt, how colour, tint and
 * group alpha combine, and how images take their size from sprites and textures. Rebuilds and
 * fades advance only as the loop is stepped or a canvas update is forced, so those tests alternate
 * changes with frames. The colour, group and size tests read their results straight after the
 * setters. The sprite catalogue test at the end needs no scene and runs without the fixture.
 */
#include "tests/platform/gui/GuiScene.h"

#include "platform/engine/Time.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/Shadow.h"
#include "platform/gui/Sprite.h"

#include <gtest/gtest.h>

#include <memory>

namespace Testing {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Gui::CanvasGroup;
using Engine::Gui::Image;
using Engine::Gui::SpriteCatalog;

// Counts how often its drawn content is rebuilt.
class CountingGraphic : public Engine::Gui::Graphic {
public:
    int rebuilds = 0;

protected:
    // The canvas update calls this when the graphic has been marked as changed, so the count shows
    // how many changes were merged into one rebuild.
    void UpdateGeometry() override { ++rebuilds; }
};

class GraphicTest : public GuiScene {};

TEST_F(GraphicTest, DrawnContentIsRebuiltOnceAFrameAfterChangesAndAfterEveryEnable) {
    auto* object = Box("Graphic", canvasObject->GetTransform(), {0, 0}, {10, 10});
    auto* graphic = object->AddComponent<CountingGraphic>();
    loop.Step(1.0 / 60);
    EXPECT_EQ(graphic->rebuilds, 1);

    graphic->SetColor({1, 0, 0, 1});
    // Two changes before a frame only mark the graphic; the next step rebuilds once for both, and
    // a step without changes not at all.
    graphic->SetColor({0, 1, 0, 1});
    EXPECT_EQ(graphic->rebuilds, 1);
    loop.Step(1.0 / 60);
    EXPECT_EQ(graphic->rebuilds, 2);
    loop.Step(1.0 / 60);
    EXPECT_EQ(graphic->rebuilds, 2);

    object->SetActive(false);
    object->SetActive(true);
    // Runs the canvas update without a frame. Switching off and on again costs one rebuild
    // although no property changed.
    Engine::Gui::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(graphic->rebuilds, 3);

    // Adding the effect and setting its distance both come before the step and share one rebuild.
    object->AddComponent<Engine::Gui::Shadow>()->SetEffectDistance({2, -2});
    loop.Step(1.0 / 60);
    EXPECT_EQ(graphic->rebuilds, 4);
}

TEST_F(GraphicTest, ATintFadesOnTheClockWithoutChangingTheColour) {
    auto* image = ImageBox("Image", canvasObject->GetTransform(), {0, 0}, {10, 10})->GetComponent<Image>();
    image->SetColor({1, 1, 1, 0.5f});
    // The tint starts white and fades over one second of scaled time, alpha included. After 0.5 s
    // red is 0.5; after 1.25 s in all the fade has stopped at its target and does not overshoot.
    image->CrossFadeColor({0, 0, 0, 1}, 1, false, true);
    loop.Step(0.5);
    EXPECT_FLOAT_EQ(image->TintColor().r, 0.5f);
    EXPECT_EQ(image->Color(), (Color{1, 1, 1, 0.5f}));
    loop.Step(0.75);
    EXPECT_EQ(image->TintColor(), (Color{0, 0, 0, 1}));

    // Without alpha the tint keeps its own; on unscaled time it moves while the game is paused.
    Engine::Time::SetTimeScale(0);
    // Starts from the black left by the first fade, so after a quarter of the second green is
    // 0.25. Alpha stays 1 although the target has 0.
    image->CrossFadeColor({1, 1, 1, 0}, 1, true, false);
    loop.Step(0.25);
    EXPECT_FLOAT_EQ(image->TintColor().g, 0.25f);
    EXPECT_FLOAT_EQ(image->TintColor().a, 1);
}

TEST_F(GraphicTest, TheDrawnColourCombinesTintAndTheAlphaOfTheGroupsAbove) {
    auto* panel = Box("Panel", canvasObject->GetTransform(), {0, 0}, {10, 10});
    auto* inner = Box("Inner", panel->GetTransform(), {0, 0}, {10, 10});
    auto* image = ImageBox("Image", inner->GetTransform(), {0, 0}, {10, 10})->GetComponent<Image>();
    image->SetColor({1, 0.5f, 1, 0.8f});
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    // 0.8 of the image times 0.5 for each of the two groups is 0.2. Green keeps its 0.5, since
    // groups act on alpha only.
    EXPECT_FLOAT_EQ(image->DrawnColor().a, 0.2f);
    EXPECT_FLOAT_EQ(image->DrawnColor().g, 0.5f);
    // Cuts the panel's group off: 0.8 * 0.5 = 0.4, by the inner group alone.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(image->DrawnColor().a, 0.4f);
    innerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(image->DrawnColor().a, 0.4f);
}

TEST_F(GraphicTest, InteractionNeedsEveryGroupUpToOneIgnoringItsParents) {
    auto* panel = Box("Panel", canvasObject->GetTransform(), {0, 0}, {10, 10});
    auto* button = Box("Button", panel->GetTransform(), {0, 0}, {10, 10});
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(*button));
    panel->AddComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(*button));
    // The button's own group allows interaction and ends the walk upwards, so the panel's refusal
    // is no longer reached.
    button->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(*button));
}

TEST_F(GraphicTest, AnImageClampsItsFillAndTakesItsSpritesNativeSize) {
    auto* object = ImageBox("Image", canvasObject->GetTransform(), {0, 0}, {10, 10});
    auto* image = object->GetComponent<Image>();
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    image->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0);

    image->SetNativeSize();  // no sprite: nothing to size by
    EXPECT_EQ(RectOf(object)->SizeDelta(), Vector2(10, 10));

    SpriteCatalog icons("Icons");
    image->SetSprite(icons.Add("chip", {64, 32}));
    // With stretched anchors the size would depend on the parent as well. SetNativeSize pulls the
    // upper anchor onto the lower one, so the rectangle comes out at exactly the sprite's size.
    RectOf(object)->SetAnchorMax({1, 1});
    image->SetNativeSize();
    EXPECT_EQ(RectOf(object)->GetRect().Size(), Vector2(64, 32));
    EXPECT_EQ(RectOf(object)->AnchorMax(), RectOf(object)->AnchorMin());

    image->SetSprite(icons.Add("hd", {64, 32}, 200));  // twice the pixels per unit: half the size
    image->SetNativeSize();
    EXPECT_EQ(RectOf(object)->GetRect().Size(), Vector2(32, 16));
}

TEST_F(GraphicTest, ARawImageTakesTheNativeSizeOfTheTexturePartItShows) {
    auto* object = Box("Picture", canvasObject->GetTransform(), {0, 0}, {10, 10});
    auto* image = object->AddComponent<Engine::Gui::RawImage>();
    image->SetNativeSize();  // no texture: nothing to size by
    EXPECT_EQ(RectOf(object)->SizeDelta(), Vector2(10, 10));

    image->SetTexture(std::make_shared<Engine::Texture>(64, 30));
    // `uv` is the shown part as fractions of the 64 x 30 texture. A part of 0.33 gives 21.12 x
    // 9.9, rounded to the nearest pixels as 21 x 10; a negative extent flips the picture and
    // counts by its magnitude.
    struct Case {
        Engine::Gui::Rect uv;
        Vector2 size;
    } cases[] = {
        {{0, 0, 1, 1}, {64, 30}},
        {{0.5f, 0, 0.5f, 0.5f}, {32, 15}},
        {{0, 0, 0.33f, 0.33f}, {21, 10}},  // whole pixels
        {{1, 1, -1, -1}, {64, 30}},        // flipped
    };
    for (const Case& c : cases) {
        // Stretched again in each round, because the previous SetNativeSize collapsed the anchors.
        RectOf(object)->SetAnchorMax({1, 1});
        image->SetUvRect(c.uv);
        image->SetNativeSize();
        EXPECT_EQ(RectOf(object)->GetRect().Size(), c.size) << c.uv.x << " " << c.uv.width;
        EXPECT_EQ(RectOf(object)->AnchorMax(), RectOf(object)->AnchorMin());
    }
}

TEST(SpriteCatalogTest, SpritesAreFoundByNameInCataloguesFoundByName) {
    auto cards = std::make_shared<SpriteCatalog>("Cards");
    cards->Add("AS", {100, 140});
    const auto replaced = cards->Add("KH", {1, 1});
    // Adding a name a second time replaces the sprite in its place: the catalogue still holds two,
    // with KH second.
    cards->Add("KH", {100, 140});
    SpriteCatalog::Register(cards);

    const auto found = SpriteCatalog::Find("Cards");
    ASSERT_EQ(found, cards);
    EXPECT_EQ(found->Get("KH")->Size(), Vector2(100, 140));
    EXPECT_NE(found->Get("KH"), replaced);
    EXPECT_EQ(found->Get("QD"), nullptr);
    ASSERT_EQ(found->Sprites().size(), 2u);
    EXPECT_EQ(found->Sprites()[1]->Name(), "KH");
    EXPECT_EQ(SpriteCatalog::Find("Chips"), nullptr);
}

} // namespace
} // namespace Testing
