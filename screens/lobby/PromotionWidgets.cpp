/*
 * Keeps three views in step with the promotion module: a badge that counts unseen shop offers, and
 * a banner and a top bar button for the current special offer. The banner and the button share
 * FollowOffers, which ties their equally named handlers to module and connection events. A check
 * event fetches the offer again, a removal or lost connection hides the view, and a time event
 * rewrites the countdown from the offer held in _specialPromotion. A click passes that same held
 * offer to the promotion popup.
 */
#include "screens/lobby/PromotionWidgets.h"

#include "screens/lobby/LobbyModules.h"
#include "screens/shop/PromotionPopup.h"

#include "ui/core/LoadScene.h"
#include "ui/core/PrefabKit.h"
#include "ui/panel/SwitchingPanel.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/language/LanguageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/data/DisconnectType.h"
#include "webservice/promotion/PromotionManager.h"
#include "webservice/promotion/PromotionPackage.h"

#include <string>

namespace Com::Ombrix::View::Intro {

namespace {

using WebService::Promotion::PromotionManager;

// The search goes on behind the inserted value, so a value that contains the mark is not replaced
// again. The mark must not be empty, since find would then match at every position and the loop
// could run on without end.
void ReplaceAll(std::string& text, const std::string& mark, const std::string& value) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}

// Keeps the badge to two characters: 9 gives "9", while 10 and above give "9+".
std::string BadgeCount(int count) { return count >= 10 ? "9+" : std::to_string(count); }

std::string RateText(int rate) { return Base::Format("{0}%", rate); }

std::string CountDownOf(const WebService::Promotion::PromotionPackage& offer) {
    return PromotionTimeString(Utils::DateTimeUtils::GetTimeSpan(static_cast<double>(offer.RemainTime)));
}

void OpenOffer(const std::shared_ptr<WebService::Promotion::PromotionPackage>& offer) {
    // Tracked before the popup manager is looked up, so the press counts even when there is no
    // manager to show the popup.
    Helper::AnalyticsHelper::Instance().TrackSpecialPromotionOpen();
    if (auto* popups = PopupManager::Instance())
        popups->ShowPopup(PopupName::Promotion, Popup::PromotionPopup::BuildParam(offer));
}

// The module's and the connection's events that both special-offer views follow.
template <class View> void FollowOffers(View* view, bool add) {
    // The handlers are named through the View type, so a view must declare OnCheck, OnClosed,
    // OnDisconnect and OnCountDown where this template can reach them; that is why both views keep
    // them public. Each Add needs its equal in the Remove branch, or the event would keep a
    // handler of a view that is going away.
    if (const auto promotions = WebModule<PromotionManager>()) {
        if (add) {
            promotions->LoadCompleteHandler.Add(view, &View::OnCheck);
            promotions->UpdatePromotionHandler.Add(view, &View::OnCheck);
            promotions->RemoveSpecialHandler.Add(view, &View::OnClosed);
            promotions->RemainTimeUpdateHandler.Add(view, &View::OnCountDown);
        } else {
            promotions->LoadCompleteHandler.Remove(view, &View::OnCheck);
            promotions->UpdatePromotionHandler.Remove(view, &View::OnCheck);
            promotions->RemoveSpecialHandler.Remove(view, &View::OnClosed);
            promotions->RemainTimeUpdateHandler.Remove(view, &View::OnCountDown);
        }
    }
    // A lost connection hides the view without dropping its offer. The live event runs OnCheck,
    // which fetches the offer again and can bring the view back.
    if (const auto& sf = Core::GlobalManager::sfManager()) {
        if (add) {
            sf->ConnectionLiveHandler.Add(view, &View::OnCheck);
            sf->ConnectionLostHandler.Add(view, &View::OnClosed);
            sf->DisconnectHandler.Add(view, &View::OnDisconnect);
        } else {
            sf->ConnectionLiveHandler.Remove(view, &View::OnCheck);
            sf->ConnectionLostHandler.Remove(view, &View::OnClosed);
            sf->DisconnectHandler.Remove(view, &View::OnDisconnect);
        }
    }
}

} // namespace

std::string PromotionTimeString(Base::TimeSpan time) {
    // 23 hours, 5 minutes and 9 seconds give "23:05:09". From one full day on, the translated text
    // takes over and minutes and seconds are dropped, so 1 day and 2 hours fill in just 1 and 2.
    if (time.Days() < 1) return Base::Format("{0:00}:{1:00}:{2:00}", time.Hours(), time.Minutes(), time.Seconds());
    std::string text = Language::Translate("SHOP_POPUP_DAY_LEFT");
    ReplaceAll(text, "[DAYS]", std::to_string(time.Days()));
    ReplaceAll(text, "[HOURS]", std::to_string(time.Hours()));
    return text;
}

// PromotionCounter

void PromotionCounter::Awake() {
    Init();
    // The badge is its own root, so it switches off the very object it sits on. The handlers from
    // OnAddEvent bring it back through UpdatePercent once there is something to count.
    _root = GetGameObject();
    GetGameObject()->SetActive(false);
}

void PromotionCounter::OnInit() {
    BaseView::OnInit();
    AddEvent();
}

void PromotionCounter::UpdatePercent() {
    const auto promotions = WebModule<PromotionManager>();
    // A missing module counts as zero offers and hides the badge. The old text is left in place
    // then, as it is rewritten before the badge is shown again.
    const int count = promotions ? promotions->GetUnseenShopPromotion() : 0;
    if (count > 0 && _percent) _percent->SetText(BadgeCount(count));
    if (_root) _root->SetActive(count > 0);
}

void PromotionCounter::OnAddEvent() {
    if (const auto promotions = WebModule<PromotionManager>()) {
        // Every one of these events leads to a full recount, so the badge does not depend on what
        // an event carries or on the order in which they arrive.
        promotions->UpdatePromotionHandler.Add(this, &PromotionCounter::OnPromotionsChanged);
        promotions->RemovePromotionHandler.Add(this, &PromotionCounter::OnPromotionRemoved);
        promotions->LoadCompleteHandler.Add(this, &PromotionCounter::OnPromotionsChanged);
        promotions->SeenHandler.Add(this, &PromotionCounter::OnPromotionsChanged);
    }
    if (auto* switcher = LoadScene::Instance()) switcher->CompleteLoadSceneHandler.Add(this, &PromotionCounter::OnSceneLoaded);
}

void PromotionCounter::OnRemoveEvent() {
    if (const auto promotions = WebModule<PromotionManager>()) {
        promotions->UpdatePromotionHandler.Remove(this, &PromotionCounter::OnPromotionsChanged);
        promotions->RemovePromotionHandler.Remove(this, &PromotionCounter::OnPromotionRemoved);
        promotions->LoadCompleteHandler.Remove(this, &PromotionCounter::OnPromotionsChanged);
        promotions->SeenHandler.Remove(this, &PromotionCounter::OnPromotionsChanged);
    }
    if (auto* switcher = LoadScene::Instance())
        switcher->CompleteLoadSceneHandler.Remove(this, &PromotionCounter::OnSceneLoaded);
}

void PromotionCounter::OnSceneLoaded(const void*, const int& sceneId) {
    // The count is taken afresh on each arrival at the home scene; other scenes are ignored.
    if (sceneId == SceneId::Home) UpdatePercent();
}

// PromotionWidget

void PromotionWidget::Awake() {
    Init();
    AddEvent();
}

void PromotionWidget::OnInit() {
    BaseView::OnInit();
    if (_switchingPanel) {
        // The panel is initialised before its items are told to hide. It starts out hidden, and
        // CheckPromotion shows it once there is an offer.
        _switchingPanel->Init();
        _switchingPanel->HideAllItems(true);
    }
}

void PromotionWidget::Show() {
    // Without internet the banner simply stays as it is.
    if (HasInternet()) CheckPromotion();
}

void PromotionWidget::CheckPromotion() {
    const auto promotions = WebModule<PromotionManager>();
    _specialPromotion = promotions ? promotions->SpecialPromotion() : nullptr;
    // With no offer the panel is left alone, and the held pointer is null, so the countdown and
    // click handlers do nothing.
    if (!_specialPromotion) return;
    if (Rate) Rate->SetText(RateText(_specialPromotion->Rate));
    if (_switchingPanel) _switchingPanel->Show();
}

void PromotionWidget::Hide() {
    // The offer stays held while the banner is hidden, so the countdown text keeps following the
    // time events.
    if (_switchingPanel) _switchingPanel->HideAllItems(false);
}

void PromotionWidget::OnAddEvent() {
    FollowOffers(this, true);
    if (const auto promotions = WebModule<PromotionManager>())
        promotions->CheckAvailableHandler.Add(this, &PromotionWidget::OnCheckAvailable);
    if (_openPromotionButton) _openPromotionButton->ClickHandler.Add(this, &PromotionWidget::OnOpen);
}

void PromotionWidget::OnRemoveEvent() {
    FollowOffers(this, false);
    if (const auto promotions = WebModule<PromotionManager>())
        promotions->CheckAvailableHandler.Remove(this, &PromotionWidget::OnCheckAvailable);
    if (_openPromotionButton) _openPromotionButton->ClickHandler.Remove(this, &PromotionWidget::OnOpen);
}

void PromotionWidget::OnCountDown(const void*, const Base::EventArgs&) {
    if (_specialPromotion && CountDown) CountDown->SetText(CountDownOf(*_specialPromotion));
}

void PromotionWidget::OnCheckAvailable(const void*, const WebService::Promotion::CheckAvailableArgs& e) {
    // Reacts only when the answer is about the offer on display and says it is unavailable. A
    // positive answer does not bring a hidden banner back.
    if (_specialPromotion && _specialPromotion->Id == e.ItemId && !e.IsAvailable) Hide();
}

void PromotionWidget::OnOpen(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    if (_specialPromotion) OpenOffer(_specialPromotion);
}

} // namespace Com::Ombrix::View::Intro

namespace Com::Ombrix::Dornvale::View::Intro {

namespace OView = Com::Ombrix::View;

void DornvalePromotionButton::OnInit() {
    BaseView::OnInit();
    AddEvent();
    // _isOpen starts as true, so the closed state is set explicitly to bring the flag and the
    // objects into line. The check after it opens the button at once if the module already holds
    // an offer, without waiting for an event.
    SetState(false);
    CheckPromotion();
}

void DornvalePromotionButton::SetState(bool isOpen) {
    _isOpen = isOpen;
    // The two objects are kept opposite: opening switches _openObj on and _closeObj off. Comparing
    // with ActiveSelf first skips calls that would change nothing.
    if (_openObj && _openObj->ActiveSelf() != isOpen) _openObj->SetActive(isOpen);
    if (_closeObj && _closeObj->ActiveSelf() == isOpen) _closeObj->SetActive(!isOpen);
    if (_openPromotionBtn) _openPromotionBtn->SetIsEnable(isOpen);
}

void DornvalePromotionButton::CheckPromotion() {
    const auto promotions = OView::Intro::WebModule<Com::Ombrix::WebService::Promotion::PromotionManager>();
    _specialPromotion = promotions ? promotions->SpecialPromotion() : nullptr;
    // Unlike the banner, the button closes itself as soon as a check finds no offer.
    if (!_specialPromotion) {
        SetState(false);
        return;
    }
    if (_rateTxt) _rateTxt->SetText(OView::Intro::RateText(_specialPromotion->Rate));
    SetState(true);
}

void DornvalePromotionButton::OnAddEvent() {
    OView::Intro::FollowOffers(this, true);
    if (_openPromotionBtn) _openPromotionBtn->ClickHandler.Add(this, &DornvalePromotionButton::OnOpen);
}

void DornvalePromotionButton::OnRemoveEvent() {
    OView::Intro::FollowOffers(this, false);
    if (_openPromotionBtn) _openPromotionBtn->ClickHandler.Remove(this, &DornvalePromotionButton::OnOpen);
}

void DornvalePromotionButton::OnCountDown(const void*, const Base::EventArgs&) {
    // Depends on the held offer and not on _isOpen, so the text is also updated while the button
    // is closed.
    if (_specialPromotion && _countDownTxt) _countDownTxt->SetText(OView::Intro::CountDownOf(*_specialPromotion));
}

void DornvalePromotionButton::OnOpen(const void*, const OView::EnhancedButton::PointerEventDataEventArgs&) {
    if (_specialPromotion) OView::Intro::OpenOffer(_specialPromotion);
}

DornvalePromotionButton* BuildDornvalePromotionButton(Engine::Transform* parent, Engine::Vector2 position) {
    Engine::GameObject* object = OView::Kit::Placed("PromotionButton", parent, position, {200, 100});
    auto* button = object->AddComponent<DornvalePromotionButton>();
    OView::EnhancedButton* open = OView::Kit::Button("OpenButton", object->GetTransform(), {0, 0}, {200, 100});
    open->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor({0.85f, 0.25f, 0.3f, 1});
    button->_openPromotionBtn = open;
    // The clickable button's object doubles as the open state. Both labels are its children, so
    // the rate and countdown disappear with it when SetState closes the button.
    button->_openObj = open->GetGameObject();
    button->_rateTxt = OView::Kit::Label("Rate", open->GetTransform(), {0, 20}, {180, 50});
    button->_rateTxt->SetColor(Engine::Color::White());
    button->_rateTxt->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    button->_countDownTxt = OView::Kit::Label("CountDown", open->GetTransform(), {0, -25}, {190, 40});
    button->_countDownTxt->SetColor(Engine::Color::White());
    button->_countDownTxt->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    button->_countDownTxt->SetFontSize(28);
    // A 1 by 1 object that stands for the closed state and gives SetState a counterpart to switch.
    button->_closeObj = OView::Kit::Placed("Closed", object->GetTransform(), {0, 0}, {1, 1});
    return button;
}

} // namespace Com::Ombrix::Dornvale::View::Intro
