/*
 * Implements the toast kinds and builds their objects in code. UpdateData turns a record into text
 * and a picture, taps and buttons open a popup or send an answer to the friend or invitation
 * module, and several kinds report show, select and dismiss to analytics. The builders at the end
 * are given to the manager as prefabs, so a toast's object tree is made when a prefab is used and
 * not when the manager is built. A builder fills in child controls after adding the toast
 * component, and the methods test those references before using them.
 */
#include "screens/social/toast/Toasts.h"

#include "screens/social/inbox/InboxModules.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/utils/StringUtils.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/PicturePrefabs.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/popup/PopupManager.h"
#include "ui/text/LocalizeTexts.h"
#include "webservice/gift/GiftManager.h"

#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutGroup.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"

#include <fmt/format.h>

namespace Com::Ombrix::View::Notification {

namespace {

using Engine::Gui::EscapeRichText;
using Helper::AnalyticsHelper;
using Popup::Inbox::Lang;
using Popup::Inbox::ReplaceAll;

AnalyticsHelper& Analytics() { return AnalyticsHelper::Instance(); }

// Friend requests and invitations pass tab 0, news passes tab 1. Without a popup manager the tap
// opens nothing.
void OpenInbox(int tab) {
    if (auto* popups = PopupManager::Instance()) popups->ShowPopup(PopupName::Inbox, Base::Table{{"tabIndex", tab}});
}

void Enable(const Engine::Ref<EnhancedButton>& button, bool enabled) {
    if (button) button->SetIsEnable(enabled);
}

// Gives null both for an empty pointer and for a record of another type, so one test in UpdateData
// covers both and leaves the toast as it was. The result is borrowed and must not outlive the
// shared pointer.
template <class T> const T* As(const NotificationDataPtr& data) { return dynamic_cast<const T*>(data.get()); }

} // namespace

// ---- InboxNotification

void InboxNotification::OnInit() {
    NotificationItem::OnInit();
    // Counted at initialisation and not in UpdateData, so giving the toast new data does not count
    // as another showing.
    Analytics().TrackNotificationShow("inbox");
}
void InboxNotification::OnClickNotification(const void*, const Base::EventArgs&) {
    OpenInbox(1);
    Analytics().TrackNotificationSelect("inbox");
}
void InboxNotification::OnRemovePanel(const void* sender, const Base::EventArgs& e) {
    // RemoveHandler listeners run inside this call and may let go of the toast. What follows reads
    // no member, and additions should keep to that.
    NotificationItem::OnRemovePanel(sender, e);
    Analytics().TrackNotificationDismiss("inbox");
}

// ---- GiftRequestNotification

void GiftRequestNotification::OnInit() {
    NotificationItem::OnInit();
    Analytics().TrackNotificationShow("gift");
}
void GiftRequestNotification::OnAddEvent() {
    NotificationItem::OnAddEvent();
    // Must be matched by a Remove with the same object and method in OnRemoveEvent, or the button
    // would keep calling a toast that has stopped listening.
    if (_openButton) _openButton->ClickHandler.Add(this, &GiftRequestNotification::OnClickOpen);
}
void GiftRequestNotification::OnRemoveEvent() {
    NotificationItem::OnRemoveEvent();
    if (_openButton) _openButton->ClickHandler.Remove(this, &GiftRequestNotification::OnClickOpen);
}

void GiftRequestNotification::UpdateData(const NotificationDataPtr& data) {
    const auto* gift = As<GiftRequestData>(data);
    if (!gift) return;
    _accountId = gift->AccountId;
    // Stored before the text is built, because OnChangeLanguage reads the name from the field and
    // not from the record.
    _name = gift->Name;
    if (_avatar) _avatar->UpdateData(gift->AccountId, gift->Avatar);
    OnChangeLanguage();
}

// Builds the text from the stored name alone, so it can run again after a language switch when the
// record is gone. Escaping makes markup characters in a player's name show as typed instead of
// being read as formatting.
void GiftRequestNotification::OnChangeLanguage() {
    if (_content) _content->SetText(ReplaceAll(Lang("GIFT_NOTIFICATION_CONTENT"), "[NAME]", EscapeRichText(_name)));
}

void GiftRequestNotification::OpenMessengerPopup() {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    popups->ShowPopup(PopupName::Messenger, Base::Table{{"tabIndex", 0}});
    // Runs after the messenger popup has been requested, so the error is raised on top of it.
    // Reaching the limit already counts as full: with a limit of 5, the message appears at 5
    // received gifts but not at 4.
    if (auto gifts = Popup::Inbox::WsModule<WebService::Gift::GiftManager>();
        gifts && gifts->ReceivedCounter() >= gifts->ReceiveLimit())
        popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_CANNOT_RECEIVE_GIFT");
}

void GiftRequestNotification::OnClickNotification(const void*, const Base::EventArgs&) {
    OpenMessengerPopup();
    Analytics().TrackNotificationSelect("gift");
}
// Unlike a tap on the body, the button hides the toast itself and sends no select event.
void GiftRequestNotification::OnClickOpen(const void*, const ClickArgs&) {
    OpenMessengerPopup();
    Hide();
}
void GiftRequestNotification::OnRemovePanel(const void* sender, const Base::EventArgs& e) {
    NotificationItem::OnRemovePanel(sender, e);
    Analytics().TrackNotificationDismiss("gift");
}

// ---- FriendRequestNotification

void FriendRequestNotification::OnInit() {
    NotificationItem::OnInit();
    Analytics().TrackNotificationShow("friend");
}
void FriendRequestNotification::OnAddEvent() {
    NotificationItem::OnAddEvent();
    if (AcceptButton) AcceptButton->ClickHandler.Add(this, &FriendRequestNotification::OnClickAccept);
    if (RefuseButton) RefuseButton->ClickHandler.Add(this, &FriendRequestNotification::OnClickRefuse);
}
void FriendRequestNotification::OnRemoveEvent() {
    NotificationItem::OnRemoveEvent();
    if (AcceptButton) AcceptButton->ClickHandler.Remove(this, &FriendRequestNotification::OnClickAccept);
    if (RefuseButton) RefuseButton->ClickHandler.Remove(this, &FriendRequestNotification::OnClickRefuse);
}
void FriendRequestNotification::OnDestroy() {
    NotificationItem::OnDestroy();
    if (Avatar) Avatar->Dispose();
}

void FriendRequestNotification::UpdateData(const NotificationDataPtr& data) {
    const auto* request = As<FriendRequestData>(data);
    if (!request) return;
    _friendAccountId = request->AccountId;
    // Kept for the accept reply, whose error message needs the name after the record may have been
    // released.
    _friendName = request->Name;
    // This text marks the name with XXX where the gift text uses [NAME]; the marker has to match
    // the localized string or the name is not filled in.
    if (Content) Content->SetText(ReplaceAll(Lang("INBOX_POPUP_FRIEND_REQUEST_MESSAGE"), "XXX", EscapeRichText(request->Name)));
    if (Avatar) Avatar->UpdateData(request->AccountId, request->Avatar);
}

// Switches both buttons as a pair, so a request being accepted cannot be refused at the same time.
void FriendRequestNotification::SetButtons(bool enabled) {
    Enable(AcceptButton, enabled);
    Enable(RefuseButton, enabled);
}

void FriendRequestNotification::OnClickAccept(const void*, const ClickArgs&) {
    // Done before the request is sent, so a quick second tap cannot send another answer.
    SetButtons(false);
    Analytics().TrackFriendRequestAccept();
    auto friends = Popup::Inbox::FriendModule();
    if (!friends) return;
    // The reply may come after the toast has gone. The callback therefore holds a reference it can
    // test, and its own copy of the name, which stays usable without the toast.
    const Engine::Ref<FriendRequestNotification> self(this);
    const std::string name = _friendName;
    friends->AcceptRequest(_friendAccountId, [self, name](const WebService::Response& response) {
        using WebService::ResponseCode;
        // Two codes have a text of their own: the requester's list is full, or the recipient's is.
        // For other codes, success included, the key stays null and this callback shows no
        // message.
        const char* key = response.Code == ResponseCode::FriendRequestFull ? "MESSAGE_POPUP_FRIEND_LIST_REQUESTER_FULL"
                          : response.Code == ResponseCode::FriendRecipientFull ? "MESSAGE_POPUP_FRIEND_LIST_RECIPIENT_FULL"
                                                                               : nullptr;
        // Comes before the test of self, so the player still learns about a full list when the
        // toast has already left.
        if (key)
            if (auto* popups = PopupManager::Instance())
                popups->ShowMessage(Lang("MESSAGE_POPUP_ERROR_TITLE"),
                                    ReplaceAll(Lang(key), "[PLAYER_NAME]", EscapeRichText(name)));
        if (!self) return;
        // With a code other than Ok the buttons work again while the toast hides; after Ok they
        // stay off.
        if (response.Code != ResponseCode::Ok) self->SetButtons(true);
        self->Hide();
    });
}

// Does not wait for a reply: no callback is passed, and the toast hides at once, with or without a
// friend module.
void FriendRequestNotification::OnClickRefuse(const void*, const ClickArgs&) {
    SetButtons(false);
    Analytics().TrackFriendRequestDeny();
    if (auto friends = Popup::Inbox::FriendModule()) friends->RemoveRequest(_friendAccountId);
    Hide();
}

void FriendRequestNotification::OnClickNotification(const void*, const Base::EventArgs&) {
    OpenInbox(0);
    Analytics().TrackNotificationSelect("friend");
}
void FriendRequestNotification::OnRemovePanel(const void* sender, const Base::EventArgs& e) {
    NotificationItem::OnRemovePanel(sender, e);
    Analytics().TrackNotificationDismiss("friend");
}

// ---- GameInvitationNotification

void GameInvitationNotification::OnInit() {
    NotificationItem::OnInit();
    Analytics().TrackNotificationShow("invitation");
}
void GameInvitationNotification::OnAddEvent() {
    NotificationItem::OnAddEvent();
    if (AcceptButton) AcceptButton->ClickHandler.Add(this, &GameInvitationNotification::OnClickAccept);
    if (RefuseButton) RefuseButton->ClickHandler.Add(this, &GameInvitationNotification::OnClickRefuse);
}
void GameInvitationNotification::OnRemoveEvent() {
    NotificationItem::OnRemoveEvent();
    if (AcceptButton) AcceptButton->ClickHandler.Remove(this, &GameInvitationNotification::OnClickAccept);
    if (RefuseButton) RefuseButton->ClickHandler.Remove(this, &GameInvitationNotification::OnClickRefuse);
}
void GameInvitationNotification::OnDestroy() {
    NotificationItem::OnDestroy();
    if (Avatar) Avatar->Dispose();
}

void GameInvitationNotification::UpdateData(const NotificationDataPtr& data) {
    const auto* invitation = As<GameInvitationData>(data);
    if (!invitation) return;
    // Despite its name, this field holds the inviter's account id, and Answer() passes that same
    // number to AnswerInvitation.
    _invitationId = invitation->AccountId;
    if (Content) Content->SetText(GetContent(*invitation));
    if (Avatar) Avatar->UpdateData(invitation->AccountId, invitation->Avatar);
    const auto games = Popup::Inbox::GameModule();
    // Accept is off only if a game module exists and reports a penalty; without a module it is on.
    // Refuse is left alone, so a player under penalty can still decline.
    Enable(AcceptButton, !(games && games->IsPenalty()));
}

// Shared path for both answers. The buttons go off first, so the toast sends one answer however
// fast the player taps.
void GameInvitationNotification::Answer(bool isAccepted) {
    Enable(AcceptButton, false);
    Enable(RefuseButton, false);
    // After accepting, a tap on the body would open the inbox while the game is being joined, so
    // the panel stops taking clicks. A refusal leaves it clickable.
    if (isAccepted && dragablePanel) dragablePanel->SetIsClickable(false);
    // Hiding starts before the answer goes out, so the toast is already leaving when the
    // invitation module reacts.
    Hide();
    if (auto invitations = Popup::Inbox::InvitationModule()) invitations->AnswerInvitation(_invitationId, isAccepted);
}

void GameInvitationNotification::OnClickNotification(const void*, const Base::EventArgs&) {
    OpenInbox(0);
    Analytics().TrackNotificationSelect("invitation");
}
void GameInvitationNotification::OnRemovePanel(const void* sender, const Base::EventArgs& e) {
    NotificationItem::OnRemovePanel(sender, e);
    Analytics().TrackNotificationDismiss("invitation");
}

// Supplies the text that the base class asks for in UpdateData. Variant and side together pick the
// key: variant 2 on the same team gives NOTIFICATION_CONTENT_GAME_INVITATION_VARIANT_2_PLAY_WITH,
// and on opposite teams the ending is PLAY_AGAINST. A key of that form must exist for each variant
// that can be invited to.
std::string DornvaleGameInvitationNotification::GetContent(const GameInvitationData& data) const {
    const std::string key = fmt::format("NOTIFICATION_CONTENT_GAME_INVITATION_VARIANT_{0}_", data.Variant) +
                            (data.IsSameTeam ? "PLAY_WITH" : "PLAY_AGAINST");
    return ReplaceAll(ReplaceAll(Lang(key), "[NAME]", EscapeRichText(data.Name)), "[CHIP]", GetChipInfo(data.Bet));
}

// ---- GlobalAnnouncement

void GlobalAnnouncement::OnInit() {
    NotificationItem::OnInit();
    Analytics().TrackNotificationShow("announcement");
}

void GlobalAnnouncement::UpdateData(const NotificationDataPtr& data) {
    const auto* announcement = As<AnnouncementData>(data);
    if (!announcement) return;
    // The record holds a plain int, so the enum values are cast for the comparison: 0 is the arena
    // jackpot, 1 the slot jackpot and 2 the high slot reward.
    const char* key = announcement->Type == static_cast<int>(AnnouncementType::ArenaJackpot)   ? "ARENA_JACKPOT_ANNOUNCEMENT"
                      : announcement->Type == static_cast<int>(AnnouncementType::SlotJackpot) ? "SLOT_JACKPOT_ANNOUNCEMENT"
                      : announcement->Type == static_cast<int>(AnnouncementType::SlotHighReward) ? "SLOT_HIGH_REWARD_ANNOUNCEMENT"
                                                                                                  : "";
    // Cut first, escaped second. In the other order the limit of 9 would count the escape
    // characters too and could split one in the middle.
    const std::string name =
        EscapeRichText(Utils::StringUtils::CutDownTextByLength(announcement->Name, 9, "...", true));
    // The colour tags are meant to be read as markup, so this string is not escaped as the name
    // is. A reward of 5000 appears as 5000, with no digit grouping.
    const std::string reward = fmt::format("<color=#FFD34C>{0}</color>", announcement->Reward);
    if (Content) Content->SetText(ReplaceAll(ReplaceAll(Lang(key), "[NAME]", name), "[REWARD]", reward));
    // This picture is loaded from the avatar string alone, whereas the avatar in the request
    // toasts also takes an account id.
    if (Avatar) Avatar->DownloadImage(announcement->Avatar);
}

// An announcement leads to no popup, so a tap is counted and does nothing more here.
void GlobalAnnouncement::OnClickNotification(const void*, const Base::EventArgs&) {
    Analytics().TrackNotificationSelect("announcement");
}
void GlobalAnnouncement::OnRemovePanel(const void* sender, const Base::EventArgs& e) {
    NotificationItem::OnRemovePanel(sender, e);
    Analytics().TrackNotificationDismiss("announcement");
}

// ---- CommonAnnouncement

void CommonAnnouncement::UpdateData(const NotificationDataPtr& data) {
    const auto* common = As<CommonAnnouncementData>(data);
    if (!common) return;
    if (_content)
        _content->SetText(Lang(common->Type == static_cast<int>(CommonAnnouncementType::ChatUnlock) ? "CHAT_UNLOCK_ANNOUNCEMENT" : ""));
    if (_avatar) _avatar->DownloadImage(common->Avatar);
}

// ---- Builders

namespace {

using Engine::GameObject;
using Engine::Transform;

constexpr Engine::Vector2 ToastSize{640, 110};
constexpr int SlotCount = 4;
// Must stay larger than the toast height: 120 against 110 leaves a gap of 10 between neighbours,
// and a smaller step would make them overlap.
constexpr float SlotStep = 120;
// Measured from the top edge to the toast. With a centred pivot, half the height of 110 leaves 25
// free above the first toast.
constexpr float TopSlot = -80;
// A toast's text takes up to three lines; its two buttons stand side by side at its right end.
constexpr float TextFont = 26;
constexpr Engine::Vector2 ButtonSize{110, 56};
constexpr float ButtonFont = 26;

// The toast's root: its white body that the player drags, taps or throws away.
template <class T> T* Toast(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::Create<Engine::Gui::RectTransform>(name, parent);
    auto* rect = Kit::RectOf(object);
    // Both anchors sit at the top centre, so positions count from the top edge of the parent and
    // slots further down have more negative y values.
    rect->SetAnchorMin({0.5f, 1});
    rect->SetAnchorMax({0.5f, 1});
    rect->SetSizeDelta(ToastSize);
    object->AddComponent<Engine::Gui::Image>()->SetColor({0.97f, 0.97f, 1, 1});
    // One group covers the body and its children, so a fade can treat the whole toast as a unit.
    // The group and the panel are added before the toast component, so they are already on the
    // object when it arrives.
    object->AddComponent<Engine::Gui::CanvasGroup>();
    auto* panel = object->AddComponent<DragablePanel>();
    auto* toast = object->AddComponent<T>();
    toast->dragablePanel = panel;
    return toast;
}

Engine::Gui::RichTextLabel* Text(Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
    auto* label = Kit::Label("Content", parent, position, size);
    label->SetFontSize(TextFont);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleLeft);
    return label;
}

View::Component::PlayerAvatar* PersonAvatar(Transform* parent) {
    // The backing goes in first with the same place and size, so the real picture, a later
    // sibling, is drawn over it.
    Look::AvatarStandIn(parent, {-260, 0}, {90, 90});
    GameObject* object = Kit::Placed("Avatar", parent, {-260, 0}, {90, 90});
    auto* avatar = object->AddComponent<View::Component::PlayerAvatar>();
    avatar->RealAvatar = object->AddComponent<Engine::Gui::RawImage>();
    return avatar;
}

EnhancedButton* TextButton(const std::string& name, Transform* parent, Engine::Vector2 position, const std::string& key) {
    EnhancedLabelButton* button = Kit::LabelledButton(name, parent, position, ButtonSize);
    button->Label()->SetFontSize(ButtonFont);
    button->Label()->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    button->Label()->SetText(Lang(key));
    // Returns the inner button and not the labelled wrapper, because the toasts subscribe to the
    // inner one's ClickHandler.
    return button->Button.Get();
}

GameObject* BuildInboxToast(Transform* parent) {
    auto* toast = Toast<InboxNotification>("InboxNotification", parent);
    // The wording has no name or number to fill in, so it is bound to a key here and needs no
    // record.
    Component::Localize::SetCaption(Text(toast->GetTransform(), {0, 0}, {580, 90}),
                                    Component::Localize::Caption::Key("INBOX_NOTIFICATION_CONTENT"));
    return toast->GetGameObject();
}

GameObject* BuildGiftToast(Transform* parent) {
    auto* toast = Toast<GiftRequestNotification>("GiftRequestNotification", parent);
    toast->_avatar = PersonAvatar(toast->GetTransform());
    // Width 380 around x -20 covers -210 to 170. That fits between the avatar, which ends at -215,
    // and the button, which starts at 195.
    toast->_content = Text(toast->GetTransform(), {-20, 0}, {380, 90});
    toast->_openButton = TextButton("OpenButton", toast->GetTransform(), {250, 0}, "GIFT_NOTIFICATION_OPEN_BUTTON");
    return toast->GetGameObject();
}

GameObject* BuildFriendToast(Transform* parent) {
    auto* toast = Toast<FriendRequestNotification>("FriendRequestNotification", parent);
    toast->Avatar = PersonAvatar(toast->GetTransform());
    // Narrower than the gift text to make room for two buttons: it covers -210 to 80, and the
    // accept button starts at 85.
    toast->Content = Text(toast->GetTransform(), {-65, 0}, {290, 100});
    toast->AcceptButton = TextButton("AcceptButton", toast->GetTransform(), {140, 0}, "INBOX_ACCEPT_BUTTON");
    // The buttons are 110 wide with centres 118 apart, which leaves 8 between them. This one ends
    // at 313, inside the body's right edge at 320.
    toast->RefuseButton = TextButton("RefuseButton", toast->GetTransform(), {258, 0}, "INBOX_REFUSE_BUTTON");
    return toast->GetGameObject();
}

GameObject* BuildInvitationToast(Transform* parent) {
    // The concrete class is chosen here; its GetContent decides the wording, while answering and
    // buttons come from the base toast.
    auto* toast = Toast<DornvaleGameInvitationNotification>("GameInvitationNotification", parent);
    toast->Avatar = PersonAvatar(toast->GetTransform());
    toast->Content = Text(toast->GetTransform(), {-65, 0}, {290, 100});
    toast->AcceptButton = TextButton("AcceptButton", toast->GetTransform(), {140, 0}, "INBOX_ACCEPT_BUTTON");
    toast->RefuseButton = TextButton("RefuseButton", toast->GetTransform(), {258, 0}, "INBOX_REFUSE_BUTTON");
    return toast->GetGameObject();
}

GameObject* BuildAnnouncementToast(Transform* parent) {
    auto* toast = Toast<GlobalAnnouncement>("GlobalAnnouncement", parent);
    toast->Avatar = Component::Prefabs::BuildDownloadableImage(toast->GetTransform(), {90, 90});
    // The image builder takes a size but no position, so the picture is moved afterwards to where
    // the other toasts have their avatar.
    Kit::RectOf(toast->Avatar->GetGameObject())->SetAnchoredPosition({-260, 0});
    // With no buttons the text may run from -200 to 300.
    toast->Content = Text(toast->GetTransform(), {50, 0}, {500, 90});
    return toast->GetGameObject();
}

GameObject* BuildWarningToast(Transform* parent) {
    auto* toast = Toast<WarningNotification>("WarningNotification", parent);
    // Fixed wording, as in the inbox toast, which suits a report event that is pushed with a null
    // record.
    Component::Localize::SetCaption(Text(toast->GetTransform(), {0, 0}, {580, 90}),
                                    Component::Localize::Caption::Key("GAME_REPORT_NOTIFICATION_CONTENT"));
    return toast->GetGameObject();
}

GameObject* BuildCommonToast(Transform* parent) {
    auto* toast = Toast<CommonAnnouncement>("CommonAnnouncement", parent);
    toast->_avatar = Component::Prefabs::BuildDownloadableImage(toast->GetTransform(), {90, 90});
    Kit::RectOf(toast->_avatar->GetGameObject())->SetAnchoredPosition({-260, 0});
    toast->_content = Text(toast->GetTransform(), {50, 0}, {500, 90});
    return toast->GetGameObject();
}

} // namespace

// Creates the canvas, the manager on it and the holder for its toasts. The returned object already
// carries the slots and a prefab for each toast kind.
GameObject* BuildNotificationManager(Transform* parent) {
    GameObject* object = GameObject::Create<Engine::Gui::RectTransform>("NotificationCanvas", parent);
    // Draws toasts over canvases with a lower sorting order; a screen that must cover them needs a
    // higher one.
    object->AddComponent<Engine::Gui::Canvas>()->SetSortingOrder(500);
    auto* manager = object->AddComponent<NotificationManager>();
    // The holder fills the canvas, so the toasts' top anchors refer to the top of the canvas area.
    GameObject* holder = Kit::Stretched("Toasts", object->GetTransform());
    manager->ParentTransform = holder->GetTransform();
    // A new toast fades in where the first slot is, in sight; those before it move down a slot.
    manager->InitPos = {0, TopSlot};
    // With 4 slots the y values are -80, -200, -320 and -440. The first equals InitPos, so a new
    // toast has no distance to cover, and the last is where a toast fades out.
    for (int slot = 0; slot < SlotCount; ++slot) manager->NotificationPosition.push_back({0, TopSlot - SlotStep * static_cast<float>(slot)});
    // Each prefab is given a build function and not a finished object. The function must return
    // the root that carries the toast component.
    manager->InboxNotificationItem = Engine::Prefab("InboxNotification", BuildInboxToast);
    manager->GiftRequestNotificationItem = Engine::Prefab("GiftRequestNotification", BuildGiftToast);
    manager->FriendRequestNotificationItem = Engine::Prefab("FriendRequestNotification", BuildFriendToast);
    manager->GameInvitationNotificationItem = Engine::Prefab("GameInvitationNotification", BuildInvitationToast);
    manager->AnnouncementItem = Engine::Prefab("GlobalAnnouncement", BuildAnnouncementToast);
    manager->_warningNotificationItem = Engine::Prefab("WarningNotification", BuildWarningToast);
    manager->_commonNotificationItem = Engine::Prefab("CommonAnnouncement", BuildCommonToast);
    return object;
}

} // namespace Com::Ombrix::View::Notification
