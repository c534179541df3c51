/*
 * Shows a player's profile, with editing for the own one, and builds the popup's object tree in
 * code. The popup's data decides whose profile it is: opening selects a tab, and the tab change
 * reads the data by its type and passes the account to ProfileTab. The tab shows what it was given
 * at once and asks for the rest; answers arrive as module events and are matched against the
 * stored _accountId. Name edits leave SwitchItemProfile through callbacks and appear once the
 * account module confirms them.
 */
#include "screens/social/profile/ProfilePopup.h"

#include "screens/social/profile/FriendComponents.h"

#include "screens/settings/SettingsPrefabs.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/language/TextFormat.h"
#include "core/storage/StorageManager.h"
#include "core/utils/StringUtils.h"
#include "realtime/game/common/BasePlayerInfo.h"
#include "ui/core/ErrorMessage.h"
#include "ui/core/PrefabKit.h"
#include "ui/look/LookArt.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/picture/SocialAvatars.h"
#include "ui/popup/PopupManager.h"
#include "ui/text/LocalizeTexts.h"
#include "ui/widgets/LeagueMedal.h"
#include "ui/widgets/WidgetPrefabs.h"
#include "webservice/account/AccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/facebook/FacebookManager.h"
#include "webservice/friend/FriendRecords.h"
#include "webservice/league/LeagueManager.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/statistics/StatisticsManager.h"

#include "platform/base/Table.h"
#include "platform/base/Utf16.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"

#include <cmath>
#include <memory>

namespace Com::Ombrix::View::Popup::Profile {

namespace {

namespace WS = WebService;

// The module is looked up afresh on each call and may be null, so the helpers and handlers below
// test the result before using it.
template <class T> std::shared_ptr<T> Module() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}
auto Account() { return Module<WS::Account::AccountManager>(); }
auto Statistics() { return Module<WS::Statistics::StatisticsManager>(); }
auto League() { return Module<WS::League::LeagueManager>(); }
auto Avatars() { return Module<WS::Avatar::AvatarManager>(); }

std::string Lang(const std::string& key) {
    const auto& language = Core::GlobalManager::languageManager();
    return language ? language->Get(key) : key;
}

// -1 stands for an own profile that is not loaded, the same value the tab uses for showing nobody;
// IsOwnAccount has to keep the two apart.
int OwnId() {
    const auto account = Account();
    const auto* profile = account ? account->Profile() : nullptr;
    return profile ? profile->Id : -1;
}
std::string OwnAvatar() {
    const auto avatars = Avatars();
    return avatars ? avatars->Avatar() : std::string();
}
std::string OwnFacebookId() {
    const auto facebook = Module<WS::Facebook::FacebookManager>();
    return facebook ? facebook->FacebookId : std::string();
}
// A missing avatar module counts as having no avatar, which sends the player to the avatar
// selection.
bool HasAvatar() {
    const auto avatars = Avatars();
    return avatars && avatars->HasAvatar();
}
void Open(PopupName name) {
    if (auto* popups = PopupManager::Instance()) popups->ShowPopup(name);
}
// Compares with the current state first, so repeated refreshes do not switch an object that is
// already right. References to a GameObject are passed as raw pointers with Get(), because the
// template below expects a component.
void Activate(Engine::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}
template <class T> void Activate(const Engine::Ref<T>& component, bool active) {
    if (component) Activate(component->GetGameObject(), active);
}
void SetLabel(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

} // namespace

// ---- SwitchItemProfile

void SwitchItemProfile::Awake() {
    if (EditButton) EditButton->ClickHandler.Add(this, &SwitchItemProfile::OnClickEdit);
    if (SaveButton) SaveButton->ClickHandler.Add(this, &SwitchItemProfile::OnClickSave);
    if (Input) Input->OnValueChanged().Add(this, &SwitchItemProfile::OnInputChanged);
}

void SwitchItemProfile::OnDestroy() {
    if (EditButton) EditButton->ClickHandler.Remove(this, &SwitchItemProfile::OnClickEdit);
    if (SaveButton) SaveButton->ClickHandler.Remove(this, &SwitchItemProfile::OnClickSave);
    if (Input) Input->OnValueChanged().Remove(this, &SwitchItemProfile::OnInputChanged);
    BaseView::OnDestroy();
}

// Keeps the full value in _text and shortens just what is displayed, so editing starts from the
// whole name. The label takes it as plain text, so tags in a name are not interpreted.
void SwitchItemProfile::SetText(const std::string& value) {
    _text = value;
    if (Label) Label->SetPlainText(Utils::StringUtils::CutDownTextByLength(value, MAX_TEXT_NUM, "...", true));
}

// The marker object is the error state itself; there is no separate flag to keep in step. Without
// a marker the answer is false.
bool SwitchItemProfile::IsError() const { return ErrorObject && ErrorObject->ActiveSelf(); }

void SwitchItemProfile::SetIsError(bool error) { Activate(ErrorObject.Get(), error); }

// Ends any edit in progress and returns to the label view. It also empties the text, so callers
// must call SetText afterwards, as UpdateData and UpdateProfile do. Passing true leaves neither
// button visible, which makes the item read-only.
void SwitchItemProfile::UpdateState(bool hideAllButton) {
    _editing = false;
    Activate(SaveButton, false);
    Activate(EditButton, !hideAllButton);
    Activate(_backgroundObj.Get(), false);
    SetText("");
    SetIsError(false);
    Activate(Label, true);
    Activate(Input, false);
    if (SaveButton) SaveButton->SetInteractable(false);
}

// Label and edit button on one side, input, background and save button on the other: exactly one
// set is shown. Leaving the editor also clears the error marker, so the next edit starts without
// it.
void SwitchItemProfile::SwitchMode(bool isEditor) {
    _editing = isEditor;
    Activate(_backgroundObj.Get(), isEditor);
    Activate(Label, !isEditor);
    Activate(Input, isEditor);
    Activate(SaveButton, isEditor);
    Activate(EditButton, !isEditor);
    if (!isEditor) SetIsError(false);
    // Filled from _text, not from the label, which may hold a shortened name. The save button is
    // then judged by what the field really contains, since the field may alter the text it is
    // given.
    if (isEditor && Input) Input->SetText(_text);
    if (isEditor) UpdateSaveBtnState(Input ? Input->Text() : std::string());
}

void SwitchItemProfile::Reset() {
    SetLabel(Label, "");
    // Set without notification, so clearing the field does not run OnInputChanged. The stored
    // _text is left alone until the next SetText.
    if (Input) Input->SetTextWithoutNotify("");
    SetIsError(false);
}

void SwitchItemProfile::UpdateSaveBtnState(const std::string& text) {
    // Just emptiness is checked while typing; the minimum length is left to OnValidateHandler when
    // saving.
    if (SaveButton) SaveButton->SetInteractable(!text.empty());
}

void SwitchItemProfile::OnInputChanged(const void*, const Engine::Gui::ValueArgs<std::string>& args) {
    UpdateSaveBtnState(args.value);
}

void SwitchItemProfile::OnClickEdit(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // The owner can veto editing. With no handler set, editing is allowed.
    if (BeforeEditFieldHandler && !BeforeEditFieldHandler()) return;
    SwitchMode(true);
}

// Three outcomes: an unchanged value closes the editor without a submission, a refused one keeps
// it open with the error marker, and an accepted one is submitted and closes it. Changing "Anna"
// to "Anne", for example, shows "Anna" again until the account module confirms the new name.
void SwitchItemProfile::OnClickSave(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    const std::string value = Input ? Input->Text() : std::string();
    if (value == _text) {
        SwitchMode(false);
        return;
    }
    if (OnValidateHandler && !OnValidateHandler(value)) {
        SetIsError(true);
        return;
    }
    SetIsError(false);
    // The stored value stays shown until whoever takes the submission confirms it with SetText.
    if (SubmitFieldHandler) SubmitFieldHandler(value);
    SwitchMode(false);
}

// ---- TestModeSwitch

void TestModeSwitch::Awake() {
    Init();
    if (_button) _button->ClickHandler.Add(this, &TestModeSwitch::OnPress);
}

void TestModeSwitch::OnDestroy() {
    if (_button) _button->ClickHandler.Remove(this, &TestModeSwitch::OnPress);
    BaseView::OnDestroy();
}

void TestModeSwitch::OnPress(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    // The test comes before the counting, so the press that reaches the trigger does not yet save.
    // Starting from 0 with a trigger of 3, presses one to three count up and the fourth stores the
    // flag.
    if (_count >= TEST_TRIGGER) Storage::StorageManager::Save(Storage::StorageKey::TestPortal, true);
    else ++_count;
}

// ---- ProfileTab

template <class F> void ProfileTab::ForEachFriendComponent(F&& action) {
    // The casts give the braced list one common element type, without which the loop would not
    // compile. Components that were not assigned are skipped.
    for (ProfileFriendComponent* component :
         {static_cast<ProfileFriendComponent*>(_friendRequestComponent.Get()),
          static_cast<ProfileFriendComponent*>(_addFriendComponent.Get()),
          static_cast<ProfileFriendComponent*>(_removeFriendComponent.Get())})
        if (component) action(*component);
}

void ProfileTab::OnInit() {
    // Sets the placeholder first, which also hides the rank icon until real points arrive.
    SetRankPoint(DEFAULT_RANK_POINT_TEXT);
    // The builder leaves the friend components inactive, so they are initialised from here; that
    // hooks up their events while they are still hidden.
    ForEachFriendComponent([](ProfileFriendComponent& component) { component.Init(); });
}

// The icon's visibility follows from the text: the placeholder hides it, while any other text,
// even "0" if the placeholder differs from it, shows it.
void ProfileTab::SetRankPoint(const std::string& text) {
    SetLabel(_rankPointTxt, text);
    Activate(_rankIconObj.Get(), text != DEFAULT_RANK_POINT_TEXT);
}

// Init comes first so that the event handlers are in place before the rank is requested. The
// points themselves are filled in by OnLoadFullDivision.
void ProfileTab::Show() {
    Init();
    TabContent::Show();
    Helper::AnalyticsHelper::Instance().TrackOpenProfileScreen();
    if (auto league = League()) league->LoadRank();
}

void ProfileTab::Hide() {
    TabContent::Hide();
    SetLabel(_winRateTxt, "");
    if (PlayerNameItem) PlayerNameItem->Reset();
    if (SwitchAvatar) SwitchAvatar->Reset();
    // The events stay connected while the tab is hidden. With -1 stored, a late answer for the
    // previous player no longer matches and is dropped.
    _accountId = -1;
    ResetData();
    ForEachFriendComponent([](ProfileFriendComponent& component) { component.Hide(); });
}

// Makes the friend components forget their account, but does not hide them; Hide does that.
void ProfileTab::Reset() {
    ForEachFriendComponent([](ProfileFriendComponent& component) { component.Reset(); });
}

// The name item reports through plain callbacks that capture this, so OnRemoveEvent has to clear
// them just as it removes the module handlers. A handler added here needs its counterpart there.
void ProfileTab::OnAddEvent() {
    if (PlayerNameItem) {
        PlayerNameItem->SubmitFieldHandler = [this](const std::string& name) { OnSubmitName(name); };
        PlayerNameItem->OnValidateHandler = [this](const std::string& name) { return OnValidateName(name); };
        PlayerNameItem->BeforeEditFieldHandler = [this] { return OnBeforeEditName(); };
    }
    if (auto account = Account()) {
        account->PlayerProfileLoadedHandler.Add(this, &ProfileTab::OnRequestProfileComplete);
        account->LoadProfileHandler.Add(this, &ProfileTab::OnLoadProfile);
        account->UpdateNameHandler.Add(this, &ProfileTab::OnNameUpdated);
    }
    if (auto league = League()) league->DidloadFullDivisionHandler.Add(this, &ProfileTab::OnLoadFullDivision);
    if (auto statistics = Statistics()) statistics->StatsLoadedHandler.Add(this, &ProfileTab::OnStatsLoaded);
    if (auto avatars = Avatars()) avatars->AvatarLoadedHandler.Add(this, &ProfileTab::OnAvatarLoaded);
}

void ProfileTab::OnRemoveEvent() {
    if (PlayerNameItem) {
        PlayerNameItem->SubmitFieldHandler = nullptr;
        PlayerNameItem->OnValidateHandler = nullptr;
        PlayerNameItem->BeforeEditFieldHandler = nullptr;
    }
    if (auto account = Account()) {
        account->PlayerProfileLoadedHandler.Remove(this, &ProfileTab::OnRequestProfileComplete);
        account->LoadProfileHandler.Remove(this, &ProfileTab::OnLoadProfile);
        account->UpdateNameHandler.Remove(this, &ProfileTab::OnNameUpdated);
    }
    if (auto league = League()) league->DidloadFullDivisionHandler.Remove(this, &ProfileTab::OnLoadFullDivision);
    if (auto statistics = Statistics()) statistics->StatsLoadedHandler.Remove(this, &ProfileTab::OnStatsLoaded);
    if (auto avatars = Avatars()) avatars->AvatarLoadedHandler.Remove(this, &ProfileTab::OnAvatarLoaded);
}

// Shows the given data straight away and starts the requests for the rest. Empty strings are
// accepted for what is not known yet; OnRequestProfileComplete can fill them in later.
void ProfileTab::UpdateData(int accountId, const std::string& name, const std::string& avatar,
                            const std::string& facebookId, bool isSelfProfile) {
    // Set before Load, so that the picture is loaded under the right setting: disk caching is
    // turned on for the own avatar alone.
    if (SwitchAvatar && SwitchAvatar->PlayerAvatar) SwitchAvatar->PlayerAvatar->SetIsCacheOnDisk(isSelfProfile);
    Activate(AvatarShopButton, isSelfProfile);
    if (PlayerNameItem) PlayerNameItem->UpdateState(!isSelfProfile);
    // Has to be stored before the statistics are requested below, because OnStatsLoaded drops
    // answers whose id differs from it.
    _accountId = accountId;
    if (PlayerNameItem) PlayerNameItem->SetText(name);
    if (SwitchAvatar) SwitchAvatar->Load(accountId, avatar, facebookId);
    UpdateRankAndStats(accountId);
    ForEachFriendComponent([&](ProfileFriendComponent& component) { component.UpdateData(accountId, name); });
}

void ProfileTab::UpdateRankAndStats(int accountId) {
    UpdateRank(accountId);
    // For an arbitrary account the figures are requested, and OnStatsLoaded shows them when they
    // arrive. The overload taking a Profile uses what the module already holds instead.
    if (auto statistics = Statistics()) statistics->LoadStats(accountId);
}

void ProfileTab::UpdateRankAndStats(const WebService::Account::Profile& profile) {
    UpdateRank(profile.Id);
    // A missing module and missing statistics both end up as null, which UpdateStats shows as an
    // unknown rate.
    const auto statistics = Statistics();
    UpdateStats(statistics ? statistics->Statistics() : nullptr);
}

void ProfileTab::UpdateRank(int accountId) {
    SetLabel(_accountIdTxt, std::to_string(accountId));
    if (_leagueMedal) {
        // ResetData switches the medal off, so it is switched on again before it is given the
        // account.
        Activate(_leagueMedal, true);
        _leagueMedal->UpdateData(accountId);
    }
}

void ProfileTab::UpdateStats(const WebService::Statistics::StatisticsInfo* statistic) {
    // A failed load says nothing about the player's games: show the rate as unknown.
    if (!statistic) {
        SetLabel(_winRateTxt, "N/A");
        return;
    }
    int rate = 0;
    // Guards the division: a player without games gets 0%, unlike a failed load, which shows
    // "N/A".
    if (statistic->Games > 0) {
        // The conversion to float comes before the division, as whole numbers would give 0 for
        // anything but a perfect record. With 1 win in 8 games the ratio is 12.5 and becomes 12,
        // while 3 in 8 gives 37.5 and becomes 38.
        const float ratio = static_cast<float>(statistic->Wins) / static_cast<float>(statistic->Games) * 100.0f;
        // Halves go to the even neighbour, as the default rounding mode does.
        rate = static_cast<int>(std::nearbyint(ratio));
    }
    SetLabel(_winRateTxt, std::to_string(rate) + "%");
    SetLabel(_numWinTxt, std::to_string(statistic->Wins));
}

// The counterpart of UpdateData for the own account, reached from the account and avatar events,
// so editing and the avatar shop are switched on unconditionally. The friend components are not
// touched, as none of their actions is meant for oneself.
void ProfileTab::UpdateProfile(const WebService::Account::Profile& profile, const std::string& facebookId,
                               const std::string& avatar) {
    _accountId = profile.Id;
    if (PlayerNameItem) PlayerNameItem->UpdateState(false);
    Activate(AvatarShopButton, true);
    if (PlayerNameItem) PlayerNameItem->SetText(profile.Name());
    if (SwitchAvatar) SwitchAvatar->Load(profile.Id, avatar, facebookId);
    UpdateRankAndStats(profile);
}

void ProfileTab::ResetData() {
    SetLabel(_winRateTxt, "");
    SetLabel(_numWinTxt, "");
    SetLabel(_accountIdTxt, "");
    SetRankPoint(DEFAULT_RANK_POINT_TEXT);
    if (PlayerNameItem) PlayerNameItem->Reset();
    if (SwitchAvatar) SwitchAvatar->Reset();
    if (_leagueMedal) {
        _leagueMedal->Reset();
        Activate(_leagueMedal, false);
    }
}

void ProfileTab::OnClickAvatarShopButton(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    Open(HasAvatar() ? PopupName::AvatarShop : PopupName::SelectAvatar);
}

// The test for a negative id matters: with nobody shown and the own profile not loaded, both sides
// are -1 and would otherwise count as equal.
bool ProfileTab::IsOwnAccount() const { return _accountId >= 0 && _accountId == OwnId(); }

void ProfileTab::OnSubmitName(const std::string& name) {
    if (auto account = Account()) account->UpdateName(name);
}

bool ProfileTab::OnValidateName(const std::string& name) {
    // Counts UTF-16 units, not bytes: an accented letter such as é counts as one although it takes
    // two bytes in UTF-8, while an emoji outside the basic plane counts as two.
    if (Base::Utf16Length(name) >= static_cast<std::size_t>(MINIMUM_NAME_LENGHT)) return true;
    if (auto* banner = ErrorMessage::Instance())
        banner->AddMessages({Language::TranslateFormat("FORM_VALIDATION_MIN_LENGTH", Lang("FORM_VALIDATION_FIELD_NAME"),
                                                       MINIMUM_NAME_LENGHT)});
    // The name is refused even when there is no banner to explain why; the item's own error marker
    // still appears.
    return false;
}

// A name can be edited once the player has an avatar. Until then the click opens the avatar
// selection instead, and returning false keeps the editor closed.
bool ProfileTab::OnBeforeEditName() {
    if (HasAvatar()) return true;
    Open(PopupName::SelectAvatar);
    return false;
}

void ProfileTab::OnRequestProfileComplete(const void*, const WebService::Account::PlayerProfileLoadedArgs& e) {
    // The profile may have moved on to another player since the request, so answers for other
    // accounts are ignored.
    if (e.AccountId() != _accountId) return;
    if (SwitchAvatar) SwitchAvatar->Load(e.AccountId(), e.Avatar(), e.FacebookId());
    if (PlayerNameItem) PlayerNameItem->SetText(e.Name());
    // Gives the friend components the real name, which was still empty when the popup was opened
    // with just an id, and lets them re-evaluate.
    ForEachFriendComponent([&](ProfileFriendComponent& component) { component.UpdateData(e.AccountId(), e.Name()); });
}

// Only a name the server has taken is shown.
void ProfileTab::OnNameUpdated(const void*, const WebService::Account::NameUpdatedArgs& e) {
    if (IsOwnAccount() && PlayerNameItem) PlayerNameItem->SetText(e.Name);
}

void ProfileTab::OnLoadProfile(const void*, const Base::EventArgs&) {
    if (!IsOwnAccount()) return;
    const auto account = Account();
    if (const auto* profile = account ? account->Profile() : nullptr) UpdateProfile(*profile, OwnFacebookId(), OwnAvatar());
}

void ProfileTab::OnAvatarLoaded(const void*, const WebService::Avatar::AvatarAccountLoadedArgs& e) {
    if (!IsOwnAccount()) return;
    const auto account = Account();
    // Takes the avatar from the event, whereas OnLoadProfile asks the avatar module for it.
    if (const auto* profile = account ? account->Profile() : nullptr) UpdateProfile(*profile, OwnFacebookId(), e.Avatar);
}

// Searches the loaded division for the shown account and stops at the first match. A player who is
// not in it keeps the text shown so far.
void ProfileTab::OnLoadFullDivision(const void*, const Base::EventArgs&) {
    const auto league = League();
    if (!league) return;
    for (const auto& rank : league->Divisions()) {
        if (rank.AccountId != _accountId) continue;
        SetRankPoint(std::to_string(rank.Point));
        return;
    }
}

void ProfileTab::OnStatsLoaded(const void*, const WebService::Statistics::StatisticsLoadedArgs& e) {
    if (e.AccountId != _accountId) return;
    // Absent statistics become a null pointer, shown as an unknown rate. UpdateStats does not keep
    // the pointer, so it need not outlive the event.
    UpdateStats(e.Stats ? &*e.Stats : nullptr);
}

// ---- UserProfilePopup

void UserProfilePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (_tabGroup) _tabGroup->ChangeHandler.Add(this, &UserProfilePopup::OnTabIndexChanged);
}

void UserProfilePopup::OnRemoveEvent() {
    BasePopup::OnRemoveEvent();
    if (_tabGroup) _tabGroup->ChangeHandler.Remove(this, &UserProfilePopup::OnTabIndexChanged);
}

// The tab buttons are shown for the own profile, meaning no data or a table with a "tabIndex", and
// hidden for another player's. Selecting the tab is what leads to OnTabIndexChanged, where the
// data is turned into a profile.
void UserProfilePopup::OnShow() {
    BasePopup::OnShow();
    Helper::AnalyticsHelper::Instance().TrackOpenProfileScreen();
    if (!_tabGroup) return;
    const std::any& data = Data();
    // The pointer form of any_cast gives null on a different type instead of throwing. The match
    // is exact, so the index has to come in a Base::Table and not in some related type.
    if (const auto* table = std::any_cast<Base::Table>(&data)) {
        const bool hasTab = table->Find("tabIndex") != nullptr;
        Activate(_tabGroup, hasTab);
        if (hasTab) _tabGroup->SetIndex(table->GetInt("tabIndex", PROFILE_TAB_INDEX));
        return;
    }
    Activate(_tabGroup, !data.has_value());
    _tabGroup->SetIndex(PROFILE_TAB_INDEX);
}

void UserProfilePopup::OnHideComplete() {
    BasePopup::OnHideComplete();
    if (_tabGroup) _tabGroup->Reset();
}

// Fills the profile tab according to the exact type stored in the popup's data. No data, or a
// table with a "tabIndex", means the own account with editing; the other types start without it.
// Unknown types show an empty profile under the id -1.
void UserProfilePopup::OnTabIndexChanged(const void*, const Base::EventArgs&) {
    // Switching to another tab needs no data from here, so it is left alone.
    if (!_tabGroup || _tabGroup->Index() != PROFILE_TAB_INDEX || !Tab) return;
    const std::any& data = Data();
    const auto* table = std::any_cast<Base::Table>(&data);
    if (!data.has_value() || (table && table->Find("tabIndex"))) {
        const auto account = Account();
        const auto* profile = account ? account->Profile() : nullptr;
        Tab->UpdateData(profile ? profile->Id : -1, profile ? profile->Name() : std::string(), OwnAvatar(),
                        OwnFacebookId(), true);
    } else if (const int* id = std::any_cast<int>(&data)) {
        // With a bare id, the tab is set to the account before the profile is requested. In the
        // opposite order an answer arriving at once would fail the id check in
        // OnRequestProfileComplete and be lost.
        Tab->UpdateData(*id, "", "", "", false);
        if (auto account = Account()) account->RequestProfile(*id);
    } else if (const auto* request = std::any_cast<WebService::Friend::FriendRequest>(&data)) {
        // A friend request brings an id and a name but no picture, and no further profile request
        // is made for it here.
        Tab->UpdateData(request->AccountId, request->Name(), "", "", false);
    } else if (const auto* own = std::any_cast<WebService::Account::Profile>(&data)) {
        Tab->UpdateData(own->Id, own->Name(), OwnAvatar(), OwnFacebookId(), false);
    } else if (const auto* user = std::any_cast<UserProfile>(&data)) {
        Tab->UpdateData(user->AccountId, user->Name, user->Avatar, user->FacebookId, false);
    } else if (const auto* info = std::any_cast<Smartfox::Game::UserInfo>(&data)) {
        Tab->UpdateData(info->AccountId, info->Name, info->Avatar, info->FacebookId, false);
    } else {
        Tab->UpdateData(-1, "", "", "", false);
    }
}

// ---- Builder

namespace {

using Engine::GameObject;
using Component::Localize::Caption;
using Component::Localize::SetCaption;
using Engine::Transform;

constexpr Engine::Vector2 PopupSize{800, 600};
constexpr Engine::Vector2 PageSize{760, 560};

// A row's caption and value each take one line of their half: "League points" is the longest
// caption in English.
constexpr float RowFont = 30;

// Both tab buttons sit at the same height and are 240 wide. Centred at -130 and 130 they end at
// -10 and 10, which leaves a gap of 20 between them.
Component::Tab::TabElement* TabButton(const std::string& name, Transform* parent, float x, const Caption& caption) {
    EnhancedButton* button = Kit::Button(name, parent, {x, 277}, {240, 36});
    auto* label = Kit::Label("Label", button->GetTransform(), {0, 0}, {240, 36});
    label->SetFontSize(RowFont - 2);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    SetCaption(label, caption);
    auto* tab = button->GetGameObject()->AddComponent<Component::Tab::TabElement>();
    tab->SetButton(button);
    tab->TabImage = button->GetGameObject()->GetComponent<Engine::Gui::Image>();
    tab->TabTextNew = label;
    tab->NormalColor = {0.75f, 0.8f, 0.9f, 1};
    tab->ActiveColor = Kit::ButtonColor;
    tab->TextNormalColor = Kit::TextColor;
    tab->TextActiveColor = Kit::ButtonTextColor;
    return tab;
}

// A caption on the left of a row, its value on the right.
Engine::Gui::RichTextLabel* Row(const std::string& name, Transform* parent, float y, const Caption& caption) {
    // The two halves fill the row exactly: the caption, 220 wide around -100, runs from -210 to
    // 10, and the value, 200 wide around 110, runs from 10 to 210. Widening one means narrowing
    // the other.
    GameObject* row = Kit::Placed(name, parent, {130, y}, {420, 50});
    auto* title = Kit::Label("Caption", row->GetTransform(), {-100, 0}, {220, 50});
    title->SetFontSize(RowFont);
    SetCaption(title, caption);
    auto* value = Kit::Label("Value", row->GetTransform(), {110, 0}, {200, 50});
    value->SetFontSize(RowFont);
    return value;
}

EnhancedButton* Captioned(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                          const Caption& caption) {
    EnhancedButton* button = Kit::Button(name, parent, position, size);
    auto* label = Kit::Label("Label", button->GetTransform(), {0, 0}, size);
    SetCaption(label, caption);
    label->SetColor(Kit::ButtonTextColor);
    return button;
}

SwitchItemProfile* NameItem(Transform* parent) {
    GameObject* object = Kit::Placed("PlayerName", parent, {130, 200}, {440, 60});
    // Kept inactive while its parts are created and assigned, so that Awake finds the buttons and
    // the input field when the object is activated below.
    object->SetActive(false);
    auto* item = object->AddComponent<SwitchItemProfile>();
    Transform* root = object->GetTransform();
    GameObject* background = Kit::Placed("Background", root, {-60, 0}, {310, 60});
    background->AddComponent<Engine::Gui::Image>()->SetColor({0.9f, 0.92f, 0.96f, 1});
    item->_backgroundObj = background;
    item->Label = Kit::Label("Label", root, {-60, 0}, {300, 60});
    item->Input = Kit::Field("Input", root, {-60, 0}, {300, 56});
    // Edit and save occupy the same place, as SwitchMode shows one or the other. They begin at
    // 110, clear of the background, which ends at 95.
    item->EditButton = Captioned("EditButton", root, {160, 0}, {100, 50}, Caption::Key("PROFILE_EDIT"));
    item->SaveButton = Captioned("SaveButton", root, {160, 0}, {100, 50}, Caption::Key("PROFILE_SAVE"));
    GameObject* error = Kit::Placed("Error", root, {-225, 0}, {16, 16});
    error->AddComponent<Engine::Gui::Image>()->SetColor({0.9f, 0.2f, 0.2f, 1});
    item->ErrorObject = error;
    error->SetActive(false);
    object->SetActive(true);
    // Starts read-only and empty; UpdateData or UpdateProfile later decides whether the edit
    // button appears.
    item->UpdateState(true);
    return item;
}

// The friend actions share one place under the statistics: at most one of them applies to a player.
void BuildFriendActions(ProfileTab* tab, Transform* root) {
    // Captioned leaves the label's alignment as it is, so it is centred afterwards. The search
    // includes inactive objects, since the surrounding group is already switched off at this
    // point.
    const auto centred = [](EnhancedButton* button) {
        if (auto* label = button->GetGameObject()->GetComponentInChildren<Engine::Gui::RichTextLabel>(true))
            label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
        return button;
    };
    GameObject* add = Kit::Placed("AddFriend", root, {130, -130}, {420, 60});
    // The three groups stay inactive after building. ProfileTab initialises them, and their Show
    // methods then switch on the one that applies.
    add->SetActive(false);
    auto* adding = add->AddComponent<AddFriendComponent>();
    adding->_addFriend = centred(Captioned("AddFriendButton", add->GetTransform(), {0, 0}, {240, 50}, Caption::Key("ADD_FRIEND")));
    tab->_addFriendComponent = adding;

    GameObject* request = Kit::Placed("FriendRequest", root, {130, -130}, {420, 60});
    request->SetActive(false);
    auto* answering = request->AddComponent<FriendRequestComponent>();
    // Accept spans -190 to 0 and deny 10 to 200, so a gap of 10 separates two buttons with
    // opposite effects.
    answering->_acceptButton = centred(Captioned("AcceptButton", request->GetTransform(), {-95, 0}, {190, 50}, Caption::Key("PROFILE_ACCEPT_FRIEND")));
    answering->_deniedButton = centred(Captioned("DenyButton", request->GetTransform(), {105, 0}, {190, 50}, Caption::Key("PROFILE_DENY_FRIEND")));
    tab->_friendRequestComponent = answering;

    GameObject* remove = Kit::Placed("RemoveFriend", root, {130, -130}, {420, 60});
    remove->SetActive(false);
    auto* removing = remove->AddComponent<RemoveFriendComponent>();
    removing->_removeFriend =
        centred(Captioned("RemoveFriendButton", remove->GetTransform(), {0, 0}, {240, 50}, Caption::Key("PROFILE_REMOVE_FRIEND")));
    tab->_removeFriendComponent = removing;
}

ProfileTab* BuildProfileTab(Transform* parent) {
    GameObject* page = Kit::Placed("ProfileTab", parent, {0, 0}, PageSize);
    // Left inactive on return: the page appears when the tab group selects it.
    page->SetActive(false);
    page->AddComponent<Engine::Gui::Image>()->SetColor({0.96f, 0.96f, 0.98f, 1});
    auto* tab = page->AddComponent<ProfileTab>();
    Transform* root = page->GetTransform();

    GameObject* avatarObject = Kit::Placed("Avatar", root, {-230, 130}, {200, 200});
    auto* avatarSwitch = avatarObject->AddComponent<Component::SwitchAvatar>();
    GameObject* picture = Kit::Placed("PlayerAvatar", avatarObject->GetTransform(), {0, 0}, {200, 200});
    // The default picture lies beneath the real one, so there is something to see while a player's
    // avatar is loading or absent.
    picture->AddComponent<Engine::Gui::Image>()->SetSprite(Look::DefaultAvatar());
    auto* playerAvatar = picture->AddComponent<Component::PlayerAvatar>();
    playerAvatar->RealAvatar = Kit::Stretched("Picture", picture->GetTransform())->AddComponent<Engine::Gui::RawImage>();
    avatarSwitch->PlayerAvatar = playerAvatar;
    tab->SwitchAvatar = avatarSwitch;

    auto* shop = Captioned("AvatarShopButton", root, {-230, -20}, {200, 50}, Caption::Key("PROFILE_AVATAR_SHOP"));
    // Hooked up once here instead of in OnAddEvent; button and tab belong to the same page object.
    shop->ClickHandler.Add(tab, &ProfileTab::OnClickAvatarShopButton);
    tab->AvatarShopButton = shop;

    tab->PlayerNameItem = NameItem(root);
    // The rows are 60 apart and 50 high, from 130 down to -50. The last one ends at -75, above the
    // friend actions, whose area begins at -100.
    tab->_accountIdTxt = Row("AccountId", root, 130, Caption::Key("PROFILE_ID"));
    tab->_numWinTxt = Row("Wins", root, 70, Caption::Key("PROFILE_WINS"));
    tab->_winRateTxt = Row("WinRate", root, 10, Caption::Key("PROFILE_WIN_RATE"));
    tab->_rankPointTxt = Row("RankPoint", root, -50, Caption::Key("PROFILE_LEAGUE_POINTS"));
    // At the value's right end, clear of the points, which read from its left.
    GameObject* icon = Kit::Placed("Icon", tab->_rankPointTxt->GetTransform(), {80, 0}, {30, 30});
    icon->AddComponent<Engine::Gui::Image>()->SetSprite(Look::Star(true));
    tab->_rankIconObj = icon;

    GameObject* medal = Kit::Placed("LeagueMedal", root, {-230, -160}, {140, 160});
    tab->_leagueMedal = Component::Prefabs::BuildLeagueMedal(medal->GetTransform(), {120, 120}, 3);
    BuildFriendActions(tab, root);

    // Invisible, over the account id: the testers know where to tap.
    GameObject* testObject = Kit::Placed("TestModeSwitch", tab->_accountIdTxt->GetTransform(), {0, 0}, {200, 50});
    testObject->SetActive(false);
    auto* image = testObject->AddComponent<Engine::Gui::Image>();
    // Transparent, but still there as the button's target graphic, so the area can receive taps.
    image->SetColor({0, 0, 0, 0});
    auto* testButton = testObject->AddComponent<EnhancedButton>();
    testButton->SetTargetGraphic(image);
    auto* testSwitch = testObject->AddComponent<TestModeSwitch>();
    testSwitch->_button = testButton;
    // Activated last, so that the switch has its button when Awake attaches the press handler.
    testObject->SetActive(true);
    return tab;
}

} // namespace

GameObject* BuildProfilePopup(Transform* parent) {
    auto* popup = Kit::ClosablePopup<UserProfilePopup>("ProfilePopup", parent, PopupSize);
    Transform* content = Kit::Content(popup);
    GameObject* tabsObject = Kit::Placed("Tabs", content, {0, 0}, PopupSize);
    auto* tabs = tabsObject->AddComponent<Component::Tab::TabGroup>();
    // Tabs and TabContents are matched by position, so both must be filled in the same order, and
    // PROFILE_TAB_INDEX has to name the profile's place in them.
    tabs->Tabs.emplace_back(TabButton("ProfileTabButton", tabsObject->GetTransform(), -130, Caption::Key("PROFILE_TAB")));
    tabs->Tabs.emplace_back(TabButton("SettingsTabButton", tabsObject->GetTransform(), 130, Caption::Key("SETTING_TAB")));
    // The pages are kept apart from the tab buttons, so hiding the tab group for another player
    // leaves the profile visible. Shifted down by 22, they reach up to 258, just under the
    // buttons, which begin at 259.
    GameObject* pages = Kit::Placed("Pages", content, {0, -22}, PageSize);
    ProfileTab* profile = BuildProfileTab(pages->GetTransform());
    tabs->TabContents.emplace_back(profile);
    GameObject* settings = Dornvale::View::Popup::UserProfile::Dornvale::BuildSettingsTab(pages->GetTransform());
    // Hidden until its tab is selected, as the profile page is.
    settings->SetActive(false);
    tabs->TabContents.emplace_back(settings->GetComponent<Component::Tab::TabContent>());
    popup->_tabGroup = tabs;
    popup->Tab = profile;
    // Beside the tabs, clear of the pages.
    auto* close = Kit::RectOf(popup->CloseButton->GetGameObject());
    // At the height of the tab buttons: it spans 350 to 390, to the right of the last tab, which
    // ends at 250, and within the popup's edge at 400.
    close->SetAnchoredPosition({370, 277});
    close->SetSizeDelta({40, 36});
    // Moved to the end of its siblings so that it lies above the content, whose tab area covers
    // the full popup size.
    popup->CloseButton->GetTransform()->SetAsLastSibling();
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Profile
