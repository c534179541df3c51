/*
 * Fills the inbox's rows with data, answers the taps on them and builds their templates. A Build
 * function makes a row and assigns its parts; UpdateData then casts the std::any it gets to the
 * type that row shows and leaves the row as it was on a mismatch, except in the account binding
 * row, which needs no data. Ids and texts needed later are copied into the row, because player
 * names and pictures arrive afterwards through events shared by many rows, which each row matches
 * against its own id. MessageItemFactory picks, measures and creates the two kinds of message row.
 */
#include "screens/social/inbox/InboxRows.h"

#include "screens/social/inbox/InboxModules.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/utils/StringUtils.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/popup/PopupManager.h"
#include "ui/progress/ProgressBar.h"
#include "ui/text/LocalizeTexts.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <fmt/format.h>

namespace Com::Ombrix::View::Popup::Inbox {

namespace {

using Helper::AnalyticsHelper;
using Engine::Gui::EscapeRichText;
using Utils::StringUtils;

// Rows call this without checking first, so a row whose button was not assigned still works for
// the rest.
void Enable(const Engine::Ref<EnhancedButton>& button, bool enabled) {
    if (button) button->SetIsEnable(enabled);
}
// Same tolerance as Enable: a missing label is skipped.
void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}
PopupManager* Popups() { return PopupManager::Instance(); }

} // namespace

// ---- InboxItem

void InboxItem::Dispose() { Engine::Object::Destroy(GetGameObject()); }

// Reads the preferred size from the layout element once and keeps it. A row built 120 high gives
// {740, 120}, and later changes to the layout element are no longer seen. While the stored size is
// zero in both directions it counts as unknown and is read again; without a layout element the
// result stays zero.
Engine::Vector2 InboxItem::GetSize() {
    if (_itemSize.x != 0 || _itemSize.y != 0) return _itemSize;
    if (_layout) _itemSize = {_layout->PreferredWidth(), _layout->PreferredHeight()};
    return _itemSize;
}

// Stripes the list by alpha alone: odd rows become fully transparent, even rows opaque. Red, green
// and blue are read back and kept, so the tint given by the builder survives.
void InboxItem::SetBackground(Engine::Gui::Image* background, bool isOdd) {
    if (!background) return;
    Engine::Color color = background->Color();
    color.a = isOdd ? 0.0f : 1.0f;
    background->SetColor(color);
}

// ---- FriendRequestItem

void FriendRequestItem::OnEnable() {
    // This row subscribes while it is enabled, unlike the rows below, which do so from OnInit. A
    // picture that loads while it is disabled is therefore not seen here; UpdateData has to ask
    // for it again.
    InboxItem::OnEnable();
    if (AcceptButton) AcceptButton->ClickHandler.Add(this, &FriendRequestItem::OnClickAccept);
    if (RefuseButton) RefuseButton->ClickHandler.Add(this, &FriendRequestItem::OnClickRefuse);
    if (ViewProfileButton) ViewProfileButton->ClickHandler.Add(this, &FriendRequestItem::OnClickViewProfile);
    if (auto avatars = AvatarModule()) avatars->UrlCache.AvatarLoadedHandler.Add(this, &FriendRequestItem::OnLoadAvatar);
}

void FriendRequestItem::OnDisable() {
    // Must mirror OnEnable entry for entry. A handler left behind would be added a second time at
    // the next enable, and one tap would then act twice. The base class is called last, the
    // reverse of OnEnable.
    if (AcceptButton) AcceptButton->ClickHandler.Remove(this, &FriendRequestItem::OnClickAccept);
    if (RefuseButton) RefuseButton->ClickHandler.Remove(this, &FriendRequestItem::OnClickRefuse);
    if (ViewProfileButton) ViewProfileButton->ClickHandler.Remove(this, &FriendRequestItem::OnClickViewProfile);
    if (auto avatars = AvatarModule())
        avatars->UrlCache.AvatarLoadedHandler.Remove(this, &FriendRequestItem::OnLoadAvatar);
    InboxItem::OnDisable();
}

void FriendRequestItem::UpdateData(const std::any& data, bool isOdd) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing.
    const auto* request = std::any_cast<WebService::Friend::FriendRequest>(&data);
    if (!request) return;
    // A copy, because the taps come long after the caller's data may have changed or gone.
    _friendRequest = *request;
    SetBackground(Background.Get(), isOdd);
    SetText(_playerNameComponent,
            ReplaceAll(Lang("INBOX_FRIEND_REQUEST_CONTENT"), "XXX", EscapeRichText(request->Name())));
    // A row that is filled again may still have the buttons that OnClickAccept switched off.
    SetButtons(true);
    // The old picture is cleared before the new one is asked for. In the other order, an answer
    // given during the call would be wiped out again.
    if (FriendAvatar) FriendAvatar->Reset();
    if (auto avatars = AvatarModule()) avatars->UrlCache.GetAvatarUrl(request->AccountId);
}

void FriendRequestItem::SetButtons(bool enabled) {
    Enable(AcceptButton, enabled);
    Enable(RefuseButton, enabled);
    Enable(ViewProfileButton, enabled);
}

void FriendRequestItem::OnLoadAvatar(const void*, const WebService::Avatar::Cache::AvatarLoadedArgs& e) {
    // The event is raised for any account whose picture was loaded, so a row takes only the one
    // that belongs to its request. The request is tested first because a row may not have been
    // filled yet.
    if (_friendRequest && e.AccountId == _friendRequest->AccountId && FriendAvatar)
        FriendAvatar->UpdateData(e.AccountId, e.Url);
}

void FriendRequestItem::OnClickViewProfile(const void*, const ClickArgs&) {
    if (!_friendRequest) return;
    // The popup gets the friend request itself, so it has something to show before the profile
    // asked for on the next line arrives.
    if (auto* popups = Popups()) popups->ShowPopup(PopupName::Profile, *_friendRequest);
    if (auto account = AccountModule()) account->RequestProfile(_friendRequest->AccountId);
}

void FriendRequestItem::OnClickRefuse(const void*, const ClickArgs&) {
    if (!_friendRequest) return;
    AnalyticsHelper::Instance().TrackFriendRequestDeny();
    if (auto friends = FriendModule()) friends->RemoveRequest(_friendRequest->AccountId);
}

// Sends the acceptance and waits for the answer with the buttons off. On Ok they stay off, until
// UpdateData fills the row again; on any other code they come back on so that the player can try
// again.
void FriendRequestItem::OnClickAccept(const void*, const ClickArgs&) {
    if (!_friendRequest) return;
    // Switched off before the request goes out, so a second tap cannot send it twice.
    SetButtons(false);
    AnalyticsHelper::Instance().TrackFriendRequestAccept();
    auto friends = FriendModule();
    if (!friends) return;
    // The callback holds a Ref and tests it, rather than using a bare this that may no longer be
    // valid when the answer comes.
    const Engine::Ref<FriendRequestItem> self(this);
    // Copied now, so an error message names the player who was accepted even if the row shows
    // another request by then.
    const std::string name = _friendRequest->Name();
    friends->AcceptRequest(_friendRequest->AccountId, [self, name](const WebService::Response& response) {
        using WebService::ResponseCode;
        // Only the two full friend lists have a text of their own: one for the side that sent the
        // request, one for the side that received it. Other failures leave the key null, so no
        // message is shown and the buttons are simply enabled again.
        const char* key = response.Code == ResponseCode::FriendRequestFull ? "MESSAGE_POPUP_FRIEND_LIST_REQUESTER_FULL"
                          : response.Code == ResponseCode::FriendRecipientFull ? "MESSAGE_POPUP_FRIEND_LIST_RECIPIENT_FULL"
                                                                               : nullptr;
        if (key)
            if (auto* popups = Popups())
                popups->ShowMessage(Lang("MESSAGE_POPUP_ERROR_TITLE"),
                                    ReplaceAll(Lang(key), "[PLAYER_NAME]", EscapeRichText(name)));
        // The row may have been put aside or destroyed while the request ran.
        if (response.Code != ResponseCode::Ok && self) self->SetButtons(true);
    });
}

// ---- InvitationRequestItem

void InvitationRequestItem::OnInit() {
    // The label is emptied so that no template text shows before the first UpdateData.
    SetText(_gameInfo, "");
    AddEvent();
}

void InvitationRequestItem::OnAddEvent() {
    if (_acceptButton) _acceptButton->ClickHandler.Add(this, &InvitationRequestItem::OnClickAccept);
    if (_refuseButton) _refuseButton->ClickHandler.Add(this, &InvitationRequestItem::OnClickRefuse);
    // Profile answers come through one event for all who asked, not through a callback of the
    // request, so the row listens before UpdateData asks for anything.
    if (auto account = AccountModule())
        account->PlayerProfileLoadedHandler.Add(this, &InvitationRequestItem::OnPlayerProfileLoaded);
}

void InvitationRequestItem::OnRemoveEvent() {
    // Takes off exactly what OnAddEvent put on; keep the two lists alike when a button is added.
    if (_acceptButton) _acceptButton->ClickHandler.Remove(this, &InvitationRequestItem::OnClickAccept);
    if (_refuseButton) _refuseButton->ClickHandler.Remove(this, &InvitationRequestItem::OnClickRefuse);
    if (auto account = AccountModule())
        account->PlayerProfileLoadedHandler.Remove(this, &InvitationRequestItem::OnPlayerProfileLoaded);
}

void InvitationRequestItem::UpdateData(const std::any& data, bool isOdd) {
    const auto* invitation = std::any_cast<Smartfox::Invitation::Invitation>(&data);
    if (!invitation) return;
    _invitation = *invitation;
    // Kept apart from the invitation because OnDeactive resets this id alone. It must be set
    // before RequestProfile below, since OnPlayerProfileLoaded compares against it.
    _accountId = invitation->FromId;
    SetBackground(_background.Get(), isOdd);
    SetText(_gameInfo, GetGameInfo(invitation->Variant, invitation->Bet));
    const auto games = GameModule();
    // During a penalty an invitation can be refused but not accepted. Without a game module there
    // is no penalty to know of, and accepting stays possible. Both calls also undo the switching
    // off done by Answer.
    Enable(_acceptButton, !(games && games->IsPenalty()));
    Enable(_refuseButton, true);
    // The main text needs the sender's name, so it is written only when the profile arrives.
    if (auto account = AccountModule()) account->RequestProfile(invitation->FromId);
}

std::string InvitationRequestItem::GetGameInfo(int variant, int bet) {
    // Two lookups: variant 2 first gives the text stored under INVITATION_MODE_2, which then
    // replaces [GAME_MODE] in the outer text. A bet of 500 puts 500 in place of [CHIP].
    std::string text = ReplaceAll(Lang("GAME_INVITE_INFO"), "[GAME_MODE]", Lang(fmt::format("INVITATION_MODE_{0}", variant)));
    return ReplaceAll(std::move(text), "[CHIP]", std::to_string(bet));
}

void InvitationRequestItem::OnPlayerProfileLoaded(const void*, const WebService::Account::PlayerProfileLoadedArgs& e) {
    // Profiles of other players pass through here too. The id filters them out, and the second
    // test covers a row that never got an invitation.
    if (e.AccountId() != _accountId || !_invitation) return;
    if (_avatar) _avatar->UpdateData(e.AccountId(), e.Avatar());
    GetInvitationContent(_invitation->IsSameTeam, _invitation->Variant, e.Name());
}

// Despite its name it returns nothing and writes the label. Variant 1 looks up
// GAME_MODE_1_PLAY_WITH for the same team and GAME_MODE_1_PLAY_AGAINST for opponents.
void InvitationRequestItem::GetInvitationContent(bool isSameTeam, int variant, const std::string& playerName) {
    const std::string mode =
        Lang(fmt::format("GAME_MODE_{0}", variant) + (isSameTeam ? "_PLAY_WITH" : "_PLAY_AGAINST"));
    std::string text = ReplaceAll(Lang("INBOX_INVITATION_CONTENT"), "[GAME_MODE]", mode);
    // The name goes in last, so a player called [GAME_MODE] keeps that name instead of having it
    // replaced. It is escaped so that markup typed into a name is not taken as formatting.
    SetText(_content, ReplaceAll(std::move(text), "[NAME]", EscapeRichText(playerName)));
}

// Sends the answer under the sender's account id and then switches both buttons off, so the row
// gives one answer for each time UpdateData fills it.
void InvitationRequestItem::Answer(bool isAccepted) {
    if (!_invitation) return;
    if (auto invitations = InvitationModule()) invitations->AnswerInvitation(_invitation->FromId, isAccepted);
    Enable(_acceptButton, false);
    Enable(_refuseButton, false);
}

void InvitationRequestItem::OnDeactive() {
    // With the id reset, a profile that arrives late for the former sender no longer matches and
    // cannot write into the emptied row.
    _accountId = -1;
    SetText(_content, "");
}

// ---- AdminMessageItem

void AdminMessageItem::OnInit() { AddEvent(); }

void AdminMessageItem::OnAddEvent() {
    // The row's picture is a button too: it opens the profile of the player the message is about.
    if (_acceptButton) _acceptButton->ClickHandler.Add(this, &AdminMessageItem::OnClickAcceptButton);
    if (_avatarButton) _avatarButton->ClickHandler.Add(this, &AdminMessageItem::OnClickAvatar);
    if (auto account = AccountModule())
        account->PlayerProfileLoadedHandler.Add(this, &AdminMessageItem::OnPlayerProfileLoaded);
}

void AdminMessageItem::OnRemoveEvent() {
    // The counterpart of OnAddEvent, with the same three handlers.
    if (_acceptButton) _acceptButton->ClickHandler.Remove(this, &AdminMessageItem::OnClickAcceptButton);
    if (_avatarButton) _avatarButton->ClickHandler.Remove(this, &AdminMessageItem::OnClickAvatar);
    if (auto account = AccountModule())
        account->PlayerProfileLoadedHandler.Remove(this, &AdminMessageItem::OnPlayerProfileLoaded);
}

// Shows a message that may or may not concern a player. A friend id of zero or less means no
// player: the text is complete and shown at once. With a player, the label stays empty until the
// profile brings the name, so a raw [NAME] is never put on screen by this method.
void AdminMessageItem::UpdateData(const std::any& data, bool isOdd) {
    const auto* message = std::any_cast<WebService::Message::AdminMessage>(&data);
    if (!message) return;
    SetBackground(_background.Get(), isOdd);
    _messageId = message->Id;
    _type = message->Type;
    _friendId = message->FriendId;
    // The numeric value of the message type is part of the text key, so type 3 reads
    // MESSAGE_CONTENT_3 and renumbering the enum would change the texts. [CREDIT] is filled here
    // while [NAME] is left in for OnPlayerProfileLoaded.
    _message = ReplaceAll(Lang(fmt::format("MESSAGE_CONTENT_{0}", static_cast<int>(message->Type))), "[CREDIT]",
                          GetCredit(message->Amount, message->CreditType));
    SetText(_content, _friendId <= 0 ? _message : std::string());
    UpdateAvatar(_friendId);
    // Asked for last, when the id and the text that the answer needs are already stored.
    if (_friendId > 0)
        if (auto account = AccountModule()) account->RequestProfile(_friendId);
}

// Puts the coloured amount before the currency, so 500 chips become a coloured 500, a space and
// the text for chips. The colour covers the number alone. A credit type other than chip or ruby
// adds no currency word.
std::string AdminMessageItem::GetCredit(int amount, WebService::Message::CreditType creditType) const {
    using WebService::Message::CreditType;
    const std::string currency = creditType == CreditType::Chip   ? Lang("CREDIT_TYPE_CHIP")
                                 : creditType == CreditType::Ruby ? Lang("CREDIT_TYPE_RUBY")
                                                                  : std::string();
    return fmt::format("{0} {1}", StringUtils::ToColor(std::to_string(amount), _creditColor), currency);
}

// Messages without a player get an NPC picture. For a player, only the id is known at first;
// OnPlayerProfileLoaded calls the avatar again with the picture from the profile.
void AdminMessageItem::UpdateAvatar(int friendId) {
    if (!_avatar) return;
    if (friendId <= 0) _avatar->UpdateNPCData(-1);
    else _avatar->UpdateData(friendId);
}

void AdminMessageItem::OnPlayerProfileLoaded(const void*, const WebService::Account::PlayerProfileLoadedArgs& e) {
    if (e.AccountId() != _friendId) return;
    if (_avatar) _avatar->UpdateData(e.AccountId(), e.Avatar());
    // The stored message keeps its [NAME], so a further profile event for the same player can
    // build the text anew, with a changed name if there is one.
    SetText(_content, ReplaceAll(_message, "[NAME]", EscapeRichText(e.Name())));
}

void AdminMessageItem::OnClickAvatar(const void*, const ClickArgs&) {
    if (_friendId <= 0) return;
    // The payload here is the bare account id, whereas FriendRequestItem opens the same popup with
    // a whole friend request. The profile popup is thus given two different types.
    if (auto* popups = Popups()) popups->ShowPopup(PopupName::Profile, _friendId);
    if (auto account = AccountModule()) account->RequestProfile(_friendId);
}

// Accepting goes by message id, whatever the type. The type was kept by UpdateData only so that
// challenge rewards can be counted here as well.
void AdminMessageItem::OnClickAcceptButton(const void*, const ClickArgs&) {
    if (auto messages = MessageModule()) messages->AcceptMessage(_messageId);
    if (_type == WebService::Message::MessageType::Challenge) AnalyticsHelper::Instance().TrackChallengeReward();
}

// ---- WarningMessageItem

void WarningMessageItem::OnInit() { AddEvent(); }

void WarningMessageItem::OnAddEvent() {
    // One button less than AdminMessageItem, as this row has no picture to tap.
    if (_acceptButton) _acceptButton->ClickHandler.Add(this, &WarningMessageItem::OnClickAcceptButton);
    if (auto account = AccountModule())
        account->PlayerProfileLoadedHandler.Add(this, &WarningMessageItem::OnPlayerProfileLoaded);
}

void WarningMessageItem::OnRemoveEvent() {
    if (_acceptButton) _acceptButton->ClickHandler.Remove(this, &WarningMessageItem::OnClickAcceptButton);
    if (auto account = AccountModule())
        account->PlayerProfileLoadedHandler.Remove(this, &WarningMessageItem::OnPlayerProfileLoaded);
}

// Reads the same AdminMessage type as AdminMessageItem but uses neither amount nor credit type.
// The texts come from the same MESSAGE_CONTENT_ keys, and a message about a player again waits for
// the name.
void WarningMessageItem::UpdateData(const std::any& data, bool isOdd) {
    const auto* message = std::any_cast<WebService::Message::AdminMessage>(&data);
    if (!message) return;
    SetBackground(_background.Get(), isOdd);
    _messageId = message->Id;
    _accountId = message->FriendId;
    _message = Lang(fmt::format("MESSAGE_CONTENT_{0}", static_cast<int>(message->Type)));
    SetText(_content, _accountId <= 0 ? _message : std::string());
    if (_accountId > 0)
        if (auto account = AccountModule()) account->RequestProfile(_accountId);
}

void WarningMessageItem::OnPlayerProfileLoaded(const void*, const WebService::Account::PlayerProfileLoadedArgs& e) {
    // Text alone is updated; the row has no avatar to pass the profile's picture to.
    if (e.AccountId() == _accountId) SetText(_content, ReplaceAll(_message, "[NAME]", EscapeRichText(e.Name())));
}

void WarningMessageItem::OnClickAcceptButton(const void*, const ClickArgs&) {
    if (auto messages = MessageModule()) messages->AcceptMessage(_messageId);
}

// ---- GameHistoryItem

void GameHistoryItem::OnInit() { AddEvent(); }
void GameHistoryItem::OnAddEvent() {
    if (_acceptButton) _acceptButton->ClickHandler.Add(this, &GameHistoryItem::OnClickAccept);
}
void GameHistoryItem::OnRemoveEvent() {
    if (_acceptButton) _acceptButton->ClickHandler.Remove(this, &GameHistoryItem::OnClickAccept);
}

void GameHistoryItem::UpdateData(const std::any& data, bool isOdd) {
    // Nothing of the history is stored in the row. All of it goes into the text at once, and the
    // accept button needs no id.
    const auto* history = std::any_cast<Smartfox::Setting::GameHistory>(&data);
    if (!history) return;
    SetBackground(_background.Get(), isOdd);
    UpdateContent(history->Streak, history->IsWin, history->Reward, history->Rank);
}

// A negative streak marks a normal game; zero and above mean an arena game. A streak of -1 with a
// loss reads NORMAL_GAME_LOSE_DISCONNNECTED_CONTENT. The key must match the text table letter for
// letter, including the three Ns, so its spelling cannot be changed here alone.
void GameHistoryItem::UpdateContent(int streak, bool isWin, int reward, int rank) {
    const std::string key = std::string(streak < 0 ? "NORMAL_GAME_" : "ARENA_GAME_") + (isWin ? "WIN" : "LOSE") +
                            "_DISCONNNECTED_CONTENT";
    std::string text = Lang(key);
    // The plural starts at 2: a streak of 3 gives 3 and the text for WINS, while 0 and 1 take WIN.
    // Placeholders that a text does not contain are simply not replaced, so the same three steps
    // can serve all four keys.
    text = ReplaceAll(std::move(text), "[STREAK]", fmt::format("{0} {1}", streak, Lang(streak > 1 ? "WINS" : "WIN")));
    text = ReplaceAll(std::move(text), "[REWARD]", GetString(reward));
    text = ReplaceAll(std::move(text), "[RANK]", GetString(rank));
    SetText(_content, text);
}

std::string GameHistoryItem::GetString(int value) const {
    // Zero takes the positive colour. The minus sign of a negative value comes from to_string; no
    // plus sign is added to a gain.
    return StringUtils::ToColor(std::to_string(value), value < 0 ? _negative : _positive);
}

void GameHistoryItem::OnClickAccept(const void*, const ClickArgs&) {
    if (auto history = HistoryModule()) history->DeleteEndGame();
}

// ---- GamePenaltyItem

void GamePenaltyItem::OnInit() { AddEvent(); }
void GamePenaltyItem::OnAddEvent() {
    // The row has no buttons. It listens for progress so that the bar can move while the inbox
    // stays open.
    if (auto games = GameModule()) games->PenaltyUpdatedHandler.Add(this, &GamePenaltyItem::OnPenaltyUpdated);
}
void GamePenaltyItem::OnRemoveEvent() {
    if (auto games = GameModule()) games->PenaltyUpdatedHandler.Remove(this, &GamePenaltyItem::OnPenaltyUpdated);
}

void GamePenaltyItem::UpdateData(const std::any& data, bool isOdd) {
    const auto* penalty = std::any_cast<GamePenaltyData>(&data);
    if (!penalty) return;
    // The total is used twice: as the right side of the progress and as the count in the sentence.
    UpdateProgress(penalty->PlayedGame, penalty->PenaltyGame);
    SetBackground(_background.Get(), isOdd);
    UpdateContent(penalty->PenaltyGame);
}

void GamePenaltyItem::UpdateProgress(int playedGame, int penaltyGame) {
    // With 3 of 5 games played the label reads 3/5 and the bar gets 0.6. The casts matter, as
    // dividing the integers would give 0 until the last game.
    SetText(_progressLabel, fmt::format("{0}/{1}", playedGame, penaltyGame));
    // A penalty of no games is one that has ended: the page drops the row, the bar shows it full.
    const float progress = penaltyGame > 0 ? static_cast<float>(playedGame) / static_cast<float>(penaltyGame) : 1.0f;
    if (_progressBar) _progressBar->Progress(progress, false);
}

void GamePenaltyItem::UpdateContent(int penaltyGame) {
    SetText(_content, ReplaceAll(Lang("MESSAGE_GAME_PENALTY"), "[COUNT]", std::to_string(penaltyGame)));
}

void GamePenaltyItem::OnPenaltyUpdated(const void*, const WebService::Game::PenaltyUpdatedArgs& e) {
    // Only label and bar follow the event; the sentence was set by UpdateData.
    UpdateProgress(e.PlayedGame, e.PenaltyGame);
}

// ---- BindAccountItem

void BindAccountItem::OnInit() { AddEvent(); }
void BindAccountItem::OnAddEvent() {
    if (_bindButton) _bindButton->ClickHandler.Add(this, &BindAccountItem::OnClickBind);
    if (_remindButton) _remindButton->ClickHandler.Add(this, &BindAccountItem::OnClickRemind);
}
void BindAccountItem::OnRemoveEvent() {
    if (_bindButton) _bindButton->ClickHandler.Remove(this, &BindAccountItem::OnClickBind);
    if (_remindButton) _remindButton->ClickHandler.Remove(this, &BindAccountItem::OnClickRemind);
}

// There is nothing to read from the data, as the row's sentence is fixed when it is built. Only
// the stripe depends on the row's place in the list.
void BindAccountItem::UpdateData(const std::any&, bool isOdd) { SetBackground(_background.Get(), isOdd); }

void BindAccountItem::OnClickBind(const void*, const ClickArgs&) {
    if (auto bind = BindModule()) bind->BindFacebook();
}
void BindAccountItem::OnClickRemind(const void*, const ClickArgs&) {
    // The row does not hide itself after either tap; both only pass the wish on to a module.
    if (auto account = AccountModule()) account->SnoozeReminder();
}

// ---- MessageItemFactory

bool MessageItemFactory::IsAdmin(const WebService::Message::AdminMessage& message) {
    // Types 1 to 10, both ends included, use the admin row. So 10 is an admin message, while 0 and
    // 11 are warnings. GetType and GetSize both ask here, which keeps the chosen row and its size
    // in agreement.
    const int type = static_cast<int>(message.Type);
    return type >= 1 && type <= 10;
}

Scroll::ItemType MessageItemFactory::GetType(const WebService::Message::AdminMessage& message) const {
    // Names the row by its C++ type; TryGetMessageItem turns that same type back into a prefab. A
    // new kind of row has to be added to both.
    return IsAdmin(message) ? Scroll::ItemType(typeid(AdminMessageItem)) : Scroll::ItemType(typeid(WarningMessageItem));
}

Engine::Vector2 MessageItemFactory::GetSize(const WebService::Message::AdminMessage& message) {
    // A reference, so that the measured size lands in the member. The template is measured on the
    // first call for its kind, and later messages of that kind get the stored size whatever the
    // length of their text.
    auto& size = IsAdmin(message) ? _adminSize : _warningSize;
    if (!size) size = MeasureTemplate(IsAdmin(message) ? _baseAdminMessageItem : _baseWarningMessageItem, GetTransform());
    return *size;
}

InboxItem* MessageItemFactory::TryGetMessageItem(Scroll::ItemType type, Engine::Transform* parent) const {
    const Engine::Prefab* prefab = type == typeid(AdminMessageItem)     ? &_baseAdminMessageItem
                                   : type == typeid(WarningMessageItem) ? &_baseWarningMessageItem
                                                                        : nullptr;
    // A type that is neither of the two message rows gives null, hence the name; the caller has to
    // be ready for that.
    if (!prefab) return nullptr;
    Engine::GameObject* object = Engine::Object::Instantiate(*prefab, parent);
    // Looked up by the base class, so one line serves both kinds of row.
    return object ? object->GetComponent<InboxItem>() : nullptr;
}

// Finds a row's size by making a real copy, since GetSize needs a living component. A copy that
// cannot be made, or has no InboxItem, gives a zero size.
Engine::Vector2 MeasureTemplate(const Engine::Prefab& prefab, Engine::Transform* parent) {
    Engine::Vector2 size{};
    if (Engine::GameObject* copy = Engine::Object::Instantiate(prefab, parent)) {
        if (auto* item = copy->GetComponent<InboxItem>()) size = item->GetSize();
        // Removed at once, so that the copy does not linger among the parent's real rows. The size
        // was taken by value before this.
        Engine::Object::DestroyImmediate(copy);
    }
    return size;
}

// ---- Builders

namespace {

using Engine::GameObject;
using Engine::Transform;
using Kit::Button;
using Kit::Label;
using Kit::Placed;

// Shared by all rows; the positions and widths in the builders below are laid out for it, so
// changing it means going through them too.
constexpr float RowWidth = 740;
constexpr Engine::Color RowColor{0.9f, 0.93f, 0.98f, 1};

// The row's root: its background and the layout element the list reads its size from.
template <class T> T* Row(const std::string& name, Transform* parent, float height, Engine::Gui::Image** background) {
    GameObject* object = GameObject::Create<Engine::Gui::RectTransform>(name, parent);
    Kit::RectOf(object)->SetSizeDelta({RowWidth, height});
    auto* image = object->AddComponent<Engine::Gui::Image>();
    image->SetColor(RowColor);
    // The background must not catch touches; those are meant for the buttons, or for whatever lies
    // behind the row.
    image->SetRaycastTarget(false);
    *background = image;
    auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
    element->SetPreferredWidth(RowWidth);
    element->SetPreferredHeight(height);
    auto* row = object->AddComponent<T>();
    // GetSize reads this element. A row without it would measure as zero.
    row->_layout = element;
    return row;
}

// A row's text takes two lines of its box, a button's caption one line of its face.
constexpr float RowFont = 26;
constexpr float ButtonFont = 28;

Component::PlayerAvatar* Avatar(Transform* parent, Engine::Vector2 position, float size) {
    // Made first and with the same place and size, so the picture added next lies over it.
    Look::AvatarStandIn(parent, position, {size, size});
    GameObject* object = Placed("Avatar", parent, position, {size, size});
    auto* avatar = object->AddComponent<Component::PlayerAvatar>();
    // The image sits on the same object as the avatar component, which gets it assigned because it
    // is created here in code.
    avatar->RealAvatar = object->AddComponent<Engine::Gui::RawImage>();
    return avatar;
}

EnhancedButton* TextButton(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                           const std::string& key) {
    EnhancedLabelButton* button = Kit::LabelledButton(name, parent, position, size);
    button->Label()->SetFontSize(ButtonFont);
    button->Label()->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    // The caption is set by key, not as finished text, so the lookup is left to the localizing
    // component.
    Component::Localize::SetCaption(button->Label(), Component::Localize::Caption::Key(key));
    // Rows subscribe to and enable the inner button, so that is what is handed back rather than
    // the labelled wrapper.
    return button->Button.Get();
}

// The label is returned without text. UpdateData or a profile event fills it later, except in the
// account binding row.
Engine::Gui::RichTextLabel* RowText(Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    auto* label = Label("Content", parent, position, size);
    label->SetFontSize(RowFont);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleLeft);
    return label;
}

} // namespace

GameObject* BuildFriendRequestItem(Transform* parent) {
    Engine::Gui::Image* background = nullptr;
    auto* row = Row<FriendRequestItem>("FriendRequestItem", parent, 120, &background);
    Transform* t = row->GetTransform();
    row->Background = background;
    row->FriendAvatar = Avatar(t, {-320, 0}, 80);
    // A child of the avatar and of the same 80 by 80 size, so it covers the picture exactly and
    // moves along with it.
    row->ViewProfileButton = Button("ViewProfileButton", row->FriendAvatar->GetTransform(), {0, 0}, {80, 80});
    // There for taps only: the picture shows through.
    row->ViewProfileButton->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor(Engine::Color::Clear());
    row->_playerNameComponent = RowText(t, {-70, 0}, {400, 100});
    row->AcceptButton = TextButton("AcceptButton", t, {200, 0}, {120, 60}, "INBOX_ACCEPT_BUTTON");
    row->RefuseButton = TextButton("RefuseButton", t, {318, 0}, {100, 60}, "INBOX_REFUSE_BUTTON");
    return row->GetGameObject();
}

GameObject* BuildInvitationRequestItem(Transform* parent) {
    Engine::Gui::Image* background = nullptr;
    auto* row = Row<InvitationRequestItem>("InvitationRequestItem", parent, 140, &background);
    Transform* t = row->GetTransform();
    row->_background = background;
    row->_avatar = Avatar(t, {-320, 0}, 80);
    row->_content = RowText(t, {-70, 25}, {400, 70});
    // A second, separate label, because the game's mode and bet are known at once while the text
    // above it waits for the sender's name. The row is 140 high instead of 120 to hold both.
    row->_gameInfo = Label("GameInfo", t, {-70, -40}, {400, 40});
    row->_gameInfo->SetFontSize(RowFont);
    row->_gameInfo->SetAlignment(Engine::Gui::TextAnchor::MiddleLeft);
    row->_acceptButton = TextButton("AcceptButton", t, {200, 0}, {120, 60}, "INBOX_ACCEPT_BUTTON");
    row->_refuseButton = TextButton("RefuseButton", t, {318, 0}, {100, 60}, "INBOX_REFUSE_BUTTON");
    return row->GetGameObject();
}

GameObject* BuildAdminMessageItem(Transform* parent) {
    Engine::Gui::Image* background = nullptr;
    auto* row = Row<AdminMessageItem>("AdminMessageItem", parent, 120, &background);
    Transform* t = row->GetTransform();
    row->_background = background;
    row->_avatar = Avatar(t, {-320, 0}, 80);
    row->_avatarButton = Button("AvatarButton", row->_avatar->GetTransform(), {0, 0}, {80, 80});
    // Made clear rather than removed, so the image can still receive the tap.
    row->_avatarButton->GetGameObject()->GetComponent<Engine::Gui::Image>()->SetColor(Engine::Color::Clear());
    row->_content = RowText(t, {-20, 0}, {480, 100});
    row->_acceptButton = TextButton("AcceptButton", t, {295, 0}, {130, 60}, "INBOX_ACCEPT_BUTTON");
    return row->GetGameObject();
}

GameObject* BuildWarningMessageItem(Transform* parent) {
    Engine::Gui::Image* background = nullptr;
    auto* row = Row<WarningMessageItem>("WarningMessageItem", parent, 120, &background);
    Transform* t = row->GetTransform();
    row->_background = background;
    // Without an avatar the text can be 600 wide, against 480 in the admin row.
    row->_content = RowText(t, {-60, 0}, {600, 100});
    row->_acceptButton = TextButton("AcceptButton", t, {295, 0}, {130, 60}, "INBOX_ACCEPT_BUTTON");
    return row->GetGameObject();
}

GameObject* BuildGameHistoryItem(Transform* parent) {
    Engine::Gui::Image* background = nullptr;
    // Laid out like the warning row, but a type of its own, since it takes other data and its
    // button deletes the game result.
    auto* row = Row<GameHistoryItem>("GameHistoryItem", parent, 120, &background);
    Transform* t = row->GetTransform();
    row->_background = background;
    row->_content = RowText(t, {-60, 0}, {600, 100});
    row->_acceptButton = TextButton("AcceptButton", t, {295, 0}, {130, 60}, "INBOX_ACCEPT_BUTTON");
    return row->GetGameObject();
}

GameObject* BuildGamePenaltyItem(Transform* parent) {
    Engine::Gui::Image* background = nullptr;
    auto* row = Row<GamePenaltyItem>("GamePenaltyItem", parent, 140, &background);
    Transform* t = row->GetTransform();
    row->_background = background;
    row->_content = RowText(t, {-40, 30}, {640, 60});
    GameObject* bar = Placed("ProgressBar", t, {-120, -35}, {460, 24});
    bar->AddComponent<Engine::Gui::Image>()->SetColor({0.8f, 0.8f, 0.85f, 1});
    GameObject* indicator = Placed("Indicator", bar->GetTransform(), {0, 0}, {460, 24});
    auto* fill = Kit::RectOf(indicator);
    // Anchors and pivot all sit at the middle of the bar's left edge, so a change in the fill's
    // width moves only its right end.
    fill->SetAnchorMin({0, 0.5f});
    fill->SetAnchorMax({0, 0.5f});
    fill->SetPivot({0, 0.5f});
    // Set after anchors and pivot, because the position is measured between them; zero then puts
    // the fill's left edge on the bar's.
    fill->SetAnchoredPosition({0, 0});
    indicator->AddComponent<Engine::Gui::Image>()->SetColor(Kit::ButtonColor);
    auto* progress = bar->AddComponent<View::ProgressBar>();
    // The bar is both the coloured track and the object holding the component; the indicator is
    // its child.
    progress->_bar = Kit::RectOf(bar);
    progress->_indicator = fill;
    row->_progressBar = progress;
    row->_progressLabel = Label("Progress", t, {230, -35}, {140, 40});
    return row->GetGameObject();
}

GameObject* BuildBindAccountItem(Transform* parent) {
    Engine::Gui::Image* background = nullptr;
    auto* row = Row<BindAccountItem>("BindAccountItem", parent, 120, &background);
    Transform* t = row->GetTransform();
    row->_background = background;
    // The caption is set here once and the label is not kept in the row, as UpdateData never
    // changes this text.
    Component::Localize::SetCaption(RowText(t, {-140, 0}, {440, 100}),
                                    Component::Localize::Caption::Key("INBOX_BIND_ACCOUNT_CONTENT"));
    row->_bindButton = TextButton("BindButton", t, {160, 0}, {130, 60}, "INBOX_BIND_BUTTON");
    row->_remindButton = TextButton("RemindButton", t, {300, 0}, {130, 60}, "INBOX_REMIND_BUTTON");
    return row->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Inbox
