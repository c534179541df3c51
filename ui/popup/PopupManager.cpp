/*
 * Opens and closes popups by name and keeps the stack, the overlay, the input and the loading
 * counts in step. Show calls take a popup from the registry, push its name and then adjust input
 * and overlay to the new stack; hide calls take the name off and adjust them again. SLIDE popups
 * move with the screen content, one slide at a time, and a closing one keeps its place in the
 * stack until its slide has finished. A coroutine opens queued popups when nothing else is open.
 * The stack must be changed before CheckInput, ShowOverlay or MoveOverlayToTopShadow, which read
 * it.
 */
#include "ui/popup/PopupManager.h"

#include "ui/core/LoadScene.h"
#include "ui/core/TweenView.h"
#include "ui/popup/BasePopup.h"
#include "ui/popup/NoConnectionPopupType.h"
#include "ui/popup/Overlay.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/Table.h"
#include "platform/engine/Application.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/RectTransform.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/auth/AuthManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <algorithm>
#include <stdexcept>

namespace Com::Ombrix::View {

namespace {

using Smartfox::Table::TableStatus;

Engine::Ref<PopupManager> instance;

// The modules the manager consults; one that is not registered reads as its state at start-up.
std::shared_ptr<Smartfox::Table::TableManager> Table() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf ? sf->GetModule<Smartfox::Table::TableManager>() : nullptr;
}

TableStatus Status() {
    const auto table = Table();
    return table ? table->Status() : TableStatus::OutGame;
}

template <class T> std::shared_ptr<T> WebModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

// Without an avatar module the answer is no, and the popup opens as asked.
bool NeedsAvatar(PopupName name) {
    if (name != PopupName::Messenger && name != PopupName::AvatarShop) return false;
    const auto avatar = WebModule<WebService::Avatar::AvatarManager>();
    return avatar && !avatar->HasAvatar();
}

// What blocks the deferred queue besides open popups.
bool QueueBlocked() {
    // A missing auth module blocks like a signed-out player, while a missing scene switcher or
    // table module blocks nothing.
    const auto* switcher = LoadScene::Instance();
    if (switcher && switcher->IsLoadindScene()) return true;
    const auto auth = WebModule<WebService::Auth::AuthManager>();
    if (!auth || !auth->IsLogin()) return true;
    const auto table = Table();
    return table && (table->IsReplayGame || table->Status() != TableStatus::OutGame);
}

} // namespace

PopupManager* PopupManager::Instance() { return instance.Get(); }

void PopupManager::Awake() {
    if (instance) {
        instance->EventSystem = EventSystem;
        // What is open now holds the new scene's input as it held the old one's.
        instance->CheckInput();
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    Core::PopupPort::Provide([]() -> Core::IPopupPort* { return Instance(); });
    Engine::Object::DontDestroyOnLoad(GetGameObject());
    StartCoroutine(CheckShowPopupRoutine());
}

void PopupManager::Start() {
    for (Engine::Transform* childTransform : std::vector(GetTransform()->Children())) {
        auto* popup = childTransform->GetGameObject()->GetComponent<BasePopup>();
        if (!popup) continue;
        const PopupName name = popup->Name();
        const std::string& objectName = childTransform->GetGameObject()->Name();
        if (name == PopupName::None) throw std::logic_error("please set popup name for " + objectName);
        if (allPopups.contains(name)) throw std::logic_error("exists: " + objectName);
        Register(name, popup);
    }
}

void PopupManager::Register(PopupName name, BasePopup* popup) {
    allPopups[name] = popup;
    popup->InitChild();
    popup->GetGameObject()->SetActive(false);
}

void PopupManager::AddPopup(BasePopup* popup) {
    const PopupName name = popup->Name();
    // An entry whose reference has gone null counts as free here, so a new popup can take the name
    // over.
    if (!RetrieveModule(name)) Register(name, popup);
}

void PopupManager::RemovePopup(PopupName popupName) {
    allPopups.erase(popupName);
    if (const BasePopup* sliding = _currentSlidePopup.Get(); sliding && sliding->Name() == popupName)
        _currentSlidePopup = nullptr;
    // Read before the erase, which would make it false. A popup that was not open needs no change
    // of input or overlay.
    const bool wasOpen = IsActive(popupName);
    std::erase(activePopups, popupName);
    // Loading goes only if this popup held the last requests; those of other owners keep it open.
    if (loadingPopupCalls.erase(popupName) > 0 && loadingPopupCalls.empty()) HidePopup(PopupName::Loading, false, true);
    if (!wasOpen) return;
    CheckInput();
    if (activePopups.empty()) {
        if (_overLay) _overLay->Hide(HIDE_OVERLAY_TIME, true);
    } else {
        MoveOverlayToTopShadow();
    }
}

BasePopup* PopupManager::RetrieveModule(PopupName popupName) const {
    const auto found = allPopups.find(popupName);
    return found == allPopups.end() ? nullptr : found->second.Get();
}

void PopupManager::ShowPopup(PopupName popupName, std::any data) {
    if (NeedsAvatar(popupName)) BaseShowPopup(PopupName::SelectAvatar);
    else BaseShowPopup(popupName, std::move(data));
}

void PopupManager::BaseShowPopup(PopupName popupName, std::any data) {
    // A call for an open popup is dropped together with its data; the popup is neither refreshed
    // nor raised.
    if (IsActive(popupName)) return;
    // Otherwise the queue would open it once more after it closes.
    RemoveShowPopup(popupName);
    BasePopup* popup = RetrieveModule(popupName);
    if (!popup) {
        Engine::Debug::LogError(std::string("Missing ") + ToString(popupName));
        return;
    }
    bool openedWithoutSlide = false;
    if (popup->AnimType() == POPUP_ANIM_TYPE::SLIDE) {
        // One slide at a time, and only outside a game; a refused request is dropped, not queued.
        if (!popup->IsHideComplete() || _isSliding || Status() != TableStatus::OutGame) return;
        if (BasePopup* current = _currentSlidePopup.Get(); current && current != popup) {
            current->Hide(true);
            std::erase(activePopups, current->Name());
        }
        openedWithoutSlide = !SlideIn(popup);
    }
    if (!IsActive(popupName)) activePopups.push_back(popupName);
    CheckInput();
    popup->GetTransform()->SetAsLastSibling();
    popup->BeforeShow();
    const TableStatus status = Status();
    // In these two table states a popup gets the overlay even without HasShadow.
    if (popup->HasShadow || status == TableStatus::NotPlaying || status == TableStatus::Playing)
        ShowOverlay(popup, false);
    popup->Show(std::move(data));
    // No tween will report the end of the slide, so it is reported here. HidePopup refuses to
    // close a SLIDE popup until its showing is marked complete.
    if (openedWithoutSlide) {
        popup->SetShowComplete();
        OnCompleteShowSlideAct();
    }
}

void PopupManager::ShowIngamePopup(PopupName popupName, std::any data) {
    RemoveShowPopup(popupName);
    BasePopup* popup = RetrieveModule(popupName);
    if (!popup) {
        Engine::Debug::LogError(std::string("Missing ") + ToString(popupName));
        return;
    }
    // An open popup keeps its place in the stack and goes through Show again with the new data.
    if (!IsActive(popupName)) activePopups.push_back(popupName);
    CheckInput();
    popup->BeforeShow();
    if (popup->HasShadow) ShowOverlay(popup, false);
    popup->Show(std::move(data));
}

void PopupManager::HidePopup(PopupName popupName, bool immediately, bool hideLoading) {
    BasePopup* popup = RetrieveModule(popupName);
    if (!popup || !IsActive(popupName)) return;
    const bool slide = popup->AnimType() == POPUP_ANIM_TYPE::SLIDE;
    // A SLIDE popup cannot be closed while it is still coming in or while another slide runs; the
    // call is dropped.
    if (slide && (!popup->IsShowComplete() || _isSliding)) return;
    // SlideOut normally leaves the name in the stack for the 0.6 s of the slide, so the steps
    // below still count the popup as open. Without _rootTrans the name is removed at once.
    if (slide) SlideOut(popup);
    else std::erase(activePopups, popupName);
    CheckInput();
    popup->Hide(immediately);
    // HideLoading may call HidePopup for Loading with this flag set again. The recursion ends
    // because a name already off the stack, or a popup that is sliding, makes the inner call
    // return early.
    if (hideLoading) HideLoading(popupName, true);
    if (activePopups.empty()) {
        // The player is back on the screen behind the popups.
        if (Status() != TableStatus::OutGame) Helper::AnalyticsHelper::Instance().TrackInGameScreen();
        else Helper::AnalyticsHelper::Instance().TrackHomeScreen();
        if (_overLay) _overLay->Hide(HIDE_OVERLAY_TIME, immediately);
    } else {
        MoveOverlayToTopShadow();
    }
    // Handlers run after input and overlay have been adjusted, but for a SLIDE popup the slide may
    // still be running.
    HidePopupHandler.Raise(this, {popupName});
}

void PopupManager::HidePopup(const BasePopup* popup, bool immediately, bool hideLoading) {
    HidePopup(popup->Name(), immediately, hideLoading);
}

void PopupManager::HideAll() {
    // HidePopup changes activePopups, hence the copy. Entries in the deferred queue are kept and
    // can open later.
    for (const PopupName name : std::vector(activePopups)) HidePopup(name, false, true);
    loadingPopupCalls.clear();
}

void PopupManager::HidePopupBackKey() {
    if (activePopups.empty()) return;
    // Only the top popup is considered; if it ignores the back key, nothing beneath it closes.
    const PopupName top = activePopups.back();
    const BasePopup* popup = RetrieveModule(top);
    if (popup && popup->IsSupportBackButton) HidePopup(top, false, true);
}

bool PopupManager::IsActive(PopupName popupName) const {
    return std::find(activePopups.begin(), activePopups.end(), popupName) != activePopups.end();
}

bool PopupManager::IsActive(const BasePopup* popup) const { return IsActive(popup->Name()); }

bool PopupManager::HasActivePopup() const {
    for (auto name = activePopups.rbegin(); name != activePopups.rend(); ++name) {
        if (*name == PopupName::Loading) return true;
        const BasePopup* popup = RetrieveModule(*name);
        if (popup && popup->IsSupportBackButton) return true;
    }
    return false;
}

void PopupManager::ShowLoading(PopupName owner, std::any data) {
    if (owner != PopupName::None && owner != PopupName::NoInternet && !IsActive(owner)) return;
    // Counts even when Loading is open already. Two calls for one owner give 2, and it then takes
    // two HideLoading calls, or one with hideAll, to drop that owner.
    ++loadingPopupCalls[owner];
    if (!IsActive(PopupName::Loading)) ShowPopup(PopupName::Loading, std::move(data));
}

void PopupManager::ShowLoading(const BasePopup* owner, std::any data) { ShowLoading(owner->Name(), std::move(data)); }

void PopupManager::HideLoading(PopupName owner, bool hideAll) {
    if (const auto found = loadingPopupCalls.find(owner); found != loadingPopupCalls.end()) {
        if (--found->second <= 0 || hideAll) loadingPopupCalls.erase(found);
        // Another request is still waiting, so Loading stays.
        if (!loadingPopupCalls.empty()) return;
    }
    HidePopup(PopupName::Loading, false, true);
}

void PopupManager::HideLoading(const BasePopup* owner, bool hideAll) { HideLoading(owner->Name(), hideAll); }

void PopupManager::HideAllLoading() {
    loadingPopupCalls.clear();
    HidePopup(PopupName::Loading, false, true);
}

int PopupManager::LoadingCount(PopupName owner) const {
    const auto found = loadingPopupCalls.find(owner);
    return found == loadingPopupCalls.end() ? 0 : found->second;
}

void PopupManager::AddPopupToShow(PopupName name, std::any data) {
    if (!HasShowPopup(name) && !IsActive(name)) _listPopupToShow.push_back({name, std::move(data)});
}

bool PopupManager::HasShowPopup(PopupName name) const {
    return std::any_of(_listPopupToShow.begin(), _listPopupToShow.end(),
                       [name](const ShowPopupData& entry) { return entry.Name == name; });
}

void PopupManager::RemoveShowPopup(PopupName name) {
    const auto found = std::find_if(_listPopupToShow.begin(), _listPopupToShow.end(),
                                    [name](const ShowPopupData& entry) { return entry.Name == name; });
    if (found != _listPopupToShow.end()) _listPopupToShow.erase(found);
}

Base::Enumerator PopupManager::CheckShowPopupRoutine() {
    for (;;) {
        co_yield Engine::WaitForSeconds{QueueCheckInterval};
        CheckShowPopup();
    }
}

// Opens at most one popup per pass, oldest first. With two queued, the second waits until the
// first has closed and a later pass finds the screen free.
void PopupManager::CheckShowPopup() {
    if (QueueBlocked() || HasAnyActivePopup() || _listPopupToShow.empty()) return;
    // Moved out and erased before ShowPopup, which itself edits the queue through RemoveShowPopup;
    // a reference to the front could dangle.
    ShowPopupData next = std::move(_listPopupToShow.front());
    _listPopupToShow.erase(_listPopupToShow.begin());
    ShowPopup(next.Name, std::move(next.Data));
}

// Dropped while a message is open. Opening one also discards a queued message, since both share
// the name.
void PopupManager::ShowMessage(const std::string& title, const std::string& content) {
    ShowPopup(PopupName::Message, Base::Table{{"title", title}, {"content", content}});
}

void PopupManager::ShowLocalizedMessage(const std::string& titleKey, const std::string& contentKey) {
    ShowMessage(Language::Translate(titleKey), Language::Translate(contentKey));
}

void PopupManager::ShowLocalizedErrorMessage(const std::string& contentKey) {
    ShowLocalizedMessage("MESSAGE_POPUP_ERROR_TITLE", contentKey);
}

void PopupManager::ShowNetworkError() {
    if (!IsActive(PopupName::Message)) {
        ShowLocalizedErrorMessage("MESSAGE_POPUP_NETWORK_ERROR");
        return;
    }
    // Straight into the queue: AddPopupToShow refuses a name that is open.
    if (HasShowPopup(PopupName::Message)) return;
    // The texts are translated now and stay in this language even if it changes before the entry
    // opens.
    _listPopupToShow.push_back({PopupName::Message,
                                Base::Table{{"title", Language::Translate("MESSAGE_POPUP_ERROR_TITLE")},
                                            {"content", Language::Translate("MESSAGE_POPUP_NETWORK_ERROR")}}});
}

void PopupManager::ShowDisconnectPopup() {
    if (!IsActive(PopupName::NoConnection)) ShowPopup(PopupName::NoConnection);
}

void PopupManager::ShowMaintenancePopup() {
    // The keys and the enum type must match what NoConnectionPopup::OnShow reads. A popup that is
    // already open is not switched to maintenance.
    if (!IsActive(PopupName::NoConnection))
        ShowPopup(PopupName::NoConnection,
                  Base::Table{{"Type", NoConnectionPopupType::Maintence}, {"canClose", false}});
}

void PopupManager::ShowShopPopup(int toAccountId) {
    if (toAccountId > 0) ShowPopup(PopupName::Shop, Base::Table{{"toAccountId", toAccountId}});
    else ShowPopup(PopupName::Shop);
}

void PopupManager::CheckInput() {
    // Input is off only while Loading is on top: a Message opened over Loading turns it on again.
    if (EventSystem) EventSystem->SetEnabled(activePopups.empty() || activePopups.back() != PopupName::Loading);
}

void PopupManager::ShowOverlay(BasePopup* popup, bool force) {
    if (!_overLay) {
        if (!BaseOverLay.IsValid()) return;
        Engine::GameObject* made = Engine::Object::Instantiate(BaseOverLay, GetTransform());
        _overLay = made->GetComponent<Overlay>();
        force = false;
    } else if (activePopups.size() > 1 && popup->DelayShow() == 0) {
        // With a second popup open and no delay, the overlay moves without a fade. A single open
        // popup, size 1, gets the 0.3 s fade unless the caller asked for force.
        force = true;
    }
    _overLay->Show(popup->GetTransform(), popup->DelayShow(), force);
}

void PopupManager::MoveOverlayToTopShadow() {
    for (auto name = activePopups.rbegin(); name != activePopups.rend(); ++name) {
        if (BasePopup* popup = RetrieveModule(*name); popup && popup->HasShadow) {
            ShowOverlay(popup, true);
            return;
        }
    }
}

bool PopupManager::SlideIn(BasePopup* popup) {
    // Set even if the slide fails below, so a popup opened in place is still the one that the next
    // SLIDE popup replaces.
    _currentSlidePopup = popup;
    if (!_preservePopupTrans || !_rootTrans) {
        Engine::Debug::LogError("The screen that popups slide over is gone; the popup opens in place");
        return false;
    }
    // A width of 1080 at scale 0.5 gives 540: the holder is put at x 540 and the screen content
    // moves to x -540.
    _popupSize = popup->AbsuluteWidth() * popup->GetTransform()->LocalScale().x;
    _preservePopupTrans->SetLocalPosition({_popupSize, 0, 0});
    popup->GetTransform()->SetParent(_preservePopupTrans.Get(), false);
    popup->GetTransform()->SetLocalPosition({0, 0, 0});
    // Has to be cleared on completion and on a kill alike; left set, it would make BaseShowPopup
    // and HidePopup refuse SLIDE popups.
    _isSliding = true;
    const Engine::Ref<BasePopup> slid = popup;
    const Engine::Ref<PopupManager> self = this;
    TweenView::Move(_rootTrans.Get(), {-_popupSize, 0, 0}, SlideTime, true)
        ->SetEaseType(Engine::Tween::Ease::OutQuint)
        .SetOnComplete([self, slid](TweenItem&) {
            if (!self) return;
            self->_isSliding = false;
            if (slid) slid->SetShowComplete();
            self->OnCompleteShowSlideAct();
        })
        .SetOnKill([self](TweenItem&) {
            if (self) self->_isSliding = false;
        })
        .Start();
    return true;
}

void PopupManager::SlideOut(BasePopup* popup) {
    _currentSlidePopup = popup;
    _isSliding = true;
    OnBeginHideSlideAct();
    if (!_rootTrans) {
        FinishSlideOut();
        return;
    }
    const Engine::Ref<PopupManager> self = this;
    // The finishing step runs on completion and again on the kill that follows it; the second
    // run finds nothing to do.
    const auto finish = [self](TweenItem&) {
        if (self) self->FinishSlideOut();
    };
    TweenView::Move(_rootTrans.Get(), {0, 0, 0}, SlideTime, true)
        ->SetEaseType(Engine::Tween::Ease::OutQuint)
        .SetOnComplete(finish)
        .SetOnKill(finish)
        .Start();
}

void PopupManager::FinishSlideOut() {
    // Cleared even when the popup is gone, as after a RemovePopup during the slide, so later
    // slides are not blocked.
    _isSliding = false;
    BasePopup* popup = _currentSlidePopup.Get();
    if (!popup) return;
    // Back from the sliding holder to the popup canvas, with scale and offsets reset for the next
    // showing.
    popup->GetTransform()->SetParent(GetTransform(), false);
    popup->GetTransform()->SetLocalScale({1, 1, 1});
    if (auto* rect = dynamic_cast<Engine::Gui::RectTransform*>(popup->GetTransform())) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
    std::erase(activePopups, popup->Name());
    popup->GetGameObject()->SetActive(false);
    // BaseShowPopup refuses a SLIDE popup whose hiding is not marked complete.
    popup->SetHideComplete();
    _currentSlidePopup = nullptr;
}

Engine::Gui::RectTransform* PopupManager::RectTransform() const {
    return dynamic_cast<Engine::Gui::RectTransform*>(GetTransform());
}

float PopupManager::ScreenWidth() const {
    const auto* rect = RectTransform();
    return rect ? rect->Width() : 0;
}

float PopupManager::ScreenHeight() const {
    const auto* rect = RectTransform();
    return rect ? rect->Height() : 0;
}

// A canvas 1920 wide on a screen 3840 pixels wide gives x = 0.5; without a RectTransform both
// values are 0.
Engine::Vector2 PopupManager::Scale() const {
    return {ScreenWidth() / static_cast<float>(Engine::Screen::Width()),
            ScreenHeight() / static_cast<float>(Engine::Screen::Height())};
}

} // namespace Com::Ombrix::View
