/*
 * Keeps a start-up cover blocking touches until three loads are accounted for. Start hooks one
 * event of each web module, and an arriving event or an absent module lowers the same counter
 * through CheckCounter. At zero, or earlier on a failed sign-in or a missing network, ShowEffect
 * lets touches through once.
 */
#include "ui/core/SplashScreen.h"

#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/shop/ShopManager.h"

#include "core/bus/Messenger.h"
#include "core/global/GlobalManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"

namespace Com::Ombrix::View {
namespace {

// Null when the manager or the module is missing; Start handles both alike.
template <class Module>
std::shared_ptr<Module> WebModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<Module>() : nullptr;
}

} // namespace

void SplashScreen::Awake() {
    if (_instance) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

void SplashScreen::Start() {
    Core::Messenger::Instance().Subscribe(this);
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) {
        ShowEffect();
        return;
    }
    const auto account = WebModule<WebService::Account::AccountManager>();
    const auto shop = WebModule<WebService::Shop::ShopManager>();
    const auto avatar = WebModule<WebService::Avatar::AvatarManager>();
    // Kept for OnDestroy, which has to detach from the same modules.
    _account = account;
    _shop = shop;
    _avatar = avatar;
    // A module that is not registered never loads: waiting on it would block touches for good.
    if (account)
        account->LoadProfileHandler.Add(this, &SplashScreen::OnLoaded);
    else
        CheckCounter();
    if (shop)
        shop->LoadPackageCompleteHandler.Add(this, &SplashScreen::OnLoaded);
    else
        CheckCounter();
    if (avatar)
        avatar->UpdateCategoriesHandler.Add(this, &SplashScreen::OnLoaded);
    else
        CheckCounter();
}

// A pointer locks to null when Start never set it or the module is already gone, and then there is
// nothing to detach from.
void SplashScreen::OnDestroy() {
    if (const auto account = _account.lock()) account->LoadProfileHandler.Remove(this, &SplashScreen::OnLoaded);
    if (const auto shop = _shop.lock()) shop->LoadPackageCompleteHandler.Remove(this, &SplashScreen::OnLoaded);
    if (const auto avatar = _avatar.lock()) avatar->UpdateCategoriesHandler.Remove(this, &SplashScreen::OnLoaded);
}

void SplashScreen::CheckCounter() {
    // With no shop module, 3 drops to 2 during Start and two events finish the count; it stops at
    // 0, so late events change nothing.
    if (_counter > 0) --_counter;
    if (_counter == 0) ShowEffect();
}

void SplashScreen::ShowEffect() {
    if (!_isShowFadeEffect) return;
    _isShowFadeEffect = false;
    Canvas->SetBlocksRaycasts(false);
}

} // namespace Com::Ombrix::View
