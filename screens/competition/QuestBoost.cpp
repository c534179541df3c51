/*
 * Shows the quest boost in one of two states: a countdown while a boost runs, or a shop with up to
 * two packages when none does. QuestBoostStatus picks the state from the remaining time in
 * QuestManager and activates the matching child. A click in the shop resolves the package again
 * from the manager's current items, raises the loading overlay and starts the purchase; the
 * purchased and failed events both lower it. Each view remembers the manager it subscribed to
 * through a weak pointer and removes its handlers from that one.
 */
#include "screens/competition/QuestBoost.h"

#include "ui/popup/PopupManager.h"
#include "ui/text/Countdowns.h"

#include "webservice/core/WSManager.h"
#include "webservice/quest/QuestManager.h"

#include "core/config/IGameConfig.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"

namespace Com::Ombrix::View::Popup::Quest {

namespace {

using WebService::Quest::QuestManager;

// Null when there is no web service manager; the views then show no packages and no running boost.
std::shared_ptr<QuestManager> QuestModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<QuestManager>() : nullptr;
}

// Empty without a features config, so the price is then followed only by a space.
std::string CurrencySymbol() {
    const auto& features = Core::GlobalManager::featuresConfig();
    return features ? features->CurrencySymbol() : std::string();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // Continues behind the inserted text, so replaced text is not scanned again within the same
    // call. The pattern must not be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// --- QuestBoostTimeCounter

void QuestBoostTimeCounter::OnAddEvent() {
    if (const auto quest = QuestModule()) {
        quest->RemainTimeUpdateHandler.Add(this, &QuestBoostTimeCounter::OnRemainTimeUpdate);
        _quest = quest;
    }
}

void QuestBoostTimeCounter::OnRemoveEvent() {
    if (const auto quest = _quest.lock()) quest->RemainTimeUpdateHandler.Remove(this, &QuestBoostTimeCounter::OnRemainTimeUpdate);
    _quest.reset();
}

void QuestBoostTimeCounter::Show() {
    AddEvent();
    // Fills in the time at once instead of waiting for the manager's next tick.
    UpdateRemainTime();
}

void QuestBoostTimeCounter::UpdateRemainTime() {
    const auto quest = QuestModule();
    if (_remainTime && quest) _remainTime->UpdateRemainTime(quest->BoostRemainTime());
}

// --- QuestBoostItemShop

std::string QuestBoostItemShop::GetBoostItemLabel(int expireSecond, float price) {
    // The largest unit whose total exceeds 1 wins, and the fraction is cut off. 172800 seconds
    // give "2 DAYS", but exactly 86400 give "24 HOURS", because one day is not more than one; 150
    // seconds give "2 MINUTES" and 60 give "60 SECONDS". A negative length reads as 0 seconds.
    const Base::TimeSpan duration = Base::TimeSpan::FromSeconds(expireSecond);
    std::string time;
    if (duration.TotalDays() > 1)
        time = Base::Format("{0} {1}", static_cast<int>(duration.TotalDays()), Language::Translate("DAYS"));
    else if (duration.TotalHours() > 1)
        time = Base::Format("{0} {1}", static_cast<int>(duration.TotalHours()), Language::Translate("HOURS"));
    else if (duration.TotalMinutes() > 1)
        time = Base::Format("{0} {1}", static_cast<int>(duration.TotalMinutes()), Language::Translate("MINUTES"));
    else
        // A minute or less still names its length.
        time = Base::Format("{0} {1}", std::max(expireSecond, 0), Language::Translate("SECONDS"));
    std::string label = ReplaceAll(Language::Translate("QUEST_BOOST_ITEM"), "[TIME]", time);
    // The price goes in on a second pass over the same translated text, so a language may place
    // the two marks in either order.
    return ReplaceAll(std::move(label), "[PRICE]", Base::Format("{0} {1}", price, CurrencySymbol()));
}

void QuestBoostItemShop::OnAddEvent() {
    if (_purchaseFirstPackage) _purchaseFirstPackage->ClickHandler.Add(this, &QuestBoostItemShop::OnClickFirst);
    if (_purchaseSecondPackage) _purchaseSecondPackage->ClickHandler.Add(this, &QuestBoostItemShop::OnClickSecond);
    if (const auto quest = QuestModule()) {
        // Enabling, disabling and loading items all change what is on offer, so they share one
        // handler. A purchase shares one as well, because success and failure both end the wait.
        quest->QuestBoostItemEnabledHandler.Add(this, &QuestBoostItemShop::OnBoostItems);
        quest->QuestBoostItemDisabledHandler.Add(this, &QuestBoostItemShop::OnBoostItems);
        quest->BoostItemLoadedHandler.Add(this, &QuestBoostItemShop::OnBoostItems);
        quest->PurchasedItemHandler.Add(this, &QuestBoostItemShop::OnPurchaseEnded);
        quest->PaymentFailedHandler.Add(this, &QuestBoostItemShop::OnPurchaseEnded);
        _quest = quest;
    }
}

void QuestBoostItemShop::OnRemoveEvent() {
    if (_purchaseFirstPackage) _purchaseFirstPackage->ClickHandler.Remove(this, &QuestBoostItemShop::OnClickFirst);
    if (_purchaseSecondPackage) _purchaseSecondPackage->ClickHandler.Remove(this, &QuestBoostItemShop::OnClickSecond);
    if (const auto quest = _quest.lock()) {
        quest->QuestBoostItemEnabledHandler.Remove(this, &QuestBoostItemShop::OnBoostItems);
        quest->QuestBoostItemDisabledHandler.Remove(this, &QuestBoostItemShop::OnBoostItems);
        quest->BoostItemLoadedHandler.Remove(this, &QuestBoostItemShop::OnBoostItems);
        quest->PurchasedItemHandler.Remove(this, &QuestBoostItemShop::OnPurchaseEnded);
        quest->PaymentFailedHandler.Remove(this, &QuestBoostItemShop::OnPurchaseEnded);
    }
    _quest.reset();
}

void QuestBoostItemShop::Show() {
    AddEvent();
    // Items may have loaded before the shop subscribed, so the current list is drawn straight
    // away.
    CheckBoostItem();
}

void QuestBoostItemShop::CheckBoostItem() {
    const auto quest = QuestModule();
    const auto items = quest ? quest->BoostItems() : std::vector<WebService::Quest::QuestBoostItem>{};
    // Pairs each button with its label so that one loop serves both. Items go to the buttons in
    // list order, and any beyond the second are not shown.
    const std::array<std::pair<const Engine::Ref<EnhancedButton>*, const Engine::Ref<Engine::Gui::RichTextLabel>*>, 2>
        offers{{{&_purchaseFirstPackage, &_firstPackageLabel}, {&_purchaseSecondPackage, &_secondPackageLabel}}};
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const auto& [button, label] = offers[i];
        const bool offered = i < items.size();
        // With a single item the first button is shown and the second hidden. A hidden button's
        // label keeps its old text.
        if (*button) (*button)->GetGameObject()->SetActive(offered);
        if (offered && *label) (*label)->SetText(GetBoostItemLabel(items[i].ExpireSecond, items[i].Price));
    }
}

void QuestBoostItemShop::BuyPackage(std::size_t index) {
    const auto quest = QuestModule();
    const auto items = quest ? quest->BoostItems() : std::vector<WebService::Quest::QuestBoostItem>{};
    // The list is read anew at the click, so it may be shorter than when the buttons were drawn;
    // an index past its end buys nothing.
    if (index < items.size()) BuyItem(items[index].Id);
}

// Shown first: a purchase that cannot start fails before PurchaseItem returns.
void QuestBoostItemShop::BuyItem(int itemId) {
    const auto quest = QuestModule();
    // Leaving here comes before the overlay is raised, since without a manager no event would
    // lower it again.
    if (!quest) return;
    if (auto* popups = PopupManager::Instance()) popups->ShowLoading(PopupName::None);
    quest->PurchaseItem(itemId);
}

void QuestBoostItemShop::OnClickFirst(const void*, const EnhancedButton::PointerEventDataEventArgs&) { BuyPackage(0); }
void QuestBoostItemShop::OnClickSecond(const void*, const EnhancedButton::PointerEventDataEventArgs&) { BuyPackage(1); }

void QuestBoostItemShop::OnPurchaseEnded(const void*, const Base::EventArgs&) {
    // Must name the same popup as ShowLoading in BuyItem.
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::None, false);
}

// --- QuestBoostStatus

void QuestBoostStatus::OnInit() {
    // The children are initialised here because their objects may be switched off by the first
    // status check.
    if (_questBoostItemShop) _questBoostItemShop->Init();
    if (_questBoostTimeCounter) _questBoostTimeCounter->Init();
    if (const auto quest = QuestModule()) {
        // Subscribed from init to destruction rather than from Show to Hide, so this view hears
        // time updates even while its children are hidden.
        quest->RemainTimeUpdateHandler.Add(this, &QuestBoostStatus::OnRemainTimeUpdate);
        _quest = quest;
    }
}

void QuestBoostStatus::OnDestroy() {
    if (const auto quest = _quest.lock()) quest->RemainTimeUpdateHandler.Remove(this, &QuestBoostStatus::OnRemainTimeUpdate);
    BaseView::OnDestroy();
}

void QuestBoostStatus::CheckBoostStatus() {
    const auto quest = QuestModule();
    // Without a manager the time counts as -1, which leads to the shop. A remaining time of
    // exactly 0 also means that the boost is over.
    const std::int64_t remain = quest ? quest->BoostRemainTime() : -1;
    const bool running = remain > 0;
    // Exactly one child is active at a time. The chosen one is activated first, then subscribed
    // and refreshed so that it does not show stale content.
    if (_questBoostItemShop) _questBoostItemShop->GetGameObject()->SetActive(!running);
    if (_questBoostTimeCounter) _questBoostTimeCounter->GetGameObject()->SetActive(running);
    if (!running && _questBoostItemShop) {
        _questBoostItemShop->AddEvent();
        _questBoostItemShop->CheckBoostItem();
    } else if (running && _questBoostTimeCounter) {
        _questBoostTimeCounter->AddEvent();
        _questBoostTimeCounter->UpdateRemainTime();
    }
}

// Hides both children whichever is active, since each may have been subscribed by an earlier
// status check.
void QuestBoostStatus::Hide() {
    if (_questBoostTimeCounter) _questBoostTimeCounter->Hide();
    if (_questBoostItemShop) _questBoostItemShop->Hide();
}

} // namespace Com::Ombrix::View::Popup::Quest
