/*
 * Checks one card on its own: which picture it shows, which gestures it reports and how its shadow
 * moves. The fixture places a card on the canvas and turns its four callbacks into words in
 * `gestures`, so a test compares the order of reports as a list. Touches go through the scene's
 * input, aimed at the card's centre on the screen, and each runs a frame. The list is not emptied
 * between taps, so a test clears it where earlier words would get in the way.
 */
#include "table/cards/CardItem.h"
#include "table/cards/CardPrefab.h"
#include "table/cards/CardsSprite.h"

#include "tests/table/TableScene.h"

#include "core/language/LanguageManager.h"
#include "platform/engine/Application.h"
#include "platform/gui/Shadow.h"
#include "webservice/game/GameRecords.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View::InGame::CardBase;
using testing::ElementsAre;
using testing::IsEmpty;

class CardItemTest : public Testing::TableScene {
protected:
    // Both anchors sit in the canvas's lower left corner, so {300, 300} is measured from there.
    // The empty name leaves the card face down, the state each test starts from.
    CardItemTest() {
        card = BuildCard(CanvasRect());
        auto* rect = static_cast<Engine::Gui::RectTransform*>(card->GetTransform());
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetAnchoredPosition({300, 300});
        card->OnDownCard = [this](CardItem*) { gestures.push_back("down"); };
        card->OnEnterCard = [this](CardItem*) { gestures.push_back("enter"); };
        card->OnExitCard = [this](CardItem*) { gestures.push_back("exit"); };
        card->OnUpCard = [this](CardItem*) { gestures.push_back("up"); };
        card->SetCardName("");
        loop.RunFrames(1);
    }

    std::string Face() const { return Testing::UiDriver::SpriteOf(*card->CardImage->GetGameObject()); }
    Engine::Vector2 Centre() const { return Testing::UiDriver::ScreenCenterOf(*card->GetGameObject()); }
    // The centre is worked out anew for each touch, so press and lift still hit a card that has
    // moved in between.
    void Press() { Touch(Centre(), Engine::TouchPhase::Began); }
    void Lift() { Touch(Centre(), Engine::TouchPhase::Ended); }
    void TapCard() {
        Press();
        Lift();
    }

    CardItem* card = nullptr;
    std::vector<std::string> gestures;
};

TEST_F(CardItemTest, ShowsTheFaceTheNameAndLocaleAskForAndTheBackOfTheTableWithoutAName) {
    namespace Game = Com::Ombrix::WebService::Game;
    // KS under fr_FR gives KSF because that picture is in the library; QH and 9S have no such
    // partner and keep their plain picture.
    const struct {
        const char* locale;
        int tableType;
        const char* name;
        const char* face;
    } cases[] = {
        {"en_US", 0, "", "SD_CardHide"},
        {"en_US", Game::GameBetType::Premium, "", "HD_CardHide_Special"},
        {"en_US", 0, "KS", "KS"},
        {"fr_FR", 0, "KS", "KSF"},
        {"fr_FR", 0, "QH", "QH"},  // no French picture: the plain one
        {"fr_FR", 0, "9S", "9S"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.name);
        // Locale and table type are set before the name, since the face is checked right after
        // SetCardName with no frame in between.
        Com::Ombrix::Core::GlobalManager::SetLanguageManager(
            std::make_shared<Com::Ombrix::Language::LanguageManager>(c.locale));
        table->Type = c.tableType;
        card->SetCardName(c.name);
        EXPECT_EQ(Face(), c.face);
        EXPECT_EQ(card->CardButton->IsEnable(), std::string(c.name) != "");
    }
}

TEST_F(CardItemTest, ALanguageChangeReappliesTheNameAndAMissingPictureIsLoggedAndLeftEmpty) {
    card->SetCardName("KS");
    Com::Ombrix::Core::GlobalManager::SetLanguageManager(std::make_shared<Com::Ombrix::Language::LanguageManager>("fr_FR"));
    // The new language manager is in place first; the card then picks its face again from the name
    // it already has, KS.
    card->ChangeLanguage();
    EXPECT_EQ(Face(), "KSF");

    std::vector<std::string> errors;
    // The handler writes to a local list by reference, so it has to be removed before the test
    // ends.
    auto token = Engine::Application::LogMessageReceived.Add([&errors](const void*, const Engine::LogMessageArgs& args) {
        if (args.type == Engine::LogType::Error) errors.push_back(args.message);
    });
    // AH is not among the scene's pictures; the error message is expected to be the bare picture
    // name.
    card->SetCardName("AH");
    Engine::Application::LogMessageReceived.Remove(token);
    EXPECT_THAT(errors, ElementsAre("AH"));
    EXPECT_EQ(Face(), "");
    EXPECT_TRUE(card->CardButton->IsEnable()) << "the card stays usable";
}

TEST_F(CardItemTest, ReportsGesturesByItsNameAndActiveFlag) {
    TapCard();
    EXPECT_THAT(gestures, IsEmpty()) << "face down: the button is off";

    // The order of these two calls matters: naming the card after making it inactive lets presses
    // through again, while the reverse order further down blocks them.
    card->SetActiveCard(false);
    card->SetCardName("3H");
    TapCard();
    EXPECT_THAT(gestures, ElementsAre("down", "up")) << "named after being made inactive: presses, never enters";

    gestures.clear();
    card->SetActiveCard(false);
    TapCard();
    EXPECT_THAT(gestures, IsEmpty()) << "made inactive after its name";

    card->SetActiveCard(true);
    // Tints the card at once, with time and delay zero, so that Reset has a colour to put back to
    // white.
    card->ColorTo({1, 0, 0, 1}, 0, 0);
    card->Reset();
    EXPECT_EQ(Face(), "SD_CardHide");
    EXPECT_EQ(card->CardImage->Color(), Engine::Color::White());
    TapCard();
    // The finger's arrival is an enter of its own, before the press and the press's enter.
    EXPECT_THAT(gestures, ElementsAre("enter", "down", "enter", "up", "exit")) << "a reset card is face down but takes input";
}

// The press lands while enters are not reported. The card is made active only afterwards, so when
// the finger leaves there is no reported enter to match, and no exit may follow.
TEST_F(CardItemTest, AnExitWithoutAReportedEnterCallsNothing) {
    card->SetActiveCard(false);
    card->SetCardName("3H");
    Press();
    card->SetActiveCard(true);
    // A slide of 300 to the right takes the finger off the card. The lift happens out there, yet
    // "up" still goes to the card that was pressed.
    Touch(Centre() + Engine::Vector2{300, 0}, Engine::TouchPhase::Moved);
    Touch(Centre() + Engine::Vector2{300, 0}, Engine::TouchPhase::Ended);
    EXPECT_THAT(gestures, ElementsAre("down", "up"));
}

TEST_F(CardItemTest, TheShadowFollowsALiftedCardOnly) {
    auto* shadow = card->CardImage->GetGameObject()->GetComponent<Engine::Gui::Shadow>();
    ASSERT_TRUE(card->HasShadow());
    // The lift is read from the scale: 250 x 0.4 is a drop of 100, and the expected -99 fits that
    // drop with 1 added upwards.
    card->GetTransform()->SetLocalScale({1.4f, 1.4f, 1});
    loop.RunFrames(1);
    EXPECT_TRUE(shadow->Enabled());
    EXPECT_NEAR(shadow->EffectDistance().x, 0, 1e-3);
    EXPECT_NEAR(shadow->EffectDistance().y, -99, 1e-3) << "250 x (1.4 - 1) on a tablet, straight down";

    // The offset is held in the card's own axes, so a card turned by 90 needs (-100, 0) to throw
    // its shadow down the screen. The 1 upwards is added after the turn, which gives (-100, 1).
    card->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    loop.RunFrames(1);
    EXPECT_NEAR(shadow->EffectDistance().x, -100, 1e-2) << "turned with the card";
    EXPECT_NEAR(shadow->EffectDistance().y, 1, 1e-2);

    card->GetTransform()->SetLocalScale({1, 1, 1});
    loop.RunFrames(1);
    EXPECT_FALSE(shadow->Enabled()) << "at scale 1";

    // Lifts the card again first, so that only the switch can be what keeps the shadow off.
    card->GetTransform()->SetLocalScale({1.4f, 1.4f, 1});
    card->SetHasShadow(false);
    loop.RunFrames(1);
    EXPECT_FALSE(shadow->Enabled()) << "switched off by the owner";
}

} // namespace
