/*
 * Plays the game's sounds by name, with one audio source per name. Awake keeps a single manager
 * alive across scenes and fills dict with clips, each marked as music or effect; Play creates a
 * name's source the first time it is needed and reuses it afterwards. The two groups have separate
 * volumes, and muting sets a group's volume to 0 without stopping its sources. The music started
 * last is remembered so that FadeMusic can fade it out.
 */
#include "core/sound/SoundManager.h"

#include "core/storage/StorageManager.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

#include <iterator>

namespace Com::Ombrix::Sound {

// The names are indexed by the enum's value, so their order has to follow SoundID, and a new id
// needs its name at the same position. They are also the keys of dict: changing one changes what
// the text versions of Play and Stop find. A value outside the table gives an empty name.
const char* SoundName(SoundID id) {
    static constexpr const char* Names[] = {
        "Background",    "ActionDone",      "CoinGained",     "DealCards",       "DealTrumpCard",
        "NewChatMessage", "PlayCard",       "Splash",         "TableLose",       "TableWin",
        "Timer",         "TrickGained",     "TrumSelected",   "WindowPopup",     "IngameMusic",
        "IngameArenaMusic", "SlotSpining",  "SlotWinClover",  "SlotWinOthers",   "DealCard",
        "StartGame",     "IngameActive",    "Pass",           "Equalizing",      "Revolution",
        "FirstWin",      "IngameShowZoomWidget", "Noob",      "SecondWinPlayer", "ThirdWinPlayer",
        "LostPlayer",    "RoundAnnouncer",
    };
    const auto index = static_cast<int>(id);
    if (index < 0 || index >= static_cast<int>(std::size(Names))) return "";
    return Names[index];
}

void SoundManager::Awake() {
    // The first manager stays; one that wakes later, as when its scene is loaded again, removes
    // its own object and registers nothing.
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
    InitSound();
}

void SoundManager::InitSound() {
    // The stored settings say whether sound is on, hence the negation, and both default to on. No
    // clip is registered yet at this point, so these calls in effect only set the group volumes
    // that later plays use.
    MuteBackground(!Storage::StorageManager::LoadBool(Storage::StorageKey::Music, true));
    MuteEffect(!Storage::StorageManager::LoadBool(Storage::StorageKey::Sound, true));

    AddWhenSet(SoundID::Background, Background, SoundType::Music);
    AddWhenSet(SoundID::WindowPopup, WindowPopup, SoundType::Fx);
    AddWhenSet(SoundID::Splash, Splash, SoundType::Music);
    AddWhenSet(SoundID::PlayCard, PlayCard, SoundType::Fx);
    AddWhenSet(SoundID::DealTrumpCard, DealTrumpCard, SoundType::Fx);
    AddWhenSet(SoundID::ActionDone, ActionDone, SoundType::Fx);
    AddWhenSet(SoundID::NewChatMessage, NewChatMessage, SoundType::Fx);
    AddWhenSet(SoundID::CoinGained, CoinGained, SoundType::Fx);
    AddWhenSet(SoundID::TableLose, TableLose, SoundType::Fx);
    AddWhenSet(SoundID::Timer, Timer, SoundType::Fx);
    AddWhenSet(SoundID::TrickGained, TrickGained, SoundType::Fx);
    AddWhenSet(SoundID::TrumSelected, TrumSelected, SoundType::Fx);
    AddWhenSet(SoundID::TableWin, TableWin, SoundType::Fx);
    AddWhenSet(SoundID::SlotSpining, _slotSpining, SoundType::Fx);
    AddWhenSet(SoundID::SlotWinClover, _slotWinClover, SoundType::Fx);
    AddWhenSet(SoundID::SlotWinOthers, _slotWinOthers, SoundType::Fx);
    AddWhenSet(SoundID::IngameMusic, MusicIngame, SoundType::Music);
    AddWhenSet(SoundID::IngameArenaMusic, MusicArenaIngame, SoundType::Music);

    // An emoji clip is registered under the part of its name before the first split character. If
    // that character were '_', "smile_01" would be played as "smile". Names without the character
    // are skipped, and of two clips with the same first part the later one wins.
    for (const auto& clip : Emojis) {
        if (!clip) continue;  // an empty slot in the scene's list
        const auto split = clip->Name().find(_splitChar);
        if (split == std::string::npos) continue;
        Add(clip->Name().substr(0, split), clip, SoundType::Fx);
    }

    Add(SoundID::StartGame, StartGame, SoundType::Fx);
    Add(SoundID::DealCard, DealCard, SoundType::Fx);
    Add(SoundID::Pass, Pass, SoundType::Fx);
    Add(SoundID::IngameActive, IngameActive, SoundType::Fx);
    Add(SoundID::Equalizing, Equalizing, SoundType::Fx);
    Add(SoundID::Revolution, Revolution, SoundType::Fx);
    Add(SoundID::FirstWin, FirstWin, SoundType::Fx);
    Add(SoundID::IngameShowZoomWidget, IngameShowZoomWidget, SoundType::Fx);
    Add(SoundID::Noob, Noob, SoundType::Fx);
    Add(SoundID::SecondWinPlayer, SeconWinPlayer, SoundType::Fx);
    Add(SoundID::ThirdWinPlayer, ThirdWinPlayer, SoundType::Fx);
    Add(SoundID::LostPlayer, LostPlayer, SoundType::Fx);
    Add(SoundID::RoundAnnouncer, RoundAnnouncer, SoundType::Fx);
}

void SoundManager::Add(SoundID id, const Engine::AudioClipPtr& clip, SoundType type) { Add(SoundName(id), clip, type); }

void SoundManager::Add(const std::string& id, const Engine::AudioClipPtr& clip, SoundType type) {
    dict.insert_or_assign(id, SoundItem(clip, type));
}

// A clip left unset is not registered, so playing its id finds nothing and returns quietly.
void SoundManager::AddWhenSet(SoundID id, const Engine::AudioClipPtr& clip, SoundType type) {
    if (clip) Add(id, clip, type);
}

void SoundManager::Play(SoundID id, bool loop, float delay, bool forceStop) {
    Play(std::string(SoundName(id)), loop, delay, forceStop);
}

// An unknown name is ignored. Since a name has only one source, every play sets clip, volume and
// loop anew on it instead of adding a second voice.
void SoundManager::Play(const std::string& id, bool loop, float delay, bool forceStop) {
    const auto found = dict.find(id);
    if (found == dict.end()) return;
    SoundItem& item = found->second;
    if (!item.Source)
        item.Source = Engine::GameObject::Create(id, GetTransform())->AddComponent<Engine::AudioSource>();
    Engine::AudioSource* source = item.Source.Get();
    // A fade still running would take the volume back down and stop the new play when it ends.
    Engine::Tween::Kill(source);
    source->SetClip(item.Clip);
    // Set on every play because a finished fade leaves the source at volume 0. A muted group still
    // plays, at 0, so unmuting makes a running sound audible again.
    source->SetVolume(VolumeOf(item.Type));
    source->SetPlayOnAwake(false);
    source->SetLoop(loop);
    if (forceStop) source->Stop();
    if (delay > 0) {
        source->PlayDelayed(delay);
        return;
    }
    source->Play();
    // Reached only by a play without delay, so delayed music does not become the track that
    // FadeMusic works on.
    if (item.Type == SoundType::Music) _currentMusic = source;
}

void SoundManager::PlayEmojiFx(const std::string& id, bool loop, float delay, bool forceStop) {
    Play(id, loop, delay, forceStop);
}

void SoundManager::Stop(SoundID id) { Stop(std::string(SoundName(id))); }

void SoundManager::Stop(const std::string& id) {
    // An item that has never been played has no source yet, so there is nothing to stop.
    if (const auto found = dict.find(id); found != dict.end() && found->second.Source) found->second.Source->Stop();
}

bool SoundManager::IsAudioSourcePlaying(const std::string& id) const {
    const auto found = dict.find(id);
    return found != dict.end() && found->second.Source && found->second.Source->IsPlaying();
}

void SoundManager::StopAllFx() {
    for (auto& [name, item] : dict)
        if (item.Type == SoundType::Fx && item.Source) item.Source->Stop();
}

// Takes the current music's volume to 0 over the given time and then stops it. Without any music
// started so far it does nothing.
void SoundManager::FadeMusic(float time) {
    if (!_currentMusic) return;
    _tweenAudio = _currentMusic;
    Engine::AudioSource* source = _tweenAudio.Get();
    // Ends an earlier fade of the same source, so that two tweens do not set its volume at once.
    Engine::Tween::Kill(source);
    const Engine::Ref<Engine::AudioSource> faded = source;
    // The callbacks run after this method has returned, when the source may be gone, so each tests
    // its reference first. Setting the source as the tween's target is what lets the Kill calls
    // here and in Play find this fade.
    Engine::Tween::To<float>([faded] { return faded ? faded->Volume() : 0.0f; },
                             [faded](float volume) {
                                 if (faded) faded->SetVolume(volume);
                             },
                             0.0f, time)
        ->SetTarget(source)
        .SetOnComplete([faded] {
            if (faded) faded->Stop();
        });
}

// The volume is stored for sources created later and also applied to those that exist, so a change
// is heard at once. MuteBackground does the same for music.
void SoundManager::MuteEffect(bool isMute) {
    _fxVolume = isMute ? 0.0f : DefaultFxVolume;
    SetGroupVolume(SoundType::Fx, _fxVolume);
}

void SoundManager::MuteBackground(bool isMute) {
    _musicVolume = isMute ? 0.0f : DefaultMusicVolume;
    SetGroupVolume(SoundType::Music, _musicVolume);
}

void SoundManager::SetMuteFX(bool isMute) { MuteEffect(isMute); }

void SoundManager::SetMuteMusic(bool isMute) { MuteBackground(isMute); }

// Items without a source are passed over; they get the group's volume when they are first played.
void SoundManager::SetGroupVolume(SoundType type, float volume) {
    for (auto& [name, item] : dict)
        if (item.Type == type && item.Source) item.Source->SetVolume(volume);
}

} // namespace Com::Ombrix::Sound
