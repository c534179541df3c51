/*
 * Checks how lock times are put into words and that one instance of the helper survives. Instants
 * are UTC milliseconds; the fixture fixes the local offset and the translations, so the expected
 * texts do not depend on the machine the tests run on.
 */
#include "ui/bet/DornvaleUIUtils.h"

#include "platform/base/Clock.h"
#include "platform/base/TimeSpan.h"
#include "tests/ui/UiScene.h"
#include "webservice/game/DornvaleGameManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Dornvale::WebService::Game::DornvaleGameBet;
using Com::Ombrix::View::Common::DornvaleUIUtils;

constexpr std::int64_t Hour = 3600 * 1000;
constexpr std::int64_t Minute = 60 * 1000;

class DornvaleUIUtilsTest : public Testing::UiScene {
protected:
    DornvaleUIUtilsTest() {
        Base::Clock::SetLocalOffset(Base::TimeSpan::FromHours(2));
        Translate({{"INTRO_HOUR", "h"}, {"INTRO_LOCKBET_TIME_LBL", "from {0} to {1}"}});
        utils = Engine::GameObject::Create("Utils")->AddComponent<DornvaleUIUtils>();
    }
    // The offset is static state of the clock and would otherwise carry over into later tests.
    ~DornvaleUIUtilsTest() override { Base::Clock::Reset(); }

    DornvaleUIUtils* utils = nullptr;
};

TEST_F(DornvaleUIUtilsTest, AnInstantIsWrittenInLocalHoursWithTheMinuteOnlyWhenItIsNotZero) {
    struct Case {
        std::int64_t utc;
        std::string text;
    };
    // With the offset of two hours 22:30 becomes 24:30 and wraps to "0h30"; minutes get no leading
    // zero, so 7:05 reads "9h5".
    const std::vector<Case> cases{{7 * Hour, "9h"}, {7 * Hour + 5 * Minute, "9h5"}, {22 * Hour + 30 * Minute, "0h30"},
                                  {8 * Hour + 59 * Minute, "10h59"}};
    for (const Case& c : cases) EXPECT_EQ(DornvaleUIUtils::HourText(c.utc), c.text) << c.utc;
}

TEST_F(DornvaleUIUtilsTest, TheLockTextJoinsBothInstantsThroughTheTranslatedFormat) {
    DornvaleGameBet bet;
    bet.FromTime = 7 * Hour;
    bet.ToTime = 9 * Hour + 15 * Minute;
    EXPECT_EQ(utils->GetTimeLockText(&bet), "from 9h to 11h15");
    EXPECT_EQ(utils->GetTimeLockText(nullptr), "");
    Translate({{"INTRO_LOCKBET_TIME_LBL", "from {0} to {3"}});
    EXPECT_EQ(utils->GetTimeLockText(&bet), "from {0} to {3") << "a broken translation shows as it stands";
}

TEST_F(DornvaleUIUtilsTest, TheFirstInstanceStaysAndHandsOutTheSharedSprites) {
    // The reference tests false once its object is destroyed, which the helper added second brings
    // about by the end of the frame.
    const Engine::Ref<Engine::GameObject> second(Engine::GameObject::Create("Utils2"));
    second->AddComponent<DornvaleUIUtils>();
    loop.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(DornvaleUIUtils::Instance(), utils);
    EXPECT_EQ(utils->GetGreenButton(), utils->GreenButton120Sprite);
    EXPECT_EQ(utils->GetRedButton(), utils->RectButton120Sprite);
}

} // namespace
