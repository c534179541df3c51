#pragma once

#include "platform/engine/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <map>
#include <utility>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
}

namespace Com::Ombrix::Sound {

// Which volume and which mute a sound follows.
enum class SoundType : int { Music = 0, Fx = 1 };

// The sounds played by id; the name of each id is the name its clip is registered under.
enum class SoundID : int {
    Background = 0,
    ActionDone = 1,
    CoinGained = 2,
    DealCards = 3,  // no clip is ever registered for it
    DealTrumpCard = 4,
    NewChatMessage = 5,
    PlayCard = 6,
    Splash = 7,
    TableLose = 8,
    TableWin = 9,
    Timer = 10,
    TrickGained = 11,
    TrumSelected = 12,
    WindowPopup = 13,
    IngameMusic = 14,
    IngameArenaMusic = 15,
    SlotSpining = 16,
    SlotWinClover = 17,
    SlotWinOthers = 18,
    DealCard = 19,
    StartGame = 20,
    IngameActive = 21,
    Pass = 22,
    Equalizing = 23,
    Revolution = 24,
    FirstWin = 25,
    IngameShowZoomWidget = 26,
    Noob = 27,
    SecondWinPlayer = 28,
    ThirdWinPlayer = 29,
    LostPlayer = 30,
    RoundAnnouncer = 31,
};

// The enumerator's name; empty for a value outside the enumeration.
const char* SoundName(SoundID id);

// One registered sound: its clip, its group and the source it plays on, made on its first play.
struct SoundItem {
    SoundItem(Engine::AudioClipPtr clip, SoundType type) : Clip(std::move(clip)), Type(type) {}

    Engine::Ref<Engine::AudioSource> Source;
    Engine::AudioClipPtr Clip;
    SoundType Type;
};

// Plays the application's sounds and music by name, each on its own audio source, made on its
// first play as a child of the manager; a sound restarted before it ends is cut and restarted.
// The first manager is the one Instance and survives scene loads. Its clips are scene data, set
// before it wakes: it registers them then, and reads the stored music and effects switches.
class SoundManager : public Engine::Behaviour {
public:
    static constexpr float DefaultMusicVolume = 0.8f;
    static constexpr float DefaultFxVolume = 1.0f;

    static SoundManager* Instance() { return _instance.Get(); }

    // Nothing for a name that is not registered.
    void Play(SoundID id, bool loop = false, float delay = 0, bool forceStop = false);
    void Play(const std::string& id, bool loop = false, float delay = 0, bool forceStop = false);
    // The emoji sounds of the table, by the name their clip is registered under.
    void PlayEmojiFx(const std::string& id, bool loop = false, float delay = 0, bool forceStop = false);
    void Stop(SoundID id);
    void Stop(const std::string& id);
    bool IsAudioSourcePlaying(const std::string& id) const;
    void StopAllFx();

    void PlayIntroMusic() { Play(SoundID::Background, true); }
    void PlayIngameMusic(bool isArena) { Play(isArena ? SoundID::IngameArenaMusic : SoundID::IngameMusic, true); }

    // Fades the music last started without delay down to silence over `time` seconds, then stops
    // it. It stays silent until it is played again.
    void FadeMusic(float time);

    // A muted group plays at volume 0; the sources it already has follow at once.
    void MuteEffect(bool isMute);
    void MuteBackground(bool isMute);
    // The player's switches, as the REST application module applies them.
    void SetMuteFX(bool isMute);
    void SetMuteMusic(bool isMute);

    // Scene data. AudioSource is kept for the scene's sake; the sounds play on their own sources.
    Engine::Ref<Engine::AudioSource> AudioSource;
    Engine::AudioClipPtr Background;
    Engine::AudioClipPtr WindowPopup;
    Engine::AudioClipPtr Splash;
    Engine::AudioClipPtr PlayCard;
    Engine::AudioClipPtr DealTrumpCard;
    Engine::AudioClipPtr ActionDone;
    Engine::AudioClipPtr NewChatMessage;
    Engine::AudioClipPtr CoinGained;
    Engine::AudioClipPtr TableLose;
    Engine::AudioClipPtr Timer;
    Engine::AudioClipPtr TrickGained;
    Engine::AudioClipPtr TrumSelected;
    Engine::AudioClipPtr TableWin;
    Engine::AudioClipPtr MusicIngame;
    Engine::AudioClipPtr MusicArenaIngame;
    // Each is registered under its name's text before the first "_"; a name without "_" is not.
    std::vector<Engine::AudioClipPtr> Emojis;
    Engine::AudioClipPtr _slotSpining;
    Engine::AudioClipPtr _slotWinClover;
    Engine::AudioClipPtr _slotWinOthers;
    // Registered even without a clip (they then play nothing).
    Engine::AudioClipPtr StartGame;
    Engine::AudioClipPtr DealCard;
    Engine::AudioClipPtr IngameActive;
    Engine::AudioClipPtr Pass;
    Engine::AudioClipPtr Equalizing;
    Engine::AudioClipPtr Revolution;
    Engine::AudioClipPtr FirstWin;
    Engine::AudioClipPtr IngameShowZoomWidget;
    Engine::AudioClipPtr Noob;
    Engine::AudioClipPtr SeconWinPlayer;
    Engine::AudioClipPtr ThirdWinPlayer;
    Engine::AudioClipPtr LostPlayer;
    Engine::AudioClipPtr RoundAnnouncer;

protected:
    void Awake() override;

private:
    void InitSound();
    // Replaces an earlier item of the name.
    void Add(SoundID id, const Engine::AudioClipPtr& clip, SoundType type);
    void Add(const std::string& id, const Engine::AudioClipPtr& clip, SoundType type);
    void AddWhenSet(SoundID id, const Engine::AudioClipPtr& clip, SoundType type);
    float VolumeOf(SoundType type) const { return type == SoundType::Music ? _musicVolume : _fxVolume; }
    void SetGroupVolume(SoundType type, float volume);

    static inline Engine::Ref<SoundManager> _instance;

    Engine::Ref<Engine::AudioSource> _currentMusic;
    std::map<std::string, SoundItem> dict;
    float _fxVolume = DefaultFxVolume;
    float _musicVolume = DefaultMusicVolume;
    Engine::Ref<Engine::AudioSource> _tweenAudio;
    static constexpr char _splitChar = '_';
};

} // namespace Com::Ombrix::Sound
