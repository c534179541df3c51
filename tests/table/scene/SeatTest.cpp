/*
 * Checks one seat at the table: its turn clock and ticking, its name, medal and picture, and the
 * player card opened from it. A test writes into a player record of the game, then raises a game
 * or table event, and the seat bound to that record by SetPlayerData redraws itself from it.
 * Changing the record alone does not redraw the seat, so the write comes first and the event
 * second. Time is advanced by hand, and the picture tests read pixels from the rendered screen.
 */
#include "table/scene/BasePlayer.h"
#include "table/scene/PlayerMenu.h"
#include "table/scene/ScenePrefabs.h"

#include "tests/table/TableScene.h"
#include "tests/support/ui/ShownAsWritten.h"

#include "core/sound/SoundManager.h"
#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PicturePrefabs.h"
#include "webservice/image/LoadImageHelper.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::View;
using Com::Ombrix::Smartfox::Game::PlayerEventArgs;
using Com::Ombrix::Smartfox::Game::UserInfo;

// Builds one seat and one player card over a game with four player records. The seat starts
// unbound; each test decides when to bind it.
class SeatTest : public Testing::TableScene {
protected:
    SeatTest() {
        Engine::GameObject* systems = Engine::GameObject::Create("Systems");
        // The sound manager stays asleep until its ticking clip is set, so it wakes with the clip
        // present.
        systems->SetActive(false);
        sound = systems->AddComponent<Com::Ombrix::Sound::SoundManager>();
        sound->Timer = std::make_shared<Engine::AudioClip>("Timer", 1.0f);
        systems->SetActive(true);

        menu = Prefab::BuildPlayerMenu(CanvasRect());
        seat = Prefab::BuildSeat(CanvasRect());
        seat->Init();
        // The records have to exist before a test binds the seat to one of them. The tests use
        // records 1 and 2: one for the seat, the other for a player elsewhere.
        game->InitPlayer(4);
        loop.RunFrames(1);
    }

    // The seat's record taken by a human player.
    void Occupy(int index, int playerId, const std::string& name, int accountId) {
        // Writes the record and raises nothing, so the seat does not notice until Join. The
        // account id goes into the user data alone; tests that need it on the record itself set
        // AccountId separately.
        auto& record = *game->Players[index];
        record.HasData = true;
        record.PlayerId = playerId;
        record.Name = name;
        record.UserInfoData = UserInfo::Parse(accountId, name);
    }
    // The event carries the record, which is how a seat tells its own player from another's.
    void Join(int index) { game->PlayerJoinHandler.Raise(game.get(), PlayerEventArgs{game->Players[index]}); }

    bool Ticking() const { return sound->IsAudioSourcePlaying(Com::Ombrix::Sound::SoundName(Com::Ombrix::Sound::SoundID::Timer)); }
    // 1 is a full ring and 0 an empty one. A clock that ran out stays at 0, while a stopped clock
    // returns to 1.
    float Ring() const { return seat->PlayerClock->Circle->FillAmount(); }
    std::string Count() const { return seat->PlayerClock->Label->Text(); }

    // The pictures' loader, there before the seat as in the client; no fetch of it runs.
    Com::Ombrix::WebService::Image::LoadImageHelper loader;
    Com::Ombrix::Sound::SoundManager* sound = nullptr;
    PlayerMenu* menu = nullptr;
    BasePlayer* seat = nullptr;
};

TEST_F(SeatTest, AFifteenSecondTurnRunsTheRingFourteenSecondsAndTicksFromTen) {
    seat->SetPlayerData(game->Players[1]);
    // The clock runs one second less than the turn: 15 gives 14 s.
    seat->SetCountTime(15, 0, false);
    Run(0.1);
    EXPECT_EQ(Count(), "14");
    // The runs add up: 0.1 and 6.9 make 7.0 s, half of 14, so the ring stands at 0.5 and the count
    // at 7.
    Run(6.9);
    EXPECT_NEAR(Ring(), 0.5f, 0.01f);
    EXPECT_EQ(Count(), "7");
    // The next runs bracket the two limits: 9.8 and 10.2 s around the start of the ticking at 10,
    // then 13.8 and 14.2 s around the end at 14.
    Run(2.8);
    EXPECT_FALSE(Ticking()) << "at 9.8 s";
    Run(0.4);
    EXPECT_TRUE(Ticking()) << "at 10.2 s";
    Run(3.6);
    EXPECT_TRUE(Ticking()) << "at 13.8 s";
    Run(0.4);
    EXPECT_FALSE(Ticking()) << "stopped when the ring ran out";
    EXPECT_EQ(Ring(), 0);
    EXPECT_EQ(Count(), "0");
}

TEST_F(SeatTest, TheClockStartsPartWayAndStopsAtOnceOrOverHalfASecond) {
    // The second argument is the time already gone: (10 - 4) / 10 leaves the ring at 0.6 and the
    // count at 6. The 6.1 s that follow outlast those 6 s.
    seat->PlayerClock->StartTime(10, 4);
    EXPECT_NEAR(Ring(), 0.6f, 1e-3);
    EXPECT_EQ(Count(), "6");
    Run(6.1);
    EXPECT_EQ(Ring(), 0);

    // One second less than 1 is 0, so the clock is empty from the start and the division by its
    // length must not upset the ring.
    seat->SetCountTime(1, 0, false);
    Run(0.05);
    EXPECT_EQ(Ring(), 0) << "a one-second turn leaves a clock of 0";
    EXPECT_EQ(Count(), "0");

    // A time of 0 without force ends the turn, and the ring refills over half a second. It was
    // left at 0 by the step before, so at 0.25 s it must lie strictly between 0 and 1, and at 0.55
    // s it is full.
    seat->SetCountTime(0, 0, false);
    Run(0.25);
    EXPECT_GT(Ring(), 0);
    EXPECT_LT(Ring(), 1);
    EXPECT_EQ(Count(), "0");
    Run(0.3);
    EXPECT_EQ(Ring(), 1);

    // A running clock is needed here, so that the forced stop has something to cut short. No frame
    // runs before the check.
    seat->PlayerClock->StartTime(10, 0);
    Run(1);
    seat->SetCountTime(0, 0, true);
    EXPECT_EQ(Ring(), 1) << "forced: at once";
}

TEST_F(SeatTest, TheCountReadsBesideTheRingOnlyWhileTheTurnRuns) {
    const auto shown = [this] { return Testing::UiDriver::IsShown(*seat->PlayerClock->Label->GetGameObject()); };
    EXPECT_FALSE(shown()) << "no turn yet: no stray count by the seat";
    seat->SetCountTime(15, 0, false);
    Run(0.1);
    EXPECT_TRUE(shown());
    // 0.1 and 14.2 make 14.3 s, just past the 14 s clock.
    Run(14.2);
    EXPECT_TRUE(shown()) << "a turn whose time ran out still reads 0 until it is taken";
    EXPECT_EQ(Count(), "0");
    // The count hides without a frame being run, although the ring itself still takes half a
    // second to refill.
    seat->SetCountTime(0, 0, false);
    EXPECT_FALSE(shown()) << "the turn is over";
    // A new turn brings the count back, so the forced stop is tested against a visible label.
    seat->SetCountTime(8, 0, false);
    seat->SetCountTime(0, 0, true);
    EXPECT_FALSE(shown()) << "stopped at once";
}

TEST_F(SeatTest, TheActiveEffectPulsesItsObjectsInTurnAndThenGoes) {
    Engine::GameObject* holder = Prefab::Rect("Effect", CanvasRect(), {10, 10});
    auto* effect = holder->AddComponent<ActivePlayerEffect>();
    std::vector<Engine::Transform*> pulses;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* pulse = Prefab::Rect("Pulse", holder->GetTransform(), {10, 10});
        effect->EffectObjects.emplace_back(pulse);
        pulses.push_back(pulse->GetTransform());
    }
    effect->Show();
    // A pulse counts as started once its scale is above zero. The effect therefore has to set the
    // waiting objects to zero when it is shown.
    const auto grown = [&pulses] {
        std::vector<bool> moving;
        for (auto* p : pulses) moving.push_back(p->LocalScale().x > 0);
        return moving;
    };
    // The checks fall at 0.67, 0.72 and 0.77 s, and one more object has started at each, so the
    // starts follow one another about 0.05 s apart.
    Run(0.67);
    EXPECT_EQ(grown(), (std::vector<bool>{true, false, false})) << "the first starts at 0.65 s";
    Run(0.05);
    EXPECT_EQ(grown(), (std::vector<bool>{true, true, false}));
    Run(0.05);
    EXPECT_EQ(grown(), (std::vector<bool>{true, true, true}));
    Run(1.15);
    EXPECT_TRUE(holder->ActiveSelf()) << "the last is still shrinking at 1.92 s";
    Run(0.1);
    EXPECT_FALSE(holder->ActiveSelf()) << "gone when the last has shrunk, 1.95 s after the show";
}

TEST_F(SeatTest, TheTickingStopsWhenTheActivePlayerLeaves) {
    Occupy(2, 7, "Bea", 70);
    seat->SetPlayerData(game->Players[1]);
    // A turn of 6 gives a clock of 5 s, so at 4.3 s it is near its end and already ticking.
    seat->SetCountTime(6, 0, false);
    Run(4.3);
    ASSERT_TRUE(Ticking());
    // The seat is bound to record 1 while the active player sits at record 2. The ticking must
    // stop because the leaver is the active player, not because it is the seat's own.
    game->ActivePlayerId = 7;
    game->PlayerLeaveHandler.Raise(game.get(), PlayerEventArgs{game->Players[2]});
    EXPECT_FALSE(Ticking());
}

TEST_F(SeatTest, ASeatShowsItsOccupantsNameCutToTenCharacters) {
    // The limit includes the dots: Bartholomew has 11 letters and becomes 7 letters and three
    // dots. Maximilian has exactly 10 and stays whole.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {{"Bartholomew", "Barthol..."}, {"Maximilian", "Maximilian"}, {"Ann", "Ann"}};
    seat->SetPlayerData(game->Players[1]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Occupy(1, 5, c.name, 50);
        Join(1);
        EXPECT_EQ(seat->Name->Text(), c.shown);
        EXPECT_TRUE(seat->SendSurpriseButton->IsEnable());
        EXPECT_FALSE(seat->InviteButton->GetGameObject()->ActiveSelf());
    }
    // The record is emptied before the event, since the seat reads it while handling the event.
    game->Players[1]->Reset();
    game->PlayerResetHandler.Raise(game.get(), PlayerEventArgs{game->Players[1]});
    Translate({{"GAME_PLAYER_NAME", "Free seat"}});
    // The translation was set after the seat had redrawn, so the seat has to be told to fetch its
    // text again.
    seat->ChangeLanguage();
    EXPECT_EQ(seat->Name->Text(), "Free seat");
    EXPECT_FALSE(seat->SendSurpriseButton->IsEnable());
    EXPECT_TRUE(seat->InviteButton->GetGameObject()->ActiveSelf()) << "an empty seat at a public table";
}

// A name wider than its box is drawn smaller on one line rather than wrapping over the score under
// it; the next name that fits is drawn at the seat's own size again.
TEST_F(SeatTest, ANameTooWideForItsBoxShrinksOntoOneLineAndTheNextNameIsFullSize) {
    // The size is taken before a long text is set, so it is the seat's own size and the one to
    // return to.
    const float full = seat->Name->FontSize();
    const float box = Prefab::RectOf(seat->Name->GetGameObject())->Width();
    Translate({{"GAME_PLAYER_NAME", "Waiting for a player"}});
    seat->SetPlayerData(game->Players[1]);
    // The free seat comes twice, so both directions are covered: shrinking from full size, growing
    // back for a short name, and shrinking again.
    const struct {
        const char* step;
        bool occupied;
        bool smaller;
    } steps[] = {{"free seat", false, true}, {"Ann sits down", true, false}, {"free again", false, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (step.occupied) {
            Occupy(1, 5, "Ann", 50);
            Join(1);
        } else {
            game->Players[1]->Reset();
            game->PlayerResetHandler.Raise(game.get(), PlayerEventArgs{game->Players[1]});
        }
        EXPECT_EQ(seat->Name->Text(), step.occupied ? "Ann" : "Waiting for a player");
        EXPECT_FALSE(seat->Name->WordWrap());
        // The width is measured at the size now in use, so this shows that the shrunken text
        // really fits.
        EXPECT_LE(seat->Name->PreferredWidth(), box);
        if (step.smaller) {
            EXPECT_LT(seat->Name->FontSize(), full);
            // The lower bound of 80 per cent of the box keeps the text from being shrunk much
            // further than the fit needs.
            EXPECT_GT(seat->Name->PreferredWidth(), box * 0.8f) << "no smaller than it must be";
        } else {
            EXPECT_EQ(seat->Name->FontSize(), full);
        }
    }
}

TEST_F(SeatTest, OnlyAPersonSeatedShowsALeagueMedal) {
    seat->SetPlayerData(game->Players[1]);
    auto medalShown = [this] { return seat->_medal->GetGameObject()->ActiveSelf(); };
    EXPECT_FALSE(medalShown()) << "unbound";
    Occupy(1, 5, "Ann", 50);
    // The medal takes its account from the record, which Occupy leaves alone.
    game->Players[1]->AccountId = 50;
    Join(1);
    EXPECT_TRUE(medalShown());
    EXPECT_EQ(seat->_medal->AccountId(), 50) << "the occupant's medal is asked for";

    game->Players[1]->IsNPC = true;
    // The player is still seated; the event merely makes the seat read the changed flag.
    game->PlayerResetHandler.Raise(game.get(), PlayerEventArgs{game->Players[1]});
    EXPECT_FALSE(medalShown()) << "a bot has none";
    game->Players[1]->IsNPC = false;
    Join(1);
    EXPECT_TRUE(medalShown());

    game->Players[1]->Reset();
    game->PlayerLeaveHandler.Raise(game.get(), PlayerEventArgs{game->Players[1]});
    EXPECT_FALSE(medalShown()) << "an empty seat has none";
    Occupy(1, 5, "Ann", 50);
    Join(1);
    // The record is still occupied at this point, so hiding the medal has to come from the table
    // event and not from an empty record.
    table->TableLeaveHandler.Raise(table.get(), {});
    EXPECT_FALSE(medalShown()) << "nor a table left";
}

TEST_F(SeatTest, ASeatListensOnlyToItsOwnRecordAndOnlyWhileBound) {
    seat->SetPlayerData(game->Players[1]);
    Occupy(2, 6, "Other", 60);
    // The event reaches the seat as well, but its record is not the bound one, so the name stays
    // empty.
    Join(2);
    EXPECT_EQ(seat->Name->Text(), "") << "another seat's join";
    Occupy(1, 5, "Mine", 50);
    // Binding to the same record again must leave the seat listening to it, not switch the
    // subscription off.
    seat->SetPlayerData(game->Players[1]);
    Join(1);
    EXPECT_EQ(seat->Name->Text(), "Mine") << "bound twice: subscribed once again";
    seat->SetScore(12.5f);
    EXPECT_EQ(seat->Score(), 12.5f);
    // No player event is raised: leaving the table clears both the name and the score by itself.
    table->TableLeaveHandler.Raise(table.get(), {});
    EXPECT_EQ(seat->Name->Text(), "") << "leaving the table resets the seat";
    EXPECT_EQ(seat->Score(), 0);
}

TEST_F(SeatTest, ASeatWithoutItsPlayersPictureShowsADefaultFaceInItsRingNotABlock) {
    Occupy(1, 5, "Ann", 50);
    game->Players[1]->AccountId = 50;
    seat->SetPlayerData(game->Players[1]);
    Join(1);
    Run(0.1);
    ASSERT_TRUE(Testing::UiDriver::IsShown(*seat->Avatar->GetGameObject()));
    ASSERT_TRUE(Testing::UiDriver::IsShown(*seat->_medal->GetGameObject())) << "its medal is asked for";
    ASSERT_FALSE(ui.Screenshot("seat-default-avatar").empty());

    const auto box = Testing::UiDriver::ScreenRectOf(*seat->Avatar->GetGameObject());
    const Engine::Vector2 centre = box.Center();
    // The picture is 120 units wide. If it covers 240 pixels, a unit is 2 pixels and an offset of
    // -56 lies 112 pixels from the centre, so the points hold at different screen sizes.
    const float unit = box.width / 120;  // screen pixels per unit of the seat
    auto at = [&](float dx, float dy) { return ui.PixelAt(centre + Engine::Vector2{dx * unit, dy * unit}); };
    auto white = [](Engine::Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; };
    // A round picture has a radius of 60 units. The corner at (-56, 56) is about 79 from the
    // centre and so outside it, (-48, 0) is inside, and (0, -66) is just past the edge, on the
    // ring.
    const struct {
        const char* where;
        float dx, dy;
    } points[] = {{"the picture's corner", -56, 56}, {"the disc beside the face", -48, 0}, {"the ring", 0, -66},
                  {"the league medal", -62, 48}, {"the arena medal", -62, -48}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.where);
        EXPECT_FALSE(white(at(p.dx, p.dy)));
    }
    // Colours are compared by the distance between channels and not by exact values, which leaves
    // room for smoothing and shading.
    const Engine::Color disc = at(-48, 0), face = at(0, 20), ring = at(0, -66), corner = at(-56, 56);
    EXPECT_GT(disc.b, disc.r + 0.1f) << "a blue-grey disc";
    EXPECT_GT(face.r, disc.r + 0.3f) << "a light face on it";
    EXPECT_GT(ring.r, ring.b + 0.4f) << "a yellow ring round it";
    EXPECT_LT(corner.r + corner.g + corner.b, 0.3f) << "the table shows past the round picture";
}

// The own seat names a picture (the profile's) that the image host cannot give: while it is on its
// way a spinner turns over the default face, and once the fetch fails the seat looks as any seat
// without a picture does, with no block over the face.
TEST_F(SeatTest, APictureThatCannotBeFetchedLeavesTheDefaultFaceUncovered) {
    // The icon manager must exist before the seat starts on its picture, or there would be nothing
    // to place the spinner.
    Component::Prefabs::BuildLoadingIconManager();
    Occupy(1, 5, "Mine", 50);
    // The picture's name is written before the join, which is when the seat reads the record.
    game->Players[1]->UserInfoData->Avatar = "me.png";
    seat->SetPlayerData(game->Players[1]);
    Join(1);
    Run(1);
    Engine::Transform* picture = seat->Avatar->RealAvatar->GetTransform();
    ASSERT_NE(Component::LoadingIconManager::IconOn(picture), nullptr) << "the picture is on its way";

    const auto box = Testing::UiDriver::ScreenRectOf(*seat->Avatar->GetGameObject());
    const Engine::Vector2 centre = box.Center();
    auto white = [](Engine::Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; };
    // The share of white in the middle half of the picture, where the spinner stands.
    auto whiteShare = [&] {
        int all = 0, shown = 0;
        // The loop covers a quarter of the size to each side of the centre, one pixel at a time:
        // half the width and half the height, so a quarter of the area.
        for (float x = centre.x - box.width / 4; x < centre.x + box.width / 4; x += 1)
            for (float y = centre.y - box.height / 4; y < centre.y + box.height / 4; y += 1) {
                ++all;
                shown += white(ui.PixelAt(Engine::Vector2{x, y}));
            }
        return static_cast<float>(shown) / static_cast<float>(all);
    };
    ASSERT_FALSE(ui.Screenshot("seat-picture-on-its-way").empty());
    EXPECT_FALSE(white(ui.PixelAt(centre))) << "the face shows through the spinner";
    EXPECT_LT(whiteShare(), 0.3f) << "dots round the face, not a block over it";

    // No fetch runs in this fixture, so the failure is raised by hand. It carries the token of
    // this avatar together with the picture's name, which ties it to the request the seat has
    // open.
    loader.DownloadFailedHandler.Raise(&loader, {nullptr, std::string(seat->Avatar->Token()), "me.png"});
    Run(0.1);
    EXPECT_EQ(Component::LoadingIconManager::IconOn(picture), nullptr);
    ASSERT_FALSE(ui.Screenshot("seat-picture-failed").empty());
    // Exactly zero is expected: once the spinner has gone, no white pixel may remain in the middle
    // of the face.
    EXPECT_EQ(whiteShare(), 0.f);
    const Engine::Color disc = ui.PixelAt(centre + Engine::Vector2{-48 * box.width / 120, 0});
    const Engine::Color face = ui.PixelAt(centre + Engine::Vector2{0, 20 * box.width / 120});
    EXPECT_GT(disc.b, disc.r + 0.1f) << "the blue-grey disc";
    EXPECT_GT(face.r, disc.r + 0.3f) << "the light face on it";
}

TEST_F(SeatTest, TheSeatAndThePlayerCardShowANamesTagsAsWritten) {
    seat->SetPlayerData(game->Players[1]);
    for (const std::string& name : Testing::ShortTaggedNames) {
        SCOPED_TRACE(name);
        Occupy(1, 5, name, 50);
        Join(1);
        // The seat's buttons need their first half second before the picture can be tapped.
        Run(0.6);
        EXPECT_TRUE(Testing::ShownAsWritten(*seat->Name, name)) << "the seat";
        ASSERT_TRUE(ui.Tap(*seat->Avatar->GetGameObject()));
        Run(0.4);
        EXPECT_TRUE(Testing::ShownAsWritten(*menu->_playerNameTxt, name)) << "the player card";
        // The card is closed after each name, so the next tap opens it afresh and it does not
        // cover the seat.
        ASSERT_TRUE(ui.Tap(*menu->_closeButton->GetGameObject()));
        Run(0.4);
    }
}

TEST_F(SeatTest, TappingAHumansPictureOpensTheirPlayerCardAndARoundEndClosesIt) {
    Occupy(1, 5, "Bea Longname Smith", 50);
    seat->SetPlayerData(game->Players[1]);
    Join(1);
    Run(0.6);  // buttons take no click in their first half second
    EXPECT_FALSE(menu->_background->GetGameObject()->ActiveSelf()) << "hidden at start-up";
    EXPECT_TRUE(seat->Avatar->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(ui.Tap(*seat->Avatar->GetGameObject()));
    Run(0.4);
    EXPECT_TRUE(Testing::UiDriver::IsShown(*menu->_background->GetGameObject()));
    // The card shortens a name in its own way. From "Bea Longname Smith" it shows just "Bea",
    // where the seat's rule would give seven characters and three dots.
    EXPECT_EQ(menu->_playerNameTxt->Text(), "Bea");
    EXPECT_EQ(menu->_accountIdTxt->Text(), "50");
    // After 0.4 s the card has finished moving and rests exactly on its marker.
    EXPECT_EQ(menu->_background->LocalPosition(), menu->_showPosition->LocalPosition());
    ASSERT_TRUE(ui.Tap(*menu->_closeButton->GetGameObject()));
    Run(0.4);
    EXPECT_FALSE(menu->_background->GetGameObject()->ActiveSelf());

    // No event follows the change, so the flag has to be read at the moment of the tap. The tap's
    // own result is left unchecked; what counts is that the card stays hidden.
    game->Players[1]->IsNPC = true;
    Run(0.6);
    ui.Tap(*seat->Avatar->GetGameObject());
    Run(0.4);
    EXPECT_FALSE(menu->_background->GetGameObject()->ActiveSelf()) << "a bot has no card";
}

} // namespace
