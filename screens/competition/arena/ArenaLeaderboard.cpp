/*
 * Fills two tabs of the arena popup, the current ranking and the last season, from the answers of
 * the arena module. A panel subscribes to that module, sends its requests in Show and fills its
 * rows in the loaded handlers. A row takes account id and name from the ranking, asks the account
 * module for the profile and sets the avatar when the answer with its own id comes back;
 * ArenaPlayerView holds that shared part. The long list is drawn by a scroll that asks the panel
 * for rows by index into playerRanks, so that list must be in place before the scroll is sized.
 */
#include "screens/competition/arena/ArenaLeaderboard.h"

#include "screens/competition/arena/ArenaModules.h"
#include "screens/social/profile/ProfilePopup.h"

#include "ui/picture/DownloadableImage.h"
#include "ui/picture/LoadingIcon.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/popup/PopupManager.h"

#include "webservice/account/AccountArgs.h"
#include "webservice/account/AccountManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include "core/language/LanguageManager.h"
#include "core/utils/StringUtils.h"
#include "platform/base/Format.h"
#include "platform/base/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"

namespace Com::Ombrix::View::Popup::Arena {

namespace {

std::shared_ptr<WebService::Account::AccountManager> AccountModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<WebService::Account::AccountManager>() : nullptr;
}

// Null without an account module. Callers then highlight no row as the player's own and leave the
// own item's profile unset.
const WebService::Account::Profile* OwnProfile() {
    const auto account = AccountModule();
    return account ? account->Profile() : nullptr;
}

constexpr float SpinnerDelay = 0.5f;

} // namespace

// --- ArenaPlayerView

void ArenaPlayerView::OnAddEvent() {
    if (Avatar) Avatar->ClickAvatarHandler.Add(this, &ArenaPlayerView::OnClickAvatar);
    if (const auto account = AccountModule()) {
        account->PlayerProfileLoadedHandler.Add(this, &ArenaPlayerView::OnProfileLoaded);
        // Remembered so that OnRemoveEvent unsubscribes from the very module subscribed here, even
        // if a later lookup would give another one.
        _account = account;
    }
}

void ArenaPlayerView::OnRemoveEvent() {
    if (Avatar) Avatar->ClickAvatarHandler.Remove(this, &ArenaPlayerView::OnClickAvatar);
    if (const auto account = _account.lock()) account->PlayerProfileLoadedHandler.Remove(this, &ArenaPlayerView::OnProfileLoaded);
    _account.reset();
}

// The answer comes back through PlayerProfileLoadedHandler, which the subscribed rows share, and
// is matched by id. _accountId must therefore be set before this call.
void ArenaPlayerView::RequestProfile() {
    if (const auto account = AccountModule()) account->RequestProfile(_accountId);
}

// An id of -1 means no player: OnProfileLoaded then ignores answers and OnClickAvatar ignores
// clicks.
void ArenaPlayerView::ResetPlayer() {
    _accountId = -1;
    _name.clear();
    _facebookId.clear();
    _avatar.clear();
    if (Avatar) Avatar->Reset();
}

void ArenaPlayerView::OnProfileLoaded(const void*, const WebService::Account::PlayerProfileLoadedArgs& args) {
    // A reused row ignores the late answer meant for the player it showed before.
    if (_accountId == -1 || args.AccountId() != _accountId) return;
    // Kept for OnClickAvatar, which hands both to the profile popup.
    _facebookId = args.FacebookId();
    _avatar = args.Avatar();
    if (Avatar) Avatar->UpdateData(_accountId, _avatar);
}

void ArenaPlayerView::OnClickAvatar(const void*, const Base::EventArgs&) {
    // _avatar is filled by OnProfileLoaded, so a click before the profile has arrived opens
    // nothing. An empty _facebookId does not block the popup.
    if (_accountId == -1 || _name.empty() || _avatar.empty()) return;
    if (auto* popups = PopupManager::Instance())
        popups->ShowPopup(PopupName::Profile, Profile::UserProfile(_accountId, _name, _avatar, _facebookId));
}

// --- ArenaLeaderboardItem

void ArenaLeaderboardItem::UpdateData(const ArenaRank& rank, int nameLimit, int itemIndex, bool cutAtSpace) {
    _accountId = rank.AccountId;
    _name = rank.Name();
    const auto* own = OwnProfile();
    const bool isOwn = own && own->Id == rank.AccountId;
    if (Background) {
        Engine::Color color = isOwn ? HighLightColor : NormalColor;
        // The own row keeps its highlight whatever its index. Another player's row gets EvenColor
        // at index 0, OddColor at index 3 and NormalColor at -1.
        if (itemIndex != -1 && !isOwn) color = itemIndex % 2 != 0 ? OddColor : EvenColor;
        Background->SetColor(color);
    }
    SetText(PlayerRank, Base::ToLower(Utils::StringUtils::ToOrdinalNumber(rank.Position)));
    if (PlayerName) PlayerName->SetPlainText(Utils::StringUtils::CutDownTextByLength(_name, nameLimit, "...", cutAtSpace));
    SetText(PlayerChip, std::to_string(rank.Value));
    if (DefaultAvatar) DefaultAvatar->SetActive(false);
    // Subscribed before the request, so that a profile answered within the call is not missed.
    // Reset takes the subscription away again.
    AddEvent();
    RequestProfile();
}

void ArenaLeaderboardItem::Reset() {
    // An emptied row stops listening to profile answers and avatar clicks until UpdateData fills
    // it again.
    RemoveEvent();
    SetText(PlayerRank, "");
    SetText(PlayerName, "N/A");
    SetText(PlayerChip, "N/A");
    ResetPlayer();
    if (DefaultAvatar) DefaultAvatar->SetActive(true);
}

Engine::Vector2 ArenaLeaderboardItem::GetSize() {
    // Looked up on first use and not in an init step, because TemplateSize calls this on a bare
    // copy that was never initialised.
    if (!_layoutElement) _layoutElement = GetGameObject()->GetComponent<Engine::Gui::LayoutElement>();
    return _layoutElement ? Engine::Vector2{_layoutElement->PreferredWidth(), _layoutElement->PreferredHeight()}
                          : Engine::Vector2{};
}

// Destroys the whole game object, so the row must not be used afterwards.
void ArenaLeaderboardItem::Dispose() { Engine::Object::Destroy(GetGameObject()); }

// --- ArenaLeaderboardPanel

void ArenaLeaderboardPanel::OnInit() {
    for (const auto& row : TopItems) {
        if (!row) continue;
        row->Init();
        // Until the top places arrive, and for places the list lacks, the empty look.
        row->Reset();
    }
}

void ArenaLeaderboardPanel::OnChangeLanguage() {
    SetText(PageTitle, Language::Translate("ARENA_POPUP_TAB_CONTENT_PLAYER_RANK_PAGE_TITLE"));
    SetText(_topTitle, Language::Translate("ARENA_POPUP_TAB_CONTENT_PLAYER_RANK_TITLE"));
    // The notice may already be on screen, so its text has to change language along with the
    // titles.
    UpdateNoticeContent();
}

void ArenaLeaderboardPanel::OnAddEvent() {
    if (const auto rest = RestArena()) {
        rest->SeasonMasterLoadedHandler.Add(this, &ArenaLeaderboardPanel::OnSeasonMasterLoaded);
        rest->LeaderboardLoadedHandler.Add(this, &ArenaLeaderboardPanel::OnLeaderboardLoaded);
        _rest = rest;
    }
}

void ArenaLeaderboardPanel::OnRemoveEvent() {
    // Goes through the stored pointer to reach the module that OnAddEvent subscribed to; an
    // expired one needs no removal.
    if (const auto rest = _rest.lock()) {
        rest->SeasonMasterLoadedHandler.Remove(this, &ArenaLeaderboardPanel::OnSeasonMasterLoaded);
        rest->LeaderboardLoadedHandler.Remove(this, &ArenaLeaderboardPanel::OnLeaderboardLoaded);
    }
    _rest.reset();
}

void ArenaLeaderboardPanel::Show() {
    // Before anything shows: a cached answer may arrive within this call.
    Init();
    TabContent::Show();
    // Show runs each time the tab opens, but the scroll is tied to this panel only once. ClearAll
    // relies on the same flag and leaves a scroll alone that was never set up.
    if (ScrollView && !_scrollReady) {
        ScrollView->Init(this);
        _scrollReady = true;
    }
    GetTopRankData();
    GetArenaLeaderboard();
}

void ArenaLeaderboardPanel::Hide() {
    TabContent::Hide();
    CleanUp();
}

// Brings the tab back to its empty look. Spinners are removed here as well, since a request may
// still be unanswered when the tab closes.
void ArenaLeaderboardPanel::CleanUp() {
    for (const auto& row : TopItems) {
        if (!row) continue;
        View::Component::LoadingIconManager::Dispose(row->GetTransform());
        row->Reset();
    }
    if (ScrollView) View::Component::LoadingIconManager::Dispose(ScrollView->GetTransform());
    // Emptied before the scroll is cleared, so that SetData and GetSizeItem turn down any index
    // asked for from here on.
    playerRanks.clear();
    ClearAll();
    UpdateNoticeContent();
}

void ArenaLeaderboardPanel::ClearAll() {
    if (ScrollView && _scrollReady) ScrollView->ClearAll();
}

void ArenaLeaderboardPanel::GetTopRankData() {
    const auto rest = RestArena();
    if (!rest) return;
    // The spinners come before the request: a cached answer may arrive within LoadSeasonMaster,
    // and its handler removes them. In the other order they would be created after the answer and
    // keep turning.
    for (const auto& row : TopItems)
        if (row) View::Component::LoadingIconManager::Create(row->GetTransform(), SpinnerDelay);
    rest->LoadSeasonMaster();
}

void ArenaLeaderboardPanel::GetArenaLeaderboard() {
    const auto rest = RestArena();
    // The list is requested only for a player who has a rank; without one the notice is shown at
    // once. As with the top places, the spinner is created before the load call.
    if (rest && rest->Rank()) {
        if (Content) Content->SetActive(false);
        if (ScrollView) View::Component::LoadingIconManager::Create(ScrollView->GetTransform(), SpinnerDelay);
        rest->LoadLeaderboard();
        return;
    }
    ShowNotice();
}

void ArenaLeaderboardPanel::ShowNotice() {
    if (Content) Content->SetActive(true);
    UpdateNoticeContent();
}

// Picks the text by case: no own rank gives the rank text, a rank with an empty list gives the
// empty-list text, and with entries present the text stays as it is. An arena id of -1 also leaves
// it untouched.
void ArenaLeaderboardPanel::UpdateNoticeContent() {
    const auto rest = RestArena();
    if (!rest || rest->Id() == -1) return;
    if (!rest->Rank()) SetText(_contentText, Language::Translate("ARENA_POPUP_TAB_CONTENT_PLAYER_RANK_CONTENT"));
    else if (playerRanks.empty()) SetText(_contentText, Language::Translate("ARENA_POPUP_TAB_CONTENT_LEADERBOARD_EMPTY"));
}

// Finds the player's own entry by account id and gives its 0-based place in playerRanks, not the
// rank shown: an own entry third in the list gives 2. The result is -1 when the player has no rank
// or is not in the list.
int ArenaLeaderboardPanel::GetRankIndex() const {
    const auto rest = RestArena();
    const auto* own = rest ? rest->Rank() : nullptr;
    if (!own || playerRanks.empty()) return -1;
    for (std::size_t i = 0; i < playerRanks.size(); ++i)
        if (playerRanks[i].AccountId == own->AccountId) return static_cast<int>(i);
    return -1;
}

void ArenaLeaderboardPanel::OnSeasonMasterLoaded(const void*, const WebService::Arena::SeasonMasterLoadedArgs& args) {
    // Removed before the list is checked, as the request is over even if it brought no ranks.
    for (const auto& row : TopItems)
        if (row) View::Component::LoadingIconManager::Dispose(row->GetTransform());
    if (!args.Ranks) return;
    // Stops at the shorter of the two lists. With three places and two ranks, the third place
    // keeps the look that Reset gave it.
    for (std::size_t i = 0; i < TopItems.size() && i < args.Ranks->size(); ++i)
        if (TopItems[i]) TopItems[i]->UpdateData((*args.Ranks)[i], TopNameLimit, -1, false);
}

void ArenaLeaderboardPanel::OnLeaderboardLoaded(const void*, const WebService::Arena::LeaderboardLoadedArgs& args) {
    if (ScrollView) View::Component::LoadingIconManager::Dispose(ScrollView->GetTransform());
    // An empty list gets the notice too, so the tab never stays blank.
    if (!args.Ranks || args.Ranks->empty()) {
        playerRanks.clear();
        ShowNotice();
        return;
    }
    // Assigned before SetSizeData, because the scroll's callbacks check their index against this
    // list and read from it.
    playerRanks = *args.Ranks;
    if (!ScrollView) return;
    ScrollView->SetSizeData(static_cast<int>(playerRanks.size()));
    // Worked out from the new list, so it has to follow the assignment above.
    const int own = GetRankIndex();
    if (own == -1) ScrollView->SetScrollNormalizedPosition(1);
    else ScrollView->CenterItem(own, true);
}

Scroll::IEnhancedScrollItem* ArenaLeaderboardPanel::CreateObject(Scroll::EnhancedScroll& scroll, Scroll::ItemType) {
    Engine::GameObject* object = Engine::Object::Instantiate(BaseArenaLeaderboardItem, scroll.GetTransform());
    // A template without an ArenaLeaderboardItem gives a null row, which is passed on to the
    // scroll as it is.
    auto* row = object ? object->GetComponent<ArenaLeaderboardItem>() : nullptr;
    if (row) row->Init();
    return row;
}

Scroll::ItemType ArenaLeaderboardPanel::GetType(Scroll::EnhancedScroll&, int) { return typeid(ArenaLeaderboardItem); }

void ArenaLeaderboardPanel::SetData(Scroll::EnhancedScroll&, Scroll::IEnhancedScrollItem& item, int indexData) {
    auto* row = dynamic_cast<ArenaLeaderboardItem*>(&item);
    if (!row || indexData < 0 || indexData >= static_cast<int>(playerRanks.size())) return;
    // A recycled row still carries the player it showed before. Without this step the old avatar
    // would stay until the new profile arrives, since UpdateData does not clear it.
    row->Reset();
    row->UpdateData(playerRanks[static_cast<std::size_t>(indexData)], ListNameLimit, indexData, true);
}

Engine::Vector2 ArenaLeaderboardPanel::GetSizeItem(Scroll::EnhancedScroll&, int indexData) {
    if (indexData < 0 || indexData >= static_cast<int>(playerRanks.size())) return {};
    return TemplateSize();
}

// Measured once on a copy of the template.
Engine::Vector2 ArenaLeaderboardPanel::TemplateSize() {
    if (!_templateSize) {
        // The zero size is stored before the copy is made, so a template that fails to give a size
        // is not instantiated again for each row.
        _templateSize = Engine::Vector2{};
        if (Engine::GameObject* copy = Engine::Object::Instantiate(BaseArenaLeaderboardItem, GetTransform())) {
            if (auto* row = copy->GetComponent<ArenaLeaderboardItem>()) _templateSize = row->GetSize();
            Engine::Object::DestroyImmediate(copy);
        }
    }
    return *_templateSize;
}

// --- ArenaLastSeasonItem

void ArenaLastSeasonItem::UpdateData(const ArenaStatisticsAccount* account) {
    // Null stands for a place nobody holds: the default avatar, N/A as name and no medal.
    if (!account) {
        if (DefaultAvatar) DefaultAvatar->SetActive(true);
        SetText(PlayerName, "N/A");
        UpdateProfileMedal("");
        return;
    }
    _accountId = account->AccountId;
    _name = account->Name();
    // Follows the assignment of _accountId, so that an answer arriving within the call already
    // matches this item.
    RequestProfile();
    if (DefaultAvatar) DefaultAvatar->SetActive(false);
    if (PlayerName) PlayerName->SetPlainText(_name);
    UpdateProfileMedal(account->Medal);
}

void ArenaLastSeasonItem::UpdateProfileData(int accountId, const std::string& name, const std::string& avatar) {
    // The own item never takes the account, so its avatar opens nothing.
    if (Avatar) Avatar->UpdateData(accountId, avatar);
    if (PlayerName) PlayerName->SetPlainText(name);
    if (DefaultAvatar) DefaultAvatar->SetActive(false);
}

// An empty path means no medal and resets the badge, so nothing is downloaded and the medal shown
// before does not stay.
void ArenaLastSeasonItem::UpdateProfileMedal(const std::string& path) {
    if (!BadgeItem) return;
    if (path.empty()) BadgeItem->Reset();
    else BadgeItem->DownloadImage(path);
}

void ArenaLastSeasonItem::Reset() {
    SetText(PlayerName, "N/A");
    ResetPlayer();
    UpdateProfileMedal("");
}

// --- ArenaLastSeasonPanel

void ArenaLastSeasonPanel::OnInit() {
    if (_myRankItem) _myRankItem->Init();
    for (const auto& item : _topRankItems)
        if (item) item->Init();
}

void ArenaLastSeasonPanel::OnChangeLanguage() {
    SetText(_pageTitle, Language::Translate("ARENA_POPUP_TAB_CONTENT_TOPRANK_PAGE_TITLE"));
    SetText(_topRankTitle, Language::Translate("ARENA_POPUP_TAB_CONTENT_TOPRANK_TITLE_TOPRANK"));
    SetText(_myRankTitle, Language::Translate("ARENA_POPUP_TAB_CONTENT_TOPRANK_TITLE_MYRANK"));
    SetText(_positionLabel, Language::Translate("ARENA_POPUP_TAB_CONTENT_TOPRANK_POSITION"));
    SetText(_bestStreakLabel, Language::Translate("ARENA_POPUP_TAB_CONTENT_TOPRANK_BESTSTREAK"));
    SetText(_winLabel, Language::Translate("ARENA_POPUP_TAB_CONTENT_TOPRANK_WIN"));
    SetText(_chipWinLabel, Language::Translate("ARENA_POPUP_TAB_CONTENT_TOPRANK_CHIPWIN"));
}

void ArenaLastSeasonPanel::OnAddEvent() {
    if (const auto rest = RestArena()) {
        rest->LastSeasonMasterLoadedHandler.Add(this, &ArenaLastSeasonPanel::OnLastSeasonMasterLoaded);
        _rest = rest;
    }
}

void ArenaLastSeasonPanel::OnRemoveEvent() {
    if (const auto rest = _rest.lock())
        rest->LastSeasonMasterLoadedHandler.Remove(this, &ArenaLastSeasonPanel::OnLastSeasonMasterLoaded);
    _rest.reset();
}

void ArenaLastSeasonPanel::Show() {
    // Before anything shows: a cached answer may arrive within this call.
    Init();
    TabContent::Show();
    // Sets the upper bound for the loop in OnLastSeasonMasterLoaded, so it has to be in place
    // before LoadRankData sends the request.
    _topRankElementCount = static_cast<int>(_topRankItems.size());
    // Has to come before the own item is filled below: Reset would put N/A back over the name and
    // clear the avatar and the medal.
    ResetElement();
    for (const auto& value : {_positionValue, _bestStreakValue, _winValue, _chipWinValue}) SetText(value, "");
    if (_myRankItem) {
        if (const auto* own = OwnProfile()) {
            const auto& ws = Core::GlobalManager::wsManager();
            const auto avatar = ws ? ws->GetModule<WebService::Avatar::AvatarManager>() : nullptr;
            // The player's own avatar comes straight from the avatar module, with no profile
            // request; without that module an empty path is passed.
            _myRankItem->UpdateProfileData(own->Id, own->Name(), avatar ? avatar->Avatar() : std::string());
        }
    }
    const auto rest = RestArena();
    // Uses the statistics the arena module holds at this moment; if it holds none, the four values
    // show the not-available text. The request sent next fills the top places only.
    UpdateOwnData(rest ? rest->LastSeasonStatisticsAccount() : nullptr);
    LoadRankData();
}

void ArenaLastSeasonPanel::Hide() {
    TabContent::Hide();
    ResetElement();
}

void ArenaLastSeasonPanel::ResetElement() {
    if (_myRankItem) _myRankItem->Reset();
    for (const auto& item : _topRankItems)
        if (item) item->Reset();
}

// Fills the four value labels and the own medal. Null statistics replace the values with one
// shared text and clear the medal, so nothing of an earlier season is left standing.
void ArenaLastSeasonPanel::UpdateOwnData(const ArenaStatisticsAccount* statistics) {
    if (!statistics) {
        const std::string none = Language::Translate("MESSAGE_POPUP_ARENA_NA");
        for (const auto& value : {_positionValue, _bestStreakValue, _winValue, _chipWinValue}) SetText(value, none);
        if (_myRankItem) _myRankItem->UpdateProfileMedal("");
        return;
    }
    SetText(_positionValue, Base::Format("#{0}", statistics->Rank));
    SetText(_bestStreakValue, Base::Format("{0} {1}", statistics->BestStreak, Language::Translate("ARENA_POPUP_STREAK")));
    // The plural starts above 1: two wins use WINS, while one win and no win both use WIN. The
    // chips below follow the same rule.
    SetText(_winValue, Base::Format("{0} {1}", statistics->Win, Language::Translate(statistics->Win > 1 ? "WINS" : "WIN")));
    SetText(_chipWinValue,
            Base::Format("{0} {1}", statistics->ChipWon, Language::Translate(statistics->ChipWon > 1 ? "CHIPS" : "CHIP")));
    if (_myRankItem) _myRankItem->UpdateProfileMedal(statistics->Medal);
}

// Used when the answer carries no list at all, so that the top places show N/A and do not keep
// what they had.
void ArenaLastSeasonPanel::UpdateNullPlayer() {
    for (const auto& item : _topRankItems)
        if (item) item->UpdateData(nullptr);
}

void ArenaLastSeasonPanel::LoadRankData() {
    if (const auto rest = RestArena()) rest->LoadTopRankLastSeason();
}

void ArenaLastSeasonPanel::OnLastSeasonMasterLoaded(const void*, const WebService::Arena::LastSeasonMasterLoadedArgs& args) {
    if (!args.StatsAccounts) return UpdateNullPlayer();
    // Places beyond the end of the list get null and show N/A: with three items and two accounts,
    // the third one is empty. The pointer leads into the event's list, and UpdateData reads from
    // it during the call without storing it.
    for (std::size_t i = 0; i < _topRankItems.size() && static_cast<int>(i) < _topRankElementCount; ++i)
        if (_topRankItems[i]) _topRankItems[i]->UpdateData(i < args.StatsAccounts->size() ? &(*args.StatsAccounts)[i] : nullptr);
}

} // namespace Com::Ombrix::View::Popup::Arena
