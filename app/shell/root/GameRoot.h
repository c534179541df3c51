#pragma once

#include "core/config/IGameConfig.h"
#include "app/shell/root/ICompositionRoot.h"
#include "app/shell/root/ObjectDirector.h"
#include "app/shell/root/StaticObjectBuilder.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace Com::Ombrix::Core {
class Container;
class TaskExecutor;
}
namespace Com::Ombrix::Smartfox {
class SmartfoxManager;
}
namespace Com::Ombrix::WebService {
class Loader;
class WSManager;
}

namespace Com::Ombrix::Language {
class LanguageManager;
}
namespace Com::Ombrix::Dornvale {

// The composition root of the client, run once while the boot scene is created: it builds every
// manager and persistent object that later code reaches through GlobalManager, and the task list
// that steps them each frame. It is needed only for start-up; what it builds outlives it.
class GameRoot final : public Core::ICompositionRoot {
public:
    GameRoot();
    ~GameRoot() override;

    // Reads the configuration holders of the context's object and its active descendants in
    // hierarchy order; the general configuration's holder must come first.
    void OnContextCreated(Core::SceneContext& contextHolder) override;
    void OnContextInitialized() override {}
    void OnContextDestroyed() override {}

private:
    void InitializeCore(const Config::IGeneralConfig& generalConfig);
    void InitializeWS(std::shared_ptr<Config::IWSConfig> wsConfig);

    Core::ObjectDirector _objectDirector;
    Core::StaticObjectBuilder _staticObjectBuilder;
    Engine::Ref<Core::TaskExecutor> _taskExecutor;
    std::shared_ptr<Smartfox::SmartfoxManager> _sfManager;
    std::shared_ptr<WebService::WSManager> _wsManager;
    std::shared_ptr<Language::LanguageManager> _lgManager;
    std::shared_ptr<Core::Container> _container;
    std::shared_ptr<WebService::Loader> _httpLoader;
};

} // namespace Com::Ombrix::Dornvale
