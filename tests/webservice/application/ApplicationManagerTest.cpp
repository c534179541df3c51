/*
 * Runs the application module on its real service against a scripted REST server and checks how
 * the sound and music switches and the remote configuration behave. A test routes a reply, calls
 * the module and pumps the loop until a raised event or a recorded request shows the outcome. It
 * then compares the events, the stored preferences, the audio volumes and the requests sent.
 * Preferences are shared by the whole process, so the fixture clears them at both ends. Routes and
 * stored values have to be in place before the load that reads them.
 */
#include "webservice/application/ApplicationManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/application/ApplicationService.h"

#include "core/sound/SoundManager.h"
#include "core/storage/StorageManager.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Sound::SoundID;
using Com::Ombrix::Sound::SoundManager;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Application::ApplicationManager;
using Com::Ombrix::WebService::Application::ApplicationService;
using Com::Ombrix::WebService::Application::IApplicationService;
using Com::Ombrix::WebService::Application::MusicSettingChangedArgs;
using Com::Ombrix::WebService::Application::SoundSettingChangedArgs;
using World::FakeRestServer;
using testing::ElementsAre;
using json = nlohmann::json;

// The application module on its real service against the fake REST server, with a sound manager
// whose music and effect are playing, so that the mutes show on their volumes.
class ApplicationManagerTest : public Testing::WSHarness {
protected:
    ApplicationManagerTest() {
        // Preferences outlive a fixture. A switch left by an earlier test would count here as the
        // player's stored choice.
        Engine::Prefs::DeleteAll();
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IApplicationService>().AsSingle<ApplicationService>();

        auto* object = Engine::GameObject::Create("SoundManager");
        // The object stays inactive while the clips are assigned, so activation finds both of them
        // set.
        object->SetActive(false);
        sound = object->AddComponent<SoundManager>();
        sound->Background = std::make_shared<Engine::AudioClip>("lobby", 600);
        sound->PlayCard = std::make_shared<Engine::AudioClip>("card", 600);
        object->SetActive(true);
        sound->PlayIntroMusic();
        sound->Play(SoundID::PlayCard);

        // The bindings above must exist by now, because the injection in NewManager resolves the
        // service through them.
        NewManager();
        // Default replies: both switches on, and each update accepted. A test that needs another
        // answer routes the same path again, and the later route replaces this one.
        server.Route("GET", "/v1/setting", FakeRestServer::Envelope(200, json{{"sound", 1}, {"music", 1}}));
        server.Route("PUT", "/v1/setting", FakeRestServer::Envelope(200, json("ok")));
        server.Route("PUT", "/v1/chat/account/42/ban", FakeRestServer::Envelope(200, json("ok")));
    }
    ~ApplicationManagerTest() override { Engine::Prefs::DeleteAll(); }

    // A fresh module, as after a restart of the application.
    void NewManager() {
        // Only the module is replaced. Preferences and the sound manager stay, so a stored switch
        // carries over just as it would across a real restart.
        application = std::make_shared<ApplicationManager>();
        container->Inject(application);
        wsManager->InitializeModule({application});
        // Events of the previous module must go, or the waits below would be met by old entries.
        soundEvents.clear();
        musicEvents.clear();
        configLoads = 0;
        (void)application->SoundSettingChangedHandler.Add(
            [this](const void*, const SoundSettingChangedArgs& e) { soundEvents.push_back(e.Enable); });
        (void)application->MusicSettingChangedHandler.Add(
            [this](const void*, const MusicSettingChangedArgs& e) { musicEvents.push_back(e.Enable); });
        (void)application->ConfigLoadedHandler.Add([this](const void*, const Base::EventArgs&) { ++configLoads; });
    }

    // Waits for both events, because the two switches report separately. The two records must be
    // empty beforehand, which NewManager sees to; leftovers would satisfy the wait before the new
    // reply arrived.
    bool LoadSettings() {
        application->LoadSettings();
        return PumpUntil([this] { return !soundEvents.empty() && !musicEvents.empty(); });
    }

    // Waits for one more event than before the call, so it can be used repeatedly in one test:
    // with two loads counted, it waits for the third.
    bool LoadConfig() {
        const int before = configLoads;
        application->LoadConfig();
        return PumpUntil([this, before] { return configLoads > before; });
    }

    // The switch updates sent so far, as "sound=1" or "music=0".
    std::vector<std::string> Updates() const {
        // The load and the updates share one path, so the method tells them apart. Values are read
        // from the query, where a PUT carries its fields. The result follows the order of the
        // requests, with sound before music inside a single request.
        std::vector<std::string> updates;
        for (const auto& request : RequestsTo("/v1/setting")) {
            if (request.method != "PUT") continue;
            for (const char* field : {"sound", "music"})
                for (auto [at, end] = request.query.equal_range(field); at != end; ++at)
                    updates.push_back(std::string(field) + "=" + at->second);
        }
        return updates;
    }

    // The count runs from the start of the test, so callers add what was sent earlier. Reaching
    // more than the count also ends the wait; exact numbers are checked by the caller afterwards.
    bool UpdatesReach(std::size_t count) {
        return PumpUntil([this, count] { return Updates().size() >= count; });
    }

    // The name is that of a child of the sound manager's object. The child must exist and carry an
    // audio source.
    float Volume(const char* name) const {
        return sound->GetTransform()->Find(name)->GetGameObject()->GetComponent<Engine::AudioSource>()->Volume();
    }

    SoundManager* sound = nullptr;
    std::shared_ptr<ApplicationManager> application;
    std::vector<bool> soundEvents;
    std::vector<bool> musicEvents;
    int configLoads = 0;
};

// Both switches take the same case at once, so the sound and the music paths are held to the
// same rules.
TEST_F(ApplicationManagerTest, LoadedSwitchesAreAppliedStoredAndSentBackOnlyWhenTheStoredOneDiffers) {
    // In these rows only the number 1 turns a switch on; 0, 2, the text "1", a bool and a missing
    // key all end as off. The result goes back to the server when it differs from the stored value
    // or when nothing was stored. For example, stored on with a server value of 2 ends as off,
    // which differs, so sound=0 and music=0 are sent.
    const struct {
        const char* name;
        // Absent means that no key is saved at all, which is not the same as a stored off.
        std::optional<bool> stored;
        std::optional<json> server;  // absent: the key is missing
        bool enable;
        bool sent;
    } cases[] = {
        {"stored on, server off", true, json(0), false, true},
        {"stored on, server on", true, json(1), true, false},
        {"nothing stored, server on", std::nullopt, json(1), true, true},
        {"stored off, server on", false, json(1), true, true},
        {"stored off, key missing", false, std::nullopt, false, false},
        {"stored off, server sends text", false, json("1"), false, false},
        {"stored off, server sends a bool", false, json(true), false, false},
        {"stored on, server sends 2", true, json(2), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's load stored its result. Without this, the row with nothing stored
        // would find the switches left by the row before it.
        Engine::Prefs::DeleteAll();
        if (c.stored) {
            StorageManager::Save(StorageKey::Sound, *c.stored);
            StorageManager::Save(StorageKey::Music, *c.stored);
        }
        // Starts as an empty object, so a row without a server value sends a readable reply that
        // merely lacks the keys.
        json reply = json::object();
        if (c.server) reply = {{"sound", *c.server}, {"music", *c.server}};
        server.Route("GET", "/v1/setting", FakeRestServer::Envelope(200, reply));
        // Comes after the values are stored and the reply is routed, so the new module sees both
        // from its start.
        NewManager();
        // Requests pile up over the rows, so this row's updates are those after this position.
        const std::size_t sentBefore = Updates().size();

        ASSERT_TRUE(LoadSettings());
        EXPECT_THAT(soundEvents, ElementsAre(c.enable));
        EXPECT_THAT(musicEvents, ElementsAre(c.enable));
        // The fallback is the opposite of the expected value, so a key that was never written
        // fails the check as well.
        EXPECT_EQ(StorageManager::LoadBool(StorageKey::Sound, !c.enable), c.enable);
        EXPECT_EQ(StorageManager::LoadBool(StorageKey::Music, !c.enable), c.enable);
        EXPECT_EQ(application->EnableSound(), c.enable);
        EXPECT_EQ(application->EnableMusic(), c.enable);
        // The rows share one sound manager. Going from the first row, which ends as off, to the
        // second also proves that a muted volume comes back.
        EXPECT_FLOAT_EQ(Volume("PlayCard"), c.enable ? SoundManager::DefaultFxVolume : 0);
        EXPECT_FLOAT_EQ(Volume("Background"), c.enable ? SoundManager::DefaultMusicVolume : 0);

        const std::string value = c.enable ? "1" : "0";
        if (c.sent) {
            ASSERT_TRUE(UpdatesReach(sentBefore + 2));
            const auto updates = Updates();
            // Sound and music go out as separate updates whose order does not matter here.
            EXPECT_THAT(std::vector<std::string>(updates.begin() + static_cast<long>(sentBefore), updates.end()),
                        testing::UnorderedElementsAre("sound=" + value, "music=" + value));
        } else {
            // No event marks an update that is not sent, so the loop runs on to let a stray one
            // show itself.
            Settle();
            EXPECT_EQ(Updates().size(), sentBefore);
        }
    }
}

TEST_F(ApplicationManagerTest, AFailedSettingsLoadAppliesNothing) {
    StorageManager::Save(StorageKey::Sound, true);
    // The failed reply still carries zeros. If its data were read despite the code, both switches
    // would turn off and the checks below would catch it.
    server.Route("GET", "/v1/setting", FakeRestServer::Envelope(404, json{{"sound", 0}, {"music", 0}}));
    application->LoadSettings();
    // A failed load raises no switch event, so the request itself is the only thing to wait for.
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("/v1/setting").empty(); }));
    Settle();
    EXPECT_TRUE(soundEvents.empty());
    EXPECT_TRUE(musicEvents.empty());
    EXPECT_TRUE(Updates().empty());
    EXPECT_TRUE(StorageManager::LoadBool(StorageKey::Sound, false));
    // The failure must not write a default either: the key that was missing is still missing.
    EXPECT_FALSE(StorageManager::HasKey(StorageKey::Music));
    EXPECT_TRUE(application->EnableSound());
    EXPECT_TRUE(application->EnableMusic()) << "nothing stored reads as on";
    EXPECT_FLOAT_EQ(Volume("PlayCard"), SoundManager::DefaultFxVolume);
    EXPECT_FLOAT_EQ(Volume("Background"), SoundManager::DefaultMusicVolume);
}

TEST_F(ApplicationManagerTest, ThePlayersChangeIsAppliedSentStoredAndKeptInTheLoadedSettings) {
    ASSERT_TRUE(LoadSettings());
    ASSERT_TRUE(UpdatesReach(2));  // nothing was stored, so the server's values went back to it
    // Only the sound record is cleared. The music record keeps the "true" from the load, which is
    // why the list checked further down begins with it.
    soundEvents.clear();

    application->UpdateSound(false);
    EXPECT_THAT(soundEvents, ElementsAre(false));
    EXPECT_FALSE(application->EnableSound());
    EXPECT_TRUE(application->EnableMusic());
    EXPECT_FALSE(StorageManager::LoadBool(StorageKey::Sound, true));
    EXPECT_FLOAT_EQ(Volume("PlayCard"), 0);
    EXPECT_FLOAT_EQ(Volume("Background"), SoundManager::DefaultMusicVolume);
    ASSERT_TRUE(UpdatesReach(3));
    // The load's two updates had already arrived, so the last one can only come from this change.
    EXPECT_EQ(Updates().back(), "sound=0");

    application->UpdateMusic(false);
    // Two changes in a row: the events are raised during the calls and keep their order, while the
    // requests may reach the server in either order.
    application->UpdateMusic(true);
    EXPECT_THAT(musicEvents, ElementsAre(true, false, true));
    EXPECT_TRUE(application->EnableMusic());
    EXPECT_FLOAT_EQ(Volume("Background"), SoundManager::DefaultMusicVolume);
    ASSERT_TRUE(UpdatesReach(5));
    const auto updates = Updates();
    // Skips the first three updates: two from the load and one from switching the sound off.
    EXPECT_THAT(std::vector<std::string>(updates.begin() + 3, updates.end()),
                testing::UnorderedElementsAre("music=0", "music=1"));

    application->UpdateSound(false);  // unchanged: applied and raised, not sent
    EXPECT_THAT(soundEvents, ElementsAre(false, false));
    Settle();
    // Five in all: two from the load, one for the sound and two for the music.
    EXPECT_EQ(Updates().size(), 5u);
}

TEST_F(ApplicationManagerTest, AChangeBeforeTheSettingsLoadedIsStillAppliedSentAndStored) {
    StorageManager::Save(StorageKey::Music, true);
    // No settings load has run in this test, so the module has only the stored switch to go by.
    application->UpdateMusic(false);
    EXPECT_THAT(musicEvents, ElementsAre(false));
    EXPECT_FALSE(application->EnableMusic()) << "the stored switch stands in for the settings";
    EXPECT_FLOAT_EQ(Volume("Background"), 0);
    ASSERT_TRUE(UpdatesReach(1));
    EXPECT_THAT(Updates(), ElementsAre("music=0"));
    // With no load there is no GET on this path, so the first request is the update itself.
    EXPECT_TRUE(RequestsTo("/v1/setting").at(0).form.empty()) << "a PUT carries its fields in the query";
}

TEST_F(ApplicationManagerTest, InitializeLoadsTheSettingsAndTheConfiguration) {
    server.Route("GET", "/v1/app",
                 FakeRestServer::Envelope(200, json{{"popupOrder", "3,1,2"}, {"winsForRating", 5}, {"bindSuggestTime", 86400}}));
    // The values before a first load are not those of an empty configuration: RateGame starts at 0
    // here but reads -1 once a configuration without its key has arrived.
    EXPECT_EQ(application->PopupOrder(), "");
    EXPECT_EQ(application->RateGame(), 0);
    EXPECT_EQ(application->BindSuggestTime(), -1);

    application->Initialize();
    // The settings and the configuration are separate requests that may finish in either order, so
    // the wait covers both.
    ASSERT_TRUE(PumpUntil([this] { return configLoads == 1 && !soundEvents.empty(); }));
    EXPECT_EQ(application->PopupOrder(), "3,1,2");
    EXPECT_EQ(application->RateGame(), 5);
    EXPECT_EQ(application->BindSuggestTime(), 86400);
    const auto requests = RequestsTo("/v1/app");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
}

TEST_F(ApplicationManagerTest, AConfigurationReadsMissingKeysAsOffAndAFailedOneKeepsThePreviousValues) {
    // The three replies go to one module in turn, so each step starts from the values the previous
    // one left.
    server.Route("GET", "/v1/app", FakeRestServer::Envelope(200, json::object()));
    ASSERT_TRUE(LoadConfig());
    EXPECT_EQ(application->PopupOrder(), "");
    EXPECT_EQ(application->RateGame(), -1);
    EXPECT_EQ(application->BindSuggestTime(), -1);

    // The array is kept as its compact JSON text, and the key missing from this reply reads as -1
    // again.
    server.Route("GET", "/v1/app", FakeRestServer::Envelope(200, json{{"popupOrder", json::array({2, 1})}, {"winsForRating", 3}}));
    ASSERT_TRUE(LoadConfig());
    EXPECT_EQ(application->PopupOrder(), "[2,1]") << "any value is kept as its text";
    EXPECT_EQ(application->RateGame(), 3);
    EXPECT_EQ(application->BindSuggestTime(), -1);

    // A failed load still raises the loaded event, which ends the wait and brings the count to 3,
    // but its 9 is not taken over.
    server.Route("GET", "/v1/app", FakeRestServer::Envelope(404, json{{"winsForRating", 9}}));
    ASSERT_TRUE(LoadConfig());
    EXPECT_EQ(configLoads, 3);
    EXPECT_EQ(application->PopupOrder(), "[2,1]");
    EXPECT_EQ(application->RateGame(), 3);
}

TEST_F(ApplicationManagerTest, AConfigurationOfTheWrongKindIsUnreadable) {
    server.Route("GET", "/v1/app", FakeRestServer::Envelope(200, json{{"winsForRating", "many"}}));
    application->LoadConfig();
    // An unreadable reply raises no loaded event, so the wait is for the error message. RateGame
    // then still has its starting value of 0.
    ASSERT_TRUE(PumpUntil([] { return ServiceErrorShown(); }));
    Settle();
    EXPECT_EQ(configLoads, 0);
    EXPECT_EQ(application->RateGame(), 0);
}

TEST_F(ApplicationManagerTest, BanPutsTheAccountsChatBan) {
    // The account id becomes part of the path. The fixture routes the ban for 42 only, so another
    // id would need a route of its own.
    application->Ban(42);
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("/v1/chat/account/42/ban").empty(); }));
    EXPECT_EQ(RequestsTo("/v1/chat/account/42/ban").at(0).method, "PUT");
}

} // namespace
