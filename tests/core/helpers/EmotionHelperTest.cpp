#include "core/helpers/EmotionHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Com::Ombrix::Helper::EmotionHelper;

std::string Tag(int index) { return "<sprite=" + std::to_string(index) + " color=#00000000>"; }

TEST(EmotionHelperTest, CodesBecomeTheSpriteTagsOfTheirIndexes) {
    const struct {
        std::string text;
        std::string converted;
    } cases[] = {
        {"", ""},
        {"hello", "hello"},
        {"(emo1)", Tag(0)},
        {"(emo16)", Tag(15)},
        {"(emo17)", "(emo17)"},
        {"(emo0)", "(emo0)"},
        // Codes side by side, six and seven characters long.
        {"(emo1)(emo12)", Tag(0) + Tag(11)},
        {"(emo12)(emo1)", Tag(11) + Tag(0)},
        {"a (emo3) b (emo3) c", "a " + Tag(2) + " b " + Tag(2) + " c"},
        // Without its closing bracket a code is plain text, and does not hide the code after it.
        {"(emo1(emo2)", "(emo1" + Tag(1)},
        {"(emo10", "(emo10"},
        {"(EMO1)", "(EMO1)"},
        {"Zoë (emo5) ♥", "Zoë " + Tag(4) + " ♥"},
        // A player's own tags around the codes are text.
        {"<size=500>W(emo1)<br>", "<noparse><size=500>W</noparse>" + Tag(0) + "<noparse><br></noparse>"},
    };
    for (const auto& c : cases) EXPECT_EQ(EmotionHelper::ConvertEmotion(c.text), c.converted) << c.text;
}

} // namespace
