/*
 * Draws the league screens from the state held by LeagueManager: a cycle countdown, a tabbed popup
 * with description, tier ladder and ranking, and a popup announcing the result of an ended cycle.
 * The live views subscribe to the manager's handlers when shown or enabled, redraw from its
 * current data when one fires, and unsubscribe through a weak pointer to that same manager.
 * Ranking data runs through Group, which mixes band and player rows, to CreateObjects, which
 * builds the row objects and scrolls to the own one. The chosen tab is stored between openings,
 * and a missing avatar bars the shop tab.
 */
#include "screens/competition/LeagueViews.h"

#include "ui/core/TweenView.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/popup/PopupManager.h"
#include "ui/scroll/CenterScrollItemComponent.h"
#include "ui/widgets/MessageCount.h"

#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/league/LeagueManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/storage/StorageManager.h"
#include "core/utils/StringUtils.h"
#include "platform/base/Format.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/controls/ScrollRect.h"
#include "platform/gui/text/RichTextLabel.h"

#include <algorithm>

namespace Com::Ombrix::View::Popup::League {

namespace {

using WebService::League::LeagueManager;

// Returns null when there is no web service manager, so callers test the result before use.
std::shared_ptr<LeagueManager> LeagueModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<LeagueManager>() : nullptr;
}

// Gives -1 when the manager, the account module or the profile is absent; callers then compare
// rows against -1 instead of handling a separate error.
int OwnAccountId() {
    const auto& ws = Core::GlobalManager::wsManager();
    const auto account = ws ? ws->GetModule<WebService::Account::AccountManager>() : nullptr;
    return account && account->Profile() ? account->Profile()->Id : -1;
}

// A missing manager or module counts as having no avatar, so the shop tab stays barred in that
// case too.
bool HasAvatar() {
    const auto& ws = Core::GlobalManager::wsManager();
    const auto avatar = ws ? ws->GetModule<WebService::Avatar::AvatarManager>() : nullptr;
    return avatar && avatar->HasAvatar();
}

// Label references may be unset, in which case the text is dropped. Taking the string by value
// lets temporaries be moved through.
void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not expanded again. With "[GAME]" and "5", "Play [GAME] more" becomes "Play 5 more". The
    // pattern must not be empty: an empty match is found at any position and the loop would not
    // end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Analytics names by tab position. The order must match the tab bar, and index 3 must stay in step
// with ShopTabIndex; null tells the caller to track nothing.
const char* TabName(int index) {
    switch (index) {
    case 0: return "info";
    case 1: return "tier";
    case 2: return "ranking";
    case 3: return "shop";
    default: return nullptr;
    }
}

} // namespace

// --- LeagueCountdown

std::string LeagueCountdown::GetTimeString(Base::TimeSpan time) {
    // One day and five hours gives "01" and "05", each followed by its translated unit, and drops
    // the minutes. At 23 hours, 59 minutes and 7 seconds the day count is 0, so the result is
    // "23:59:07".
    if (time.Days() > 0)
        return Base::Format("{0:D2}{1} {2:D2}{3}", time.Days(), Language::Translate("ARENA_POPUP_DAY"), time.Hours(),
                            Language::Translate("ARENA_POPUP_HOUR"));
    return Base::Format("{0:D2}:{1:D2}:{2:D2}", time.Hours(), time.Minutes(), time.Seconds());
}

void LeagueCountdown::OnEnable() {
    BaseView::OnEnable();
    if (const auto league = LeagueModule()) {
        league->UpdateRemainTimeHandler.Add(this, &LeagueCountdown::OnUpdateRemainTime);
        // Remembers the manager that holds the subscription, without keeping it alive, so
        // OnDisable removes the handler from this one even if the module lookup has changed by
        // then.
        _league = league;
    }
}

void LeagueCountdown::OnDisable() {
    // A failed lock means the manager is gone and there is nothing left to unsubscribe from.
    if (const auto league = _league.lock()) league->UpdateRemainTimeHandler.Remove(this, &LeagueCountdown::OnUpdateRemainTime);
    _league.reset();
    BaseView::OnDisable();
}

void LeagueCountdown::OnUpdateRemainTime(const void*, const WebService::League::RemainTimeUpdatedArgs& args) {
    SetText(_countdownLabel, GetTimeString(args.TimeSpan));
}

// --- DescriptionTab

void DescriptionTab::Show() {
    TabContent::Show();
    const auto league = LeagueModule();
    // An empty thumbnail address starts no download and leaves the picture as it is.
    if (_thumbnail && league && !league->Thumbnail().empty()) _thumbnail->DownloadImage(league->Thumbnail());
}

void DescriptionTab::Hide() {
    TabContent::Hide();
    // Pairs with the download in Show, which requests the image again the next time the tab opens.
    if (_thumbnail) _thumbnail->Reset();
}

// --- MedalStar

void MedalStar::SetStar(int star) {
    // With three images and a star of 2, indices 0 and 1 get the enabled sprite and index 2 the
    // disabled one. Zero or less dims the whole row, and a count above the number of images lights
    // it all.
    for (std::size_t i = 0; i < _starImages.size(); ++i)
        if (_starImages[i]) _starImages[i]->SetSprite(static_cast<int>(i) < star ? _enableSprite : _disableSprite);
}

// --- LeagueLeaderboardItem

void LeagueLeaderboardItem::Dispose() { Engine::Object::Destroy(GetGameObject()); }

Engine::Vector2 LeagueLeaderboardItem::GetSize() {
    // The component is looked up on the first call and cached in the field; a row without one
    // reports a default size.
    if (!_layoutElement) _layoutElement = GetGameObject()->GetComponent<Engine::Gui::LayoutElement>();
    return _layoutElement ? Engine::Vector2{_layoutElement->PreferredWidth(), _layoutElement->PreferredHeight()}
                          : Engine::Vector2{};
}

// --- PlayerRewardItem

void PlayerRewardItem::OnEnable() {
    BaseView::OnEnable();
    if (_viewProfileButton) _viewProfileButton->ClickHandler.Add(this, &PlayerRewardItem::OnClickProfile);
}

void PlayerRewardItem::OnDisable() {
    if (_viewProfileButton) _viewProfileButton->ClickHandler.Remove(this, &PlayerRewardItem::OnClickProfile);
    BaseView::OnDisable();
}

void PlayerRewardItem::OnDestroy() {
    if (_avatar) _avatar->Reset();
    BaseView::OnDestroy();
}

void PlayerRewardItem::UpdateData(const Data& data, int index) {
    // The base call records the index even when the data turns out to be a reward band and the
    // rest is skipped.
    LeagueLeaderboardItem::UpdateData(data, index);
    const auto* rank = std::get_if<LeaguePlayerRank>(&data);
    if (!rank) return;
    const bool self = rank->AccountId == OwnAccountId();
    if (_background) {
        // Stripes the list: even rows show the background and odd ones hide it, but the own row
        // always shows it in the highlight colour. The index counts band rows too, so the stripes
        // run through the whole list rather than restarting per band.
        _background->GetGameObject()->SetActive(self || index % 2 == 0);
        _background->SetColor(self ? _highlightColor : _normalColor);
    }
    if (_avatar) _avatar->UpdateData(rank->AccountId, rank->Avatar);
    const std::string name = rank->Name();
    // The label gets a name shortened by NameLength, while the full name is kept in _accountName.
    if (_name) _name->SetPlainText(Utils::StringUtils::CutDownTextByLength(name, NameLength, "...", false));
    SetText(_point, Base::Format("{0}", rank->Point));
    SetText(_rank, Utils::StringUtils::ToOrdinalNumber(rank->Position));
    // Stored for OnClickProfile, which opens the profile of whichever player this row was last
    // filled with.
    _accountId = rank->AccountId;
    _accountName = name;
}

void PlayerRewardItem::OnClickProfile(const void*, const ClickArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->ShowPopup(PopupName::Profile, _accountId);
}

// --- RewardItem

void RewardItem::UpdateData(const Data& data, int index) {
    LeagueLeaderboardItem::UpdateData(data, index);
    const auto* band = std::get_if<LeagueReward>(&data);
    if (!band) return;
    // A copy is kept so that Band() stays valid after the manager replaces its reward list.
    _leagueReward = *band;
    if (_medalStar) _medalStar->SetStar(band->Star);
    if (const auto league = LeagueModule(); league && _downloadableImage) {
        // The picture belongs to the band's tier, not to the band itself. A tier without a medal
        // entry or image address keeps the current picture, while the ruby amount is still
        // written.
        const auto medal = league->Medals().find(band->Tier);
        if (medal != league->Medals().end() && !medal->second.Image.empty())
            _downloadableImage->DownloadImage(medal->second.Image);
    }
    SetText(_reward, Base::Format("{0}", band->Ruby));
}

void RewardItem::OnDestroy() {
    if (_downloadableImage) _downloadableImage->Reset();
    BaseView::OnDestroy();
}

// --- RequiredGameComponent

void RequiredGameComponent::OnAddEvent() {
    if (const auto league = LeagueModule()) {
        // Both the game count and the loaded ranking decide what is shown, so either event leads
        // to the same full refresh.
        league->RequiredGameHandler.Add(this, &RequiredGameComponent::OnUpdate);
        league->RewardLoadedHandler.Add(this, &RequiredGameComponent::OnUpdate);
        _league = league;
    }
}

void RequiredGameComponent::OnRemoveEvent() {
    if (const auto league = _league.lock()) {
        league->RequiredGameHandler.Remove(this, &RequiredGameComponent::OnUpdate);
        league->RewardLoadedHandler.Remove(this, &RequiredGameComponent::OnUpdate);
    }
    _league.reset();
}

void RequiredGameComponent::Hide() {
    RemoveEvent();
    // Clears the old count so that it does not show when the component opens again before its next
    // update.
    SetText(_requiredGameLabel, "");
}

void RequiredGameComponent::OnUpdate(const void*, const Base::EventArgs&) {
    const auto league = LeagueModule();
    if (!league) return;
    // A filled division means the player is already placed, so the hint gives way to the ranking
    // rows.
    if (!league->Divisions().empty()) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    SetText(_requiredGameLabel, Replace(Language::Translate("LEAGUE_REQUIRED_GAME"), "[GAME]",
                                        Base::Format("{0}", league->RequiredGame())));
}

// --- LeaderboardList

std::vector<LeagueLeaderboardItem::Data> LeaderboardList::Group(const std::vector<LeaguePlayerRank>& divisions,
                                                                const std::optional<std::vector<LeagueReward>>& rewards) {
    std::vector<LeagueLeaderboardItem::Data> items;
    // Without reward bands there is nothing to group under, so the result is empty even if the
    // division has players.
    if (!rewards || rewards->empty()) return items;
    const std::vector<LeagueReward>& bands = *rewards;
    std::vector<LeaguePlayerRank> pending;
    std::size_t k = 0;
    // Writes the current band's header followed by its waiting players. A band without players
    // writes nothing, so no empty header reaches the list.
    const auto flush = [&] {
        if (pending.empty()) return;
        items.emplace_back(bands[k]);
        for (auto& player : pending) items.emplace_back(std::move(player));
        pending.clear();
    };
    // Rows must come in ascending position, because k only moves forward. With bands starting at
    // 1, 4 and 11, players at 1, 2 and 12 give band 1, both first players, band 11 and the last
    // player; band 4 is skipped as empty.
    for (const LeaguePlayerRank& row : divisions) {
        for (;;) {
            const bool last = k + 1 >= bands.size();
            // A band covers its own position up to, but not including, the next band's. The last
            // band has no upper end and takes all remaining rows, which also keeps k inside the
            // vector.
            if (last || (bands[k].Position <= row.Position && row.Position < bands[k + 1].Position)) {
                pending.push_back(row);
                break;
            }
            // The header must be written before k moves on, since flush reads the band at k.
            flush();
            ++k;
        }
    }
    // The loop flushes only on a change of band, so the last group is still pending here.
    flush();
    return items;
}

void LeaderboardList::OnAddEvent() {
    if (const auto league = LeagueModule()) {
        league->RewardLoadedHandler.Add(this, &LeaderboardList::OnDataUpdated);
        _league = league;
    }
}

void LeaderboardList::OnRemoveEvent() {
    if (const auto league = _league.lock()) league->RewardLoadedHandler.Remove(this, &LeaderboardList::OnDataUpdated);
    _league.reset();
}

void LeaderboardList::Hide() {
    // Unsubscribing comes first, so no later reward event rebuilds the rows being cleared.
    RemoveEvent();
    ClearRows();
}

void LeaderboardList::ClearRows() {
    for (const auto& row : _itemsUI)
        if (row) Engine::Object::Destroy(row->GetGameObject());
    _itemsUI.clear();
}

void LeaderboardList::OnDataUpdated(const void*, const Base::EventArgs&) {
    const auto league = LeagueModule();
    // Rebuilds from the manager's current lists; the event arguments carry nothing that is used.
    if (league) UpdateData(league->Divisions(), league->Rewards());
}

void LeaderboardList::UpdateData(const std::vector<LeaguePlayerRank>& divisions,
                                 const std::optional<std::vector<LeagueReward>>& rewards) {
    _itemDatas = Group(divisions, rewards);
    CreateObjects();
}

// The index refers to the mixed list, so band headers count: the first player under the first band
// has index 1. The result is -1 when the own account is not listed.
int LeaderboardList::GetCenterIndex() const {
    const int self = OwnAccountId();
    for (std::size_t i = 0; i < _itemDatas.size(); ++i)
        if (const auto* player = std::get_if<LeaguePlayerRank>(&_itemDatas[i]); player && player->AccountId == self)
            return static_cast<int>(i);
    return -1;
}

void LeaderboardList::CreateObjects() {
    // Every update rebuilds all rows. The own-row reference is cleared too, so an update without
    // the own player does not scroll to a row from the previous list.
    ClearRows();
    _selfPlayerRank = nullptr;
    const int self = OwnAccountId();
    Engine::Transform* parent = _container ? _container.Get() : GetTransform();
    for (std::size_t i = 0; i < _itemDatas.size(); ++i) {
        const auto& data = _itemDatas[i];
        const bool isPlayer = std::holds_alternative<LeaguePlayerRank>(data);
        Engine::GameObject* object = Engine::Object::Instantiate(isPlayer ? _basePlayerRankItem : _baseRankItem, parent);
        auto* row = object ? object->GetComponent<LeagueLeaderboardItem>() : nullptr;
        // A prefab that yields no row component is passed over; later rows keep their index from
        // the data list.
        if (!row) continue;
        row->UpdateData(data, static_cast<int>(i));
        // The lookup above returns the base row type, so the cast confirms that this is a player
        // row and gives null otherwise.
        if (isPlayer && std::get<LeaguePlayerRank>(data).AccountId == self) _selfPlayerRank = dynamic_cast<PlayerRewardItem*>(row);
        object->GetTransform()->SetLocalPosition({0, 0, 0});
        object->GetTransform()->SetLocalScale({1, 1, 1});
        _itemsUI.emplace_back(row);
    }
    if (_selfPlayerRank) StartCoroutine(CenterSelf());
}

Base::Enumerator LeaderboardList::CenterSelf() {
    // Scrolling needs the new rows' final places, so it waits until the end of the frame in which
    // they were created.
    co_yield std::make_shared<Engine::WaitForEndOfFrame>();
    // The row is tested again after the wait, because an update or a hide may have removed it in
    // between.
    if (!_selfPlayerRank || !_centerItemComp) co_return;
    _centerItemComp->CenterItem(_selfPlayerRank->GetGameObject());
    // The component brings the row to the content's top edge; half a view less puts it in the middle,
    // never past the list's start.
    Engine::Gui::RectTransform* content = _centerItemComp->contentPanel.Get();
    const auto* view = _centerItemComp->scrollRect ? dynamic_cast<Engine::Gui::RectTransform*>(_centerItemComp->scrollRect->GetTransform()) : nullptr;
    const auto* row = dynamic_cast<Engine::Gui::RectTransform*>(_selfPlayerRank->GetTransform());
    if (!content || !view || !row) co_return;
    // With a view 800 high and a row 100 high the shift is 350, so an offset of 1000 becomes 650.
    // A row near the start, with an offset of 200, would reach -150 and is held at 0.
    const float shift = view->GetRect().height / 2 - row->GetRect().height / 2;
    const Engine::Vector2 at = content->AnchoredPosition();
    content->SetAnchoredPosition({at.x, std::max(0.0f, at.y - shift)});
}

// --- LeaderboardTab

void LeaderboardTab::OnInit() {
    if (_leaderboard) _leaderboard->Init();
}

void LeaderboardTab::Show() {
    TabContent::Show();
    // Asks for the ranking on every opening; the list and the hint redraw when the manager's
    // handlers fire.
    if (const auto league = LeagueModule()) league->LoadRank();
    if (_leaderboard) _leaderboard->Show();
    if (_requiredGameComponent) _requiredGameComponent->Show();
}

void LeaderboardTab::Hide() {
    TabContent::Hide();
    if (_leaderboard) _leaderboard->Hide();
    if (_requiredGameComponent) _requiredGameComponent->Hide();
}

void LeaderboardTab::OnDisable() {
    // The tab can be disabled without Hide being called. Running both is harmless, as the second
    // pass finds the weak pointers reset and the rows already cleared.
    if (_leaderboard) _leaderboard->Hide();
    if (_requiredGameComponent) _requiredGameComponent->Hide();
    TabContent::OnDisable();
}

// --- TierReward

void TierReward::UpdateData(const WebService::League::LeagueMedal& medal) {
    if (_icon && !medal.Image.empty()) _icon->DownloadImage(medal.Image);
    // A medal with rewards from 100 to 300 reads "100 - 300".
    SetText(_reward, Base::Format("{0} - {1}", medal.MinReward, medal.MaxReward));
}

void TierReward::Reset() {
    if (_icon) _icon->Reset();
}

// --- TierLadderTab

void TierLadderTab::Show() {
    TabContent::Show();
    const auto league = LeagueModule();
    if (!league) return;
    const std::vector<int> tiers = league->Tiers();
    const auto& medals = league->Medals();
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        // Panels, icons and tiers share one index. If the second of three tiers has no medal
        // entry, panels 0 and 2 are switched on and panel 1 keeps its state.
        const auto medal = medals.find(tiers[i]);
        if (medal == medals.end()) continue;
        if (i < _tierPanels.size() && _tierPanels[i]) _tierPanels[i]->SetActive(true);
        // The division icons all show the medal of the first listed tier.
        if (i == 0)
            for (const auto& icon : _divisionIcons)
                if (icon && !medal->second.Image.empty()) icon->DownloadImage(medal->second.Image);
        if (i < _tierIcons.size() && _tierIcons[i]) _tierIcons[i]->UpdateData(medal->second);
    }
}

void TierLadderTab::Hide() {
    TabContent::Hide();
    for (const auto& icon : _divisionIcons)
        if (icon) icon->Reset();
    for (const auto& icon : _tierIcons)
        if (icon) icon->Reset();
    // Switching the panels off lets the next Show turn on just those tiers that have a medal by
    // then.
    for (const auto& panel : _tierPanels)
        if (panel) panel->SetActive(false);
}

// --- LeaguePopup

void LeaguePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (_tabGroup) _tabGroup->ChangeHandler.Add(this, &LeaguePopup::OnTabIndexChanged);
}

void LeaguePopup::OnRemoveEvent() {
    if (_tabGroup) _tabGroup->ChangeHandler.Remove(this, &LeaguePopup::OnTabIndexChanged);
    BasePopup::OnRemoveEvent();
}

void LeaguePopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackOpenLeague();
    int tab = Storage::StorageManager::LoadInt(Storage::StorageKey::LeagueTab, 0);
    // The stored tab may be the shop from a time when an avatar existed; without one the popup
    // opens on the first tab.
    if (!HasAvatar() && tab == ShopTabIndex) tab = 0;
    // A tab the bar does not hold falls back to the first one, so the popup never opens blank.
    if (_tabGroup && (tab < 0 || tab >= static_cast<int>(_tabGroup->Tabs.size()))) tab = 0;
    if (_tabGroup) _tabGroup->SetIndex(tab);
}

void LeaguePopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    if (_tabGroup) _tabGroup->OnHideContent();
}

void LeaguePopup::OnTabIndexChanged(const void*, const Base::EventArgs&) {
    if (!_tabGroup) return;
    const int index = _tabGroup->Index();
    // Tracking happens before the avatar check, so a refused visit to the shop is counted as well.
    if (const char* name = TabName(index)) Helper::AnalyticsHelper::Instance().TrackSelectTabLeague(name);
    if (index == ShopTabIndex && !HasAvatar()) {
        // Goes back to the last stored tab and offers the avatar choice. Returning before the save
        // keeps the refused shop index out of storage.
        _tabGroup->SetIndex(Storage::StorageManager::LoadInt(Storage::StorageKey::LeagueTab, 0));
        if (auto* popups = PopupManager::Instance()) popups->ShowPopup(PopupName::SelectAvatar);
        return;
    }
    Storage::StorageManager::Save(Storage::StorageKey::LeagueTab, index);
}

// --- LeagueRewardPopup

void LeagueRewardPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (const auto league = LeagueModule()) {
        // Tied to this popup's event lifetime, so the result closes itself when another cycle ends
        // while it is open.
        league->CycleEndedHandler.Add(this, &LeagueRewardPopup::OnCycleEnded);
        _league = league;
    }
}

void LeagueRewardPopup::OnRemoveEvent() {
    if (const auto league = _league.lock()) league->CycleEndedHandler.Remove(this, &LeagueRewardPopup::OnCycleEnded);
    _league.reset();
    BasePopup::OnRemoveEvent();
}

void LeagueRewardPopup::OnShow() {
    BasePopup::OnShow();
    const auto league = LeagueModule();
    const auto medalOf = [this](int tier) -> Engine::Gui::SpritePtr {
        // Tiers count from 1 and the sprites from 0, so tier 1 uses _medals[0]. A tier outside the
        // list gives null, and the caller then leaves the image unchanged.
        if (tier < 1 || tier > static_cast<int>(_medals.size())) return nullptr;
        return _medals[static_cast<std::size_t>(tier - 1)];
    };
    const auto& last = league ? league->LastCycleReward() : std::nullopt;
    if (last) {
        if (_oldStar) _oldStar->SetStar(last->Star);
        if (auto sprite = medalOf(last->Tier); sprite && _oldMedal) _oldMedal->SetSprite(sprite);
    }
    // The old side comes from the last cycle's reward and the new side from the current account
    // tier. Either may be missing, and its widgets then keep what they showed.
    if (league && league->AccountTier()) {
        if (_newStar) _newStar->SetStar(league->AccountTier()->Star);
        if (auto sprite = medalOf(league->AccountTier()->Tier); sprite && _newMedal) _newMedal->SetSprite(sprite);
    }
    if (last) {
        SetText(_rankLabel, Replace(Language::Translate("LEAGUE_LAST_RANK"), "[RANK]", Base::Format("{0}", last->Position)));
        SetText(_rubyLabel, Replace(Language::Translate("LEAGUE_LAST_RUBY_REWARD"), "[RUBY]", Base::Format("{0}", last->Ruby)));
    }
    // Start values are set on each showing, because an earlier run leaves the canvases in their
    // faded end state.
    if (_newMedalCanvas) _newMedalCanvas->SetAlpha(0);
    if (_oldMedalCanvas) _oldMedalCanvas->SetAlpha(1);
    if (_buttonCanvas) _buttonCanvas->SetAlpha(0);
    // The delays chain the 0.5 fades: the old medal fades out from 1 to 1.5, the new one appears
    // from 1.5 to 2, and the button follows from 2 to 2.5.
    if (_oldMedalCanvas) TweenView::AlphaTo(_oldMedalCanvas.Get(), 0, 0.5f)->SetMulti(true).SetDelay(1).Start();
    if (_newMedalCanvas) TweenView::AlphaTo(_newMedalCanvas.Get(), 1, 0.5f)->SetMulti(true).SetDelay(1.5f).Start();
    if (_buttonCanvas) TweenView::AlphaTo(_buttonCanvas.Get(), 1, 0.5f)->SetMulti(true).SetDelay(2).Start();
    if (last) Helper::AnalyticsHelper::Instance().TrackOpenLeagueReward(last->Tier, last->Ruby);
}

void LeagueRewardPopup::OnCycleEnded(const void*, const Base::EventArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, false, true);
}

} // namespace Com::Ombrix::View::Popup::League
