/*
 * Checks the league and arena statistics of the profile page on objects built by hand. The league
 * test asks for an account's medal, then raises the league module's event itself in place of a
 * loaded answer, and reads the tier label, the stars and the picture's URL. The component
 * remembers the account it asked for, takes an answer for that account alone and then forgets it.
 * The arena test covers the case of no module to ask.
 */
#include "tests/app/shell/controller/ControllerFixture.h"

#include "screens/social/profile/StatComponents.h"

#include "ui/core/PrefabKit.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/widgets/MessageCount.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

namespace {

using namespace Testing;
namespace Profile = Com::Ombrix::View::Popup::Profile;
namespace Kit = Com::Ombrix::View::Kit;
using Com::Ombrix::WebService::League::MedalLoadedArgs;

// A league statistic of three stars with its tier label, over the signed-in league module.
class StatComponentsTest : public ControllerFixture {
protected:
    StatComponentsTest() {
        // The tier's number ends the key, so tier 3 reads "Gold"; the other tiers have no text
        // here.
        Translate({{"LEAGUE_TIER_3", "Gold"}});
        StartSignedIn();
        Engine::GameObject* object = Kit::Placed("LeagueStats", screen->GetTransform(), {0, 0}, {200, 200});
        // Built inactive, so that the component is enabled only by the SetActive(true) below, once
        // its medal, stars and label are set.
        object->SetActive(false);
        stats = object->AddComponent<Profile::LeagueStats>();
        GameObject* medal = Kit::Placed("Medal", object->GetTransform(), {0, 40}, {100, 100});
        medal->AddComponent<Engine::Gui::RawImage>();
        stats->_medal = medal->AddComponent<Com::Ombrix::View::Component::Control::DownloadableImage>();
        auto* starRow = Kit::Placed("Stars", object->GetTransform(), {0, -30}, {90, 30})
                            ->AddComponent<Com::Ombrix::View::Component::LeagueStar>();
        // The stars stand 30 apart around the middle, at x -30, 0 and 30.
        for (int i = 0; i < 3; ++i)
            starRow->Stars.emplace_back(Kit::Placed("Star", starRow->GetTransform(), {i * 30.0f - 30, 0}, {28, 28}));
        stars = starRow;
        stats->_leagueStar = starRow;
        stats->_tierName = Kit::Label("Tier", object->GetTransform(), {0, -80}, {200, 30});
        object->SetActive(true);
        Frames(1);
    }
    using GameObject = Engine::GameObject;

    std::string Tier() const { return UiDriver::TextOf(*stats->_tierName->GetGameObject()).value_or(""); }
    // Counts the stars' own flags, so the result does not depend on whether the statistic itself
    // is active.
    int StarsShown() const {
        int shown = 0;
        for (const auto& star : stars->Stars) shown += star->ActiveSelf() ? 1 : 0;
        return shown;
    }
    // The event goes to whoever listens, whatever the account, so the component has to filter by
    // id. The picture follows the tier: tier 3 gives "medal/3.png".
    void Medal(int accountId, int star, int tier) {
        league->MedalLoadedHandler.Raise(league.get(), MedalLoadedArgs(accountId, "medal/" + std::to_string(tier) + ".png", star, tier));
        Frames(1);
    }

    Profile::LeagueStats* stats = nullptr;
    Com::Ombrix::View::Component::LeagueStar* stars = nullptr;
};

TEST_F(StatComponentsTest, ALeagueMedalIsShownOnlyForTheAccountAskedAndEachAnswerEndsTheRequest) {
    stats->GetMedal(7);
    Frames(1);
    // Asking blanks the display until an answer comes.
    EXPECT_EQ(Tier(), "N/A");
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_EQ(stats->AccountId(), 7);

    Medal(8, 1, 1);
    EXPECT_EQ(Tier(), "N/A") << "another account's medal";
    Medal(7, 2, 3);
    EXPECT_EQ(Tier(), "Gold");
    EXPECT_EQ(StarsShown(), 2);
    // Only the end is compared, as the event carries a relative path and the address in front of
    // it does not matter here.
    EXPECT_THAT(stats->_medal->Url(), testing::EndsWith("/medal/3.png"));
    EXPECT_EQ(stats->AccountId(), -1) << "the same player is asked again next time";

    // A new request blanks the tier again instead of keeping "Gold"; repeating it while it is
    // still open leaves account 7 as the one asked for.
    stats->GetMedal(7);
    EXPECT_EQ(Tier(), "N/A");
    stats->GetMedal(7);
    EXPECT_EQ(stats->AccountId(), 7);

    // The request for account 7 is still open, so nothing but the inactive object can keep this
    // medal out.
    stats->GetGameObject()->SetActive(false);
    Medal(7, 3, 3);
    EXPECT_EQ(Tier(), "N/A") << "a disabled statistic does not listen";
}

TEST_F(StatComponentsTest, WithoutAnArenaModuleTheArenaMedalsStayBlank) {
    GameObject* object = Kit::Placed("ArenaMedals", screen->GetTransform(), {0, 0}, {200, 100});
    auto* arena = object->AddComponent<Profile::ArenaMedalStat>();
    GameObject* first = Kit::Placed("First", object->GetTransform(), {-50, 0}, {80, 80});
    first->AddComponent<Engine::Gui::RawImage>();
    arena->MedalFirstArenaMode = first->AddComponent<Com::Ombrix::View::Component::Control::DownloadableImage>();
    Frames(1);
    arena->GetMedal(7);
    Frames(1);
    EXPECT_TRUE(arena->MedalFirstArenaMode->Url().empty());
    // Nothing is checked afterwards: the call itself has to get through without a module.
    arena->Reset();
}

} // namespace
