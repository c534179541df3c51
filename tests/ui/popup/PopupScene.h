#pragma once

#include "ui/popup/BasePopup.h"
#include "ui/popup/Overlay.h"
#include "ui/popup/PopupManager.h"

#include "platform/engine/Application.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "tests/ui/UiScene.h"

#include <string>
#include <vector>

namespace Testing {

// A popup whose name and kind a test chooses, writing its hooks into a log.
class TestPopup : public Com::Ombrix::View::BasePopup {
public:
    Com::Ombrix::View::PopupName name = Com::Ombrix::View::PopupName::None;
    Com::Ombrix::View::POPUP_ANIM_TYPE anim = Com::Ombrix::View::POPUP_ANIM_TYPE::DEFAULT;
    std::vector<std::string>* log = nullptr;

    Com::Ombrix::View::PopupName Name() const override { return name; }
    Com::Ombrix::View::POPUP_ANIM_TYPE AnimType() const override { return anim; }

protected:
    void OnInit() override {
        BasePopup::OnInit();
        Write("init");
    }
    void OnAddEvent() override { Write("add"); }
    void OnShow() override {
        BasePopup::OnShow();
        Write("show");
    }
    void OnShowComplete() override { Write("shown"); }
    void OnHide() override { Write("hide"); }
    void OnHideComplete() override {
        BasePopup::OnHideComplete();
        Write("hidden");
    }

private:
    void Write(const std::string& call) {
        if (log) log->push_back(std::string(Com::Ombrix::View::ToString(name)) + " " + call);
    }
};

// The popup canvas as a scene holds it: a popup manager over the whole screen with an overlay
// template, the screen content that slides (with the holder of sliding popups beside it), and the
// scene's input dispatcher. Popups added before Begin() are registered at the manager's start.
class PopupScene : public UiScene {
protected:
    static constexpr float PopupWidth = 300;

    PopupScene() {
        screen = Box("Screen", CanvasRect(), {0, 0}, {800, 600});
        holder = Box("Holder", screen->GetTransform(), {0, 0}, {800, 600});
        popupCanvas = Engine::GameObject::Create<Engine::Gui::RectTransform>("PopupCanvas");
        popupCanvas->AddComponent<Engine::Gui::Canvas>()->SetSortingOrder(10);
        manager = popupCanvas->AddComponent<Com::Ombrix::View::PopupManager>();
        manager->EventSystem = Engine::Gui::EventSystem::Current();
        manager->_rootTrans = screen->GetTransform();
        manager->_preservePopupTrans = holder->GetTransform();
        manager->BaseOverLay = Engine::Prefab("Overlay", [](Engine::Transform* parent) {
            Engine::GameObject* overlay = Engine::GameObject::Create<Engine::Gui::RectTransform>("Overlay", parent);
            auto* image = overlay->AddComponent<Engine::Gui::Image>();
            image->SetColor({0, 0, 0, 0});
            overlay->AddComponent<Com::Ombrix::View::Overlay>()->ImageBackground = image;
            return overlay;
        });
        logToken = Engine::Application::LogMessageReceived.Add(
            [this](const void*, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });
    }
    ~PopupScene() override {
        Engine::Application::LogMessageReceived.Remove(logToken);
        // The popups write into the log until they are gone.
        Engine::Loop::Reset();
    }

    TestPopup* AddPopup(Com::Ombrix::View::PopupName name, const std::string& objectName = {}) {
        Engine::GameObject* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(
            objectName.empty() ? Com::Ombrix::View::ToString(name) : objectName, popupCanvas->GetTransform());
        Engine::GameObject* content = Box("Content", object->GetTransform(), {250, 150}, {PopupWidth, 300});
        content->AddComponent<Engine::Gui::Image>();
        auto* popup = object->AddComponent<TestPopup>();
        popup->name = name;
        popup->log = &log;
        popup->HasSound = false;
        return popup;
    }
    TestPopup* AddSlidePopup(Com::Ombrix::View::PopupName name) {
        TestPopup* popup = AddPopup(name);
        popup->anim = Com::Ombrix::View::POPUP_ANIM_TYPE::SLIDE;
        return popup;
    }
    // The manager's start: the popups among its children are registered.
    void Begin() { loop.RunFrames(1); }

    Com::Ombrix::View::PopupManager& Popups() { return *manager; }
    Com::Ombrix::View::Overlay* OverlayShown() const {
        return popupCanvas->GetComponentInChildren<Com::Ombrix::View::Overlay>(true);
    }

    Engine::GameObject* screen = nullptr;
    Engine::GameObject* holder = nullptr;
    Engine::GameObject* popupCanvas = nullptr;
    Com::Ombrix::View::PopupManager* manager = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> logged;
    Base::EventToken logToken;
};

} // namespace Testing
