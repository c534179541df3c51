/*
 * Drives one seat at the table: its title badge, scores, remaining card count, pass mark, turn
 * clock and highlight. Game and card manager events reach every subscribed seat, and most handlers
 * first compare the player id or _selfPlayer to decide whether the event concerns this one. The
 * title is held in the player's record as well as on the badge, and the record decides whether a
 * new title is accepted. A round start clears both, so titles can be given again. Seats are hidden
 * by scaling them to zero, which leaves their objects active.
 */
#include "table/dornvale/DornvalePlayer.h"

#include "table/TableModules.h"
#include "table/dornvale/DornvaleCardManager.h"
#include "table/dornvale/DornvaleIngameInviteFriend.h"
#include "table/dornvale/DornvaleUtils.h"

#include "ui/picture/PlayerAvatar.h"

#include "core/language/LanguageManager.h"
#include "core/sound/SoundManager.h"
#include "platform/engine/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/dornvale/DornvaleGameManager.h"
#include "realtime/invitation/InvitationManager.h"
#include "realtime/table/DornvaleTableManager.h"

#include <algorithm>

namespace Com::Ombrix::Dornvale::View::InGame::Player {

namespace {

using GameModule = Smartfox::Game::Dornvale::DornvaleGameManager;
using Smartfox::Game::Dornvale::DornvalePlayCardAction;
using Smartfox::Game::Dornvale::DornvalePlayerInfo;
using WIDGET_TYPE = ::Com::Ombrix::View::WidgetIngame::WIDGET_TYPE;

std::shared_ptr<GameModule> Game() { return ::Com::Ombrix::View::InGame::Module<GameModule>(); }

// True while the game's Reconnect flag is set; the scale and equalizing effects are then not
// played.
bool Replaying() {
    const auto game = Game();
    return game && game->Reconnect;
}

void PlaySound(Sound::SoundID id) {
    if (auto* sound = Sound::SoundManager::Instance()) sound->Play(id);
}

constexpr float ZOOM_TIME = 0.5f;

} // namespace

// ---- Title badge ------------------------------------------------------------------------------

std::string TitlePlayer::GetTitleText(DornvalePlayerRewardTitle title) {
    // Values other than the five named titles return an empty text at once, so Translate is called
    // only with a key set in this switch.
    const char* key = "";
    switch (title) {
        case DornvalePlayerRewardTitle::DORNVALE: key = "DORNVALE_TITLE_DORNVALE"; break;
        case DornvalePlayerRewardTitle::VICE_DORNVALE: key = "DORNVALE_TITLE_VICE_DORNVALE"; break;
        case DornvalePlayerRewardTitle::SECRETARY: key = "DORNVALE_TITLE_SECRETARY"; break;
        case DornvalePlayerRewardTitle::VICE_ASSHOLE: key = "DORNVALE_TITLE_VICE_ASSHOLE"; break;
        case DornvalePlayerRewardTitle::ASSHOLE: key = "DORNVALE_TITLE_ASSHOLE"; break;
        default: return "";
    }
    return Language::Translate(key);
}

void TitlePlayer::SetTitle(DornvalePlayerRewardTitle title) {
    SetWidgetType(WIDGET_TYPE::ONOFF);
    // UNSET does not clear the badge: its earlier text, colour and crown stay. Taking a title off
    // the screen is done by hiding the widget, as ResetUI does.
    if (title == DornvalePlayerRewardTitle::UNSET) return;
    // Looked up on first use and kept; a badge without an animation still gets its colour and
    // text.
    if (!_anim) _anim = GetGameObject()->GetComponent<Engine::Animation>();
    const bool top = title == DornvalePlayerRewardTitle::DORNVALE;
    if (_crownObj) _crownObj->SetActive(top);
    if (_anim) _anim->Play(top ? DORNVALE_CLIP : NONE_DORNVALE_CLIP);
    _title = title;
    if (_background) _background->SetColor(DornvaleUtils::GetColorFromRank(title));
    if (_titleText) _titleText->SetText(GetTitleText(title));
}

// ---- Seat -------------------------------------------------------------------------------------

int DornvalePlayer::PlayerId() const { return PlayerInfoData() ? PlayerInfoData()->PlayerId : -1; }

// Asks the player's record and not the badge, so a hidden badge still counts as a title. A seat
// with no player, or with a record of another type, has none.
bool DornvalePlayer::HasTitle() const {
    const auto seat = std::dynamic_pointer_cast<DornvalePlayerInfo>(PlayerInfoData());
    return seat && seat->Title != DornvalePlayerRewardTitle::UNSET;
}

void DornvalePlayer::SetTotalScore(int value) {
    if (TotalScoreLabel) TotalScoreLabel->SetText(std::to_string(value));
}

void DornvalePlayer::Awake() {
    BasePlayer::Awake();
    if (RemainCardEff) {
        RemainCardEff->SetWidgetType(WIDGET_TYPE::ONOFF);
        // The seat stays collapsed until OnSetPlayerData or ZoomIn restores its scale. This
        // happens only when the seat has a card count widget.
        GetTransform()->SetLocalScale({0, 0, 0});
    }
}

void DornvalePlayer::OnInit() {
    BasePlayer::OnInit();
    // The cast gives all three entries the same pointer type, which the braced list needs for its
    // type to be deduced.
    for (::Com::Ombrix::View::WidgetIngame* widget : {RemainCardEff.Get(), _passWidget.Get(),
                                                      static_cast<::Com::Ombrix::View::WidgetIngame*>(Title.Get())})
        if (widget) widget->Init();
    if (RemainCardEff) RemainCardEff->SetWidgetType(WIDGET_TYPE::ONOFF);
    if (Title) Title->SetWidgetType(WIDGET_TYPE::ONOFF);
    const auto game = Game();
    const auto self = game ? game->SelfPlayer() : nullptr;
    // Can only set the flag. OnSetPlayerData works it out again in both directions when a player
    // takes the seat.
    if (self && PlayerInfoData() && self->PlayerId == PlayerInfoData()->PlayerId) _selfPlayer = true;
    ResetUI();
}

namespace {

// Every seat's invitations go out the same way: to the friend's account, at this table's bet,
// not as an ally.
void InviteToTable(const ::Com::Ombrix::WebService::Friend::FriendPtr& friendRecord) {
    const auto invitations = ::Com::Ombrix::View::InGame::Module<Smartfox::Invitation::InvitationManager>();
    const auto table = ::Com::Ombrix::View::InGame::Module<DornvaleTableManager>();
    // The friend, the table's bet and the invitation manager are all needed; if one is absent,
    // nothing is sent.
    if (!invitations || !table || !friendRecord) return;
    invitations->SendGameInvitationInGame(table->BetId, Smartfox::Invitation::TableInvitation(friendRecord->AccountId, false));
}

} // namespace

void DornvalePlayer::OnClickInviteButton(const void* sender,
                                         const ::Com::Ombrix::View::EnhancedButton::PointerEventDataEventArgs& args) {
    BasePlayer::OnClickInviteButton(sender, args);
    // The panel gets a plain function that holds no pointer to this seat, so it can go on inviting
    // after the seat is gone.
    if (auto* panel = InviteFriend::DornvaleIngameInviteFriend::Instance()) panel->Show(InviteToTable);
}

void DornvalePlayer::OnSetPlayerData() {
    // Undoes the zero scale left by Awake or ZoomOut, so a seat that is filled again becomes
    // visible.
    GetTransform()->SetLocalScale({1, 1, 1});
    if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
    const auto game = Game();
    const auto self = game ? game->SelfPlayer() : nullptr;
    // Compared by player id. If either side is unknown, the flag keeps its last value.
    if (self && PlayerInfoData()) _selfPlayer = self->PlayerId == PlayerInfoData()->PlayerId;
}

void DornvalePlayer::OnAddEvent() {
    BasePlayer::OnAddEvent();
    if (const auto game = Game()) {
        game->GameStartHandler.Add(this, &DornvalePlayer::OnGameStart);
        game->RoundStartHandler.Add(this, &DornvalePlayer::OnRoundStart);
        game->RoundEndHandler.Add(this, &DornvalePlayer::OnRoundEnd);
        game->DornvaleGameEndHandler.Add(this, &DornvalePlayer::OnGameEnd);
        game->PlayerDeactiveHandler.Add(this, &DornvalePlayer::OnPlayerDeactive);
        game->TrickEndHandler.Add(this, &DornvalePlayer::OnTrickEnd);
        game->MyPlayerPassHandler.Add(this, &DornvalePlayer::OnPassHandler);
        game->DornvalePlayerActionHandler.Add(this, &DornvalePlayer::OnPlayerAction);
        game->DornvalePlayerActiveHandler.Add(this, &DornvalePlayer::OnPlayerActive);
        game->SwapCardActionHandler.Add(this, &DornvalePlayer::OnSwapActionCard);
        game->SwapCardActiveHandler.Add(this, &DornvalePlayer::OnSwapActiveCard);
        game->DornvaleReconnect.Add(this, &DornvalePlayer::OnReconnect);
        // Only the player's own seat listens for card moves. The separate flag remembers that this
        // was done, because _selfPlayer may change before the events are removed.
        if (_selfPlayer) {
            game->SelfCardMoveAct.Add(this, &DornvalePlayer::OnMoveCard);
            _moveSubscribed = true;
        }
    }
    if (auto* cards = DornvaleCardManager::Instance()) {
        cards->DealDoneHandler.Add(this, &DornvalePlayer::OnDoneDeal);
        cards->PlayedCardhandler.Add(this, &DornvalePlayer::OnPlayedCard);
        cards->OnTrickEndAct.Add(this, &DornvalePlayer::OnTrickEndMove);
        // Records that the card manager was present at this point, so OnRemoveEvent does not
        // remove handlers from one that appeared later.
        _cardsSubscribed = true;
    }
    if (const auto table = ::Com::Ombrix::View::InGame::Module<DornvaleTableManager>())
        table->TableJoinHandler.Add(this, &DornvalePlayer::OnTableJoin);
}

void DornvalePlayer::OnRemoveEvent() {
    BasePlayer::OnRemoveEvent();
    if (const auto game = Game()) {
        game->GameStartHandler.Remove(this, &DornvalePlayer::OnGameStart);
        game->RoundStartHandler.Remove(this, &DornvalePlayer::OnRoundStart);
        game->RoundEndHandler.Remove(this, &DornvalePlayer::OnRoundEnd);
        game->DornvaleGameEndHandler.Remove(this, &DornvalePlayer::OnGameEnd);
        game->PlayerDeactiveHandler.Remove(this, &DornvalePlayer::OnPlayerDeactive);
        game->TrickEndHandler.Remove(this, &DornvalePlayer::OnTrickEnd);
        game->MyPlayerPassHandler.Remove(this, &DornvalePlayer::OnPassHandler);
        game->DornvalePlayerActionHandler.Remove(this, &DornvalePlayer::OnPlayerAction);
        game->DornvalePlayerActiveHandler.Remove(this, &DornvalePlayer::OnPlayerActive);
        game->SwapCardActionHandler.Remove(this, &DornvalePlayer::OnSwapActionCard);
        game->SwapCardActiveHandler.Remove(this, &DornvalePlayer::OnSwapActiveCard);
        game->DornvaleReconnect.Remove(this, &DornvalePlayer::OnReconnect);
        // Tests the flag set when subscribing and not _selfPlayer, which may describe another
        // player by now.
        if (_moveSubscribed) game->SelfCardMoveAct.Remove(this, &DornvalePlayer::OnMoveCard);
    }
    _moveSubscribed = false;
    // The card manager may already be gone with the scene.
    if (auto* cards = DornvaleCardManager::Instance(); cards && _cardsSubscribed) {
        cards->DealDoneHandler.Remove(this, &DornvalePlayer::OnDoneDeal);
        cards->PlayedCardhandler.Remove(this, &DornvalePlayer::OnPlayedCard);
        cards->OnTrickEndAct.Remove(this, &DornvalePlayer::OnTrickEndMove);
    }
    _cardsSubscribed = false;
    if (const auto table = ::Com::Ombrix::View::InGame::Module<DornvaleTableManager>())
        table->TableJoinHandler.Remove(this, &DornvalePlayer::OnTableJoin);
}

// Sets the visibility and text of the card count, where -1 means keep the text. (true, 5) shows
// "5", (true, 0) hides it and writes "0", and (true, -1) shows the earlier text. (false, 7) hides
// it but still writes "7", ready for a later show. Both the widget and its label must exist, or
// nothing changes.
void DornvalePlayer::ActiveRemainCard(bool active, int num) {
    if (!RemainCardEff || !RemainCardText) return;
    if (!active) {
        RemainCardEff->Hide(0, {});
        if (num != -1) RemainCardText->SetText(std::to_string(num));
    } else if (num > 0) {
        RemainCardEff->Show(0, {});
        RemainCardText->SetText(std::to_string(num));
    } else if (num == -1) {
        RemainCardEff->Show(0, {});
    } else if (num == 0) {
        RemainCardEff->Hide(0, {});
        RemainCardText->SetText("0");
    } else {
        RemainCardText->SetText(std::to_string(num));
    }
}

void DornvalePlayer::PlayScaleFx() {
    if (_fxScale && !Replaying()) _fxScale->Play();
}

void DornvalePlayer::ZoomIn() {
    // An inactive object would stay invisible at any scale, so it is activated as well.
    GetGameObject()->SetActive(true);
    GetTransform()->SetLocalScale({1, 1, 1});
}

// Neither argument has an effect: the seat collapses at once. Its object stays active.
void DornvalePlayer::ZoomOut(bool, float) { GetTransform()->SetLocalScale({0, 0, 0}); }

void DornvalePlayer::SetActiveBg(bool isActive) {
    // Acts only on a change, so repeated calls with the same value do not touch the object.
    if (_activeBg && _activeBg->ActiveSelf() != isActive) _activeBg->SetActive(isActive);
}

// Returns the visible parts to their starting state. The title in the player's record is left
// alone; ResetDataGame clears that.
void DornvalePlayer::ResetUI() {
    if (_passWidget) {
        _passWidget->SetWidgetType(WIDGET_TYPE::ZOOM);
        _passWidget->Hide(0, {});
    }
    if (Title) Title->Hide(0, {});
    SetScore(0);
    SetTotalScore(0);
    if (_fxEqualizing) _fxEqualizing->GetGameObject()->SetActive(false);
    if (RemainCardEff) {
        // The object is switched on while its widget is hidden, because ActiveRemainCard uses only
        // the widget's Show and Hide and never activates the object.
        RemainCardEff->GetGameObject()->SetActive(true);
        RemainCardEff->Hide(0, {});
    }
    SetActiveBg(false);
}

void DornvalePlayer::ResetDataGame() {
    BasePlayer::ResetDataGame();
    if (_passWidget) _passWidget->Hide(0, {});
    // Needed before a new round: OnPlayerAction and OnTrickEnd ignore a title while HasTitle is
    // true, so a leftover one would block the next.
    if (const auto seat = std::dynamic_pointer_cast<DornvalePlayerInfo>(PlayerInfoData()))
        seat->SetTitle(DornvalePlayerRewardTitle::UNSET);
}

void DornvalePlayer::StopClock() { SetCountTime(0, 0, false); }

// Stores the title in the record first, which makes HasTitle true and keeps a later event from
// applying another. The card count is then hidden with its text unchanged.
void DornvalePlayer::ApplyTitle(DornvalePlayerRewardTitle title) {
    if (const auto seat = std::dynamic_pointer_cast<DornvalePlayerInfo>(PlayerInfoData())) seat->SetTitle(title);
    if (Title) {
        Title->SetTitle(title);
        Title->Show(0, {});
    }
    ActiveRemainCard(false, -1);
}

void DornvalePlayer::OnGameStart(const void*, const Base::EventArgs&) { SetActiveBg(false); }

void DornvalePlayer::OnRoundStart(const void*, const Base::EventArgs&) {
    // Clears the record's title and then the display, so the seat enters the round with no title
    // in either place.
    ResetDataGame();
    ResetUI();
    if (Avatar) Avatar->GetGameObject()->SetActive(true);
}

void DornvalePlayer::OnRoundEnd(const void*, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& e) {
    const int id = PlayerId();
    const auto& points = e.Message.GamePoints;
    // Points are indexed by player id, so player 2 reads points[2]. An empty seat has id -1 and,
    // like an id past the end, keeps its shown total.
    if (id >= 0 && id < static_cast<int>(points.size())) SetTotalScore(points[static_cast<std::size_t>(id)]);
    ActiveRemainCard(false, 0);
}

void DornvalePlayer::OnGameEnd(const void*, const Smartfox::Game::Dornvale::DornvaleGameEndArgs&) { ZoomOut(false, 0); }

void DornvalePlayer::OnPlayerDeactive(const void*, const Base::EventArgs&) {
    // Acts for the player's own seat only; other clocks are stopped by their seat's action, by the
    // trick end or by the next active player.
    if (_selfPlayer) StopClock();
}

void DornvalePlayer::OnMoveCard(const void*, const Base::EventArgs&) { StopClock(); }

void DornvalePlayer::OnPassHandler(const void*, const Base::EventArgs&) {
    // One pass event reaches every subscribed seat, and this test leaves the shared timer call to
    // the player's own.
    if (_selfPlayer) DornvaleUtils::BreakIntervalTimer();
}

void DornvalePlayer::OnPlayerActive(const void*, const Smartfox::Game::Dornvale::DornvalePlayerActiveEventArgs&) {
    const auto game = Game();
    const auto active = game ? game->ActivePlayer() : nullptr;
    // Compares the record pointers and not the ids, so the seat must hold the same object that the
    // game returns as active.
    if (active && PlayerInfoData() && active == PlayerInfoData()) {
        // WaitingTime is divided by 1000 for the clock, so 15000 becomes 15.
        SetCountTime(game->WaitingTime / 1000, 0, false);
        SetActiveBg(true);
        if (_selfPlayer) PlaySound(Sound::SoundID::IngameActive);
    } else {
        // Every seat that is not active passes here, which takes the clock and highlight from the
        // previous one without tracking who it was.
        SetCountTime(0, 0, true);
        SetActiveBg(false);
    }
}

void DornvalePlayer::OnPlayerAction(const void*, const Smartfox::Game::Dornvale::DornvalePlayerActionEventArgs& e) {
    // Only this seat's own action, by server player id.
    if (PlayerId() < 0 || e.Message.PlayerId != PlayerId()) return;
    StopClock();
    if (e.Message.PlayedAction == DornvalePlayCardAction::Pass) {
        if (_passWidget) _passWidget->Show(ZOOM_TIME, {});
        PlaySound(Sound::SoundID::Pass);
    }
    // A title can arrive here or in OnTrickEnd. Whichever comes first is applied, and HasTitle
    // makes the other do nothing.
    if (!HasTitle() && e.Message.PlayerTitleReward != DornvalePlayerRewardTitle::UNSET)
        ApplyTitle(e.Message.PlayerTitleReward);
    if (e.Message.HasEqualizing && _fxEqualizing && !Replaying()) {
        // ResetUI leaves this object inactive, so it has to be activated before the effect is
        // played.
        _fxEqualizing->GetGameObject()->SetActive(true);
        _fxEqualizing->Play();
    }
}

void DornvalePlayer::OnTrickEnd(const void*, const Smartfox::Game::Dornvale::DornvaleTrickEndEventArgs& e) {
    const int id = PlayerId();
    const auto& titles = e.Message.PlayerTitleRewards;
    // Titles are indexed by player id, with UNSET for a player who gets none. The range test comes
    // first because an empty seat's -1 must not be used as an index.
    if (id >= 0 && id < static_cast<int>(titles.size()) && !HasTitle() &&
        titles[static_cast<std::size_t>(id)] != DornvalePlayerRewardTitle::UNSET)
        ApplyTitle(titles[static_cast<std::size_t>(id)]);
    // Outside the title test, so the clock stops on every seat at the end of a trick.
    StopClock();
}

void DornvalePlayer::OnTrickEndMove(const void*, const Base::EventArgs&) {
    // The pass mark is not removed in OnTrickEnd; it stays until the card manager raises its own
    // trick end event.
    if (_passWidget) _passWidget->Hide(ZOOM_TIME, {});
}

void DornvalePlayer::OnSwapActiveCard(const void*, const Smartfox::Game::Dornvale::DornvaleSwapCardActiveEventArgs& e) {
    const int id = PlayerId();
    const auto& givers = e.Message.PlayerIds;
    // Several seats may be asked to give cards at once, so this looks for the id in a list and
    // does not use the game's single active player. Seats not listed are left as they are.
    if (id < 0 || std::find(givers.begin(), givers.end(), id) == givers.end()) return;
    const auto game = Game();
    SetCountTime(game ? game->WaitingTime / 1000 : 0, 0, false);
    SetActiveBg(true);
}

void DornvalePlayer::OnSwapActionCard(const void*, const Smartfox::Game::Dornvale::DornvaleSwapCardEventArgs& e) {
    // Placed before the id test, so any swap hides the badge on every seat. The record keeps its
    // title. Only the giver and the receiver then lose their clock and highlight.
    if (Title) Title->Hide(0, {});
    const int id = PlayerId();
    if (id >= 0 && (e.SwapMessage.FromPlayerId == id || e.SwapMessage.ToPlayerId == id)) {
        StopClock();
        SetActiveBg(false);
    }
}

// Shows the card count with whatever text it already has, since -1 brings no new number.
void DornvalePlayer::OnReconnect(const void*, const Base::EventArgs&) { ActiveRemainCard(true, -1); }

void DornvalePlayer::OnDoneDeal(const void*, const CardCountArgs& e) {
    // Writes the dealt number but keeps it hidden; OnPlayedCard reveals it. After a count of 13
    // here, a played card that reports 12 shows "12", and a report of 0 hides it again.
    if (PlayerId() >= 0 && e.PlayerId == PlayerId()) ActiveRemainCard(false, e.Count);
}

void DornvalePlayer::OnPlayedCard(const void*, const CardCountArgs& e) {
    if (PlayerId() >= 0 && e.PlayerId == PlayerId()) ActiveRemainCard(true, e.Count);
}

// Resets the display only; the player's record and its title are not touched.
void DornvalePlayer::OnTableJoin(const void*, const Base::EventArgs&) { ResetUI(); }

} // namespace Com::Ombrix::Dornvale::View::InGame::Player
