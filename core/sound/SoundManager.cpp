#include "core/sound/SoundManager.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace Com::Ombrix::Sound {

const char* SoundName(SoundID id) {
    switch (id) {
    case SoundID::Background: return "Background";
    case SoundID::CoinGained: return "CoinGained";
    case SoundID::Timer: return "Timer";
    case SoundID::WindowPopup: return "WindowPopup";
    case SoundID::IngameMusic: return "IngameMusic";
    case SoundID::IngameArenaMusic: return "IngameArenaMusic";
    case SoundID::IngameShowZoomWidget: return "IngameShowZoomWidget";
    }
    return "";
}

void SoundManager::Awake() {
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
    Add(SoundID::Background, Background, SoundType::Music);
    Add(SoundID::WindowPopup, WindowPopup, SoundType::Fx);
    Add(SoundID::IngameMusic, MusicIngame, SoundType::Music);
    Add(SoundID::IngameArenaMusic, MusicArenaIngame, SoundType::Music);
}

void SoundManager::Add(SoundID id, const Engine::AudioClipPtr& clip, SoundType type) {
    if (clip) _items[SoundName(id)] = SoundItem{{}, clip, type};
}

void SoundManager::Play(SoundID id, bool loop, float delay, bool forceStop) {
    Play(SoundName(id), loop, delay, forceStop);
}

void SoundManager::Play(const std::string& id, bool loop, float delay, bool forceStop) {
    const auto found = _items.find(id);
    if (found == _items.end()) return;
    SoundItem& item = found->second;
    if (!item.Source)
        item.Source = Engine::GameObject::Create(id, GetTransform())->AddComponent<Engine::AudioSource>();
    Engine::AudioSource* source = item.Source.Get();
    source->SetClip(item.Clip);
    source->SetVolume(item.Type == SoundType::Music ? DefaultMusicVolume : DefaultFxVolume);
    source->SetPlayOnAwake(false);
    source->SetLoop(loop);
    if (forceStop) source->Stop();
    if (delay > 0) {
        source->PlayDelayed(delay);
        return;
    }
    source->Play();
    if (item.Type == SoundType::Music) _currentMusic = source;
}

void SoundManager::Stop(SoundID id) {
    if (const auto found = _items.find(SoundName(id)); found != _items.end() && found->second.Source)
        found->second.Source->Stop();
}

bool SoundManager::IsAudioSourcePlaying(const std::string& id) const {
    const auto found = _items.find(id);
    return found != _items.end() && found->second.Source && found->second.Source->IsPlaying();
}

} // namespace Com::Ombrix::Sound
