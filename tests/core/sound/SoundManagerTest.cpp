/*
 * Tests the sound manager by playing sounds and looking at the audio source each one gets. A table
 * ties every id to its clip field, its volume group and whether it is registered without a clip,
 * and the broad tests walk that table. Sources are child objects found by sound name and appear at
 * the first play. Clips and stored switches have to be in place before the manager wakes, so the
 * helpers build it inactive and activate it last. Fades, delays and clip ends are reached by
 * stepping the loop by hand.
 */
#include "core/sound/SoundManager.h"

#include "core/storage/StorageManager.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Com::Ombrix::Sound::SoundID;
using Com::Ombrix::Sound::SoundManager;
using Com::Ombrix::Sound::SoundName;
using Com::Ombrix::Storage::StorageKey;
using Com::Ombrix::Storage::StorageManager;
using Clip = Engine::AudioClipPtr;

constexpr float Music = SoundManager::DefaultMusicVolume;
constexpr float Fx = SoundManager::DefaultFxVolume;

// The default length of 60 s outlasts every run in these tests, so a clip stops by itself only
// where a test gives it a shorter length.
Clip MakeClip(const std::string& name, float length = 60) { return std::make_shared<Engine::AudioClip>(name, length); }

// Every id with the clip field it is registered from (none for DealCards), its group volume, and
// whether it is registered even without a clip.
struct IdCase {
    SoundID id;
    const char* name;
    // A pointer to member, so one table can both fill the field before the manager wakes and
    // compare it with the source's clip afterwards.
    Clip SoundManager::*field;
    float volume;
    // Such a sound gets a source when played without a clip, but stays silent.
    bool always;
};

// Id and field names do not always match: IngameMusic comes from MusicIngame and SecondWinPlayer
// from SeconWinPlayer. The name column follows the id, since that is what the source is called. A
// new id needs a row here to be covered.
const IdCase IdCases[] = {
    {SoundID::Background, "Background", &SoundManager::Background, Music, false},
    {SoundID::ActionDone, "ActionDone", &SoundManager::ActionDone, Fx, false},
    {SoundID::CoinGained, "CoinGained", &SoundManager::CoinGained, Fx, false},
    {SoundID::DealCards, "DealCards", nullptr, Fx, false},
    {SoundID::DealTrumpCard, "DealTrumpCard", &SoundManager::DealTrumpCard, Fx, false},
    {SoundID::NewChatMessage, "NewChatMessage", &SoundManager::NewChatMessage, Fx, false},
    {SoundID::PlayCard, "PlayCard", &SoundManager::PlayCard, Fx, false},
    {SoundID::Splash, "Splash", &SoundManager::Splash, Music, false},
    {SoundID::TableLose, "TableLose", &SoundManager::TableLose, Fx, false},
    {SoundID::TableWin, "TableWin", &SoundManager::TableWin, Fx, false},
    {SoundID::Timer, "Timer", &SoundManager::Timer, Fx, false},
    {SoundID::TrickGained, "TrickGained", &SoundManager::TrickGained, Fx, false},
    {SoundID::TrumSelected, "TrumSelected", &SoundManager::TrumSelected, Fx, false},
    {SoundID::WindowPopup, "WindowPopup", &SoundManager::WindowPopup, Fx, false},
    {SoundID::IngameMusic, "IngameMusic", &SoundManager::MusicIngame, Music, false},
    {SoundID::IngameArenaMusic, "IngameArenaMusic", &SoundManager::MusicArenaIngame, Music, false},
    {SoundID::SlotSpining, "SlotSpining", &SoundManager::_slotSpining, Fx, false},
    {SoundID::SlotWinClover, "SlotWinClover", &SoundManager::_slotWinClover, Fx, false},
    {SoundID::SlotWinOthers, "SlotWinOthers", &SoundManager::_slotWinOthers, Fx, false},
    {SoundID::DealCard, "DealCard", &SoundManager::DealCard, Fx, true},
    {SoundID::StartGame, "StartGame", &SoundManager::StartGame, Fx, true},
    {SoundID::IngameActive, "IngameActive", &SoundManager::IngameActive, Fx, true},
    {SoundID::Pass, "Pass", &SoundManager::Pass, Fx, true},
    {SoundID::Equalizing, "Equalizing", &SoundManager::Equalizing, Fx, true},
    {SoundID::Revolution, "Revolution", &SoundManager::Revolution, Fx, true},
    {SoundID::FirstWin, "FirstWin", &SoundManager::FirstWin, Fx, true},
    {SoundID::IngameShowZoomWidget, "IngameShowZoomWidget", &SoundManager::IngameShowZoomWidget, Fx, true},
    {SoundID::Noob, "Noob", &SoundManager::Noob, Fx, true},
    {SoundID::SecondWinPlayer, "SecondWinPlayer", &SoundManager::SeconWinPlayer, Fx, true},
    {SoundID::ThirdWinPlayer, "ThirdWinPlayer", &SoundManager::ThirdWinPlayer, Fx, true},
    {SoundID::LostPlayer, "LostPlayer", &SoundManager::LostPlayer, Fx, true},
    {SoundID::RoundAnnouncer, "RoundAnnouncer", &SoundManager::RoundAnnouncer, Fx, true},
};

class SoundManagerTest : public testing::Test {
protected:
    // The mute switches live in the preferences, so a value left by one test would silence the
    // next one's manager.
    SoundManagerTest() { Engine::Prefs::DeleteAll(); }
    ~SoundManagerTest() override { Engine::Prefs::DeleteAll(); }

    // The clips are set before the manager wakes, as a scene sets them.
    static SoundManager* Make(const std::function<void(SoundManager&)>& assign = {}) {
        auto* object = Engine::GameObject::Create("SoundManager");
        // Adding a component to an active object would wake it at once, before assign has set any
        // clip. Activation is therefore held back until the fields are filled.
        object->SetActive(false);
        auto* made = object->AddComponent<SoundManager>();
        if (assign) assign(*made);
        object->SetActive(true);
        return made;
    }

    // A manager with every clip field set, each clip named after its field's sound.
    static SoundManager* MakeWithAllClips() {
        return Make([](SoundManager& m) {
            // DealCards has no field and is skipped; it must stay without a source even when
            // everything else has a clip.
            for (const auto& c : IdCases)
                if (c.field) m.*c.field = MakeClip(c.name);
        });
    }

    // The source a sound plays on, null until its first play.
    static Engine::AudioSource* SourceOf(const SoundManager* manager, const std::string& name) {
        // Looks among the manager's direct children, so null means the sound has not been played
        // yet or was never registered.
        Engine::Transform* child = manager->GetTransform()->Find(name);
        return child ? child->GetGameObject()->GetComponent<Engine::AudioSource>() : nullptr;
    }

    // Frames of 0.1 s for that many seconds.
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 0.7 s
        // gives 7.5 and so 7 steps, even if the product falls slightly below 7.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) loop.Step(0.1);
    }

    // Each test has its own loop, and time passes for the manager only through Step.
    Engine::SteppedLoop loop;
};

TEST_F(SoundManagerTest, EachIdPlaysTheClipOfItsFieldAtTheVolumeOfItsGroup) {
    SoundManager* sound = MakeWithAllClips();
    for (const auto& c : IdCases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(SoundName(c.id), c.name);
        EXPECT_FALSE(sound->IsAudioSourcePlaying(c.name)) << "never played";
        sound->Play(c.id);
        // Looked up after Play, because the source does not exist before it.
        const Engine::AudioSource* source = SourceOf(sound, c.name);
        if (!c.field) {
            EXPECT_EQ(source, nullptr) << "nothing is registered for it";
            EXPECT_FALSE(sound->IsAudioSourcePlaying(c.name));
            continue;
        }
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->Clip(), sound->*c.field);
        EXPECT_FLOAT_EQ(source->Volume(), c.volume);
        EXPECT_TRUE(sound->IsAudioSourcePlaying(c.name));
    }
}

TEST_F(SoundManagerTest, WithoutClipsOnlyTheSoundsRegisteredAlwaysGetASourceAndNoneSounds) {
    SoundManager* sound = Make();
    for (const auto& c : IdCases) {
        SCOPED_TRACE(c.name);
        // Looping rules out that a sound is silent merely because it has already ended.
        sound->Play(c.id, true);
        EXPECT_EQ(SourceOf(sound, c.name) != nullptr, c.always);
        EXPECT_FALSE(sound->IsAudioSourcePlaying(c.name));
    }
}

TEST_F(SoundManagerTest, TheStoredSwitchesMuteTheirGroupAtStartAndUnmutingReachesExistingAndLaterSources) {
    // Saved before the manager is made, as it takes the switches over at its start; the fixture
    // has cleared the preferences by then.
    StorageManager::Save(StorageKey::Music, false);
    StorageManager::Save(StorageKey::Sound, false);
    SoundManager* sound = MakeWithAllClips();
    sound->PlayIntroMusic();
    sound->Play(SoundID::PlayCard);
    EXPECT_FLOAT_EQ(SourceOf(sound, "Background")->Volume(), 0);
    EXPECT_FLOAT_EQ(SourceOf(sound, "PlayCard")->Volume(), 0);
    EXPECT_TRUE(sound->IsAudioSourcePlaying("Background")) << "muted, not stopped";

    // MuteBackground acts on the whole music group, not just on the Background sound: IngameMusic,
    // first played afterwards, also starts at full music volume.
    sound->MuteBackground(false);
    EXPECT_FLOAT_EQ(SourceOf(sound, "Background")->Volume(), Music);
    EXPECT_FLOAT_EQ(SourceOf(sound, "PlayCard")->Volume(), 0) << "the effects stay muted";
    sound->PlayIngameMusic(false);
    EXPECT_FLOAT_EQ(SourceOf(sound, "IngameMusic")->Volume(), Music);

    sound->SetMuteFX(false);
    EXPECT_FLOAT_EQ(SourceOf(sound, "PlayCard")->Volume(), Fx);
    // Timer had no source while the effects were muted. Its first play must use the current
    // switch, not the one read at start.
    sound->Play(SoundID::Timer);
    EXPECT_FLOAT_EQ(SourceOf(sound, "Timer")->Volume(), Fx);

    // Each group has two calls that act on it: SetMuteMusic mutes what MuteBackground unmuted, and
    // MuteEffect what SetMuteFX did. Either must leave the other group's volume alone.
    sound->SetMuteMusic(true);
    EXPECT_FLOAT_EQ(SourceOf(sound, "Background")->Volume(), 0);
    EXPECT_FLOAT_EQ(SourceOf(sound, "IngameMusic")->Volume(), 0);
    EXPECT_FLOAT_EQ(SourceOf(sound, "Timer")->Volume(), Fx);
    sound->MuteEffect(true);
    EXPECT_FLOAT_EQ(SourceOf(sound, "Timer")->Volume(), 0);
}

TEST_F(SoundManagerTest, FadeMusicSilencesAndStopsTheCurrentMusicUntilItIsPlayedAgain) {
    SoundManager* sound = MakeWithAllClips();
    // Fading with no current music must be harmless, and must not leave a fade behind that would
    // catch the music started next.
    sound->FadeMusic(1);  // no music yet
    Run(0.2);

    sound->PlayIntroMusic();
    // Looped, so that it still sounds after the fade and only a wrong stop could silence it.
    sound->Play(SoundID::PlayCard, true);
    Engine::AudioSource* music = SourceOf(sound, "Background");
    sound->FadeMusic(1);
    // Five frames into a fade of 1 s the volume lies strictly between zero and full; the test does
    // not fix the shape of the curve.
    Run(0.5);
    EXPECT_GT(music->Volume(), 0);
    EXPECT_LT(music->Volume(), Music);
    EXPECT_TRUE(sound->IsAudioSourcePlaying("Background"));
    // This makes 1.2 s in all, a little past the end of the fade, so the check does not hang on
    // the exact last frame.
    Run(0.7);
    EXPECT_FLOAT_EQ(music->Volume(), 0);
    EXPECT_FALSE(sound->IsAudioSourcePlaying("Background"));
    EXPECT_TRUE(sound->IsAudioSourcePlaying("PlayCard")) << "effects are not faded";
    EXPECT_FLOAT_EQ(SourceOf(sound, "PlayCard")->Volume(), Fx);

    // The same source is used again, so playing has to restore the volume that the fade brought
    // down to 0.
    sound->PlayIntroMusic();
    EXPECT_FLOAT_EQ(music->Volume(), Music);
    EXPECT_TRUE(sound->IsAudioSourcePlaying("Background"));
}

// The replay at 0.5 s has to cancel the running fade. Otherwise the fade would stop the music at
// about 1 s, well inside the 1.5 s that follow.
TEST_F(SoundManagerTest, MusicPlayedAgainDuringItsFadeKeepsPlaying) {
    SoundManager* sound = MakeWithAllClips();
    sound->PlayIntroMusic();
    sound->FadeMusic(1);
    Run(0.5);
    sound->PlayIntroMusic();
    Run(1.5);
    EXPECT_TRUE(sound->IsAudioSourcePlaying("Background"));
    EXPECT_FLOAT_EQ(SourceOf(sound, "Background")->Volume(), Music);
}

TEST_F(SoundManagerTest, MusicStartedWithADelayIsNotTheOneFaded) {
    SoundManager* sound = MakeWithAllClips();
    sound->PlayIntroMusic();
    // A delayed start does not make this the current music yet, so the fade on the next line still
    // takes Background.
    sound->Play(SoundID::IngameMusic, true, 2);
    sound->FadeMusic(1);
    Run(1.2);
    EXPECT_FALSE(sound->IsAudioSourcePlaying("Background"));
    EXPECT_FALSE(sound->IsAudioSourcePlaying("IngameMusic")) << "still waiting";
    // The clock is now at 2.2 s, past the delay of 2 s. Full volume shows that the fade did not
    // touch the waiting music.
    Run(1.0);
    EXPECT_TRUE(sound->IsAudioSourcePlaying("IngameMusic"));
    EXPECT_FLOAT_EQ(SourceOf(sound, "IngameMusic")->Volume(), Music);
}

TEST_F(SoundManagerTest, ASoundPlaysOnceUnlessLoopedAndStopsByIdOrWithAllEffects) {
    SoundManager* sound = Make([](SoundManager& m) {
        // The clips are named differently from their sounds on purpose: sources are found by the
        // id's name, not by the clip's.
        m.Background = MakeClip("lobby");
        m.PlayCard = MakeClip("card", 1);
        m.Timer = MakeClip("tick", 1);
    });
    sound->Play(SoundID::PlayCard);
    // Play takes the name as text as well as the id. Timer's clip is as short as PlayCard's, so
    // after 1.5 s only looping explains that it still sounds.
    sound->Play("Timer", true);
    sound->PlayIntroMusic();
    Run(1.5);
    EXPECT_FALSE(sound->IsAudioSourcePlaying("PlayCard"));
    EXPECT_TRUE(sound->IsAudioSourcePlaying("Timer"));

    // Looped this time, so that StopAllFx ends it and not the end of the clip.
    sound->Play(SoundID::PlayCard, true);
    sound->StopAllFx();
    EXPECT_FALSE(sound->IsAudioSourcePlaying("PlayCard"));
    EXPECT_FALSE(sound->IsAudioSourcePlaying("Timer"));
    EXPECT_TRUE(sound->IsAudioSourcePlaying("Background"));

    // Stopping a name nobody registered, or an id without a source, has to pass quietly.
    sound->Stop("Unknown");
    sound->Stop(SoundID::CoinGained);  // no clip, never registered
    sound->Stop(SoundID::Background);
    EXPECT_FALSE(sound->IsAudioSourcePlaying("Background"));
}

// The name is cut at the first underscore: "laugh_1" becomes "laugh" and "angry_red_big" becomes
// "angry", not "angry_red".
TEST_F(SoundManagerTest, EmojiClipsAreRegisteredAsEffectsUnderTheirNamesFirstPart) {
    const Clip laughFirst = MakeClip("laugh_1");
    const Clip laughLast = MakeClip("laugh_2");
    const Clip angry = MakeClip("angry_red_big");
    SoundManager* sound = Make([&](SoundManager& m) {
        // The null entry in the middle must be skipped without ending the registration, since the
        // two clips after it are expected to play.
        m.Emojis = {laughFirst, MakeClip("cry"), nullptr, laughLast, angry};
    });
    sound->PlayEmojiFx("laugh");
    ASSERT_NE(SourceOf(sound, "laugh"), nullptr);
    EXPECT_EQ(SourceOf(sound, "laugh")->Clip(), laughLast) << "the later clip of one name wins";
    EXPECT_FLOAT_EQ(SourceOf(sound, "laugh")->Volume(), Fx);
    sound->PlayEmojiFx("angry");
    EXPECT_TRUE(sound->IsAudioSourcePlaying("angry"));

    // "cry" has no underscore and is not registered at all; full clip names are no valid emoji
    // names either.
    for (const char* name : {"cry", "laugh_1", "angry_red_big", ""}) {
        sound->PlayEmojiFx(name);
        EXPECT_EQ(SourceOf(sound, name), nullptr) << name;
    }

    // Emoji sounds belong to the effects, so they stop together with them.
    sound->StopAllFx();
    EXPECT_FALSE(sound->IsAudioSourcePlaying("angry"));
}

TEST_F(SoundManagerTest, ASecondManagerGoesAndTheFirstStaysTheInstance) {
    SoundManager* first = MakeWithAllClips();
    EXPECT_EQ(SoundManager::Instance(), first);
    SoundManager* second = Make([](SoundManager& m) { m.Background = MakeClip("other"); });
    EXPECT_EQ(SoundManager::Instance(), first);
    // The raw pointer cannot tell whether the object is gone, but the Ref turns false once it is
    // destroyed. Destruction takes effect by the next frame, hence the step before the check.
    const Engine::Ref<SoundManager> secondRef = second;
    loop.Step(0.1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(SoundManager::Instance(), first);
}

} // namespace
