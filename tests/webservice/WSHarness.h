#pragma once

#include "tests/webservice/RestHarness.h"

#include "webservice/core/WSManager.h"

#include "core/di/Container.h"
#include "platform/base/Table.h"
#include "platform/engine/Application.h"
#include "ui/popup/BasePopup.h"
#include "ui/popup/PopupManager.h"

#include "platform/gui/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

class TestWSConfig final : public Com::Ombrix::Config::IWSConfig {
public:
    explicit TestWSConfig(std::string host) : _host(std::move(host)) {}
    int AppId() const override { return 9; }
    std::string Host() const override { return _host; }
    std::string AppVersion() const override { return "1.2.3"; }

private:
    std::string _host;
};

// The message popup, so that the popup manager has one to open.
class TestMessagePopup final : public Com::Ombrix::View::BasePopup {
public:
    Com::Ombrix::View::PopupName Name() const override { return Com::Ombrix::View::PopupName::Message; }
};

// The REST client over the fake server under "/v1", injected by a container, with a popup manager
// and the engine log recorded.
class WSHarness : public RestHarness {
protected:
    WSHarness() {
        container->Bind<Com::Ombrix::WebService::Loader>().AsInstance(loader);
        container->Inject(wsManager);
        auto* popups = Engine::GameObject::Create("PopupManager")->AddComponent<Com::Ombrix::View::PopupManager>();
        Engine::GameObject* message = Engine::GameObject::Create<Engine::Gui::RectTransform>("MessagePopup");
        Engine::GameObject::Create<Engine::Gui::RectTransform>("Content", message->GetTransform());
        auto* popup = message->AddComponent<TestMessagePopup>();
        popup->HasShadow = false;
        popup->HasSound = false;
        popups->AddPopup(popup);
        _logToken = Engine::Application::LogMessageReceived.Add(
            [this](Base::Event<Engine::LogMessageArgs>::Sender, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });
    }
    ~WSHarness() override {
        Engine::Application::LogMessageReceived.Remove(_logToken);
        // The modules reach the manager through their services: the cycle lives as long as the
        // process does, so a test breaks it.
        wsManager->InitializeModule({});
    }

    static Com::Ombrix::View::PopupManager& Popups() { return *Com::Ombrix::View::PopupManager::Instance(); }

    // The service-error message is open.
    static bool ServiceErrorShown() {
        using Com::Ombrix::View::PopupName;
        if (!Popups().IsActive(PopupName::Message)) return false;
        const auto* table = std::any_cast<Base::Table>(&Popups().RetrieveModule(PopupName::Message)->Data());
        return table && table->GetString("content") == "MESSAGE_POPUP_SERVICE_ERROR_CONTENT";
    }
    static void CloseMessage() { Popups().HidePopup(Com::Ombrix::View::PopupName::Message, true, true); }

    std::shared_ptr<Com::Ombrix::Core::Container> container = std::make_shared<Com::Ombrix::Core::Container>();
    std::shared_ptr<Com::Ombrix::WebService::WSManager> wsManager =
        std::make_shared<Com::Ombrix::WebService::WSManager>(std::make_shared<TestWSConfig>(server.BaseUrl() + "/v1"));
    std::vector<std::string> logged;

private:
    Base::EventToken _logToken;
};

} // namespace Testing
