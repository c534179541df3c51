/*
 * Keeps the sound and music switches in step between the sound manager, the device's storage and
 * the server, and holds the application configuration. Initialize sends both loads, and neither
 * waits for the other. Loaded switches run through the same UpdateSound and UpdateMusic as the
 * player's own changes.
 */
#include "webservice/application/ApplicationManager.h"

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/sound/SoundManager.h"
#include "core/storage/StorageManager.h"

namespace Com::Ombrix::WebService::Application {

using Storage::StorageKey;
using Storage::StorageManager;

void ApplicationManager::DeclareInject(Core::InjectDeclaration& inject) const {
    inject.Private(&ApplicationManager::_service);
}

void ApplicationManager::Initialize() {
    LoadSettings();
    LoadConfig();
}

void ApplicationManager::LoadSettings() {
    _service->GetSettings([this](const Response& r) { OnCompleteLoadSetting(r); });
}

void ApplicationManager::LoadConfig() {
    _service->GetAppConfig([this](const Response& r) { OnCompleteLoadConfig(r); });
}

void ApplicationManager::OnCompleteLoadSetting(const Response& response) {
    const auto* settings = response.DataAs<Settings>();
    if (response.Code != ResponseCode::Ok || !settings) return;
    // Set before the updates below, so that a listener of their events already gets the loaded
    // values from EnableSound() and EnableMusic().
    _settings = *settings;
    UpdateSound(settings->EnableSound);
    UpdateMusic(settings->EnableMusic);
}

void ApplicationManager::OnCompleteLoadConfig(const Response& response) {
    if (const auto* config = response.DataAs<AppConfig>(); response.Code == ResponseCode::Ok && config) {
        // A good reply replaces all three values, so a key it lacks resets its value: without
        // "winsForRating", _rateGame becomes -1, not 0.
        _popupOrder = config->PopupOrder;
        _rateGame = config->RateGame;
        _bindSuggestTime = config->BindSuggestTime;
    }
    ConfigLoadedHandler.Raise(this);
}

// The stored switch stands for what the server last heard, so only a change is sent.
void ApplicationManager::UpdateSound(bool enable) {
    // Without a sound manager the switch is still compared, stored and announced.
    if (auto* sound = Core::GlobalManager::soundManager()) sound->SetMuteFX(!enable);
    // This comparison has to come before the Save below, which would make both values equal and
    // keep the request from being sent.
    if (StorageManager::LoadBool(StorageKey::Sound, false) != enable) {
        _service->UpdateSound(enable);
        // _settings is empty until a settings load succeeds; until then EnableSound() answers from
        // storage.
        if (_settings) _settings->EnableSound = enable;
    }
    StorageManager::Save(StorageKey::Sound, enable);
    SoundSettingChangedHandler.Raise(this, SoundSettingChangedArgs{enable});
}

void ApplicationManager::UpdateMusic(bool enable) {
    if (auto* sound = Core::GlobalManager::soundManager()) sound->SetMuteMusic(!enable);
    // As in UpdateSound, compared with the stored value before that is overwritten.
    if (StorageManager::LoadBool(StorageKey::Music, false) != enable) {
        _service->UpdateMusic(enable);
        if (_settings) _settings->EnableMusic = enable;
    }
    StorageManager::Save(StorageKey::Music, enable);
    MusicSettingChangedHandler.Raise(this, MusicSettingChangedArgs{enable});
}

bool ApplicationManager::EnableSound() const {
    return _settings ? _settings->EnableSound : StorageManager::LoadBool(StorageKey::Sound, true);
}

bool ApplicationManager::EnableMusic() const {
    return _settings ? _settings->EnableMusic : StorageManager::LoadBool(StorageKey::Music, true);
}

void ApplicationManager::Ban(int accountId) { _service->BanChat(accountId); }

} // namespace Com::Ombrix::WebService::Application
