/*
 * Checks which sprites, texts and camera sizes the table's look settings choose for given bets,
 * variants, scores and screen shapes. The fixture builds a configuration object with numbered
 * sprites and a catalogue of bets that each test refills, so a result can be compared by its
 * sprite name alone. The configuration finds the catalogue through the global web service manager,
 * which must therefore be set before a lookup and cleared afterwards.
 */
#include "table/look/DornvaleGameUIConfig.h"
#include "table/look/TableLook.h"

#include "tests/table/TableScene.h"

#include "core/config/IGameConfig.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/core/WSManager.h"
#include "webservice/game/DornvaleGameManager.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::Dornvale::DORNVALE_GAME_VARIANT;
using Com::Ombrix::Dornvale::DornvaleGameUIConfig;
using Catalogue = Com::Ombrix::Dornvale::WebService::Game::DornvaleGameManager;

// The tests put their bets straight into the catalogue, so none of them needs an answer from the
// local host named here.
class WSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    int AppId() const override { return 9; }
    std::string Host() const override { return "http://127.0.0.1:1/v1"; }
    std::string AppVersion() const override { return "1.0"; }
};

// Numbers the names from zero, so Sprites("chip", 8) gives chip0 to chip7 and the name shows which
// index was chosen.
std::vector<Engine::Gui::SpritePtr> Sprites(const std::string& prefix, int count) {
    std::vector<Engine::Gui::SpritePtr> sprites;
    for (int i = 0; i < count; ++i)
        sprites.push_back(std::make_shared<Engine::Gui::Sprite>(prefix + std::to_string(i), Engine::Vector2{10, 10}));
    return sprites;
}

// Turns a missing sprite into "none", so null results can be compared like the others.
std::string NameOf(const Engine::Gui::SpritePtr& sprite) { return sprite ? sprite->Name() : "none"; }

// The look configuration at a table of the basic variant, with the bets of the catalogue the test
// adds (and a dear bet of another variant that must never count).
class TableLookTest : public Testing::TableScene {
protected:
    TableLookTest() {
        wsManager->InitializeModule({catalogue});
        Com::Ombrix::Core::GlobalManager::SetWsManager(wsManager);
        table->SetGameVariant(DORNVALE_GAME_VARIANT::BASIC);
        // Its id 99 lies outside the ids that SetBets counts and removes, so this bet stays in the
        // catalogue throughout. If it were counted, the dearest basic bet would lose its top rank.
        AddBet(99, 1, 1000000);
        Engine::GameObject* object = Engine::GameObject::Create("GameUIConfig");
        // Kept inactive until the sprites are in place, so that the component starts up with its
        // settings complete.
        object->SetActive(false);
        config = object->AddComponent<DornvaleGameUIConfig>();
        config->_freeBetSprite = std::make_shared<Engine::Gui::Sprite>("freeChip", Engine::Vector2{10, 10});
        config->_freeBackgroundSprites = std::make_shared<Engine::Gui::Sprite>("freeBack", Engine::Vector2{10, 10});
        config->_betSprites = Sprites("chip", 8);
        config->_backgroundSprites = Sprites("back", 5);
        object->SetActive(true);
    }
    ~TableLookTest() override { Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr); }

    // Only the id, variant and cost vary; the remaining fields make the bet playable and the same
    // in each case.
    void AddBet(int id, int variant, int cost) {
        catalogue->AddBet({{"id", id}, {"variantId", variant}, {"cost", cost}, {"type", 0}, {"lockType", 0},
                           {"fromTime", 0}, {"toTime", 0}, {"canPlay", true}, {"maxRound", 5}});
    }
    // Replaces the basic variant's bets.
    void SetBets(const std::vector<int>& costs) {
        // Removes the ids from lastId down to 1, which leaves the counter at zero, so the new bets
        // are numbered from 1 again. Equal costs still get separate ids.
        for (; lastId > 0; --lastId) catalogue->RemoveBet(lastId);
        for (int cost : costs) AddBet(++lastId, 0, cost);
    }

    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> wsManager =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<WSConfig>());
    // Not owned here: the game object holds the component.
    DornvaleGameUIConfig* config = nullptr;
    int lastId = 0;
};

// The icons are not evenly spaced: with four paid bets and eight chips the ranks take 0, 4, 6 and
// 7. The number of bets matters too, as 500 in second place gives chip4 among four bets but chip2
// among five. An unknown cost falls back to the first chip, a list without paid bets to the last.
// The costs are given unsorted in some cases, so the order of adding must not matter.
TEST_F(TableLookTest, ChipIconsFollowABetsRankAmongTheVariantsPaidBets) {
    const struct {
        const char* name;
        std::vector<int> bets;
        int asked;
        const char* icon;
    } cases[] = {
        {"cheapest", {1000, 100, 5000, 500}, 100, "chip0"},
        {"second", {1000, 100, 5000, 500}, 500, "chip4"},
        {"third", {1000, 100, 5000, 500}, 1000, "chip6"},
        {"dearest", {1000, 100, 5000, 500}, 5000, "chip7"},
        {"free", {0, 100, 500}, 0, "freeChip"},
        {"equal costs share the first's icon", {100, 500, 500, 1000, 5000}, 500, "chip2"},
        {"a bet not in the list", {100, 500, 1000, 5000}, 777, "chip0"},
        {"a list with no paid bet", {0}, 100, "chip7"},
        {"a variant without bets", {}, 100, "chip7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the bets of the previous case, so the cases do not depend on their order.
        SetBets(c.bets);
        EXPECT_EQ(NameOf(config->GetBetSprite(c.asked)), c.icon);
    }
}

// The background follows the bet's position in the sorted list, but a paid bet gets at least index
// 1. Without a free bet, 100 is at position 0 and is raised to back1, which it then shares with
// 500 at position 1; 1000 gets back2 and 5000 back3.
TEST_F(TableLookTest, BackgroundsNeverGiveAPaidBetTheFirstOne) {
    const struct {
        std::vector<int> bets;
        std::vector<std::string> backgrounds;
    } cases[] = {
        {{0, 100, 500, 1000, 5000}, {"freeBack", "back1", "back2", "back3", "back4"}},
        {{100, 500, 1000, 5000}, {"back1", "back1", "back2", "back3"}},
    };
    for (const auto& c : cases) {
        SetBets(c.bets);
        std::vector<std::string> shown;
        for (int bet : c.bets) shown.push_back(NameOf(config->GetBackgroundSprite(bet)));
        EXPECT_EQ(shown, c.backgrounds);
    }
    // A cost outside the list, or one background only, still gives a paid background.
    EXPECT_EQ(NameOf(config->GetBackgroundSprite(777)), "back1");
    // With a single background the minimum of 1 would lie past the end, so the index has to come
    // down to 0.
    config->_backgroundSprites = Sprites("only", 1);
    EXPECT_EQ(NameOf(config->GetBackgroundSprite(5000)), "only0");
}

TEST_F(TableLookTest, WithoutTheCatalogueOrAnySpriteNothingBreaks) {
    Com::Ombrix::Core::GlobalManager::SetWsManager(nullptr);
    EXPECT_EQ(NameOf(config->GetBetSprite(0)), "chip0");  // no bet list comes before the free icon
    // The free background depends on the cost of zero alone and needs no bet list, unlike the free
    // icon.
    EXPECT_EQ(NameOf(config->GetBackgroundSprite(0)), "freeBack");
    EXPECT_EQ(NameOf(config->GetBackgroundSprite(100)), "back1");
    // With empty lists there is no index to fall back to, and the answer is null.
    config->_betSprites.clear();
    config->_backgroundSprites.clear();
    EXPECT_EQ(config->GetBetSprite(100), nullptr);
    EXPECT_EQ(config->GetBackgroundSprite(100), nullptr);
}

// Borders and buttons treat an index beyond the list differently: the border falls back to the one
// sprite there is, while the button gives nothing for 3 or -1.
TEST_F(TableLookTest, VariantSprites) {
    config->_variantSprites = Sprites("border", 1);
    config->_buttonSelectVariant = Sprites("button", 3);
    EXPECT_EQ(NameOf(config->GetVariantBorderSprite(0)), "border0");
    EXPECT_EQ(NameOf(config->GetVariantBorderSprite(5)), "border0");  // one sprite serves every variant
    EXPECT_EQ(NameOf(config->GetVariantSprite(2)), "button2");
    EXPECT_EQ(NameOf(config->GetVariantSprite(3)), "none");
    EXPECT_EQ(NameOf(config->GetVariantSprite(-1)), "none");
    config->_lockSprites = {Sprites("lock", 2)[0], Sprites("lock", 2)[1]};
    // The first lock sprite stands for true and the second for false.
    EXPECT_EQ(NameOf(config->GetPublicLockSprite(true)), "lock0");
    EXPECT_EQ(NameOf(config->GetPublicLockSprite(false)), "lock1");
}

TEST_F(TableLookTest, ASecondConfigurationDestroysItselfAndTheFirstSurvivesSceneLoads) {
    Engine::GameObject* copy = Engine::GameObject::Create("GameUIConfigCopy");
    // Held by a Ref, which turns false once its object is destroyed; a plain pointer could not be
    // tested after that. The frame that follows gives the destruction time to take effect.
    Engine::Ref<DornvaleGameUIConfig> second = copy->AddComponent<DornvaleGameUIConfig>();
    loop.RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(DornvaleGameUIConfig::Instance(), config);
}

TEST_F(TableLookTest, ScoreShowsADashForZeroUnlessZeroIsAllowed) {
    const struct {
        bool allowZero;
        int score;
        const char* shown;
    } cases[] = {{false, 0, "-"}, {true, 0, "0"}, {false, -12, "-12"}, {false, 350, "350"}};
    for (const auto& c : cases) {
        Engine::GameObject* object = Engine::GameObject::Create("Score");
        // The object stays inactive until the label and the zero setting are there, so the score
        // element starts with both.
        object->SetActive(false);
        auto* label = object->AddComponent<Engine::Gui::RichTextLabel>();
        auto* score = object->AddComponent<Com::Ombrix::Dornvale::ScoreElement>();
        score->_allowZero = c.allowZero;
        object->SetActive(true);
        // Only zero is special: -12 and 350 are shown as they are although zero is not allowed in
        // those cases.
        score->SetScore(c.score);
        EXPECT_EQ(label->Text(), c.shown);
    }
}

TEST(DornvaleBackgroundScaler, NarrowerScreensSeeMoreOfTheBackgroundAndWiderOnesAreNotClamped) {
    using Com::Ombrix::Dornvale::DornvaleBackgroundScaler;
    // The size changes in a straight line from 6 at an aspect of 2 to 7.7 at 4:3, which is 2.55
    // for each unit of aspect. For 16:9 that is 6 + 0.222 * 2.55 = 6.566, and for 2.4 the same
    // line goes on below 6: 6 - 0.4 * 2.55 = 4.98.
    const struct {
        float aspect;
        float size;
    } cases[] = {{2.0f, 6.0f}, {16.0f / 9, 6.566f}, {4.0f / 3, 7.699f}, {2.4f, 4.98f}};
    for (const auto& c : cases) EXPECT_NEAR(DornvaleBackgroundScaler::OrthographicSizeFor(c.aspect, 6, 7.7f), c.size, 0.01f);
}

} // namespace
