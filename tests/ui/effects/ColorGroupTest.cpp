/*
 * Checks that a colour group dims the graphics below it by scaling the brightness of their
 * recorded colours. The fixture builds a card with an image and a text two levels down, then runs
 * one frame so the group records both. The tests set the light either through the field, which
 * needs a frame to take effect, or through the effect call, which they read back at once.
 */
#include "ui/effects/ColorGroup.h"

#include "core/engine/EngineHelper.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/Text.h"
#include "tests/ui/UiScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Com::Ombrix::Helper::EngineHelper;
using Com::Ombrix::View::Component::ColorGroup;

float ValueOf(const Engine::Gui::Graphic& graphic) { return EngineHelper::HSV::FromColor(graphic.Color()).Value(); }

// A card of an image with a nested text, under one colour group.
class ColorGroupTest : public Testing::UiScene {
protected:
    ColorGroupTest() {
        Engine::GameObject* card = ImageBox("Card", CanvasRect(), {0, 0}, {200, 200});
        image = card->GetComponent<Engine::Gui::Image>();
        image->SetColor(imageColor);
        Engine::GameObject* row = Box("Row", card->GetTransform(), {0, 0}, {200, 50});
        text = Box("Label", row->GetTransform(), {0, 0}, {200, 50})->AddComponent<Engine::Gui::Text>();
        text->SetColor(textColor);
        group = card->AddComponent<ColorGroup>();
        loop.RunFrames(1);  // records the colours before the first frame
    }

    const Engine::Color imageColor{0.8f, 0.4f, 0.2f, 0.9f};
    const Engine::Color textColor{1, 1, 1, 1};
    Engine::Gui::Image* image = nullptr;
    Engine::Gui::Text* text = nullptr;
    ColorGroup* group = nullptr;
};

TEST_F(ColorGroupTest, TheLightValueScalesTheBrightnessOfEveryRecordedGraphic) {
    struct Case {
        float light;
        float imageValue;
        float textValue;
    };
    // The image's value is its largest channel, 0.8, so light 0.5 gives 0.4, and light 2 gives
    // 1.6, which is capped at 1. The 0.25 case after 2 must give 0.2, which holds only if scaling
    // starts from the recorded colour and not the current one.
    const std::vector<Case> cases{{0.5f, 0.4f, 0.5f}, {0, 0, 0}, {1, 0.8f, 1}, {2, 1, 1}, {0.25f, 0.2f, 0.25f}};
    for (const Case& c : cases) {
        group->LightValue = c.light;
        loop.RunFrames(1);
        EXPECT_NEAR(ValueOf(*image), c.imageValue, 1e-4) << c.light;
        EXPECT_NEAR(ValueOf(*text), c.textValue, 1e-4) << c.light;
        EXPECT_FLOAT_EQ(image->Color().a, imageColor.a) << "alpha is left alone";
    }
    // Hue and saturation must survive even though the light 0 case turned the graphics black on
    // the way.
    const EngineHelper::HSV hsv = EngineHelper::HSV::FromColor(image->Color());
    const EngineHelper::HSV recorded = EngineHelper::HSV::FromColor(imageColor);
    EXPECT_NEAR(hsv.Hue(), recorded.Hue(), 1e-3);
    EXPECT_NEAR(hsv.Saturation(), recorded.Saturation(), 1e-4);
}

TEST_F(ColorGroupTest, ResetRestoresTheColoursAndForgetsTheGraphicsUntilTheyAreRecordedAgain) {
    group->SetLightValueForEffect(0.5f);
    EXPECT_NEAR(ValueOf(*image), 0.4f, 1e-4);
    group->ResetColor();
    EXPECT_EQ(image->Color(), imageColor);
    // The reset emptied the record, so this call finds nothing to dim until GenerateColor records
    // again.
    group->SetLightValueForEffect(0.5f);
    EXPECT_EQ(image->Color(), imageColor) << "forgotten";
    group->GenerateColor();
    group->SetLightValueForEffect(0.5f);
    EXPECT_NEAR(ValueOf(*image), 0.4f, 1e-4);
}

TEST_F(ColorGroupTest, AGraphicAddedAfterTheRecordingIsNotDimmedAndADestroyedOneIsSkipped) {
    auto* late = ImageBox("Late", group->GetTransform(), {0, 0}, {10, 10})->GetComponent<Engine::Gui::Image>();
    // The text is still in the group's record when it goes, so the next light change meets a dead
    // entry and must still reach the image.
    Engine::Object::DestroyImmediate(text->GetGameObject());
    group->SetLightValueForEffect(0.5f);
    EXPECT_EQ(late->Color(), Engine::Color::White());
    EXPECT_NEAR(ValueOf(*image), 0.4f, 1e-4);
}

} // namespace
