/*
 * Tests two ads adapters against an in-memory SDK: one completes requests on the spot without the
 * SDK, the other goes through it, mutes the sound while an ad is up and reports through events.
 * The fixture installs the SDK as the shared instance, starts two sounds and records adapter
 * events in one list. A test makes an adapter, runs frames so that it starts and the SDK can
 * answer, then acts and compares events, handler counts and volumes.
 */
#include "core/ads/MockAdapter.h"
#include "core/ads/MozooAdapter.h"

#include "core/sound/SoundManager.h"
#include "core/storage/StorageManager.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"
#include "platform/services/Ads.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Ads::AdsAdapter;
using Com::Ombrix::Ads::MockAdapter;
using Com::Ombrix::Ads::MozooAdapter;
using Com::Ombrix::Sound::SoundID;
using Com::Ombrix::Sound::SoundManager;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Platform::ConsentAnswer;
using testing::ElementsAre;
using testing::IsEmpty;

// An adapter over the in-memory ads SDK, a sound manager playing one music and one effect, and a
// record of every adapter event in the order raised.
class AdsAdapterTest : public testing::Test {
protected:
    AdsAdapterTest() {
        // Cleared before anything is built, because a music or sound switch stored earlier would
        // change the volumes the tests expect.
        Engine::Prefs::DeleteAll();
        Platform::Ads::SetInstance(sdk);
        auto* soundObject = Engine::GameObject::Create("SoundManager");
        // The object stays inactive while the clips are assigned, so the manager becomes active
        // only once both are in place.
        soundObject->SetActive(false);
        sound = soundObject->AddComponent<SoundManager>();
        sound->Background = std::make_shared<Engine::AudioClip>("Background", 60);
        sound->WindowPopup = std::make_shared<Engine::AudioClip>("WindowPopup", 60);
        soundObject->SetActive(true);
        sound->Play(SoundID::Background, true);
        sound->Play(SoundID::WindowPopup, true);
    }
    ~AdsAdapterTest() override {
        // The loop is reset while the in-memory SDK is still installed. Preferences are wiped
        // last, so anything written during the earlier steps goes too.
        Engine::Loop::Reset();
        Platform::Ads::SetInstance(nullptr);
        Engine::Prefs::DeleteAll();
    }

    // The key and the recorder are in place before any frame runs. The SDK adapter initializes on
    // its first frame, so the key still reaches the SDK and the first loaded events are recorded;
    // a test that needs an ad ready must call Frames() after this.
    template <class Adapter>
    Adapter* Make(const std::string& appKey = "RJK-3B51C07E6A29") {
        auto* adapter = Engine::GameObject::Create("AdsAdapter")->AddComponent<Adapter>();
        adapter->SetAppKey(appKey);
        Record(*adapter);
        return adapter;
    }

    // Turns each event into plain text so that order can be compared in a single list. Events that
    // carry a string have it appended, as in "show Mozoo" or "error NO_NETWORK".
    void Record(AdsAdapter& adapter) {
        const auto note = [this](std::string what) {
            // The text is captured by value, because the returned callback outlives this call and
            // its parameter.
            return [this, what](const void*, const Base::EventArgs&) { events.push_back(what); };
        };
        _tokens.push_back(adapter.ConsentAcceptedHandler.Add(note("accepted")));
        _tokens.push_back(adapter.ConsentDeclinedHandler.Add(note("declined")));
        _tokens.push_back(adapter.InterstitialLoadedHandler.Add(note("interstitial loaded")));
        _tokens.push_back(adapter.InterstitialClosedHandler.Add(note("interstitial closed")));
        _tokens.push_back(adapter.RewardedVideoLoadedHandler.Add(note("video loaded")));
        _tokens.push_back(adapter.RewardedVideoClosedHandler.Add(note("video closed")));
        _tokens.push_back(adapter.ConsentErrorHandler.Add(
            [this](const void*, const std::string& error) { events.push_back("error " + error); }));
        _tokens.push_back(adapter.ShowHandler.Add(
            [this](const void*, const std::string& provider) { events.push_back("show " + provider); }));
    }

    float MusicVolume() const { return Source("Background")->Volume(); }
    float EffectVolume() const { return Source("WindowPopup")->Volume(); }

    // Each source sits on a child of the sound manager's object named after its sound. The volume
    // helpers dereference the result, so they need that child to exist.
    Engine::AudioSource* Source(const std::string& name) const {
        Engine::Transform* child = sound->GetTransform()->Find(name);
        return child ? child->GetGameObject()->GetComponent<Engine::AudioSource>() : nullptr;
    }

    // Three steps of 0.1 are enough here for the adapter to start and fetch, or for a shown ad to
    // close and its replacement to load.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) loop.Step(0.1);
    }

    Engine::SteppedLoop loop;
    std::shared_ptr<Platform::InMemoryAds> sdk = std::make_shared<Platform::InMemoryAds>();
    SoundManager* sound = nullptr;
    std::vector<std::string> events;

private:
    // Members are destroyed in reverse order, so the tokens go before the events list that the
    // recording callbacks write to.
    std::vector<Base::EventToken> _tokens;
};

TEST_F(AdsAdapterTest, TheMockAdapterRunsEveryHandlerAtOnceAndNeverTouchesTheSound) {
    auto* adapter = Make<MockAdapter>();
    Frames();
    int interstitials = 0;
    int videos = 0;
    adapter->ShowInterstitial([&] { ++interstitials; });
    EXPECT_EQ(interstitials, 1) << "before the call returns";
    adapter->ShowRewardedVideo([&] { ++videos; });
    EXPECT_EQ(videos, 1);
    adapter->AskUserConsent();
    adapter->EditUserConsent();
    // Further frames would expose a handler run a second time or an event that arrives late.
    Frames();
    EXPECT_EQ(interstitials, 1);
    EXPECT_FLOAT_EQ(MusicVolume(), SoundManager::DefaultMusicVolume);
    EXPECT_FLOAT_EQ(EffectVolume(), SoundManager::DefaultFxVolume);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(sdk->IsInitialized()) << "the mock never reaches the network";
}

TEST_F(AdsAdapterTest, OnItsFirstFrameTheSdkAdapterGivesTheKeyAndFetchesBothKinds) {
    Make<MozooAdapter>("ABC-0123456789AB");
    EXPECT_FALSE(sdk->IsInitialized());
    Frames();
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_EQ(sdk->AppKey(), "ABC-0123456789AB");
    EXPECT_TRUE(sdk->IsInterstitialReady());
    EXPECT_TRUE(sdk->IsRewardedVideoReady());
    EXPECT_THAT(events, ElementsAre("interstitial loaded", "video loaded"));
}

TEST_F(AdsAdapterTest, AnInterstitialMutesWhileOnScreenThenRunsItsHandlerAndRestoresTheStoredSwitches) {
    // The two switches differ on purpose: after the ad the effect must return while the music
    // stays at 0, which tells restoring the stored settings from simply unmuting everything.
    StorageManager::Save(StorageKey::Music, false);
    StorageManager::Save(StorageKey::Sound, true);
    auto* adapter = Make<MozooAdapter>();
    Frames();
    events.clear();

    int handled = 0;
    adapter->ShowInterstitial([&] {
        ++handled;
        // The order can only be seen from inside the handler, since by the end of Frames() the
        // effect volume is already back.
        EXPECT_FLOAT_EQ(EffectVolume(), 0) << "the handler runs before the sound comes back";
        events.push_back("handler");
    });
    // Showing returns while the ad is still up: the handler has not run, yet the show event is out
    // and both volumes are already 0.
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(sdk->InterstitialsShown(), 1);
    EXPECT_THAT(events, ElementsAre("show Mozoo"));
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    EXPECT_FLOAT_EQ(EffectVolume(), 0);

    Frames();
    EXPECT_EQ(handled, 1);
    EXPECT_THAT(events, ElementsAre("show Mozoo", "interstitial closed", "handler", "interstitial loaded"))
        << "a new interstitial is fetched after the close";
    EXPECT_FLOAT_EQ(MusicVolume(), 0) << "the player's music switch is off";
    EXPECT_FLOAT_EQ(EffectVolume(), SoundManager::DefaultFxVolume);
    EXPECT_TRUE(adapter->IsInterstitialReady());
}

TEST_F(AdsAdapterTest, WithNothingReadyTheHandlerRunsAtOnceAndAFetchStarts) {
    // Without fill the fetch on the first frame brings nothing, so no interstitial is ready. Fill
    // is turned on again before the show, so the fetch which that call starts can succeed.
    sdk->SetFill(false);
    auto* adapter = Make<MozooAdapter>();
    Frames();
    sdk->SetFill(true);
    int handled = 0;
    adapter->ShowInterstitial([&] { ++handled; });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(sdk->InterstitialsShown(), 0);
    EXPECT_THAT(events, IsEmpty()) << "no show event without an ad";
    Frames();
    EXPECT_THAT(events, ElementsAre("interstitial loaded"));
    EXPECT_FLOAT_EQ(MusicVolume(), SoundManager::DefaultMusicVolume);
}

TEST_F(AdsAdapterTest, ARewardedVideoCompletesLikeAnInterstitialButWithoutAShowEvent) {
    auto* adapter = Make<MozooAdapter>();
    Frames();
    // Drops the two loaded events from the start, so the list below holds only what showing the
    // video causes.
    events.clear();
    int handled = 0;
    adapter->ShowRewardedVideo([&] { ++handled; });
    EXPECT_EQ(sdk->RewardedVideosShown(), 1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0);
    Frames();
    EXPECT_EQ(handled, 1);
    EXPECT_THAT(events, ElementsAre("video closed", "video loaded"));
    EXPECT_FLOAT_EQ(MusicVolume(), SoundManager::DefaultMusicVolume);
}

TEST_F(AdsAdapterTest, EachConsentDialogueEndsInOneAcceptedDeclinedOrErrorEvent) {
    struct Case {
        ConsentAnswer answer;
        const char* error;
        const char* event;
    };
    const Case cases[] = {
        {ConsentAnswer::Full, "", "accepted"},
        {ConsentAnswer::Partial, "", "accepted"},
        {ConsentAnswer::Refused, "", "declined"},
        {ConsentAnswer::None, "", "declined"},
        {ConsentAnswer::Full, "NO_NETWORK", "error NO_NETWORK"},
    };
    auto* adapter = Make<MozooAdapter>();
    Frames();
    // One adapter goes through all ten rounds, five asks and then five edits, so a subscription or
    // answer left over from an earlier round would show up as an extra event.
    for (const bool edit : {false, true}) {
        for (const Case& c : cases) {
            events.clear();
            sdk->SetConsentAnswer(c.answer);
            sdk->SetConsentError(c.error);
            if (edit) adapter->EditUserConsent();
            else adapter->AskUserConsent();
            // The answer must come in a later frame and not from within the call.
            EXPECT_THAT(events, IsEmpty());
            Frames();
            EXPECT_THAT(events, ElementsAre(c.event)) << (edit ? "edit " : "ask ") << c.event;
        }
    }
    EXPECT_EQ(sdk->ConsentAsks(), 5);
    EXPECT_EQ(sdk->ConsentEdits(), 5);
}

TEST_F(AdsAdapterTest, ADestroyedAdapterLeavesTheSdk) {
    auto* adapter = Make<MozooAdapter>();
    Frames();
    // Shows that the adapter did subscribe; without this the empty checks below could pass for an
    // adapter that never listened.
    EXPECT_FALSE(sdk->InterstitialHidden.Empty());
    Engine::Object::Destroy(adapter->GetGameObject());
    // One frame is run so that a destruction deferred within the frame has taken place before the
    // subscriptions are checked.
    Frames(1);
    EXPECT_TRUE(sdk->InterstitialCached.Empty());
    EXPECT_TRUE(sdk->InterstitialHidden.Empty());
    EXPECT_TRUE(sdk->RewardedVideoFetched.Empty());
    EXPECT_TRUE(sdk->RewardedVideoCompleted.Empty());
    EXPECT_TRUE(sdk->ConsentAskCompleted.Empty());
    EXPECT_TRUE(sdk->ConsentAskFailed.Empty());
    EXPECT_TRUE(sdk->ConsentEditCompleted.Empty());
    EXPECT_TRUE(sdk->ConsentEditFailed.Empty());
}

} // namespace
