/*
 * Fills the daily login tab: a row of reward days, a rescue panel where ads are watched, and a
 * countdown to the reset. The tab's Show asks the DailyLoginManager to load, and the manager's
 * load handler leads to OnLoad, which hands the figures to the row items and shows or hides the
 * rescue panel. Claims and finished ads go back to the manager through Recieve and Rescue. The
 * views hold only a weak pointer to the manager they subscribed to. The stored DailyLoginAdsView
 * value is shared: the tab writes the account id there after tracking a panel view, and claiming
 * the first or last day from the row blanks it.
 */
#include "screens/competition/DailyLoginViews.h"

#include "ui/controls/EnhancedSwitchButton.h"
#include "ui/popup/PopupManager.h"
#include "ui/progress/ProgressBar.h"

#include "realtime/SmartfoxManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/dailylogin/DailyLoginManager.h"

#include "core/ads/AdsAdapter.h"
#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/language/TextFormat.h"
#include "core/notification/LocalNotificationHelper.h"
#include "core/storage/StorageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/Layout.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <charconv>

namespace Com::Ombrix::View::Popup::Quest {

namespace {

using WebService::DailyLogin::DailyLoginInfo;
using WebService::DailyLogin::DailyLoginManager;
using WebService::DailyLogin::DailyLoginType;

// Looks the module up afresh on each call and gives null while there is no web service manager, so
// callers test the result before using it.
std::shared_ptr<DailyLoginManager> DailyLoginModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<DailyLoginManager>() : nullptr;
}

// For a reference to a GameObject this plain overload wins over the template below, which goes
// through the component's own object.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the whole object that carries the component, not just the component, so its children
// appear and vanish with it.
template <class T> void SetShown(const Engine::Ref<T>& component, bool shown) {
    if (component) component->GetGameObject()->SetActive(shown);
}

void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void Enable(const Engine::Ref<EnhancedButton>& button, bool enabled) {
    if (button) button->SetIsEnable(enabled);
}

std::string DayText(int day) { return Language::TranslateFormat("DAILY_QUEST_LOGIN_DAY", day); }

// Missing info and a null reward list both count as zero, so callers may loop up to the result
// without testing Rewards again.
int RewardCount(const std::optional<DailyLoginInfo>& info) {
    return info && info->Rewards ? static_cast<int>(info->Rewards->size()) : 0;
}

} // namespace

// --- DailyLoginRewardItem

void DailyLoginRewardItem::OnInit() {
    if (_claimBtn) _claimBtn->ClickHandler.Add(this, &DailyLoginRewardItem::OnClickClaim);
    if (const auto dailyLogin = DailyLoginModule()) {
        dailyLogin->UpdateRewardTimeHandle.Add(this, &DailyLoginRewardItem::OnRewardTime);
        // Kept so that OnDestroy removes the handler from the very manager it was added to,
        // whatever the lookup returns by then.
        _dailyLogin = dailyLogin;
    }
}

void DailyLoginRewardItem::OnDestroy() {
    // The click handler is added in OnInit, so an item destroyed before its Init has none to
    // remove. The manager needs no such test, since the weak pointer is still empty in that case.
    if (IsInitialized() && _claimBtn) _claimBtn->ClickHandler.Remove(this, &DailyLoginRewardItem::OnClickClaim);
    if (const auto dailyLogin = _dailyLogin.lock())
        dailyLogin->UpdateRewardTimeHandle.Remove(this, &DailyLoginRewardItem::OnRewardTime);
    BaseView::OnDestroy();
}

// The figures are stored first because SetState compares the two indexes and SetUIState then shows
// the result; swapping those two calls would display the previous state.
void DailyLoginRewardItem::UpdateData(int index, int day, int chip, int currentRewardIndex, bool isSpecial) {
    _index = index;
    _day = day;
    _chip = chip;
    _currentRewardIndex = currentRewardIndex;
    SetText(_dayTxt, DayText(day));
    SetText(_chipTxt, Base::Format("{0}", chip));
    SetState();
    SetUIState();
    SetUI(isSpecial);
}

// Places this day relative to the last one taken. With a current index of 1, items 0 and 1 are
// CLAIMED, item 2 is CLAIMABLE or WAIT_FOR_CLAIM depending on CanReceive, and item 3 onwards is
// NONE. With -1 nothing is taken and item 0 is the next one. Without a manager or its info the
// next day waits.
void DailyLoginRewardItem::SetState() {
    const auto dailyLogin = DailyLoginModule();
    const bool canReceive = dailyLogin && dailyLogin->Info() && dailyLogin->Info()->CanReceive;
    if (_index <= _currentRewardIndex) _state = REWARD_STATE::CLAIMED;
    else if (_index == _currentRewardIndex + 1) _state = canReceive ? REWARD_STATE::CLAIMABLE : REWARD_STATE::WAIT_FOR_CLAIM;
    else _state = REWARD_STATE::NONE;
}

// Exactly one of the four conditions holds for a state, so the parts replace each other and none
// stays visible from an earlier update.
void DailyLoginRewardItem::SetUIState() {
    SetShown(_noneObj, _state == REWARD_STATE::NONE);
    SetShown(_cooldownObj, _state == REWARD_STATE::WAIT_FOR_CLAIM);
    SetShown(_claimBtn, _state == REWARD_STATE::CLAIMABLE);
    SetShown(_claimedObj, _state == REWARD_STATE::CLAIMED);
}

void DailyLoginRewardItem::SetUI(bool isSpecial) {
    // Only the width differs for a special day; the height already set on the rect is carried
    // over.
    if (auto* rect = dynamic_cast<Engine::Gui::RectTransform*>(GetTransform()))
        rect->SetSizeDelta({isSpecial ? _specialWidth : _normalWidth, rect->SizeDelta().y});
    const Engine::Color color = isSpecial ? _specialTextColor : _normalTextColor;
    if (_chipTxt) _chipTxt->SetColor(color);
    if (_chipLbl) _chipLbl->SetColor(color);
    if (_bgImg) _bgImg->SetSprite(isSpecial ? _specialBgSprt : _normalBgSprt);
    // OnClickClaim disables the button, so a reused item must have it enabled again with each new
    // set of data.
    Enable(_claimBtn, true);
}

void DailyLoginRewardItem::OnChangeLanguage() { SetText(_dayTxt, DayText(_day)); }

void DailyLoginRewardItem::OnRewardTime(const void*, const WebService::DailyLogin::UpdateRewardTimeArgs& args) {
    // The manager's event reaches each subscribed item, and only the one whose index it names
    // shows the countdown.
    if (args.Index != _index) return;
    const Base::TimeSpan& remain = args.RemainTime;
    // Two digits per part: 1 hour, 5 minutes and 9 seconds read 01:05:09.
    SetText(_cooldownText, Base::Format("{0:00}:{1:00}:{2:00}", remain.Hours(), remain.Minutes(), remain.Seconds()));
}

void DailyLoginRewardItem::OnClickClaim(const void*, const ClickArgs&) {
    if (const auto dailyLogin = DailyLoginModule()) dailyLogin->Recieve();
    // Stays disabled until the next UpdateData, so repeated taps do not send a second claim in
    // between.
    Enable(_claimBtn, false);
    AnalyticTrack();
}

void DailyLoginRewardItem::AnalyticTrack() {
    auto& analytics = Helper::AnalyticsHelper::Instance();
    const auto dailyLogin = DailyLoginModule();
    const int count = dailyLogin ? RewardCount(dailyLogin->Info()) : 0;
    // Indexes start at 0, so with seven rewards the last day is index 6. With no rewards count - 1
    // is -1, which no row index matches.
    const bool last = dailyLogin && dailyLogin->Info() && _index == count - 1;
    // The last day sends this event in addition to the ordinary claim event, not in place of it.
    if (last) analytics.TrackDailyLoginFinalClaim();
    analytics.TrackDailyLoginClaim(_chip);
    // Blanking the stored account id at either end of the row lets
    // DailyLoginTabContent::AnalycticTrack count the rescue panel's next view again.
    if (_index == 0 || last) Storage::StorageManager::Save(Storage::StorageKey::DailyLoginAdsView, std::string());
}

// --- DailyLoginRescuePanel

void DailyLoginRescuePanel::OnAddEvent() {
    if (_claimBtn) _claimBtn->ClickHandler.Add(this, &DailyLoginRescuePanel::OnClickClaim);
    if (_watchAdsBtn) _watchAdsBtn->ClickHandler.Add(this, &DailyLoginRescuePanel::OnClickWatch);
    if (const auto dailyLogin = DailyLoginModule()) {
        dailyLogin->AdsRescueHandler.Add(this, &DailyLoginRescuePanel::OnAdsRescue);
        _dailyLogin = dailyLogin;
    }
}

void DailyLoginRescuePanel::OnRemoveEvent() {
    if (_claimBtn) _claimBtn->ClickHandler.Remove(this, &DailyLoginRescuePanel::OnClickClaim);
    if (_watchAdsBtn) _watchAdsBtn->ClickHandler.Remove(this, &DailyLoginRescuePanel::OnClickWatch);
    if (const auto dailyLogin = _dailyLogin.lock()) dailyLogin->AdsRescueHandler.Remove(this, &DailyLoginRescuePanel::OnAdsRescue);
    // Reset after unsubscribing, so that a later OnRemoveEvent without a new subscription finds no
    // manager to touch.
    _dailyLogin.reset();
}

// Subscribes before reading the manager's info, then picks the progress or the complete look from
// the ad counts. Without info the texts keep their earlier content, but the panel still becomes
// active.
void DailyLoginRescuePanel::Show() {
    Init();
    AddEvent();
    const auto dailyLogin = DailyLoginModule();
    if (dailyLogin && dailyLogin->Info()) {
        const DailyLoginInfo& info = *dailyLogin->Info();
        const int count = RewardCount(dailyLogin->Info());
        // The panel offers the last day of the row, so the number of rewards is also the day
        // number: seven rewards give day 7 and the seventh chip figure.
        SetText(_dayTxt, DayText(count));
        // The count is tested first because back() on an empty list is undefined.
        SetText(_chipTxt, count > 0 ? Base::Format("{0}", info.Rewards->back()) : std::string());
        Enable(_claimBtn, true);
        Enable(_watchAdsBtn, true);
        if (info.AdsCount < info.AdsRescue) ShowProgress(info.AdsCount, info.AdsRescue);
        else ShowComplete();
    }
    GetGameObject()->SetActive(true);
}

void DailyLoginRescuePanel::Hide() {
    RemoveEvent();
    GetGameObject()->SetActive(false);
}

// Offers the ad button and hides the claim button; ShowComplete does the reverse, so the two
// buttons are never both shown by these methods.
void DailyLoginRescuePanel::ShowProgress(int adsCount, int adsRescue) {
    SetShown(_watchAdsBtn, true);
    SetShown(_progressBar, true);
    SetShown(_claimBtn, false);
    SetText(_rescueTxt, Language::Translate("DAILY_QUEST_LOGIN_RESCUE"));
    SetText(_progressTxt, Base::Format("{0}/{1}", adsCount, adsRescue));
    if (_progressBar)
        _progressBar->Progress(adsRescue > 0 ? static_cast<float>(adsCount) / static_cast<float>(adsRescue) : 1.0f, true);
}

void DailyLoginRescuePanel::ShowComplete() {
    SetShown(_watchAdsBtn, false);
    SetShown(_progressBar, false);
    SetShown(_claimBtn, true);
    SetText(_rescueTxt, Language::Translate("DAILY_QUEST_LOGIN_RESCUE_COMPLETE"));
}

void DailyLoginRescuePanel::OnChangeLanguage() {
    const auto dailyLogin = DailyLoginModule();
    if (!dailyLogin || !dailyLogin->Info()) return;
    // Must be the same comparison as in Show, or a language change would put the wrong caption
    // over the visible button.
    const bool pending = dailyLogin->Info()->AdsCount < dailyLogin->Info()->AdsRescue;
    SetText(_rescueTxt, Language::Translate(pending ? "DAILY_QUEST_LOGIN_RESCUE" : "DAILY_QUEST_LOGIN_RESCUE_COMPLETE"));
}

void DailyLoginRescuePanel::OnClickWatch(const void*, const ClickArgs&) {
    // Disabled before anything else, so a second tap cannot ask for another ad while the first is
    // being handled.
    Enable(_watchAdsBtn, false);
    const auto& sf = Core::GlobalManager::sfManager();
    if (!sf || !sf->HasInternet()) {
        if (auto* popups = PopupManager::Instance()) popups->ShowNetworkError();
        return;
    }
    ShowAds();
}

// Shows an interstitial if one is ready, and counts it only in the callback. Otherwise it requests
// one for a later attempt, tells the player to try again and enables the button at once.
void DailyLoginRescuePanel::ShowAds() {
    Ads::AdsAdapter* ads = Core::GlobalManager::Ads();
    if (ads && ads->IsInterstitialReady()) {
        Engine::Ref<DailyLoginRescuePanel> self(this);
        ads->ShowInterstitial([self] {
            // The callback runs later, when the panel may be gone, so the reference is tested
            // before use.
            if (self) self->OnWatchedAdsWhenPlay();
        });
        return;
    }
    if (ads) ads->FetchInterstitial();
    if (auto* popups = PopupManager::Instance()) popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_RESCUE_TRY_AGAIN");
    Enable(_watchAdsBtn, true);
}

void DailyLoginRescuePanel::OnWatchedAdsWhenPlay() {
    Enable(_watchAdsBtn, true);
    // The progress is not advanced here; the panel changes when the manager raises
    // AdsRescueHandler, which leads to OnAdsRescue.
    if (const auto dailyLogin = DailyLoginModule()) dailyLogin->Rescue();
}

void DailyLoginRescuePanel::OnAdsRescue(const void*, const WebService::DailyLogin::AdsRescueArgs& args) {
    if (args.AllRescueDone) ShowComplete();
    else ShowProgress(args.AdsCount, args.AdsRescue);
}

void DailyLoginRescuePanel::OnClickClaim(const void*, const ClickArgs&) {
    // Uses the same Recieve call as the row items; only the tracking event tells the two kinds of
    // claim apart.
    if (const auto dailyLogin = DailyLoginModule()) dailyLogin->Recieve();
    Enable(_claimBtn, false);
    Helper::AnalyticsHelper::Instance().TrackDailyLoginAdsClaim();
}

// --- DailyLoginTabContent

void DailyLoginTabContent::OnAddEvent() {
    if (_notiBtn) _notiBtn->ClickHandler.Add(this, &DailyLoginTabContent::OnClickNoti);
    if (const auto dailyLogin = DailyLoginModule()) {
        dailyLogin->LoadDailyLoginInfoHandler.Add(this, &DailyLoginTabContent::OnLoadInfo);
        dailyLogin->UpdateCircleTimeHandle.Add(this, &DailyLoginTabContent::OnUpdateCircleTime);
        _dailyLogin = dailyLogin;
    }
}

void DailyLoginTabContent::OnRemoveEvent() {
    if (_notiBtn) _notiBtn->ClickHandler.Remove(this, &DailyLoginTabContent::OnClickNoti);
    if (const auto dailyLogin = _dailyLogin.lock()) {
        dailyLogin->LoadDailyLoginInfoHandler.Remove(this, &DailyLoginTabContent::OnLoadInfo);
        dailyLogin->UpdateCircleTimeHandle.Remove(this, &DailyLoginTabContent::OnUpdateCircleTime);
    }
    _dailyLogin.reset();
}

void DailyLoginTabContent::Show() {
    TabContent::Show();
    // Nothing is drawn from this call directly: the row is filled when LoadDailyLoginInfoHandler
    // reaches OnLoad.
    if (const auto dailyLogin = DailyLoginModule()) dailyLogin->Load();
    const bool active = Helper::LocalNotificationHelper::Active();
    // The notification object is visible just while local notifications are off, opposite to the
    // switch's value.
    SetShown(_notiObj, !active);
    if (_notiBtn) _notiBtn->SetValue(active);
}

void DailyLoginTabContent::Hide() { TabContent::Hide(); }

void DailyLoginTabContent::OnClickNoti(const void*, const Base::EventArgs&) {
    // Reads the current setting and flips it, then sets the switch from the result, so the stored
    // setting decides and not the switch's own value.
    const bool active = !Helper::LocalNotificationHelper::Active();
    Helper::LocalNotificationHelper::ActiveLocalNotification(active);
    if (_notiBtn) _notiBtn->SetValue(active);
    SetShown(_notiObj, !active);
}

// Stores the info before drawing, since SetCirleTimeUI and later countdown events read it from
// _data. Empty info clears _data and leaves the views as they were.
void DailyLoginTabContent::OnLoad(const std::optional<DailyLoginInfo>& info) {
    _data = info;
    if (!info) return;
    const int count = RewardCount(info);
    // A row with too few items for the rewards is left unchanged, which also keeps the index into
    // _item below within range.
    if (static_cast<int>(_item.size()) < count) return;
    // With eight items and seven rewards, item 7 is hidden here; the loop below then fills items 0
    // to 6 and marks item 6, day 7, as special.
    for (std::size_t i = static_cast<std::size_t>(count); i < _item.size(); ++i) SetShown(_item[i], false);
    for (int i = 0; i < count; ++i) {
        const auto& item = _item[static_cast<std::size_t>(i)];
        if (!item) continue;
        item->Init();
        item->UpdateData(i, i + 1, (*info->Rewards)[static_cast<std::size_t>(i)], info->RewardIndex, i == count - 1);
        item->GetGameObject()->SetActive(true);
    }
    // Comes after the loops because they change which items are active and how wide they are, and
    // both affect the layout.
    if (_layout) Engine::Gui::LayoutRebuilder::ForceRebuildLayoutImmediate(_layout.Get());
    if (_rescuePanel) {
        // A target of zero or less means there is nothing to rescue, so the panel is hidden and no
        // view is tracked.
        if (info->AdsRescue > 0) {
            _rescuePanel->Show();
            AnalycticTrack();
        } else {
            _rescuePanel->Hide();
        }
    }
    SetCirleTimeUI();
}

void DailyLoginTabContent::SetCirleTimeUI() {
    if (!_data) return;
    // New players have no reset countdown, so its object is hidden and the text is not computed.
    const bool shown = _data->Type != DailyLoginType::NewPlayer;
    SetShown(_circleTimeObj, shown);
    if (!shown) return;
    bool negative = false;
    SetText(_circleTime, Utils::DateTimeUtils::GetRemainTime(_data->ResetTime, negative));
}

void DailyLoginTabContent::OnUpdateCircleTime(const void*, const WebService::DailyLogin::UpdateCircleTimeArgs& args) {
    // Events that arrive before any info, or for a type other than RoutinePlayer, leave the text
    // alone.
    if (!_data || _data->Type != DailyLoginType::RoutinePlayer) return;
    SetText(_circleTime, Utils::DateTimeUtils::GetRemainTime(args.RemainTime));
}

// Tracks the rescue panel's view once per account until the stored id is blanked or another
// account replaces it. Without a profile the id is 0.
void DailyLoginTabContent::AnalycticTrack() {
    const auto& ws = Core::GlobalManager::wsManager();
    const auto account = ws ? ws->GetModule<WebService::Account::AccountManager>() : nullptr;
    const int id = account && account->Profile() ? account->Profile()->Id : 0;
    const std::string stored = Storage::StorageManager::Load(Storage::StorageKey::DailyLoginAdsView, std::string());
    int storedId = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), storedId);
    // The whole string must parse as a number. For account 42, "42" counts as seen, while an empty
    // string, "42x" or a number too large for an int is treated as not seen and gets tracked.
    const bool same = !stored.empty() && error == std::errc() && end == stored.data() + stored.size() && storedId == id;
    if (same) return;
    Helper::AnalyticsHelper::Instance().TrackDailyLoginAdsView();
    Storage::StorageManager::Save(Storage::StorageKey::DailyLoginAdsView, std::to_string(id));
}

} // namespace Com::Ombrix::View::Popup::Quest
