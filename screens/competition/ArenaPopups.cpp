/*
 * Runs two arena popups and builds their object trees. The retire popup claims the reward, reloads
 * the arena accounts and closes; the ready popup shows a match offer with a countdown and, once
 * accepted, the prize at stake. Both subscribe to module events in OnAddEvent, keep weak pointers
 * to those modules and unsubscribe through them in OnRemoveEvent. OnShow resets what an earlier
 * opening left, and the builders at the end fill the fields that the handlers test before use.
 */
#include "screens/competition/ArenaPopups.h"

#include "table/scene/BasePlayer.h"
#include "ui/controls/LabelButton.h"
#include "ui/core/PrefabKit.h"
#include "ui/popup/PopupManager.h"
#include "ui/text/LocalizeTexts.h"

#include "realtime/SmartfoxManager.h"
#include "realtime/arena/ArenaManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/arena/ArenaManager.h"
#include "webservice/core/WSManager.h"

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "core/utils/StringUtils.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Table.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"

#include <string>
#include <utility>

namespace Com::Ombrix::View::Popup::Arena {

namespace {

using Engine::GameObject;
using Engine::Transform;

// Null while the web service manager or its arena module is absent. The entry, account and
// statistic read from it may be null as well, so callers test each.
std::shared_ptr<WebService::Arena::ArenaManager> RestArena() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<WebService::Arena::ArenaManager>() : nullptr;
}

// Two classes are called ArenaManager; this one finds realtime modules, while RestArena finds the
// web service one.
template <class T> std::shared_ptr<T> RealtimeModule() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf ? sf->GetModule<T>() : nullptr;
}

// Accepts an unset reference, so callers need not test whether a label was built.
void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

Engine::Gui::RichTextLabel* Text(const std::string& name, Transform* parent, Engine::Vector2 position,
                                 Engine::Vector2 size, int fontSize, Engine::Color color = Kit::TextColor) {
    Engine::Gui::RichTextLabel* label = Kit::Label(name, parent, position, size);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    return label;
}

} // namespace

// ---- Retire ------------------------------------------------------------------------------------------

void ArenaRetirePopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (ContinueButton) ContinueButton->ClickHandler.Add(this, &ArenaRetirePopup::OnClickContinue);
    if (RetireButton) RetireButton->ClickHandler.Add(this, &ArenaRetirePopup::OnClickRetire);
    if (const auto realtime = RealtimeModule<Smartfox::Arena::ArenaManager>()) {
        realtime->StartFindingMatchHandler.Add(this, &ArenaRetirePopup::OnStartFindMatch);
        // Remembered so that OnRemoveEvent unsubscribes from this very module even if another has
        // been registered since. The pointer is weak, so the popup does not keep the module alive.
        _realtime = realtime;
    }
    if (const auto rest = RestArena()) {
        rest->RewardClaimedHandler.Add(this, &ArenaRetirePopup::OnRewardClaimed);
        _rest = rest;
    }
}

// Undoes OnAddEvent. A module that is already gone needs no removal, which is why a failed lock is
// simply skipped.
void ArenaRetirePopup::OnRemoveEvent() {
    if (ContinueButton) ContinueButton->ClickHandler.Remove(this, &ArenaRetirePopup::OnClickContinue);
    if (RetireButton) RetireButton->ClickHandler.Remove(this, &ArenaRetirePopup::OnClickRetire);
    if (const auto realtime = _realtime.lock())
        realtime->StartFindingMatchHandler.Remove(this, &ArenaRetirePopup::OnStartFindMatch);
    if (const auto rest = _rest.lock()) rest->RewardClaimedHandler.Remove(this, &ArenaRetirePopup::OnRewardClaimed);
    _realtime.reset();
    _rest.reset();
    BasePopup::OnRemoveEvent();
}

void ArenaRetirePopup::OnShow() {
    BasePopup::OnShow();
    // The prize of the level the streak reached; nothing to name when the entry is not loaded.
    std::string prize;
    if (const auto rest = RestArena()) {
        const auto* item = rest->Item();
        const auto* account = rest->Account();
        // Prizes are listed from streak 1: with five prizes, a streak of 3 takes index 2. A streak
        // of 0 or 6 lies outside the list and leaves the text empty.
        if (item && account && account->Streak >= 1 && account->Streak <= static_cast<int>(item->Prizes.size()))
            prize = item->Prizes[static_cast<std::size_t>(account->Streak - 1)];
    }
    // With no prize the marker is replaced by nothing, so "[X]" does not reach the screen.
    SetText(_content, Base::ReplaceAll(Language::Translate("ARENA_RETIRE_POPUP_CONTENT"), "[X]", prize));
    // The pointer form of any_cast gives null for data of another type instead of throwing. The
    // callback is then cleared, so one from an earlier opening cannot run.
    const auto* data = std::any_cast<Base::Table>(&Data());
    _onRetireComplete = data ? data->Get<std::function<void()>>("_onRetireComplete") : nullptr;
}

void ArenaRetirePopup::OnClickContinue(const void*, const ClickArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, false, true);
}

void ArenaRetirePopup::OnClickRetire(const void*, const ClickArgs&) {
    auto* popups = PopupManager::Instance();
    const auto rest = RestArena();
    // Without an entry the module sends nothing, and a loading popup would wait for an answer forever.
    if (!popups || !rest || !rest->Account()) return Fail();
    // Shown before the claim is sent, so that the handler of the answer finds it on screen and can
    // take it away.
    popups->ShowPopup(PopupName::Loading);
    rest->ClaimReward();
}

// A successful claim does not close the popup yet: the accounts are reloaded first, and the
// loading popup covers the screen until that answer comes.
void ArenaRetirePopup::OnRewardClaimed(const void*, const WebService::Arena::RewardClaimedArgs& args) {
    const auto rest = _rest.lock();
    if (!args.Complete || !rest) return Fail();
    // Taken now: a later opening may bring another action before the entries have answered.
    Engine::Ref<ArenaRetirePopup> self = this;
    // The callback holds its own copies and does not use this, because the popup may be gone when
    // the accounts arrive.
    rest->LoadArenaAccounts(
        [self, done = _onRetireComplete] {
            // The opener's action runs first, while the loading popup is still up, so its changes
            // are made before the player sees the screen again.
            if (done) done();
            if (auto* popups = PopupManager::Instance()) {
                popups->HidePopup(PopupName::Loading, false, true);
                // The reference is tested at this point because the answer comes later than the
                // click.
                if (self) popups->HidePopup(self.Get(), false, true);
            }
        },
        std::nullopt);
}

// A search that has started makes the question of retiring out of date.
void ArenaRetirePopup::OnStartFindMatch(const void*, const Base::EventArgs&) {
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, false, true);
}

// Shared end of the failing paths. It may run before the loading popup was opened, and it shows
// the error last, after both popups have been told to hide.
void ArenaRetirePopup::Fail() {
    auto* popups = PopupManager::Instance();
    if (!popups) return;
    popups->HidePopup(PopupName::Loading, false, true);
    popups->HidePopup(this, false, true);
    popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_ARENA_CANT_RETIRE");
}

// ---- Match ready -------------------------------------------------------------------------------------

void ArenaReadyPopup::OnInit() { BasePopup::OnInit(); }

// Listens to two modules: the arena one reports the reply and the failures, the table one reports
// that the match's table was joined or refused.
void ArenaReadyPopup::OnAddEvent() {
    BasePopup::OnAddEvent();
    if (AcceptButton) AcceptButton->ClickHandler.Add(this, &ArenaReadyPopup::OnClickAcceptHandler);
    if (const auto realtime = RealtimeModule<Smartfox::Arena::ArenaManager>()) {
        realtime->ReplyHandler.Add(this, &ArenaReadyPopup::OnReplyHandler);
        realtime->FindMatchTimeOutHandler.Add(this, &ArenaReadyPopup::OnArenaReadyTimeOut);
        realtime->CannotStartMatchHandler.Add(this, &ArenaReadyPopup::OnCannotStartMatch);
        _realtime = realtime;
    }
    if (const auto table = RealtimeModule<Smartfox::Table::TableManager>()) {
        table->JoinSameIPTableHandler.Add(this, &ArenaReadyPopup::OnJoinSameIPTable);
        table->TableJoinHandler.Add(this, &ArenaReadyPopup::OnJoinTable);
        _table = table;
    }
}

void ArenaReadyPopup::OnRemoveEvent() {
    if (AcceptButton) AcceptButton->ClickHandler.Remove(this, &ArenaReadyPopup::OnClickAcceptHandler);
    // Each module is tested by itself, as one can be gone while the other still holds this popup's
    // handlers.
    if (const auto realtime = _realtime.lock()) {
        realtime->ReplyHandler.Remove(this, &ArenaReadyPopup::OnReplyHandler);
        realtime->FindMatchTimeOutHandler.Remove(this, &ArenaReadyPopup::OnArenaReadyTimeOut);
        realtime->CannotStartMatchHandler.Remove(this, &ArenaReadyPopup::OnCannotStartMatch);
    }
    if (const auto table = _table.lock()) {
        table->JoinSameIPTableHandler.Remove(this, &ArenaReadyPopup::OnJoinSameIPTable);
        table->TableJoinHandler.Remove(this, &ArenaReadyPopup::OnJoinTable);
    }
    _realtime.reset();
    _table.reset();
    BasePopup::OnRemoveEvent();
}

void ArenaReadyPopup::OnShow() {
    BasePopup::OnShow();
    // The popup can be shown again for another offer, so the accepted state is undone here: the
    // chip parts are hidden and the accept and close buttons return.
    _acceptedStreak.reset();
    SetShown(ChipInfo.Get(), false);
    if (_chipLabel) SetShown(_chipLabel->GetGameObject(), false);
    if (AcceptButton) {
        AcceptButton->SetIsEnable(true);
        SetShown(AcceptButton->GetGameObject(), true);
    }
    if (CloseButton) SetShown(CloseButton->GetGameObject(), true);
    if (clock) SetShown(clock->GetGameObject(), true);
    const auto* data = std::any_cast<Base::Table>(&Data());
    // Sent back with the answer to say which offer is meant; 0 when the opener gave no data.
    groupFindmatchId = data ? data->GetInt("groupId") : 0;
    // The time comes in milliseconds and the division drops the rest: 15000 gives 15, and 999
    // gives 0, which stops the clock.
    SetCountDownTime(data ? data->GetInt("time") / 1000 : 0);
}

// Takes whole seconds. A value of 15 starts the ring at 14 and a value of 1 starts it at 0; zero
// or less stops it.
void ArenaReadyPopup::SetCountDownTime(int value) {
    if (!clock) return;
    // The last second goes to the server's own margin, so the ring ends before the offer does.
    if (value <= 0) clock->StopTime(true);
    else clock->StartTime(value - 1, 0);
}

// Rewrites the texts from their keys. The chip line goes through ShowChipLabel so that the
// accepted streak survives a change of language.
void ArenaReadyPopup::OnChangeLanguage() {
    SetText(_title, Language::Translate("ARENA_READY_POPUP_TITLE"));
    ShowChipLabel();
    SetText(AcceptButtonLabel, Language::Translate("ARENA_READY_POPUP_ACCEPT_BUTTON"));
}

// The match being started is one beyond the streak: an accepted streak of 2 is written as the
// ordinal of 3. Before a reply the marker stays in the text, but the label is hidden then.
void ArenaReadyPopup::ShowChipLabel() {
    const std::string text = Language::Translate("ARENA_READY_POPUP_CHIP_DESCRIPTION");
    SetText(_chipLabel, _acceptedStreak
                            ? Base::ReplaceAll(text, "[STREAK]", Utils::StringUtils::ToOrdinalNumber(*_acceptedStreak + 1))
                            : text);
}

// The button is disabled only when the reply was taken, so the player can press again after a
// failed try. It also stops a second press while the answer is awaited.
void ArenaReadyPopup::OnClickAcceptHandler(const void*, const ClickArgs&) {
    const auto realtime = RealtimeModule<Smartfox::Arena::ArenaManager>();
    if (realtime && realtime->ReplyForFindingMatch(true, groupFindmatchId) && AcceptButton)
        AcceptButton->SetIsEnable(false);
}

void ArenaReadyPopup::OnClickCloseButtonHandler(const void*, const ClickArgs&) {
    // While disconnected nothing is sent and the offer stays on screen.
    const auto realtime = RealtimeModule<Smartfox::Arena::ArenaManager>();
    if (!realtime || !realtime->ReplyForFindingMatch(false, groupFindmatchId)) return;
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, false, true);
}

// Switches the popup from offer to accepted. It stays open with the prize until a table is joined
// or the match fails, and closes through one of the handlers below.
void ArenaReadyPopup::OnReplyHandler(const void*, const Smartfox::Arena::MatchAcceptedArgs& args) {
    _acceptedStreak = args.Message.Streak;
    SetShown(ChipInfo.Get(), true);
    if (_chipLabel) SetShown(_chipLabel->GetGameObject(), true);
    if (AcceptButton) {
        AcceptButton->SetIsEnable(false);
        // The chip box is placed on the same spot as this button, so the two must not be visible
        // together.
        SetShown(AcceptButton->GetGameObject(), false);
    }
    // Closing sends a refusal, which must not follow an accepted offer.
    if (CloseButton) SetShown(CloseButton->GetGameObject(), false);
    ShowChipLabel();
    // One win from the last level the next prize is the jackpot itself.
    int value = args.Message.PrizeNext;
    if (const auto rest = RestArena()) {
        const auto* item = rest->Item();
        const auto* account = rest->Account();
        const auto* statistic = rest->Statistic();
        // With five prizes and an account streak of 4, the sizes match (5 == 4 + 1) and the
        // jackpot is shown. At a streak of 3, or when one of the three records is not loaded, the
        // server's PrizeNext stays.
        if (item && account && statistic && static_cast<int>(item->Prizes.size()) == account->Streak + 1)
            value = statistic->Jackpot;
    }
    SetText(_chipValue, std::to_string(value));
}

// A timeout, a match that cannot start, a joined table and a refused one all end the offer. They
// only hide the popup; no refusal is sent, unlike a click on the close button.
void ArenaReadyPopup::OnArenaReadyTimeOut(const void*, const Base::EventArgs&) { Close(); }
void ArenaReadyPopup::OnCannotStartMatch(const void*, const Smartfox::Arena::CannotStartGameArgs&) { Close(); }
void ArenaReadyPopup::OnJoinTable(const void*, const Base::EventArgs&) { Close(); }
void ArenaReadyPopup::OnJoinSameIPTable(const void*, const Base::EventArgs&) { Close(); }

void ArenaReadyPopup::Close() {
    if (auto* popups = PopupManager::Instance()) popups->HidePopup(this, false, true);
}

// ---- Prefabs -----------------------------------------------------------------------------------------

namespace {

// A labelled button whose text is scene data.
EnhancedButton* TextButton(const std::string& name, Transform* parent, Engine::Vector2 position, Engine::Vector2 size,
                           const std::string& text, Engine::Gui::RichTextLabel** label = nullptr) {
    // The optional label pointer gives the caller the text object, for builders that pass an empty
    // text and fill it in later.
    EnhancedLabelButton* button = Kit::LabelledButton(name, parent, position, size);
    Engine::Gui::RichTextLabel* face = button->Label();
    face->SetFontSize(28);
    face->SetAlignment(Engine::Gui::TextAnchor::MiddleCenter);
    face->SetText(text);
    if (label) *label = face;
    return button->Button.Get();
}

} // namespace

// Returns the popup's root object with its label and both buttons set.
GameObject* BuildArenaRetirePopup(Transform* parent) {
    auto* popup = Kit::Popup<ArenaRetirePopup>("ArenaRetirePopup", parent, {640, 360});
    Transform* content = Kit::Content(popup);
    popup->_content = Text("ContentLabel", content, {0, 50}, {560, 180}, 28);
    Engine::Gui::RichTextLabel* continueLabel = nullptr;
    Engine::Gui::RichTextLabel* retireLabel = nullptr;
    popup->ContinueButton = TextButton("ContinueButton", content, {-140, -110}, {240, 70}, "", &continueLabel);
    popup->RetireButton = TextButton("RetireButton", content, {140, -110}, {240, 70}, "", &retireLabel);
    // The popup keeps no reference to these two labels, so they get their translation keys here.
    // The accept label of the ready popup is kept and written in OnChangeLanguage instead.
    View::Component::Localize::SetCaption(continueLabel, View::Component::Localize::Caption::Key("ARENA_READY_CONTINUE"));
    View::Component::Localize::SetCaption(retireLabel, View::Component::Localize::Caption::Key("ARENA_POPUP_RETIRE"));
    return popup->GetGameObject();
}

// The chip label, chip box and accept button are all created visible; OnShow decides which of them
// an opening starts with.
GameObject* BuildArenaReadyPopup(Transform* parent) {
    auto* popup = Kit::ClosablePopup<ArenaReadyPopup>("ArenaReadyPopup", parent, {640, 420});
    Transform* content = Kit::Content(popup);
    popup->_title = Text("TitleLabel", content, {0, 160}, {480, 60}, 34);

    GameObject* clockObject = Kit::Placed("Clock", content, {0, 40}, {130, 130});
    auto* ring = clockObject->AddComponent<Engine::Gui::Image>();
    // The filled type can draw a part of the image, which a ring that runs down needs.
    ring->SetType(Engine::Gui::Image::Type::Filled);
    ring->SetColor({1, 0.75f, 0.2f, 1});
    auto* clock = clockObject->AddComponent<View::Clock>();
    clock->Circle = ring;
    // A child of the clock object, so hiding the clock hides the number too.
    clock->Label = Text("Count", clockObject->GetTransform(), {0, 0}, {130, 130}, 48);
    popup->clock = clock;

    popup->_chipLabel = Text("ChipLabel", content, {0, -60}, {560, 50}, 26);
    GameObject* chipInfo = Kit::Box("ChipInfo", content, {0, -140}, {360, 70}, {0.98f, 0.85f, 0.3f, 1});
    // The value sits inside the box and is shown and hidden with it. The chip label above is a
    // separate object, so the handlers switch it separately.
    popup->_chipValue = Text("ChipValue", chipInfo->GetTransform(), {0, 0}, {340, 70}, 34);
    popup->ChipInfo = chipInfo;

    Engine::Gui::RichTextLabel* acceptLabel = nullptr;
    popup->AcceptButton = TextButton("AcceptButton", content, {0, -140}, {280, 76}, "", &acceptLabel);
    popup->AcceptButtonLabel = acceptLabel;
    return popup->GetGameObject();
}

} // namespace Com::Ombrix::View::Popup::Arena
