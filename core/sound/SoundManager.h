#pragma once

#include "platform/engine/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <map>
#include <string>

namespace Engine {
class AudioSource;
}

namespace Com::Ombrix::Sound {

enum class SoundType : int { Music = 0, Fx = 1 };

// The sounds played by id; the name of each id is the name a clip is registered under.
enum class SoundID : int {
    Background = 0,
    CoinGained = 2,
    Timer = 10,
    WindowPopup = 13,
    IngameMusic = 14,
    IngameArenaMusic = 15,
    IngameShowZoomWidget = 26,
};

const char* SoundName(SoundID id);

// Plays the application's sounds and music by id, each on its own audio source, made on its first
// play as a child of the manager. The first manager is the one Instance and survives scene loads.
// Its clips are scene data: those set when it is created are registered.
class SoundManager : public Engine::Behaviour {
public:
    static constexpr float DefaultMusicVolume = 0.8f;
    static constexpr float DefaultFxVolume = 1.0f;

    static SoundManager* Instance() { return _instance.Get(); }

    // Nothing for an id without a clip.
    void Play(SoundID id, bool loop = false, float delay = 0, bool forceStop = false);
    void Play(const std::string& id, bool loop = false, float delay = 0, bool forceStop = false);
    void Stop(SoundID id);
    bool IsAudioSourcePlaying(const std::string& id) const;
    void PlayIntroMusic() { Play(SoundID::Background, true); }
    void PlayIngameMusic(bool isArena) { Play(isArena ? SoundID::IngameArenaMusic : SoundID::IngameMusic, true); }

    Engine::AudioClipPtr Background;
    Engine::AudioClipPtr WindowPopup;
    Engine::AudioClipPtr MusicIngame;
    Engine::AudioClipPtr MusicArenaIngame;

protected:
    void Awake() override;

private:
    struct SoundItem {
        Engine::Ref<Engine::AudioSource> Source;
        Engine::AudioClipPtr Clip;
        SoundType Type;
    };

    void Add(SoundID id, const Engine::AudioClipPtr& clip, SoundType type);

    static inline Engine::Ref<SoundManager> _instance;

    std::map<std::string, SoundItem> _items;
    Engine::Ref<Engine::AudioSource> _currentMusic;
};

} // namespace Com::Ombrix::Sound
