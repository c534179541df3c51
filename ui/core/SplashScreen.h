#pragma once

#include "webservice/auth/AuthMessages.h"

#include "core/bus/ISubscriber.h"
#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace Engine::Gui {
class CanvasGroup;
}

namespace Com::Ombrix::WebService {
namespace Account { class AccountManager; }
namespace Avatar { class AvatarManager; }
namespace Shop { class ShopManager; }
}

namespace Com::Ombrix::View {

// The start-up cover. It blocks touches until the profile, the chip packages and the avatar
// categories have loaded, or a sign-in fails, or at once when the device has no network. One copy
// lives for the whole run; a second destroys itself.
class SplashScreen : public Engine::Behaviour, public Core::ISubscriber<WebService::Auth::AuthorizeFail> {
public:
    static constexpr int AwaitedLoads = 3;

    // Counts one awaited load as arrived.
    void CheckCounter();

    // Whatever the reason.
    void OnEvent(const WebService::Auth::AuthorizeFail&) override { ShowEffect(); }

    bool IsShowFadeEffect() const { return _isShowFadeEffect; }

    // Over the whole splash.
    Engine::Ref<Engine::Gui::CanvasGroup> Canvas;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnLoaded(Base::Event<>::Sender, const Base::EventArgs&) { CheckCounter(); }
    void ShowEffect();

    static inline Engine::Ref<SplashScreen> _instance;

    bool _isShowFadeEffect = true;
    int _counter = AwaitedLoads;
    // Held weakly so that the splash, which outlives scenes, keeps no module alive.
    std::weak_ptr<WebService::Account::AccountManager> _account;
    std::weak_ptr<WebService::Shop::ShopManager> _shop;
    std::weak_ptr<WebService::Avatar::AvatarManager> _avatar;
};

} // namespace Com::Ombrix::View
