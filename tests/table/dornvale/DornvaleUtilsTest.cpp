/*
 * Checks the static helpers of DornvaleUtils: how a card's name becomes a localized rank with a
 * suit sprite, how a countdown ticks, breaks and completes, and how a list of bets is wrapped for
 * display. The card tests swap the global language manager, and the countdown tests stop game time
 * and put it back. The bet tests build a real catalogue over a stub service and publish it through
 * the global manager, which is where the helper finds the variants.
 */
#include "table/dornvale/DornvaleUtils.h"

#include "tests/ui/UiScene.h"

#include "core/config/IGameConfig.h"
#include "core/di/Container.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "webservice/core/WSManager.h"
#include "webservice/game/DornvaleGameManager.h"
#include "webservice/game/IGameService.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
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
    // A name has to be exactly two characters, rank then suit; longer, shorter or empty ones give
    // no text and symbol 0. That 0 is also the symbol of clubs, so the symbol alone cannot tell a
    // bad name from a club. Suits map C, H, D, S to 0, 1, 2, 3, and of the ranks here only J, Q
    // and K change with the language, while 1 is written as 10 in both.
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
    // Null here is a supported state: the rank falls back to its own letter instead of failing.
    Com::Ombrix::Core::GlobalManager::SetLanguageManager(nullptr);
    EXPECT_EQ(DornvaleUtils::GetCardName("KS"), "K");
}

// An empty component, there because the countdown needs a Behaviour on a game object to run on.
class Host : public Engine::Behaviour {};

class DornvaleCountdownTest : public Testing::UiScene {
protected:
    DornvaleCountdownTest() {
        host = Engine::GameObject::Create("Host")->AddComponent<Host>();
        // Game time stands still: the countdown runs on real time.
        Engine::Time::SetTimeScale(0);
    }
    // The time scale is global, so leaving it at 0 would freeze game time for the tests that
    // follow.
    ~DornvaleCountdownTest() override { Engine::Time::SetTimeScale(1); }

    // Both callbacks capture the fixture and write to its members, so results of successive
    // countdowns pile up unless a test clears them in between.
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
    // A tick reports the time left cut to an int, and ticking goes on while time remains. With 5
    // by 1.5 the time left is 3.5, 2, 0.5 and -1, reported as 3, 2, 0 and -1, so the last tick can
    // fall below zero. A duration of zero or less gives no tick but still completes once.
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
        // Ten seconds outlast the longest case, four ticks of 1.5 or 6 seconds, so a surplus tick
        // or second completion would show up.
        Run(10);
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(DornvaleCountdownTest, ABreakStopsBeforeTheNextTickWithoutCompleting) {
    Start(5, 1);
    // Stops between two ticks: those at 1 and 2 seconds have reported 4 and 3, and the one due at
    // 3 seconds is still to come.
    Run(2.5);
    EXPECT_THAT(ticks, testing::ElementsAre(4, 3));
    // Takes no argument, so the break is not aimed at a particular countdown. That is why the
    // check below, that a new one starts with it cleared, matters.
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

namespace WS = Com::Ombrix::WebService;
using Catalogue = Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager;
using Bets = std::vector<std::shared_ptr<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameBet>>;

// Fills in what the WSManager constructor asks for. The variants in these tests come from
// VariantService and not from this host.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Answers the variants 0 "basic" and 1 "revolution" at once; no bets.
class VariantService final : public WS::Game::IGameService {
public:
    void LoadStats(WS::WSManager::Action) override {}
    void LoadVariant(WS::WSManager::Action callback) override {
        const nlohmann::json variants = {{{"id", 0}, {"title", "B"}, {"name", "basic"}},
                                         {{"id", 1}, {"title", "R"}, {"name", "revolution"}}};
        // The callback runs inside the call, with the list serialized as a server reply would be,
        // so the variants are there without waiting. The empty overrides leave their callback
        // uncalled.
        callback(WS::Response(nlohmann::json{{"code", 200}, {"data", variants}}.dump(),
                              WS::ContentType::Of<WS::Game::GameVariantList>(), 200, {}));
    }
    void LoadBetRange(WS::WSManager::Action) override {}
    void LoadReport(WS::WSManager::Action) override {}

protected:
    void LoadBets(const WS::ContentType&, WS::WSManager::Action) override {}
};

class DornvaleBetDataTest : public Testing::UiScene {
protected:
    DornvaleBetDataTest() {
        // The service is bound before the catalogue is injected, and Initialize comes last, once
        // the catalogue has its service and belongs to the manager.
        container.Bind<WS::Game::IGameService>().AsInstance(std::make_shared<VariantService>());
        container.Inject(catalogue);
        wsManager->InitializeModule({catalogue});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        catalogue->Initialize();
    }
    // The global holds a shared pointer, so without this the manager and its catalogue would
    // outlive the test and be found by the next one.
    ~DornvaleBetDataTest() override { Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr); }

    // Adds a bet to the catalogue and returns the catalogue's own record, which lets a test
    // compare pointers. Only id, variant and cost vary; the other fields are fixed.
    std::shared_ptr<Com::Ombrix::Dornvale::WebService::Game::DornvaleGameBet> Bet(int id, int variant, int cost) {
        catalogue->AddBet({{"id", id}, {"variantId", variant}, {"cost", cost}, {"type", 1}, {"lockType", 0},
                           {"fromTime", 0}, {"toTime", 0}, {"canPlay", true}, {"maxRound", 5}});
        return catalogue->GetBet(id);
    }

    Com::Ombrix::Core::Container container;
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<WS::WSManager> wsManager = std::make_shared<WS::WSManager>(std::make_shared<WSConfig>());
};

TEST_F(DornvaleBetDataTest, EachBetIsWrappedInOrderWithItsOwnRecordAndItsVariant) {
    // Ids are out of order, so Index has to be the position in the list and not follow from the
    // id. Variant 5 is not among those the service offers, so that bet is still wrapped but has a
    // null GameVariant.
    const Bets bets{Bet(7, 1, 500), Bet(3, 0, 100), Bet(9, 5, 2500)};
    const auto datas = DornvaleUtils::GetBetDataFromGameData(&bets);
    ASSERT_TRUE(datas);
    ASSERT_EQ(datas->size(), 3u);
    const struct {
        int index;
        int id;
        int chip;
        std::optional<std::string> variant;
    } expected[] = {{0, 7, 500, "revolution"}, {1, 3, 100, "basic"}, {2, 9, 2500, std::nullopt}};
    for (std::size_t i = 0; i < datas->size(); ++i) {
        SCOPED_TRACE(i);
        const auto& data = (*datas)[i];
        EXPECT_EQ(data->Index(), expected[i].index);
        EXPECT_EQ(data->Id(), expected[i].id);
        EXPECT_EQ(data->Chip(), expected[i].chip);
        EXPECT_EQ(data->GameBet, bets[i]) << "the catalogue's record, not a copy";
        // Turns a missing variant into nullopt, so one comparison covers both cases without
        // dereferencing null.
        EXPECT_EQ(data->GameVariant ? std::optional<std::string>(data->GameVariant->Name) : std::nullopt,
                  expected[i].variant);
    }
}

TEST_F(DornvaleBetDataTest, NoListGivesNoneAndAnEmptyListAnEmptyOne) {
    // A null list and an empty one are kept apart: the first gives a null result, the second a
    // list with nothing in it, so a caller has to test the pointer before using it.
    EXPECT_FALSE(DornvaleUtils::GetBetDataFromGameData(nullptr));
    const Bets none;
    const auto datas = DornvaleUtils::GetBetDataFromGameData(&none);
    ASSERT_TRUE(datas);
    EXPECT_TRUE(datas->empty());
}

TEST_F(DornvaleBetDataTest, WithoutTheCatalogueTheBetsComeWithoutTheirVariant) {
    // The bet is created while the manager is still in place. Afterwards the catalogue lives on in
    // the fixture, but the helper can no longer reach it through the global, so the chip is kept
    // and the variant is null.
    const Bets bets{Bet(7, 1, 500)};
    Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
    const auto datas = DornvaleUtils::GetBetDataFromGameData(&bets);
    ASSERT_TRUE(datas);
    ASSERT_EQ(datas->size(), 1u);
    EXPECT_EQ(datas->front()->Chip(), 500);
    EXPECT_FALSE(datas->front()->GameVariant);
}

} // namespace
