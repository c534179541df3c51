#pragma once

#include "ui/core/BaseHomeView.h"

#include "platform/base/Event.h"
#include "platform/engine/Ref.h"

namespace Com::Ombrix::View {
class BottomBar;
class TopBar;
}

namespace Com::Ombrix::View::Widget {
class ArenaPanel;
}
namespace Com::Ombrix::View::Intro::GameMenu {
class BaseGameMenu;
}

namespace Com::Ombrix::View::Intro {

class PromotionWidget;

// The generic lobby root: it shows the home screen when someone is signed in and again whenever
// the web service reports ready. Ready from its initialisation until it is destroyed.
class Intro : public BaseHomeView {
public:
    static Intro* Instance() { return _intro.Get(); }

    Engine::Ref<::Com::Ombrix::View::Intro::GameMenu::BaseGameMenu> GameMenu;
    Engine::Ref<::Com::Ombrix::View::Widget::ArenaPanel> ArenaPanel;  // optional
    Engine::Ref<PromotionWidget> _promotionWidget;  // optional
    Engine::Ref<TopBar> _topbar;
    Engine::Ref<BottomBar> _friendBar;

protected:
    // The wake-up: runs when the object is created.
    void Awake() override { _intro = this; }
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnDestroy() override;

    virtual void ShowGameMenu();
    virtual void HideGameMenu();
    virtual void OnWebServiceReadyHandler() { ShowGameMenu(); }

    static bool IsLogin();

private:
    void OnWebServiceReady(const void*, const Base::EventArgs&) { OnWebServiceReadyHandler(); }

    static inline Engine::Ref<Intro> _intro;
};

} // namespace Com::Ombrix::View::Intro
