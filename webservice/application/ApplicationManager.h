#pragma once

#include "webservice/application/ApplicationRecords.h"
#include "webservice/application/IApplicationService.h"
#include "webservice/core/IWSModule.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <optional>
#include <string>

namespace Com::Ombrix::WebService::Application {

// What the server decides about the application as a whole: the player's sound and music
// switches, applied to the sound manager and kept on the device and on the server, and the
// application configuration. Both load after every sign-in; the values stay across sessions.
class ApplicationManager final : public IWSModule, public Core::IInjectable {
public:
    // Raised with the manager as sender once per configuration load that answers, whatever its code.
    Base::Event<> ConfigLoadedHandler;
    // Raised with the manager as sender at every switch applied, loaded or changed by the player.
    Base::Event<MusicSettingChangedArgs> MusicSettingChangedHandler;
    Base::Event<SoundSettingChangedArgs> SoundSettingChangedHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override;
    void Dispose() override {}

    // A reply of another code than 200 applies nothing.
    void LoadSettings();
    // A reply of another code than 200 keeps the values; ConfigLoadedHandler is raised either way.
    void LoadConfig();

    // Applies a switch to the sound manager, stores it, raises its event, and sends it to the
    // server when it differs from the stored one. Called by the settings screen and with the
    // server's own values after each settings load.
    void UpdateSound(bool enable);
    void UpdateMusic(bool enable);

    // The loaded settings' switch, else the stored one, on when nothing is stored.
    bool EnableSound() const;
    bool EnableMusic() const;

    // Bans a player from the chat, without waiting for the answer.
    void Ban(int accountId);

    // The last loaded configuration: empty, 0 and -1 until one has loaded.
    const std::string& PopupOrder() const { return _popupOrder; }
    int RateGame() const { return _rateGame; }
    int BindSuggestTime() const { return _bindSuggestTime; }

private:
    void OnCompleteLoadSetting(const Response& response);
    void OnCompleteLoadConfig(const Response& response);

    std::string _popupOrder;
    int _rateGame = 0;
    int _bindSuggestTime = -1;
    std::shared_ptr<IApplicationService> _service;
    std::optional<Settings> _settings;
};

} // namespace Com::Ombrix::WebService::Application
