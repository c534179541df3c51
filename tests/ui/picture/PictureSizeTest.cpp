/*
 * Checks how many screen pixels a rectangle takes, which is its size times the scale of the root
 * canvas, rounded up and capped by the screen.
 */
#include "ui/picture/PictureSize.h"

#include "tests/platform/gui/GuiScene.h"

#include "platform/gui/Canvas.h"
#include "platform/gui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using Com::Ombrix::View::Component::PictureSize;

class PictureSizeTest : public Testing::GuiScene {};

TEST_F(PictureSizeTest, TheRectangleTimesTheCanvasScaleRoundedUpAndAtMostTheScreen) {
    const struct {
        const char* name;
        float scaleFactor;
        Engine::Vector2 size;
        int width, height;
    } cases[] = {
        {"at scale 1", 1, {92, 92}, 92, 92},
        {"at scale 2", 2, {92, 46.5f}, 184, 93},
        {"a fraction of a pixel counts whole", 1.5f, {0.4f, 10}, 1, 15},
        {"larger than the 800 x 600 screen", 4, {400, 400}, 800, 600},
    };
    // 0.4 at scale 1.5 is 0.6 of a pixel and counts as 1. 400 at scale 4 is 1600 and is cut to 800
    // wide and 600 high, each side by itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        canvas->SetScaleFactor(c.scaleFactor);
        // Nested, so that the scale is its root canvas's.
        auto* panel = Box("Panel", CanvasRect(), {0, 0}, {10, 10});
        auto* picture = Box("Picture", panel->GetTransform(), {0, 0}, c.size);
        const auto pixels = PictureSize::Of(RectOf(picture));
        EXPECT_EQ(pixels.width, c.width);
        EXPECT_EQ(pixels.height, c.height);
    }
    // No rectangle gives 0 x 0, so a caller may pass null.
    const auto none = PictureSize::Of(nullptr);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

} // namespace
