/*
 * Fills and drives the quests popup from the quest and daily-login managers. Showing the list
 * requests a reload, and the managers' events then lead the list and the special quest to re-read
 * their data and swap the loading panel for content or a message. A claim goes the other way: a
 * click sends the request, and the resulting event marks the quest with the matching id as
 * rewarded. Views subscribe in OnInit and unsubscribe in OnDestroy, through a weak pointer to the
 * manager they subscribed to. The popup also decides whether the daily-login tab is offered and
 * which tab opens first.
 */
#include "screens/competition/QuestViews.h"

#include "screens/competition/DailyLoginViews.h"
#include "screens/competition/QuestBoost.h"

#include "ui/layout/Fitters.h"
#include "ui/picture/LoadingIcon.h"
#include "ui/progress/ProgressBar.h"
#include "ui/text/Countdowns.h"

#include "webservice/core/WSManager.h"
#include "webservice/dailylogin/DailyLoginManager.h"
#include "webservice/quest/QuestManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <fmt/format.h>

namespace Com::Ombrix::View::Popup::Quest {

namespace {

using WebService::Quest::QuestManager;

// Gives null when there is no service manager, so callers test the result before using it. It is
// looked up anew for requests, while the stored weak pointers serve for unsubscribing.
std::shared_ptr<QuestManager> QuestModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<QuestManager>() : nullptr;
}

std::shared_ptr<WebService::DailyLogin::DailyLoginManager> DailyLoginModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<WebService::DailyLogin::DailyLoginManager>() : nullptr;
}

// Accepts an unset reference, so a view can be built without some of its parts.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

} // namespace

// --- QuestStatus

void QuestStatus::UpdateData(int game, int requiredGame, bool hasRewarded, bool hasEffect) {
    // A quest that asks for no games is done from the start: its bar is full, never a division by zero.
    const float progress = requiredGame > 0 ? static_cast<float>(game) / static_cast<float>(requiredGame)
                                            : (game >= requiredGame ? 1.0f : 0.0f);
    // With a requirement above zero this is a plain ratio: 3 of 4 games gives 0.75. With none, 0
    // of 0 gives 1.
    if (_progressBar) _progressBar->Progress(progress, hasEffect);
    SetText(_completeRate, fmt::format("{} / {}", game, requiredGame));
    // For an unclaimed quest, 3 of 5 shows the in-progress mark and 5 of 5 the complete mark. Once
    // rewarded, a finished quest shows the rewarded mark alone.
    SetShown(_rewardedStatus, hasRewarded);
    SetShown(_inprogressStatus, game < requiredGame);
    SetShown(_completeStatus, !hasRewarded && game >= requiredGame);
}

// Returns to a neutral state with no mark at all, which UpdateData cannot produce: zero progress
// would still show a mark.
void QuestStatus::Reset() {
    if (_progressBar) _progressBar->Reset();
    SetText(_completeRate, "N/A");
    SetShown(_rewardedStatus, false);
    SetShown(_inprogressStatus, false);
    SetShown(_completeStatus, false);
}

// --- QuestLoadingPanel

void QuestLoadingPanel::SetState(int state) {
    Engine::Transform* panel = GetTransform();
    switch (state) {
    case LoadingState::Loading:
        // The panel is made active before the spinner is attached to it, and the label is hidden
        // so an earlier message does not stand beside the spinner.
        GetGameObject()->SetActive(true);
        View::Component::LoadingIconManager::Create(panel, SpinnerDelay);
        if (_label) _label->GetGameObject()->SetActive(false);
        break;
    case LoadingState::Available:
        // The spinner is disposed of first, so none is left on the panel when it is shown again.
        View::Component::LoadingIconManager::Dispose(panel);
        GetGameObject()->SetActive(false);
        break;
    // The panel stays up here and covers the content with a message in place of the spinner. The
    // text is translated on entering the state, so it follows the language set at that time.
    case LoadingState::Unavailable:
        GetGameObject()->SetActive(true);
        View::Component::LoadingIconManager::Dispose(panel);
        if (_label) {
            _label->GetGameObject()->SetActive(true);
            _label->SetText(Language::Translate("QUEST_UNAVAILABLE"));
        }
        break;
    // A value outside these three leaves the panel as it was.
    default: break;
    }
}

// --- QuestItem

void QuestItem::OnInit() {
    if (_claimRewardButton) _claimRewardButton->ClickHandler.Add(this, &QuestItem::OnClickClaim);
    if (const auto quest = QuestModule()) {
        quest->ClaimRewardHandler.Add(this, &QuestItem::OnClaimReward);
        // Kept so that OnDestroy removes the handler from this very manager, whatever QuestModule
        // would return by then.
        _quest = quest;
    }
}

void QuestItem::OnDestroy() {
    // The click handler is added in OnInit, so there is nothing to remove from a view that was
    // never initialized.
    if (IsInitialized() && _claimRewardButton) _claimRewardButton->ClickHandler.Remove(this, &QuestItem::OnClickClaim);
    if (const auto quest = _quest.lock()) quest->ClaimRewardHandler.Remove(this, &QuestItem::OnClaimReward);
    BaseView::OnDestroy();
}

void QuestItem::SetPreferredSize(Engine::Vector2 size) {
    if (!_layoutElement) return;
    _layoutElement->SetPreferredWidth(size.x);
    _layoutElement->SetPreferredHeight(size.y);
}

// SetData can call this on a row that showed something else before, so it overwrites the id and
// the visible parts and re-enables a claim button that a click had disabled.
void QuestItem::UpdateData(int index, const WebService::Quest::Quest& data, bool hasEffect) {
    _itemId = data.Id;
    if (_claimRewardButton) _claimRewardButton->SetIsEnable(true);
    // Stripes the list: rows 1, 3 and 5 show their background, rows 0, 2 and 4 do not.
    if (_background) _background->SetEnabled(index % 2 == 1);
    if (_status) _status->UpdateData(data.Game, data.RequiredGame, data.HasRewarded, hasEffect);
    SetText(_description, data.Title);
    SetText(_reward, fmt::format("{}", data.Reward));
}

void QuestItem::OnClickClaim(const void*, const ClickArgs&) {
    // Disabled before the request goes out, so a second tap cannot send the claim twice. The next
    // UpdateData enables it again.
    if (_claimRewardButton) _claimRewardButton->SetIsEnable(false);
    if (const auto quest = QuestModule()) quest->ClaimReward(_itemId);
}

void QuestItem::OnClaimReward(const void*, const WebService::Quest::ClaimRewardArgs& args) {
    // The event reaches the subscribed rows alike, so the id picks out the one concerned. Passing
    // 0 of 0 with the reward taken makes the bar full and leaves just the rewarded mark, without
    // waiting for a reload.
    if (args.ItemId == _itemId && _status) _status->UpdateData(0, 0, true, false);
}

void QuestItem::OnDeactive() {
    if (_status) _status->Reset();
}

void QuestItem::Dispose() {
    // The status is reset while its object still exists, before the row is destroyed.
    if (_status) _status->Reset();
    Engine::Object::Destroy(GetGameObject());
}

// --- SpecialQuestItem

void SpecialQuestItem::OnInit() {
    if (const auto quest = QuestModule()) {
        // Loading, enabling and disabling lead to one handler, which reads the current special
        // quest afresh and needs nothing from the event.
        quest->QuestLoadedHandler.Add(this, &SpecialQuestItem::OnQuestChanged);
        quest->QuestEnabledHandler.Add(this, &SpecialQuestItem::OnQuestChanged);
        quest->QuestDisabledHandler.Add(this, &SpecialQuestItem::OnQuestChanged);
        quest->ClaimRewardHandler.Add(this, &SpecialQuestItem::OnClaimReward);
        quest->SpecialQuestRemainTimeUpdatedHandler.Add(this, &SpecialQuestItem::OnRemainTime);
        _quest = quest;
    }
    if (_claimRewardButton) _claimRewardButton->ClickHandler.Add(this, &SpecialQuestItem::OnClickClaim);
}

void SpecialQuestItem::OnDestroy() {
    if (const auto quest = _quest.lock()) {
        quest->QuestLoadedHandler.Remove(this, &SpecialQuestItem::OnQuestChanged);
        quest->QuestEnabledHandler.Remove(this, &SpecialQuestItem::OnQuestChanged);
        quest->QuestDisabledHandler.Remove(this, &SpecialQuestItem::OnQuestChanged);
        quest->ClaimRewardHandler.Remove(this, &SpecialQuestItem::OnClaimReward);
        quest->SpecialQuestRemainTimeUpdatedHandler.Remove(this, &SpecialQuestItem::OnRemainTime);
    }
    if (IsInitialized() && _claimRewardButton)
        _claimRewardButton->ClickHandler.Remove(this, &SpecialQuestItem::OnClickClaim);
    BaseView::OnDestroy();
}

void SpecialQuestItem::Show() {
    // Puts up the loading panel without requesting data. The request comes from QuestList::Show,
    // and a later quest event replaces the panel.
    if (_loadingPanel) _loadingPanel->SetState(LoadingState::Loading);
}

void SpecialQuestItem::Hide() {
    if (_status) _status->Reset();
}

void SpecialQuestItem::OnQuestChanged(const void*, const Base::EventArgs&) {
    const auto quest = QuestModule();
    // A missing manager is treated like a missing quest, and both end in the unavailable message.
    UpdateQuest(quest ? quest->SpecialQuest() : std::nullopt);
}

void SpecialQuestItem::UpdateQuest(const std::optional<WebService::Quest::Quest>& specialQuest) {
    if (!specialQuest) {
        if (_loadingPanel) _loadingPanel->SetState(LoadingState::Unavailable);
        // The previous quest's texts and id stay in place underneath the panel.
        return;
    }
    if (_loadingPanel) _loadingPanel->SetState(LoadingState::Available);
    UpdateData(*specialQuest);
    if (_remainTime) _remainTime->UpdateRemainTime(specialQuest->RemainTime);
}

void SpecialQuestItem::UpdateData(const WebService::Quest::Quest& data) {
    _itemId = data.Id;
    if (_claimRewardButton) _claimRewardButton->SetIsEnable(true);
    // The effect is requested on each update here, while the list asks its marker whether a row
    // should have it.
    if (_status) _status->UpdateData(data.Game, data.RequiredGame, data.HasRewarded, true);
    SetText(_description, data.Title);
    SetText(_reward, fmt::format("{}", data.Reward));
}

void SpecialQuestItem::OnRemainTime(const void*, const WebService::Quest::RemainTimeUpdateArgs& args) {
    if (_remainTime) _remainTime->UpdateRemainTime(args.RemainTime);
}

void SpecialQuestItem::OnClickClaim(const void*, const ClickArgs&) {
    if (_claimRewardButton) _claimRewardButton->SetIsEnable(false);
    // No id is needed, unlike for a list row, because the manager has a separate call for its
    // special quest.
    if (const auto quest = QuestModule()) quest->ClaimSpecialQuestReward();
}

void SpecialQuestItem::OnClaimReward(const void*, const WebService::Quest::ClaimRewardArgs& args) {
    // The claim event is shared with the ordinary quests, so the id check keeps their claims from
    // marking this one.
    if (args.ItemId == _itemId && _status) _status->UpdateData(0, 0, true, false);
}

// --- QuestList

void QuestList::OnInit() {
    // The list supplies the scroll's rows and sizes, so it is registered before a quest event can
    // lead to UpdateList.
    if (_scrollRect) _scrollRect->Init(this);
    if (const auto quest = QuestModule()) {
        quest->QuestLoadedHandler.Add(this, &QuestList::OnQuestUpdated);
        quest->QuestEnabledHandler.Add(this, &QuestList::OnQuestUpdated);
        quest->QuestDisabledHandler.Add(this, &QuestList::OnQuestUpdated);
        quest->NormalQuestRemainTimeUpdatedHandler.Add(this, &QuestList::OnRemainTime);
        _quest = quest;
    }
}

void QuestList::OnDestroy() {
    if (const auto quest = _quest.lock()) {
        quest->QuestLoadedHandler.Remove(this, &QuestList::OnQuestUpdated);
        quest->QuestEnabledHandler.Remove(this, &QuestList::OnQuestUpdated);
        quest->QuestDisabledHandler.Remove(this, &QuestList::OnQuestUpdated);
        quest->NormalQuestRemainTimeUpdatedHandler.Remove(this, &QuestList::OnRemainTime);
    }
    BaseView::OnDestroy();
}

void QuestList::Show() {
    // The loading state has to come before the reload: an answer that arrived during the call
    // would otherwise be covered again.
    if (_loadingPanel) _loadingPanel->SetState(LoadingState::Loading);
    if (const auto quest = QuestModule()) quest->Reload();
}

void QuestList::Hide() {
    if (_effectMarker) _effectMarker->Reset();
    // Once the items are gone, the range checks in SetData and GetSizeItem turn away requests for
    // old indices.
    _items.clear();
    if (_scrollRect) _scrollRect->ClearAll();
}

void QuestList::OnQuestUpdated(const void*, const Base::EventArgs&) {
    const auto quest = QuestModule();
    std::vector<WebService::Quest::Quest> quests = quest ? quest->Quests() : std::vector<WebService::Quest::Quest>{};
    // UpdateList reads the first quest, so an empty list must stop here. A missing manager gives
    // an empty list too.
    if (quests.empty()) {
        if (_loadingPanel) _loadingPanel->SetState(LoadingState::Unavailable);
        return;
    }
    if (_loadingPanel) _loadingPanel->SetState(LoadingState::Available);
    UpdateList(std::move(quests));
}

// Expects at least one quest. The old rows are cleared before the data they came from is replaced.
void QuestList::UpdateList(std::vector<WebService::Quest::Quest> quests) {
    if (_scrollRect) {
        _scrollRect->ClearAll();
        _scrollRect->SetScrollNormalizedPosition(1);
    }
    _items = std::move(quests);
    if (_remainTime) {
        // The first quest's time stands for the whole list. At zero or below, the countdown is
        // hidden and not updated.
        const bool timed = _items.front().RemainTime > 0;
        _remainTime->GetGameObject()->SetActive(timed);
        if (timed) _remainTime->UpdateRemainTime(_items.front().RemainTime);
    }
    const Engine::Gui::Rect frame = _boxView ? _boxView->GetRect() : Engine::Gui::Rect{};
    const Engine::Vector2 box{frame.width, frame.height};
    // Up to three quests share the box evenly: a height of 460 gives rows of about 153. From four
    // on, 460 / 3.5 gives about 131, so three rows fit whole and half of the fourth shows that
    // there is more.
    const float divisor = _items.size() <= 3 ? 3.0f : 3.5f;
    _itemSize = {box.x, box.y / divisor};
    // Comes last because the scroll asks this list for row sizes and contents, which depend on the
    // new items and the new item size.
    if (_scrollRect) _scrollRect->SetSizeData(static_cast<int>(_items.size()));
}

void QuestList::OnRemainTime(const void*, const WebService::Quest::RemainTimeUpdateArgs& args) {
    if (_remainTime) _remainTime->UpdateRemainTime(args.RemainTime);
}

Scroll::IEnhancedScrollItem* QuestList::CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType) {
    Engine::GameObject* object = Engine::Object::Instantiate(_baseQuestItem, scroll.GetTransform());
    auto* item = object ? object->GetComponent<QuestItem>() : nullptr;
    // A prefab without a QuestItem yields no row, so the caller has to cope with null.
    if (!item) return nullptr;
    item->SetPreferredSize(_itemSize);
    // Subscribes the row to clicks and claim events; without it the claim button would do nothing.
    item->Init();
    return item;
}

// The rows are of one kind, so the index plays no part in choosing the type.
Scroll::ItemType QuestList::GetType(Scroll::EnhancedScroll&, int) { return typeid(QuestItem); }

void QuestList::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    auto* row = dynamic_cast<QuestItem*>(&item);
    // Rejects a foreign item type as well as an index that no longer fits the current quests.
    if (!row || indexData < 0 || indexData >= static_cast<int>(_items.size())) return;
    const auto& quest = _items[static_cast<std::size_t>(indexData)];
    row->SetPreferredSize(_itemSize);
    // The marker is asked by quest id and not by row index, so its answer belongs to the quest
    // even if the order changes.
    row->UpdateData(indexData, quest, _effectMarker ? _effectMarker->MarkEffect(quest.Id) : false);
}

Engine::Vector2 QuestList::GetSizeItem(Scroll::EnhancedScroll&, int indexData) {
    if (indexData < 0 || indexData >= static_cast<int>(_items.size())) return {};
    return _itemSize;
}

// --- QuestPage

void QuestPage::OnInit() {
    if (_questBoostStatus) _questBoostStatus->Init();
    if (_listOfQuest) _listOfQuest->Init();
    if (_specialQuestItem) _specialQuestItem->Init();
}

void QuestPage::Show() {
    TabContent::Show();
    Helper::AnalyticsHelper::Instance().TrackQuestOpenScreen();
    // The list comes first because its Show triggers the reload on which the special quest depends
    // too.
    if (_listOfQuest) _listOfQuest->Show();
    if (_specialQuestItem) _specialQuestItem->Show();
    if (_questBoostStatus) _questBoostStatus->CheckBoostStatus();
}

void QuestPage::Hide() {
    TabContent::Hide();
    if (_listOfQuest) _listOfQuest->Hide();
    if (_specialQuestItem) _specialQuestItem->Hide();
    if (_questBoostStatus) _questBoostStatus->Hide();
}

// --- QuestPopup

bool QuestPopup::IsNotify(const WebService::Quest::Quest& quest) {
    // True for a quest that is finished but not yet claimed: 5 of 5 counts until its reward is
    // taken.
    return quest.Game >= quest.RequiredGame && !quest.HasRewarded;
}

void QuestPopup::OnInit() {
    BasePopup::OnInit();
    if (const auto dailyLogin = DailyLoginModule()) {
        dailyLogin->LoadDailyLoginInfoHandler.Add(this, &QuestPopup::OnDailyLoginLoaded);
        _dailyLogin = dailyLogin;
    }
    if (_tab) _tab->ChangeHandler.Add(this, &QuestPopup::OnTabChanged);
    if (_questTab) _questTab->Init();
    if (_dailyLoginTab) _dailyLoginTab->Init();
}

void QuestPopup::OnDestroy() {
    if (const auto dailyLogin = _dailyLogin.lock())
        dailyLogin->LoadDailyLoginInfoHandler.Remove(this, &QuestPopup::OnDailyLoginLoaded);
    if (_tab) _tab->ChangeHandler.Remove(this, &QuestPopup::OnTabChanged);
    BasePopup::OnDestroy();
}

void QuestPopup::OnShow() {
    BasePopup::OnShow();
    // The order matters: the daily-login tab is activated or deactivated first, then a tab is
    // selected, and the title is read from the index that results.
    SetTabActive();
    SetTabIndex();
    const bool dailyLogin = _tab && _tab->Index() == DAILY_LOGIN_TAB;
    SetText(_title, Language::Translate(dailyLogin ? "DAILY_QUEST_POPUP_DAILY_LOGIN_TITLE" : "DAILY_QUEST_POPUP_TITLE"));
    Helper::AnalyticsHelper::Instance().TrackQuestOpenScreen();
}

void QuestPopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    // Done once hiding is complete, so the tabs do not change while the popup is still visible.
    if (_tab) _tab->Reset();
}

void QuestPopup::OnDailyLoginLoaded(const void*, const WebService::DailyLogin::DailyLoginInfo&) { SetTabActive(); }

void QuestPopup::SetTabActive() {
    if (!_tab) return;
    const auto dailyLogin = DailyLoginModule();
    // The daily-login tab counts as usable once its info has arrived. Until then it is
    // deactivated, and the handler above repeats this check when the info loads.
    const bool loaded = dailyLogin && dailyLogin->Info().has_value();
    if (loaded) _tab->ActiveTab(DAILY_LOGIN_TAB);
    else _tab->DeactiveTab(DAILY_LOGIN_TAB);
    // The bar is the tabs' parent: with one tab left there is nothing to switch.
    if (!_tab->Tabs.empty() && _tab->Tabs.front())
        _tab->Tabs.front()->GetTransform()->Parent()->GetGameObject()->SetActive(loaded);
}

void QuestPopup::SetTabIndex() {
    if (!_tab) return;
    const auto quest = QuestModule();
    bool claimable = false;
    if (quest) {
        // One finished, unclaimed quest is enough. The special quest is consulted just when the
        // ordinary ones have none.
        for (const auto& item : quest->Quests()) claimable = claimable || IsNotify(item);
        if (!claimable && quest->SpecialQuest()) claimable = IsNotify(*quest->SpecialQuest());
    }
    const auto dailyLogin = DailyLoginModule();
    // Quest rewards take precedence: daily login opens first if it has a reward and no quest does.
    // With rewards in both places, in neither, or without a daily-login manager, the quest tab
    // opens.
    const int index = !claimable && dailyLogin && dailyLogin->HasClaimableReward() ? DAILY_LOGIN_TAB : QUEST_TAB;
    _tab->SetIndex(index);
}

} // namespace Com::Ombrix::View::Popup::Quest
