#pragma once

#include "core/config/IGameConfig.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace Com::Ombrix::Smartfox {
class SmartfoxManager;
}
namespace Com::Ombrix::WebService {
class WSManager;
}
namespace Com::Ombrix::Language {
class LanguageManager;
}
namespace Com::Ombrix::Sound {
class SoundManager;
}
namespace Com::Ombrix::Ads {
class AdsAdapter;
}
namespace Com::Ombrix::View {
class BaseInGame;
class PopupManager;
}
namespace Com::Ombrix::Core {
class Controller;
}

namespace Com::Ombrix::Core {

// The process-wide locator of what start-up builds. The composition root sets the managers and
// configuration groups once, in the order of the setters below; until then they are empty. The
// read-throughs ask their class's Instance at each read, so they are null while it does not exist.
class GlobalManager {
public:
    // The store code of every login request and report mail.
    static constexpr int PublishStore = 1;

    static const std::shared_ptr<Smartfox::SmartfoxManager>& sfManager() { return _sfManager; }
    static const std::shared_ptr<WebService::WSManager>& wsManager() { return _wsManager; }
    static const std::shared_ptr<Language::LanguageManager>& languageManager() { return _languageManager; }
    static const std::shared_ptr<Config::IAssetConfig>& assetConfig() { return _assetConfig; }
    static const std::shared_ptr<Config::IAttributionConfig>& attributionConfig() { return _attributionConfig; }
    static const std::shared_ptr<Config::IMiscConfig>& miscConfig() { return _miscConfig; }
    static const std::shared_ptr<Config::IFeaturesConfig>& featuresConfig() { return _featuresConfig; }
    static ::Com::Ombrix::Ads::AdsAdapter* Ads() { return _ads.Get(); }

    static void SetSfManager(std::shared_ptr<Smartfox::SmartfoxManager> manager) { _sfManager = std::move(manager); }
    static void SetWsManager(std::shared_ptr<WebService::WSManager> manager) { _wsManager = std::move(manager); }
    static void SetLanguageManager(std::shared_ptr<Language::LanguageManager> manager) {
        _languageManager = std::move(manager);
    }
    static void SetAssetConfig(std::shared_ptr<Config::IAssetConfig> config) { _assetConfig = std::move(config); }
    static void SetAttributionConfig(std::shared_ptr<Config::IAttributionConfig> config) {
        _attributionConfig = std::move(config);
    }
    static void SetMiscConfig(std::shared_ptr<Config::IMiscConfig> config) { _miscConfig = std::move(config); }
    static void SetFeaturesConfig(std::shared_ptr<Config::IFeaturesConfig> config) {
        _featuresConfig = std::move(config);
    }
    static void SetAds(Engine::Ref<::Com::Ombrix::Ads::AdsAdapter> ads) { _ads = std::move(ads); }

    // The controller of the table scene currently loaded.
    static View::BaseInGame* InGame();
    static Sound::SoundManager* soundManager();
    static View::PopupManager* popupManager();
    static Core::Controller* controller();

private:
    static inline std::shared_ptr<Smartfox::SmartfoxManager> _sfManager;
    static inline std::shared_ptr<WebService::WSManager> _wsManager;
    static inline std::shared_ptr<Language::LanguageManager> _languageManager;
    static inline std::shared_ptr<Config::IAssetConfig> _assetConfig;
    static inline std::shared_ptr<Config::IAttributionConfig> _attributionConfig;
    static inline std::shared_ptr<Config::IMiscConfig> _miscConfig;
    static inline std::shared_ptr<Config::IFeaturesConfig> _featuresConfig;
    static inline Engine::Ref<::Com::Ombrix::Ads::AdsAdapter> _ads;
};

} // namespace Com::Ombrix::Core
