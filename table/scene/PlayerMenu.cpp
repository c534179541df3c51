/*
 * Fills and slides the player card and keeps it in step with the friend, block, report and
 * statistics managers. Show stores the account id and name, subscribes, sets what is already known
 * and requests the statistics, which come in through OnStatsLoaded. The statistics, profile, block
 * and OnReported handlers compare the id they receive with _accountId, since an event may concern
 * another player. Clicks pass the stored id to a manager or popup, and Hide slides the card out
 * and unsubscribes. Managers are looked up at each use and tested for null, so a missing one only
 * disables its part.
 */
#include "table/scene/PlayerMenu.h"

#include "table/TableModules.h"
#include "ui/core/TweenView.h"
#include "ui/picture/SocialAvatars.h"
#include "ui/popup/PopupManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/language/LanguageManager.h"
#include "core/utils/StringUtils.h"
#include "platform/base/Rounding.h"
#include "platform/base/StringUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/push/ReportManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/block/BlockManager.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/statistics/StatisticsManager.h"

#include <string>

namespace Com::Ombrix::View {

using InGame::Module;
using InGame::WSModule;
using WebService::Block::BlockManager;
using WebService::Friend::FriendManager;

namespace {

constexpr int NAME_LENGTH = 11;

void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetShown(EnhancedButton* button, bool shown) {
    if (button) button->GetGameObject()->SetActive(shown);
}

// Falls back to the key itself while there is no language manager, so a message is never blank for
// that reason.
std::string Translate(const std::string& key) {
    const auto& language = Core::GlobalManager::languageManager();
    return language ? language->Get(key) : key;
}

} // namespace

void PlayerMenu::Awake() { _instance = this; }

void PlayerMenu::Start() {
    // In an offline game the whole menu object goes inactive, not just the card. Awake has already
    // run, so Instance() still returns the menu.
    const auto game = Module<Smartfox::Game::Common::BaseGameManager>();
    if (game && game->IsOffline) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Zero time sends the card to its hidden place without a visible slide.
    Hide(0);
}

void PlayerMenu::OnDestroy() {
    BaseView::OnDestroy();
    // A menu destroyed while its card is open would otherwise leave its handlers bound to the
    // managers.
    RemoveEvent();
    // Another menu may have registered itself in Awake by now, so the entry is cleared only if it
    // is still this one.
    if (_instance.Get() == this) _instance = nullptr;
}

// Without a player or user data nothing changes, and a card already open stays as it is. The order
// matters: the handlers are added and _accountId is set before LoadStats, so that even an
// immediate answer is accepted, and _selfProfile is set before SetIsFriend and UpdateReportButton,
// which read it.
void PlayerMenu::Show(const std::shared_ptr<Smartfox::Game::BasePlayerInfo>& playerInfo, float) {
    if (!playerInfo || !playerInfo->UserInfoData) return;
    AddEvent();
    Helper::AnalyticsHelper::Instance().TrackOpenInGameProfileScreen();
    // Stays hidden until OnStatsLoaded shows it, so the wins of the player viewed before do not
    // appear beside the new name.
    if (_victoriesTxt) _victoriesTxt->GetGameObject()->SetActive(false);
    const auto& user = *playerInfo->UserInfoData;
    _accountId = user.AccountId;
    _name = user.Name;
    const auto account = WSModule<WebService::Account::AccountManager>();
    // While the own profile is not loaded this is false, and the card is treated as another
    // player's.
    _selfProfile = account && account->Profile() && account->Profile()->Id == _accountId;
    SetShown(_addFriendButton.Get(), !_selfProfile);
    SetShown(_muteButton.Get(), !_selfProfile);
    if (Engine::Gui::RectTransform* card = _background.Get()) {
        card->GetGameObject()->SetActive(true);
        // Without a show position the card still appears, wherever it currently stands.
        if (_showPosition) TweenView::Move(card, _showPosition->LocalPosition(), SLIDE_TIME, true)->Start();
    }
    SetShown(_closeButton.Get(), true);
    if (_victoriesTxt) _victoriesTxt->SetText("");
    if (_avatarBox) _avatarBox->Load(_accountId, user.Avatar, user.FacebookId);
    if (const auto stats = WSModule<WebService::Statistics::StatisticsManager>()) stats->LoadStats(_accountId);
    const auto friends = WSModule<FriendManager>();
    // Refines the visibility set above: for a friend the request button goes away again.
    SetIsFriend(friends && friends->IsFriend(_accountId));
    const auto blocks = WSModule<BlockManager>();
    SetIsMuted(blocks && blocks->HasBlocked(_accountId));
    // Only the label gets the shortened name; _name keeps the full one for the report popup and
    // the error messages.
    if (_playerNameTxt) _playerNameTxt->SetPlainText(Utils::StringUtils::CutDownTextByLength(_name, NAME_LENGTH, "", true));
    if (OnShowHandler) OnShowHandler();
    if (_accountIdTxt) _accountIdTxt->SetText(std::to_string(_accountId));
    UpdateReportButton();
}

// Also serves as the initial state, called from Start. The stored id, name and flags are kept, so
// callers may still use them after hiding; the next Show overwrites them.
void PlayerMenu::Hide(float time) {
    SetShown(_closeButton.Get(), false);
    if (Engine::Gui::RectTransform* card = _background.Get()) {
        if (_hidePosition) {
            // The slide ends later, when the card may be gone, so the callback holds a Ref and
            // tests it rather than keeping a raw pointer. The object goes inactive only then, or
            // the slide could not be seen.
            Engine::Ref<Engine::GameObject> object = card->GetGameObject();
            auto move = TweenView::Move(card, _hidePosition->LocalPosition(), time, true);
            move->SetOnComplete([object](TweenItem&) {
                if (object) object->SetActive(false);
            });
            move->Start();
        } else {
            card->GetGameObject()->SetActive(false);
        }
    }
    RemoveEvent();
}

// The button follows `value`, while the friend mark asks the manager itself. A visible button is
// still disabled when the manager is missing or refuses a request to this account. On the player's
// own card both stay hidden.
void PlayerMenu::SetIsFriend(bool value) {
    const auto friends = WSModule<FriendManager>();
    SetShown(_addFriendButton.Get(), !_selfProfile && !value);
    if (!value && _addFriendButton) _addFriendButton->SetIsEnable(friends && friends->CanSendRequestTo(_accountId));
    SetShown(_friendObj.Get(), !_selfProfile && friends && friends->IsFriend(_accountId));
}

// Records and shows the state without telling the BlockManager. OnClickMute later reads _isMute to
// choose between Remove and Add.
void PlayerMenu::SetIsMuted(bool value) {
    _isMute = value;
    SetShown(_disableChatIcon.Get(), value);
}

// The button is enabled unless the report manager says this account was already reported; with no
// manager it stays enabled.
void PlayerMenu::UpdateReportButton() {
    if (!_reportButton) return;
    SetShown(_reportButton.Get(), !_selfProfile);
    const auto reports = Module<Smartfox::Report::ReportManager>();
    _reportButton->SetIsEnable(!(reports && reports->IsReported(_accountId)));
}

void PlayerMenu::RefreshFriend() {
    const auto friends = WSModule<FriendManager>();
    SetIsFriend(friends && friends->IsFriend(_accountId));
}

// Every handler added here needs its counterpart in OnRemoveEvent, under the same manager and
// method. One left out there would go on being called after the card closes and be added again at
// the next Show.
void PlayerMenu::OnAddEvent() {
    BaseView::OnAddEvent();
    if (const auto account = WSModule<WebService::Account::AccountManager>())
        account->PlayerProfileLoadedHandler.Add(this, &PlayerMenu::OnProfileLoaded);
    if (const auto stats = WSModule<WebService::Statistics::StatisticsManager>())
        stats->StatsLoadedHandler.Add(this, &PlayerMenu::OnStatsLoaded);
    if (const auto friends = WSModule<FriendManager>()) {
        friends->SendFriendRequestHandler.Add(this, &PlayerMenu::OnFriendRequestSent);
        friends->RemoveFriendHandler.Add(this, &PlayerMenu::OnFriendRemoved);
        friends->RequestSentHandler.Add(this, &PlayerMenu::OnRequestSent);
    }
    if (const auto blocks = WSModule<BlockManager>()) {
        blocks->BlockUserHander.Add(this, &PlayerMenu::OnBlockUser);
        blocks->UnblockUserHander.Add(this, &PlayerMenu::OnUnblockUser);
    }
    if (const auto reports = Module<Smartfox::Report::ReportManager>()) {
        reports->ReportedHandler.Add(this, &PlayerMenu::OnReported);
        reports->ReportIdsUpdatedHandler.Add(this, &PlayerMenu::OnReportIdsUpdated);
    }
    if (_addFriendButton) _addFriendButton->ClickHandler.Add(this, &PlayerMenu::OnClickAddFriend);
    if (_closeButton) _closeButton->ClickHandler.Add(this, &PlayerMenu::OnClickClose);
    if (_muteButton) _muteButton->ClickHandler.Add(this, &PlayerMenu::OnClickMute);
    if (_reportButton) _reportButton->ClickHandler.Add(this, &PlayerMenu::OnClickReport);
    if (const auto game = Module<Smartfox::Game::Dornvale::DornvaleGameManager>())
        game->RoundEndHandler.Add(this, &PlayerMenu::OnRoundEnd);
}

void PlayerMenu::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto account = WSModule<WebService::Account::AccountManager>())
        account->PlayerProfileLoadedHandler.Remove(this, &PlayerMenu::OnProfileLoaded);
    if (const auto stats = WSModule<WebService::Statistics::StatisticsManager>())
        stats->StatsLoadedHandler.Remove(this, &PlayerMenu::OnStatsLoaded);
    if (const auto friends = WSModule<FriendManager>()) {
        friends->SendFriendRequestHandler.Remove(this, &PlayerMenu::OnFriendRequestSent);
        friends->RemoveFriendHandler.Remove(this, &PlayerMenu::OnFriendRemoved);
        friends->RequestSentHandler.Remove(this, &PlayerMenu::OnRequestSent);
    }
    if (const auto blocks = WSModule<BlockManager>()) {
        blocks->BlockUserHander.Remove(this, &PlayerMenu::OnBlockUser);
        blocks->UnblockUserHander.Remove(this, &PlayerMenu::OnUnblockUser);
    }
    if (const auto reports = Module<Smartfox::Report::ReportManager>()) {
        reports->ReportedHandler.Remove(this, &PlayerMenu::OnReported);
        reports->ReportIdsUpdatedHandler.Remove(this, &PlayerMenu::OnReportIdsUpdated);
    }
    if (_addFriendButton) _addFriendButton->ClickHandler.Remove(this, &PlayerMenu::OnClickAddFriend);
    if (_closeButton) _closeButton->ClickHandler.Remove(this, &PlayerMenu::OnClickClose);
    if (_muteButton) _muteButton->ClickHandler.Remove(this, &PlayerMenu::OnClickMute);
    if (_reportButton) _reportButton->ClickHandler.Remove(this, &PlayerMenu::OnClickReport);
    if (const auto game = Module<Smartfox::Game::Dornvale::DornvaleGameManager>())
        game->RoundEndHandler.Remove(this, &PlayerMenu::OnRoundEnd);
}

// Drops an answer for another account, such as a slow one for a player whose card was open
// earlier. An answer without statistics shows N/A in both texts.
void PlayerMenu::OnStatsLoaded(const void*, const WebService::Statistics::StatisticsLoadedArgs& args) {
    if (args.AccountId != _accountId) return;
    if (_victoriesTxt) _victoriesTxt->GetGameObject()->SetActive(true);
    if (!args.Stats) {
        if (_victoriesTxt) _victoriesTxt->SetText("N/A");
        if (_victoryRateTxt) _victoryRateTxt->SetText("N/A");
        return;
    }
    if (_victoriesTxt) _victoriesTxt->SetText(std::to_string(args.Stats->Wins));
    if (!_victoryRateTxt) return;
    // A player without games has no rate, and this test also keeps the division below from
    // dividing by zero.
    if (args.Stats->Games <= 0) {
        _victoryRateTxt->SetText("N/A");
        return;
    }
    // Both counts become floats before dividing, so the quotient keeps its fraction: 2 wins in 3
    // games give 66.67, shown as 67%. The cast to an integer type below keeps std::to_string from
    // printing decimals.
    const float rate = static_cast<float>(args.Stats->Wins) / static_cast<float>(args.Stats->Games) * 100.0f;
    _victoryRateTxt->SetText(std::to_string(static_cast<long long>(Base::RoundToEven(rate))) + "%");
}

void PlayerMenu::OnFriendRequestSent(const void*, const WebService::Friend::FriendRequestArgs&) {
    RefreshFriend();
    Hide(SLIDE_TIME);
}

void PlayerMenu::OnFriendRemoved(const void*, const WebService::Friend::FriendEventArgs&) {
    RefreshFriend();
    Hide(SLIDE_TIME);
}

void PlayerMenu::OnRequestSent(const void*, const WebService::Friend::RequestSentArgs& args) {
    auto* popups = PopupManager::Instance();
    // The recipient's limit is tested first and wins if both flags are set. With neither set the
    // key stays null and no message appears.
    const char* key = args.LimitReached       ? "MESSAGE_POPUP_FRIEND_LIST_RECIPIENT_FULL"
                      : args.SelfLimitReached ? "MESSAGE_POPUP_FRIEND_LIST_REQUESTER_FULL"
                                              : nullptr;
    // The name is escaped before it goes into the text, so that markup characters a player put in
    // it are shown and not interpreted.
    if (key && popups)
        popups->ShowMessage(Translate("MESSAGE_POPUP_ERROR_TITLE"),
                            Base::ReplaceAll(Translate(key), "[PLAYER_NAME]", Engine::Gui::EscapeRichText(_name)));
    if (_addFriendButton) _addFriendButton->SetIsEnable(true);
}

void PlayerMenu::OnBlockUser(const void*, const int& accountId) {
    if (accountId == _accountId) SetIsMuted(true);
}

void PlayerMenu::OnUnblockUser(const void*, const int& accountId) {
    if (accountId == _accountId) SetIsMuted(false);
}

// Disables the button directly; OnReportIdsUpdated instead looks the account up again, as the
// whole list may have changed.
void PlayerMenu::OnReported(const void*, const Smartfox::Report::ReportedArgs& args) {
    if (args.AccountId == _accountId && _reportButton) _reportButton->SetIsEnable(false);
}

void PlayerMenu::OnReportIdsUpdated(const void*, const Base::EventArgs&) { UpdateReportButton(); }

// Takes down the loading popup only when the profile that arrived belongs to the player on the
// card.
void PlayerMenu::OnProfileLoaded(const void*, const WebService::Account::PlayerProfileLoadedArgs& args) {
    if (args.AccountId() != _accountId) return;
    if (auto* popups = PopupManager::Instance()) popups->HideLoading(PopupName::None, false);
}

void PlayerMenu::OnRoundEnd(const void*, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs&) { Hide(SLIDE_TIME); }

void PlayerMenu::OnClickAddFriend(const void*, const ClickArgs&) {
    Helper::AnalyticsHelper::Instance().TrackFriendRequestSend();
    if (const auto friends = WSModule<FriendManager>()) friends->SendRequest(_accountId);
}

void PlayerMenu::OnClickClose(const void*, const ClickArgs&) { Hide(SLIDE_TIME); }

// _isMute is not flipped here. It changes through the block and unblock events, or is read afresh
// from HasBlocked at the next Show.
void PlayerMenu::OnClickMute(const void*, const ClickArgs&) {
    if (const auto blocks = WSModule<BlockManager>()) {
        if (_isMute) blocks->Remove(_accountId);
        else blocks->Add(_accountId);
    }
    Hide(SLIDE_TIME);
}

// The card is sent away before the popup opens. Hide leaves _accountId and _name untouched, so the
// popup still gets the right player.
void PlayerMenu::OnClickReport(const void*, const ClickArgs&) {
    Hide(SLIDE_TIME);
    if (auto* popups = PopupManager::Instance())
        popups->ShowIngamePopup(PopupName::ReportPlayer, ReportPlayerData{_accountId, _name});
}

} // namespace Com::Ombrix::View
