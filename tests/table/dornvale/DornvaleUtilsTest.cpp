#include "table/dornvale/DornvaleUtils.h"

#include "tests/ui/UiScene.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Dornvale::View::InGame::DornvaleUtils;

class DornvaleUtilsTest : public Testing::UiScene {
protected:
    void SetLocale(const std::string& locale) {
        Com::Ombrix::Core::GlobalManager::SetLanguageManager(
            std::make_shared<Com::Ombrix::Language::LanguageManager>(locale));
    }
};

TEST_F(DornvaleUtilsTest, ShowsTheRankAndSuitOfACardInTheLocale) {
    struct Case {
        const char* name;
        const char* locale;
        const char* text;
        int symbol;
        const char* tag;
    };
    const std::vector<Case> cases = {
        {"QH", "fr_FR", "D", 1, "D <sprite=1>"},
        {"QH", "en_US", "Q", 1, "Q <sprite=1>"},
        {"JC", "fr_FR", "V", 0, "V <sprite=0>"},
        {"KD", "fr_FR", "R", 2, "R <sprite=2>"},
        {"AS", "fr_FR", "A", 3, "A <sprite=3>"},
        {"1S", "fr_FR", "10", 3, "10 <sprite=3>"},
        {"1S", "en_US", "10", 3, "10 <sprite=3>"},
        {"0D", "en_US", "0", 2, "0 <sprite=2>"},
        {"QHX", "en_US", "", 0, " <sprite=0>"},
        {"Q", "fr_FR", "", 0, " <sprite=0>"},
        {"", "en_US", "", 0, " <sprite=0>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.locale);
        SetLocale(c.locale);
        EXPECT_EQ(DornvaleUtils::GetCardName(c.name), c.text);
        EXPECT_EQ(DornvaleUtils::GetCardSymbolId(c.name), c.symbol);
        EXPECT_EQ(DornvaleUtils::GetCardNameAndSymbolTag(c.name), c.tag);
    }
}

TEST_F(DornvaleUtilsTest, WithoutALanguageTheRankStandsAsItIs) {
    Com::Ombrix::Core::GlobalManager::SetLanguageManager(nullptr);
    EXPECT_EQ(DornvaleUtils::GetCardName("KS"), "K");
}

class Host : public Engine::Behaviour {};

class DornvaleCountdownTest : public Testing::UiScene {
protected:
    DornvaleCountdownTest() {
        host = Engine::GameObject::Create("Host")->AddComponent<Host>();
        // Game time stands still: the countdown runs on real time.
        Engine::Time::SetTimeScale(0);
    }
    ~DornvaleCountdownTest() override { Engine::Time::SetTimeScale(1); }

    void Start(float duration, float tick) {
        DornvaleUtils::IntervalTimer(
            host, duration, tick, [this](int left) { ticks.push_back(left); }, [this] { ++completions; });
    }

    Host* host = nullptr;
    std::vector<int> ticks;
    int completions = 0;
};

TEST_F(DornvaleCountdownTest, TicksTheTruncatedTimeLeftAndCompletes) {
    struct Case {
        float duration;
        float tick;
        std::vector<int> ticks;
    };
    const std::vector<Case> cases = {
        {5, 1, {4, 3, 2, 1, 0}},
        {5, 1.5f, {3, 2, 0, -1}},
        {0, 1, {}},
        {-2, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " by " << c.tick);
        ticks.clear();
        completions = 0;
        Start(c.duration, c.tick);
        Run(10);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(DornvaleCountdownTest, ABreakStopsBeforeTheNextTickWithoutCompleting) {
    Start(5, 1);
    Run(2.5);
    EXPECT_THAT(ticks, testing::ElementsAre(4, 3));
    DornvaleUtils::BreakIntervalTimer();
    Run(10);
    EXPECT_THAT(ticks, testing::ElementsAre(4, 3));
    EXPECT_EQ(completions, 0);

    // A new countdown clears the break.
    ticks.clear();
    Start(2, 1);
    Run(5);
    EXPECT_THAT(ticks, testing::ElementsAre(1, 0));
    EXPECT_EQ(completions, 1);
}

} // namespace
