/*
 * Two lobby bars, one on each screen edge, fill themselves from the account, avatar, credit and
 * slot managers and slide a root strip between a shown and a hidden marker. Show adds the event
 * handlers and Hide removes them, so between the two calls the managers' events keep the texts and
 * picture current, and outside them a bar hears nothing. The base top bar holds the shared logic
 * and the product's bar overrides parts of it. The builders at the end create the objects and wire
 * up the references, nearly all of which are checked for null before use.
 */
#include "screens/lobby/LobbyBars.h"

#include "screens/lobby/LobbyModules.h"
#include "screens/lobby/PromotionWidgets.h"

#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/core/TweenView.h"
#include "ui/look/LookArt.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/popup/PopupManager.h"
#include "ui/text/AnimatedTexts.h"
#include "ui/text/LocalizeTexts.h"
#include "ui/widgets/LeagueMedal.h"
#include "ui/widgets/PiggyBankWidget.h"
#include "ui/widgets/WidgetPrefabs.h"

#include "core/utils/StringUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/table/DornvaleTableManager.h"
#include "realtime/table/TableMessages.h"
#include "webservice/account/AccountArgs.h"
#include "webservice/account/AccountManager.h"
#include "webservice/credit/CreditManager.h"
#include "webservice/credit/CreditRecords.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/meta/avatar/AvatarRecords.h"
#include "webservice/slot/SlotManager.h"

#include <string>

namespace Com::Ombrix::View {

namespace {

using Intro::HasInternet;
using Intro::WebModule;
using WebService::Account::AccountManager;
using WebService::Avatar::AvatarManager;
using WebService::Credit::CreditManager;

// A marker that was not set counts as height 0, so a move towards it still runs and ends at the
// parent's origin.
float LocalY(const Engine::Ref<Engine::Gui::RectTransform>& rect) { return rect ? rect->LocalPosition().y : 0; }

// Null both when the account module is absent and when it has no profile yet; callers make the one
// check for both cases.
const WebService::Account::Profile* OwnProfile() {
    const auto account = WebModule<AccountManager>();
    return account ? account->Profile() : nullptr;
}

// Empty without the avatar module, which callers can't tell apart from an avatar that the module
// itself reports as empty.
std::string OwnAvatar() {
    const auto avatars = WebModule<AvatarManager>();
    return avatars ? avatars->Avatar() : std::string();
}

int OwnChips() {
    const auto credit = WebModule<CreditManager>();
    return credit ? credit->Chip() : 0;
}

} // namespace

// TopBar

void TopBar::Awake() {
    // A label that is already assigned is kept; the search among the children is only the
    // fallback.
    if (!ChipLabel) ChipLabel = GetGameObject()->GetComponentInChildren<::Com::Ombrix::View::Component::AnimatedLabel>(true);
}

void TopBar::OnInit() {
    BaseView::OnInit();
    if (_piggyBank) _piggyBank->Init();
    // The bar starts parked at its hidden marker and without handlers, so nothing moves it before
    // Show.
    Hide(true);
}

void TopBar::Hide(bool) {
    // The handlers go before the move. An avatar that finishes loading would otherwise run
    // OnAvatarLoaded and bring the hidden bar back into view.
    RemoveEvent();
    MoveRoot(LocalY(_hidePosition), 0, false);
}

// Shared by both top bars. A time of 0 places the root without a visible slide, and the OutExpo
// curve, fast at first and slow at the end, is set only on request. Without a Root nothing
// happens, so callers need no check of their own.
void TopBar::MoveRoot(float y, float time, bool eased) {
    if (!Root) return;
    auto tween = TweenView::MoveY(Root.Get(), y, time, true);
    if (eased) tween->SetEaseType(Engine::Tween::Ease::OutExpo);
    tween->Start();
}

void TopBar::Show() {
    // Handlers come first, so a profile or avatar that arrives after the early return below can
    // still fill the bar.
    AddEvent();
    UpdateChip(OwnChips());
    const WebService::Account::Profile* profile = OwnProfile();
    // Without a profile the chips are already set but the root stays at the hidden marker. The
    // next avatar event then moves it in, since OnAvatarLoaded ends with the move.
    if (!profile) return;
    UpdateName(profile->Name());
    UpdateAvatar(profile->Id, OwnAvatar());
    MoveRoot(LocalY(_showPosition), 0, false);
}

// Each Add here needs its twin in OnRemoveEvent with the same method. A handler left behind would
// go on calling a bar that is hidden or gone.
void TopBar::OnAddEvent() {
    BaseView::OnAddEvent();
    // Managers are looked up afresh on each call and a missing one is skipped, so the bar works
    // with whichever modules are present.
    if (const auto credit = WebModule<CreditManager>()) {
        credit->UpdateCreditHandler.Add(this, &TopBar::ChipUpdated);
        credit->LoadCreditComplete.Add(this, &TopBar::CreditLoaded);
    }
    if (const auto account = WebModule<AccountManager>()) {
        account->LoadProfileHandler.Add(this, &TopBar::ProfileLoaded);
        account->UpdateNameHandler.Add(this, &TopBar::NameUpdated);
    }
    if (const auto avatars = WebModule<AvatarManager>()) avatars->AvatarLoadedHandler.Add(this, &TopBar::AvatarLoaded);
    if (ProfileButton) ProfileButton->ClickHandler.Add(this, &TopBar::ProfileClicked);
    if (BuyChipButton) BuyChipButton->ClickHandler.Add(this, &TopBar::ChipClicked);
}

void TopBar::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto credit = WebModule<CreditManager>()) {
        credit->UpdateCreditHandler.Remove(this, &TopBar::ChipUpdated);
        credit->LoadCreditComplete.Remove(this, &TopBar::CreditLoaded);
    }
    if (const auto account = WebModule<AccountManager>()) {
        account->LoadProfileHandler.Remove(this, &TopBar::ProfileLoaded);
        account->UpdateNameHandler.Remove(this, &TopBar::NameUpdated);
    }
    if (const auto avatars = WebModule<AvatarManager>()) avatars->AvatarLoadedHandler.Remove(this, &TopBar::AvatarLoaded);
    if (ProfileButton) ProfileButton->ClickHandler.Remove(this, &TopBar::ProfileClicked);
    if (BuyChipButton) BuyChipButton->ClickHandler.Remove(this, &TopBar::ChipClicked);
}

void TopBar::OnChangeLanguage() {
    BaseView::OnChangeLanguage();
    // Only the name is written again here, cut to length as before; the chip count and the picture
    // are left as they are.
    if (const WebService::Account::Profile* profile = OwnProfile()) UpdateName(profile->Name());
}

// Both credit events carry the count to show, so the credit manager is not asked again.
void TopBar::OnChipUpdated(const WebService::Credit::UpdateCreditEventArgs& e) { UpdateChip(e.Value); }
void TopBar::OnLoadCredit(const WebService::Credit::ChipLoadedArgs& e) { UpdateChip(e.Chip); }

void TopBar::OnLoadProfile() {
    const WebService::Account::Profile* profile = OwnProfile();
    if (!profile) return;
    UpdateName(profile->Name());
    // An empty avatar means there is nothing to show yet. Skipping it keeps the current picture
    // until the avatar event brings one.
    if (const std::string avatar = OwnAvatar(); !avatar.empty()) UpdateAvatar(profile->Id, avatar);
}

void TopBar::OnUpdateName(const WebService::Account::NameUpdatedArgs& e) { UpdateName(e.Name); }

void TopBar::OnAvatarLoaded(const WebService::Avatar::AvatarAccountLoadedArgs& e) {
    if (const WebService::Account::Profile* profile = OwnProfile()) {
        UpdateName(profile->Name());
        // The avatar comes from the event, not from the manager, so the picture matches the load
        // that was just reported.
        UpdateAvatar(profile->Id, e.Avatar);
    }
    // Runs even without a profile. For a bar that Show left hidden this is the half-second
    // entrance; for one already at its marker the target is where it stands.
    MoveRoot(LocalY(_showPosition), 0.5f, false);
}

void TopBar::UpdateChip(int value) {
    if (ChipLabel) ChipLabel->SetValue(value);
}

void TopBar::UpdateName(const std::string& name) {
    // Every name passes through here, whether from the profile, a rename or a language change, so
    // the limit of MAX_NAME_NUMBER holds for all of them. Longer names are cut and given "..." as
    // the ending.
    if (NamePlayer) NamePlayer->SetPlainText(Utils::StringUtils::CutDownTextByLength(name, MAX_NAME_NUMBER, "...", false));
}

void TopBar::UpdateAvatar(int accountId, const std::string& avatarUrl) {
    if (Avatar) Avatar->UpdateData(accountId, avatarUrl);
}

void TopBar::OnClickGetChipButtonHandler() {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    // The connection is checked at the click, so a player who is offline gets the network error in
    // place of the shop.
    if (HasInternet()) popups->ShowShopPopup(0);
    else popups->ShowNetworkError();
}

void TopBar::OnClickProfileButtonHandler() { ShowPopupWhenOnline(PopupName::Profile); }

} // namespace Com::Ombrix::View

namespace Com::Ombrix::Dornvale::View::Intro {

namespace {

namespace OView = Com::Ombrix::View;
using OView::Intro::RealtimeModule;
using OView::Intro::WebModule;
using Com::Ombrix::WebService::Slot::SlotManager;

// These helpers repeat the ones above because those sit in an unnamed namespace inside
// Com::Ombrix::View, which name lookup from this namespace doesn't reach. A bare View here means
// Dornvale::View, which is why the alias OView exists.
float LocalY(const Engine::Ref<Engine::Gui::RectTransform>& rect) { return rect ? rect->LocalPosition().y : 0; }

const Com::Ombrix::WebService::Account::Profile* OwnProfile() {
    const auto account = WebModule<Com::Ombrix::WebService::Account::AccountManager>();
    return account ? account->Profile() : nullptr;
}

std::string OwnAvatar() {
    const auto avatars = WebModule<Com::Ombrix::WebService::Avatar::AvatarManager>();
    return avatars ? avatars->Avatar() : std::string();
}

} // namespace

// DornvaleTopBar

void DornvaleTopBar::OnInit() {
    AddEvent();
    UpdateUI();
    // The qualified call runs the base Hide, which also drops the handlers added above. The bar
    // ends up filled with its first values, parked and silent until Show adds them again.
    TopBar::Hide(true);
}

// Can be called at any time to redraw everything from the managers. With no credit module the
// count becomes 0.
void DornvaleTopBar::UpdateUI() {
    const auto credit = WebModule<Com::Ombrix::WebService::Credit::CreditManager>();
    UpdateChip(credit ? credit->Chip() : 0);
    if (const auto* profile = OwnProfile()) {
        UpdateName(profile->Name());
        UpdateAvatar(profile->Id, OwnAvatar());
    } else if (NamePlayer) {
        NamePlayer->SetText("");
    }
    UpdateMedal();
}

// Unlike the base Show, this one slides in even when there is no profile; the name stays empty
// until OnLoadProfile fills it.
void DornvaleTopBar::Show() {
    AddEvent();
    UpdateUI();
    if (_piggyBank) _piggyBank->Init();
    if (_promotionBtn) _promotionBtn->Init();
    if (!Root) return;
    // The object must be active before the slide, or the movement would not be seen.
    Root->GetGameObject()->SetActive(true);
    MoveRoot(LocalY(_showPosition), 0.5f, true);
}

void DornvaleTopBar::UpdateMedal() {
    const auto* profile = OwnProfile();
    if (!profile || !_medal) return;
    // The medal is cleared and switched off first, so the last data can't show through while the
    // new account's is fetched. With no profile the method has already returned and the medal
    // stays as it was.
    ResetLeagueMedal();
    _medal->GetGameObject()->SetActive(true);
    _medal->UpdateData(profile->Id);
}

void DornvaleTopBar::ResetLeagueMedal() {
    if (!_medal) return;
    _medal->Reset();
    _medal->GetGameObject()->SetActive(false);
}

void DornvaleTopBar::OnLoadProfile() {
    const auto* profile = OwnProfile();
    if (!profile) return;
    UpdateName(profile->Name());
    // Passes the avatar on even when it is empty, where the base version keeps the old picture.
    UpdateAvatar(profile->Id, OwnAvatar());
    UpdateMedal();
}

// Leaves out the base version's move, because Show here has already brought the bar in whether or
// not a profile was there.
void DornvaleTopBar::OnAvatarLoaded(const Com::Ombrix::WebService::Avatar::AvatarAccountLoadedArgs& e) {
    const auto* profile = OwnProfile();
    if (!profile) return;
    UpdateName(profile->Name());
    UpdateAvatar(profile->Id, e.Avatar);
}

// DornvaleBottomBar

void DornvaleBottomBar::ShowJackpot(int jackpot) {
    // No jackpot yet says nothing worth a "0".
    if (_slotTxt) _slotTxt->SetText(jackpot > 0 ? std::to_string(jackpot) : std::string());
}

void DornvaleBottomBar::Show() {
    const auto slot = WebModule<SlotManager>();
    // The jackpot the manager already holds is drawn at once; later values come through the
    // handlers added next.
    ShowJackpot(slot ? slot->Jackpot() : 0);
    AddEvent();
    if (!_root) return;
    // Undoes the deactivation that Hide performs when its slide ends; without it the bar would
    // move unseen.
    _root->GetGameObject()->SetActive(true);
    OView::TweenView::MoveY(_root.Get(), LocalY(ShowPosition), 0.5f, true)
        ->SetEaseType(Engine::Tween::Ease::OutExpo)
        .SetDelay(0)
        .Start();
}

void DornvaleBottomBar::Hide(bool immediately) {
    RemoveEvent();
    if (!_root) return;
    // The callback can run half a second later, so it holds its own reference to the root and
    // never touches the bar itself. The check inside covers a root destroyed in the meantime.
    Engine::Ref<Engine::Gui::RectTransform> root = _root;
    OView::TweenView::MoveY(_root.Get(), LocalY(HidePosition), immediately ? 0 : 0.5f, true)
        ->SetOnComplete([root](OView::TweenItem&) {
            if (root) root->GetGameObject()->SetActive(false);
        })
        .Start();
}

// Must mirror OnRemoveEvent line for line. The table events are among these handlers, so joining
// or leaving a table reaches the slot manager only while the bar is between Show and Hide.
void DornvaleBottomBar::OnAddEvent() {
    if (_slotButton) _slotButton->ClickHandler.Add(this, &DornvaleBottomBar::OnSlotClick);
    if (_avatarShopBtn) _avatarShopBtn->ClickHandler.Add(this, &DornvaleBottomBar::OnAvatarShopClick);
    if (_messengerbtn) _messengerbtn->ClickHandler.Add(this, &DornvaleBottomBar::OnMessengerClick);
    if (const auto slot = WebModule<SlotManager>()) {
        slot->JackpotUpdateHandler.Add(this, &DornvaleBottomBar::OnJackpotUpdate);
        slot->LoadConfigHandler.Add(this, &DornvaleBottomBar::OnSlotConfigLoaded);
    }
    if (const auto table = RealtimeModule<DornvaleTableManager>()) {
        table->TableJoinHandler.Add(this, &DornvaleBottomBar::OnTableJoin);
        table->TableLeaveHandler.Add(this, &DornvaleBottomBar::OnTableLeave);
    }
}

void DornvaleBottomBar::OnRemoveEvent() {
    if (_slotButton) _slotButton->ClickHandler.Remove(this, &DornvaleBottomBar::OnSlotClick);
    if (_avatarShopBtn) _avatarShopBtn->ClickHandler.Remove(this, &DornvaleBottomBar::OnAvatarShopClick);
    if (_messengerbtn) _messengerbtn->ClickHandler.Remove(this, &DornvaleBottomBar::OnMessengerClick);
    if (const auto slot = WebModule<SlotManager>()) {
        slot->JackpotUpdateHandler.Remove(this, &DornvaleBottomBar::OnJackpotUpdate);
        slot->LoadConfigHandler.Remove(this, &DornvaleBottomBar::OnSlotConfigLoaded);
    }
    if (const auto table = RealtimeModule<DornvaleTableManager>()) {
        table->TableJoinHandler.Remove(this, &DornvaleBottomBar::OnTableJoin);
        table->TableLeaveHandler.Remove(this, &DornvaleBottomBar::OnTableLeave);
    }
}

void DornvaleBottomBar::OnSlotClick(const void*, const ClickArgs&) { OView::ShowPopupWhenOnline(OView::PopupName::Slot); }
void DornvaleBottomBar::OnAvatarShopClick(const void*, const ClickArgs&) {
    OView::ShowPopupWhenOnline(OView::PopupName::AvatarShop);
}
void DornvaleBottomBar::OnMessengerClick(const void*, const ClickArgs&) {
    OView::ShowPopupWhenOnline(OView::PopupName::Messenger);
}
void DornvaleBottomBar::OnJackpotUpdate(const void*, const int& jackpot) { ShowJackpot(jackpot); }
void DornvaleBottomBar::OnSlotConfigLoaded(const void*, const Base::EventArgs&) {
    const auto slot = WebModule<SlotManager>();
    // The event brings no figure with it, so the jackpot is read from the manager again.
    ShowJackpot(slot ? slot->Jackpot() : 0);
}
// Paired with OnTableLeave: one switches the slot off and the other switches it back on.
void DornvaleBottomBar::OnTableJoin(const void*, const Base::EventArgs&) {
    if (const auto slot = WebModule<SlotManager>()) slot->SetActiveSlot(false);
}
void DornvaleBottomBar::OnTableLeave(const void*, const Com::Ombrix::Smartfox::Table::LeaveTableArgs&) {
    if (const auto slot = WebModule<SlotManager>()) slot->SetActiveSlot(true);
}

// Builders

namespace {

using Engine::Gui::RectTransform;
namespace Kit = OView::Kit;

constexpr float TopBarHeight = 120;
constexpr float BottomBarHeight = 140;
constexpr Engine::Color BarColor{0.12f, 0.2f, 0.35f, 0.92f};
constexpr Engine::Color ChipColor{1, 0.84f, 0.3f, 1};

// A full-width strip along one edge, its markers and moving root all anchored to that edge.
RectTransform* Strip(const std::string& name, Engine::Transform* parent, float anchorY, float height) {
    Engine::GameObject* object = Engine::GameObject::Create<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    // An anchorY of 1 means the parent's top edge and 0 its bottom edge. The pivot uses the same
    // value, so the strip grows inwards from its edge, and children anchored to that edge have a
    // local y equal to their anchored y. LocalY depends on this.
    rect->SetAnchorMin({0, anchorY});
    rect->SetAnchorMax({1, anchorY});
    rect->SetPivot({0.5f, anchorY});
    rect->SetSizeDelta({0, height});
    return rect;
}

RectTransform* EdgeChild(const std::string& name, Engine::Transform* parent, float anchorY, float y, Engine::Vector2 size) {
    Engine::GameObject* object = Engine::GameObject::Create<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    rect->SetAnchorMin({0, anchorY});
    rect->SetAnchorMax({1, anchorY});
    // With the pivot in the middle, y gives the distance from the edge to the child's centre. The
    // anchors span the full width, so a size of 0 across means exactly as wide as the parent.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition({0, y});
    return rect;
}

Engine::Gui::RichTextLabel* BarLabel(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                     Engine::Vector2 size, Engine::Color color) {
    Engine::Gui::RichTextLabel* label = Kit::Label(name, parent, position, size);
    label->SetColor(color);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    return label;
}

// A button with a white caption over its face: the text of `key` in the player's language.
OView::EnhancedButton* CaptionButton(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                     Engine::Vector2 size, const std::string& key) {
    OView::EnhancedLabelButton* button = Kit::LabelledButton(name, parent, position, size);
    button->Label()->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    OView::Component::Localize::SetCaption(button->Label(), OView::Component::Localize::Caption::Key(key));
    // The bar needs only the clickable part, so the labelled wrapper is not returned.
    return button->Button.Get();
}

} // namespace

DornvaleTopBar* BuildDornvaleTopBar(Engine::Transform* parent) {
    RectTransform* frame = Strip("TopBar", parent, 1, TopBarHeight);
    auto* bar = frame->GetGameObject()->AddComponent<DornvaleTopBar>();
    // With a height of 120 the shown centre lies 60 below the top edge, so the root exactly fills
    // the strip. The hidden centre lies 120 above it, which puts the root's lower side 60 clear of
    // the screen.
    bar->_showPosition = EdgeChild("ShowPosition", frame, 1, -TopBarHeight / 2, {0, 0});
    bar->_hidePosition = EdgeChild("HidePosition", frame, 1, TopBarHeight, {0, 0});
    // The root starts at the hidden height, so it is out of sight even before OnInit. It shares
    // parent, anchors and pivot with the markers, which lets a marker's y be used for it directly.
    RectTransform* root = EdgeChild("Root", frame, 1, TopBarHeight, {0, TopBarHeight});
    root->GetGameObject()->AddComponent<Engine::Gui::Image>()->SetColor(BarColor);
    bar->Root = root;

    OView::EnhancedButton* profile = Kit::Button("ProfileButton", root, {-840, 0}, {100, 100});
    OView::Look::SetFace(profile->GetGameObject()->GetComponent<Engine::Gui::Image>(), OView::Look::Frame());
    bar->ProfileButton = profile;
    OView::Look::AvatarStandIn(profile->GetTransform(), {0, 0}, {92, 92});
    Engine::GameObject* picture = Kit::Placed("Avatar", profile->GetTransform(), {0, 0}, {92, 92});
    auto* avatar = picture->AddComponent<OView::Component::PlayerAvatar>();
    avatar->RealAvatar = picture->AddComponent<Engine::Gui::RawImage>();
    bar->Avatar = avatar;
    Engine::Gui::RichTextLabel* name = BarLabel("NamePlayer", root, {-620, 0}, {320, 60}, Engine::Color::White());
    // Overrides the centring from BarLabel, so names of different lengths all begin at the same
    // place beside the picture.
    name->SetAlignment(Engine::Gui::TextAnchor::MiddleLeft);
    bar->NamePlayer = name;
    bar->_medal = OView::Component::Prefabs::BuildLeagueMedal(root, {80, 80}, 3);
    // Beside the name, clear of the chip count in the middle.
    static_cast<RectTransform*>(bar->_medal->GetTransform())->SetAnchoredPosition({-400, 0});

    Engine::GameObject* chips = Kit::Placed("Chips", root, {0, 0}, {360, 70});
    chips->AddComponent<Engine::Gui::Image>()->SetColor({0, 0, 0, 0.35f});
    Engine::Gui::RichTextLabel* chipText = BarLabel("ChipLabel", chips->GetTransform(), {-20, 0}, {280, 60}, ChipColor);
    // The counting label drives the text on its own object.
    bar->ChipLabel = chipText->GetGameObject()->AddComponent<OView::Component::AnimatedLabel>();
    bar->BuyChipButton =
        OView::Look::IconButton("BuyChipButton", chips->GetTransform(), {150, 0}, {60, 60}, OView::Look::PlusIcon());

    bar->_piggyBank = OView::Component::Prefabs::BuildPiggyBankWidget(root, {110, 100});
    static_cast<RectTransform*>(bar->_piggyBank->GetTransform())->SetAnchoredPosition({420, 0});
    bar->_promotionBtn = BuildDornvalePromotionButton(root, {680, 0});
    return bar;
}

DornvaleBottomBar* BuildDornvaleBottomBar(Engine::Transform* parent) {
    RectTransform* frame = Strip("BottomBar", parent, 0, BottomBarHeight);
    auto* bar = frame->GetGameObject()->AddComponent<DornvaleBottomBar>();
    // The mirror image of the top bar: with a height of 140 the shown centre is 70 above the
    // bottom edge, and the hidden one 140 below it leaves the root's upper side 70 under the
    // screen.
    bar->ShowPosition = EdgeChild("ShowPosition", frame, 0, BottomBarHeight / 2, {0, 0});
    bar->HidePosition = EdgeChild("HidePosition", frame, 0, -BottomBarHeight, {0, 0});
    RectTransform* root = EdgeChild("Root", frame, 0, -BottomBarHeight, {0, BottomBarHeight});
    root->GetGameObject()->AddComponent<Engine::Gui::Image>()->SetColor(BarColor);
    bar->_root = root;

    // The three buttons are 300 wide and their places 360 apart, which leaves 60 between
    // neighbours.
    OView::EnhancedButton* slot = Kit::Button("SlotButton", root, {-360, 0}, {300, 100});
    bar->_slotButton = slot;
    // The slot's name over its jackpot, so the button tells what it opens.
    OView::Component::Localize::SetCaption(BarLabel("Caption", slot->GetTransform(), {0, 22}, {280, 44}, Engine::Color::White()),
                                           OView::Component::Localize::Caption::Key("LOBBY_MENU_SLOT"));
    // The caption sits 22 above the middle and the jackpot 22 below. At 44 high each they meet
    // without overlapping and take 88 of the button's 100. An empty jackpot leaves the caption
    // where it is.
    bar->_slotTxt = BarLabel("SlotTxt", slot->GetTransform(), {0, -22}, {280, 44}, ChipColor);
    bar->_avatarShopBtn = CaptionButton("AvatarShopButton", root, {0, 0}, {300, 100}, "LOBBY_MENU_AVATAR");
    bar->_messengerbtn = CaptionButton("MessengerButton", root, {360, 0}, {300, 100}, "LOBBY_MENU_MESSENGER");
    return bar;
}

} // namespace Com::Ombrix::Dornvale::View::Intro
