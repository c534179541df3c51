/*
 * Shows the state of the realtime connection as an icon, by fading a canvas group and the image in
 * it. Start subscribes and sets the first state without a fade; from then on the manager's events
 * drive it. A loss or a disconnect fades the icon in, a live connection fades it out after a
 * delay, and a completed login hides it at once.
 */
#include "app/shell/debug/NetworkStatus.h"

#include "core/global/GlobalManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "realtime/SmartfoxManager.h"
#include "ui/core/TweenView.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/core/WSManager.h"

namespace Com::Ombrix::Debug {

namespace {
using View::TweenView;

// A missing manager or module counts as not signed in.
bool IsLogin() {
    const auto& ws = Core::GlobalManager::wsManager();
    const auto auth = ws ? ws->GetModule<WebService::Auth::AuthManager>() : nullptr;
    return auth && auth->IsLogin();
}
} // namespace

void NetworkStatus::Start() {
    AddEvent();
    const auto& sfManager = Core::GlobalManager::sfManager();
    // Without a realtime manager a signed-in player gets the icon for no connection.
    if (IsLogin()) UpdateIcon(sfManager && sfManager->HasInternet(), true);
    else Hide();
}

void NetworkStatus::OnAddEvent() {
    if (const auto& sfManager = Core::GlobalManager::sfManager()) {
        sfManager->DisconnectHandler.Add(this, &NetworkStatus::OnDisconnect);
        sfManager->LoggedHandler.Add(this, &NetworkStatus::OnLogged);
        sfManager->ConnectionLiveHandler.Add(this, &NetworkStatus::OnConnectionLive);
        sfManager->ConnectionLostHandler.Add(this, &NetworkStatus::OnConnectionLost);
    }
}

void NetworkStatus::OnRemoveEvent() {
    // The manager may be gone by now, so it is looked up again; each removal names the same object
    // and method as its addition.
    if (const auto& sfManager = Core::GlobalManager::sfManager()) {
        sfManager->DisconnectHandler.Remove(this, &NetworkStatus::OnDisconnect);
        sfManager->LoggedHandler.Remove(this, &NetworkStatus::OnLogged);
        sfManager->ConnectionLiveHandler.Remove(this, &NetworkStatus::OnConnectionLive);
        sfManager->ConnectionLostHandler.Remove(this, &NetworkStatus::OnConnectionLost);
    }
}

void NetworkStatus::UpdateIcon(bool hasConnection, bool instantly) {
    if (!_root || !_image) return;
    const float time = instantly ? 0 : FadeTime;
    if (_imageAlert) _imageAlert->GetGameObject()->SetActive(!hasConnection);
    if (hasConnection) {
        TweenView::AlphaTo(_image.Get(), 1, time)->Start();
        // The completion runs after the delay and the fade, when the group may no longer exist. It
        // holds its own reference and tests it, without needing this object.
        Engine::Ref<Engine::Gui::CanvasGroup> root = _root;
        TweenView::AlphaTo(_root.Get(), 0, time)
            ->SetDelay(instantly ? 0 : HideDelay)
            .SetOnComplete([root](View::TweenItem&) {
                // Switched off only once the fade has ended, or the icon would vanish at once.
                if (root) root->GetGameObject()->SetActive(false);
            })
            .Start();
    } else {
        // An earlier hide left the object inactive, so it is activated before the fade that has to
        // be seen.
        _root->GetGameObject()->SetActive(true);
        TweenView::AlphaTo(_root.Get(), 1, time)->Start();
        // The image is dimmed to half while the connection is missing; the other branch brings it
        // back to 1.
        TweenView::AlphaTo(_image.Get(), 0.5f, time)->Start();
    }
}

void NetworkStatus::Hide() {
    if (!_root) return;
    _root->GetGameObject()->SetActive(false);
    // Leaves the group at 0, so that the next loss fades in from nothing.
    _root->SetAlpha(0);
}

void NetworkStatus::OnDestroy() {
    BaseView::OnDestroy();
    // The tweens were given plain pointers to these two, so they are ended with the view.
    if (_root) TweenView::KillAllTweens(_root.Get(), true);
    if (_image) TweenView::KillAllTweens(_image.Get(), true);
}

void NetworkStatus::OnDisconnect(Base::Event<Data::DisconnectEventArgs>::Sender, const Data::DisconnectEventArgs&) {
    UpdateIcon(false, false);
}

void NetworkStatus::OnLogged(Base::Event<>::Sender, const Base::EventArgs&) { Hide(); }

void NetworkStatus::OnConnectionLive(Base::Event<>::Sender, const Base::EventArgs&) { UpdateIcon(true, false); }

void NetworkStatus::OnConnectionLost(Base::Event<>::Sender, const Base::EventArgs&) { UpdateIcon(false, false); }

} // namespace Com::Ombrix::Debug
