#pragma once

#include "core/port/PopupName.h"
#include "core/port/PopupPort.h"

#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

#include <any>
#include <map>
#include <string>
#include <vector>

namespace Engine::Gui {
class EventSystem;
class RectTransform;
}

namespace Com::Ombrix::View {

class BasePopup;
class Overlay;

// An entry of the deferred queue.
struct ShowPopupData {
    PopupName Name = PopupName::None;
    std::any Data;
};

struct HidePopupArgs {
    View::PopupName PopupName = View::PopupName::None;  // the popup that was asked to hide
};

// The one way popups open and close, on the popup canvas. The first manager created is Instance and
// survives scene loads; a later one hands it its scene's input dispatcher and destroys itself. It
// keeps the registry of popups by name, the stack of open ones (the last is on top), the overlay
// behind the topmost shadowed popup, the slide of SLIDE popups, loading requests counted per owner,
// and a queue of popups that open when the screen is free, tried every 3 s.
class PopupManager : public Engine::Behaviour, public Core::IPopupPort {
public:
    static constexpr float HIDE_OVERLAY_TIME = 0.1f;
    static constexpr float QueueCheckInterval = 3;
    static constexpr float SlideTime = 0.6f;

    // Null while no popup manager exists.
    static PopupManager* Instance();

    // Opens SelectAvatar instead of Messenger and AvatarShop while the player has no avatar.
    void ShowPopup(PopupName popupName, std::any data = {}) override;
    void BaseShowPopup(PopupName popupName, std::any data = {});
    // For the table scene: no precondition, no already-open test, no slide, no reordering.
    void ShowIngamePopup(PopupName popupName, std::any data = {});
    void HidePopup(PopupName popupName, bool immediately = false, bool hideLoading = true);
    void HidePopup(const BasePopup* popup, bool immediately = false, bool hideLoading = true);
    void HideAll() override;
    void HidePopupBackKey();

    bool IsActive(PopupName popupName) const;
    bool IsActive(const BasePopup* popup) const;
    bool HasAnyActivePopup() const { return !activePopups.empty(); }
    // Some open popup is the loading popup or answers the back key.
    bool HasActivePopup() const;
    BasePopup* RetrieveModule(PopupName popupName) const;
    // A popup that is not a child of the manager; a taken name is left as it is.
    void AddPopup(BasePopup* popup);
    // Forgets the popup wholly: a popup that goes while open leaves the open list, its loading
    // requests and the slide, so nothing stays blocked behind it.
    void RemovePopup(PopupName popupName);
    const std::vector<PopupName>& ActivePopups() const { return activePopups; }

    // Owners other than None and NoInternet count only while open.
    void ShowLoading(PopupName owner, std::any data = {});
    void ShowLoading(const BasePopup* owner, std::any data = {});
    void HideLoading(PopupName owner, bool hideAll = false);
    void HideLoading(const BasePopup* owner, bool hideAll = false);
    void HideAllLoading() override;
    int LoadingCount(PopupName owner) const;

    // Ignored when the name is queued or open already.
    void AddPopupToShow(PopupName name, std::any data = {}) override;
    bool HasShowPopup(PopupName name) const;
    void RemoveShowPopup(PopupName name);
    void RemoveAllShowPopup() { _listPopupToShow.clear(); }

    void ShowMessage(const std::string& title, const std::string& content) override;
    void ShowLocalizedMessage(const std::string& titleKey, const std::string& contentKey);
    void ShowLocalizedErrorMessage(const std::string& contentKey) override;
    // At once, or queued behind an open message popup.
    void ShowNetworkError();
    void ShowDisconnectPopup();
    void ShowMaintenancePopup();
    void ShowShopPopup(int toAccountId = 0);

    bool IsSliding() const { return _isSliding; }
    void SetIsSliding(bool sliding) { _isSliding = sliding; }
    void OnCompleteShowSlideAct() { CompleteShowSlideAct.Raise(this); }
    void OnBeginHideSlideAct() { BeginHideSlideAct.Raise(this); }

    // Null when the manager sits on a plain transform.
    Engine::Gui::RectTransform* RectTransform() const;
    float ScreenWidth() const;
    float ScreenHeight() const;
    // Canvas units per screen pixel, per axis.
    Engine::Vector2 Scale() const;

    Engine::Prefab BaseOverLay;
    Engine::Ref<Engine::Gui::EventSystem> EventSystem;
    Base::Event<HidePopupArgs> HidePopupHandler;
    Base::Event<> CompleteShowSlideAct;
    Base::Event<> BeginHideSlideAct;
    // Scene data: the screen content that slides, and the holder of the sliding popup beside it.
    Engine::Ref<Engine::Transform> _rootTrans;
    Engine::Ref<Engine::Transform> _preservePopupTrans;

protected:
    void Awake() override;
    // Registers the popups among the children; an error stops the registration of the rest.
    void Start() override;

private:
    void Register(PopupName name, BasePopup* popup);
    void CheckInput();
    void ShowOverlay(BasePopup* popup, bool force);
    void MoveOverlayToTopShadow();
    // False when there is nothing to slide over.
    bool SlideIn(BasePopup* popup);
    void SlideOut(BasePopup* popup);
    void FinishSlideOut();
    void CheckShowPopup();
    Base::Enumerator CheckShowPopupRoutine();

    std::map<PopupName, Engine::Ref<BasePopup>> allPopups;
    std::map<PopupName, int> loadingPopupCalls;
    std::vector<PopupName> activePopups;
    Engine::Ref<Overlay> _overLay;
    std::vector<ShowPopupData> _listPopupToShow;
    Engine::Ref<BasePopup> _currentSlidePopup;
    float _popupSize = 0;
    bool _isSliding = false;
};

} // namespace Com::Ombrix::View
