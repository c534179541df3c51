/*
 * Draws one seat of the table: its occupant, score, medals and turn clock. SetPlayerData binds a
 * seat record and subscribes the view; the game's join, leave and reset events are then matched
 * against that record before UpdatePlayerInfo redraws the seat from it. SetCountTime drives the
 * ring, the sound and the timer that ends the ticking together, so a turn should start and stop
 * through it. Tweens outlast the call that creates them, so their callbacks hold Refs and test
 * them before use.
 */
#include "table/scene/BasePlayer.h"
#include "table/scene/LabelFit.h"

#include "table/TableModules.h"
#include "table/scene/PlayerMenu.h"
#include "table/surprise/InGameSurprise.h"
#include "ui/core/TweenView.h"
#include "ui/picture/DownloadableImage.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/widgets/LeagueMedal.h"

#include "core/language/LanguageManager.h"
#include "core/sound/SoundManager.h"
#include "core/utils/StringUtils.h"
#include "platform/base/Rounding.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Image.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/game/GameManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Com::Ombrix::View {

using InGame::Module;
using InGame::WSModule;
using Smartfox::Game::Common::BaseGameManager;

namespace {

std::string Translate(const std::string& key) {
    const auto& language = Core::GlobalManager::languageManager();
    return language ? language->Get(key) : key;
}

// A missing game module counts as not offline, so the turn clock still runs.
bool GameIsOffline() {
    const auto game = Module<BaseGameManager>();
    return game && game->IsOffline;
}

// Stop is given only the sound's id, so a stop from one seat ends the ticking whichever seat
// started it.
void StopTicking() {
    if (auto* sound = Core::GlobalManager::soundManager()) sound->Stop(Sound::SoundID::Timer);
}

} // namespace

// ---- Clock ----

void Clock::Start() {
    if (Circle) Circle->SetFillAmount(1);
}

void Clock::OnDestroy() {
    // Countdown and refill both have the ring as their target, so this one call ends whichever is
    // running.
    if (Circle) Engine::Tween::Kill(Circle.Get(), false);
}

void Clock::SetLabels(const std::string& text) {
    if (Label) Label->SetText(text);
    if (RichClockLabel) RichClockLabel->SetText(text);
}

// Tweens a fraction from 1 to 0 over value seconds; the ring shows the fraction and the labels
// show fraction times value. With value 10 and skipTime 4 the tween jumps to 0.6, so the ring is
// 60 percent full and the labels read 6. Without a ring the labels show the starting number and do
// not count down.
void Clock::StartTime(int value, int skipTime) {
    SetLabels(std::to_string(value));
    Engine::Gui::Image* ring = Circle.Get();
    if (!ring) return;
    Engine::Tween::Kill(ring, false);
    // Both lambdas outlive this call, and the getter must read what the setter last wrote, so the
    // fraction lives in shared storage.
    auto shown = std::make_shared<float>(1.0f);
    Engine::Ref<Clock> self = this;
    Engine::Ref<Engine::Gui::Image> ringRef = ring;
    auto tween = Engine::Tween::To<float>([shown] { return *shown; },
                                          [shown, self, ringRef, value](float v) {
                                              *shown = v;
                                              if (ringRef) ringRef->SetFillAmount(v);
                                              // Halves round to the even neighbour: 2.5 seconds
                                              // left reads 2, and 3.5 reads 4.
                                              if (self)
                                                  self->SetLabels(std::to_string(
                                                      static_cast<int>(Base::RoundToEven(value * static_cast<double>(v)))));
                                          },
                                          0.0f, static_cast<float>(value));
    // Linear easing keeps the ring in step with real seconds, and the target is what lets a later
    // Kill find this tween.
    tween->SetEase(Engine::Tween::Ease::Linear).SetTarget(ring);
    if (skipTime > 0) tween->Goto(static_cast<float>(skipTime), true);
}

void Clock::StopTime(bool isForce) {
    Engine::Gui::Image* ring = Circle.Get();
    // With no ring there is no tween to write the labels, so they are zeroed here.
    if (!ring) {
        SetLabels("0");
        return;
    }
    Engine::Tween::Kill(ring, false);
    Engine::Ref<Clock> self = this;
    Engine::Ref<Engine::Gui::Image> ringRef = ring;
    // The refill starts from wherever the killed countdown left the ring, for example from 0.3 up
    // to 1. If the ring has gone, the getter answers 1, the end value.
    auto tween = Engine::Tween::To<float>([ringRef] { return ringRef ? ringRef->FillAmount() : 1.0f; },
                                          [self, ringRef](float v) {
                                              if (ringRef) ringRef->SetFillAmount(v);
                                              if (self) self->SetLabels("0");
                                          },
                                          1.0f, isForce ? 0.0f : 0.5f);
    tween->SetEase(Engine::Tween::Ease::Linear).SetTarget(ring);
    // A forced refill is seen at once, not at the next frame.
    if (isForce) tween->Complete(true);
}

// ---- ActivePlayerEffect ----

void ActivePlayerEffect::Show() {
    GetGameObject()->SetActive(true);
    // Ends an earlier pulse before the new one begins, so a repeated Show starts again from zero
    // scale and the old pulse cannot switch the object off midway.
    Reset();
    Engine::Ref<Engine::GameObject> own = GetGameObject();
    const std::size_t last = EffectObjects.size();
    for (std::size_t i = 0; i < EffectObjects.size(); ++i) {
        Engine::GameObject* object = EffectObjects[i].Get();
        if (!object) continue;
        Engine::Transform* transform = object->GetTransform();
        auto grow = Engine::Tween::Scale(transform, {PLAYER_NORMAL_SCALE, PLAYER_NORMAL_SCALE, PLAYER_NORMAL_SCALE}, TIME);
        // The delays make a staggered wave: the first object starts after 0.65 s, the second after
        // 0.70 s and the third after 0.75 s. Each grows for 0.6 s, then its completion callback
        // starts a shrink of the same length.
        grow->SetEase(Engine::Tween::Ease::OutQuad).SetDelay(TIME + 0.05f * static_cast<float>(i + 1));
        // The comparison is with the vector's full size, null slots included, so the final slot
        // must hold an object for the effect to switch itself off.
        const bool isLast = i + 1 == last;
        Engine::Ref<Engine::Transform> ref = transform;
        grow->SetOnComplete([ref, own, isLast] {
            if (!ref) return;
            auto shrink = Engine::Tween::Scale(ref.Get(), {0, 0, 0}, TIME);
            shrink->SetEase(Engine::Tween::Ease::InQuad);
            if (isLast)
                shrink->SetOnComplete([own] {
                    if (own) own->SetActive(false);
                });
        });
    }
}

void ActivePlayerEffect::Reset() {
    for (const auto& ref : EffectObjects) {
        Engine::GameObject* object = ref.Get();
        if (!object) continue;
        // Killed before the scale is set, since a running tween would overwrite the zero.
        Engine::Tween::Kill(object->GetTransform(), false);
        object->GetTransform()->SetLocalScale({0, 0, 0});
    }
}

// ---- BasePlayer ----

void BasePlayer::StopTimerSound() { StopTicking(); }

void BasePlayer::OnInit() {
    BaseView::OnInit();
    // The timer has to fire once per turn, to stop the ticking; its length is given when it is
    // started.
    _clockTimer.Delay = 0;
    _clockTimer.Repeat = 1;
}

// Compares addresses, not player ids, so another record for the same player does not match. A null
// record is not bound, even when the view holds none.
bool BasePlayer::IsBound(const Smartfox::Game::BasePlayerInfo* record) const {
    return record && _playerInfoData.get() == record;
}

void BasePlayer::SetPlayerData(PlayerPtr record) {
    // Drops the old subscriptions before new ones are added, so rebinding does not leave the
    // handlers registered twice. SetPlayerInfoData, in contrast, swaps the record without touching
    // subscriptions or display.
    if (_playerInfoData) RemoveEvent();
    _playerInfoData = std::move(record);
    if (ActiveEffectObject) ActiveEffectObject->GetGameObject()->SetActive(false);
    // Binding only clears the seat; the occupant appears when UpdatePlayerInfo runs later. With a
    // null record the view stays unsubscribed and keeps its name, score and avatar as they were,
    // but OnSetPlayerData still runs.
    if (_playerInfoData) {
        AddEvent();
        ResetPlayer();
    }
    OnSetPlayerData();
}

void BasePlayer::OnAddEvent() {
    BaseView::OnAddEvent();
    if (const auto game = Module<BaseGameManager>()) {
        game->PlayerJoinHandler.Add(this, &BasePlayer::OnPlayerJoinHandler);
        game->PlayerLeaveHandler.Add(this, &BasePlayer::OnPlayerLeaveHandler);
        game->PlayerResetHandler.Add(this, &BasePlayer::OnPlayerResetHandler);
    }
    if (const auto table = Module<Smartfox::Table::TableManager>())
        table->TableLeaveHandler.Add(this, &BasePlayer::OnTableLeaveHandler);
    // Clicks are subscribed along with the game events, so a seat with no record does not react to
    // its buttons.
    if (Avatar) Avatar->ClickAvatarHandler.Add(this, &BasePlayer::OnClickAvatar);
    if (InviteButton) InviteButton->ClickHandler.Add(this, &BasePlayer::OnClickInviteButton);
    if (SendSurpriseButton) SendSurpriseButton->ClickHandler.Add(this, &BasePlayer::OnClickSendSurprise);
}

void BasePlayer::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto game = Module<BaseGameManager>()) {
        game->PlayerJoinHandler.Remove(this, &BasePlayer::OnPlayerJoinHandler);
        game->PlayerLeaveHandler.Remove(this, &BasePlayer::OnPlayerLeaveHandler);
        game->PlayerResetHandler.Remove(this, &BasePlayer::OnPlayerResetHandler);
    }
    if (const auto table = Module<Smartfox::Table::TableManager>())
        table->TableLeaveHandler.Remove(this, &BasePlayer::OnTableLeaveHandler);
    if (Avatar) Avatar->ClickAvatarHandler.Remove(this, &BasePlayer::OnClickAvatar);
    if (InviteButton) InviteButton->ClickHandler.Remove(this, &BasePlayer::OnClickInviteButton);
    if (SendSurpriseButton) SendSurpriseButton->ClickHandler.Remove(this, &BasePlayer::OnClickSendSurprise);
}

void BasePlayer::SetCountTime(int time, int skip, bool isForceClock) {
    if (time < 1) {
        ShowCount(false);
        if (PlayerClock) PlayerClock->StopTime(isForceClock);
        _clockTimer.ResetTimer();
        StopTicking();
        return;
    }
    // Tested after the stop branch, so an offline seat can still be cleared although it does not
    // start a clock.
    if (GameIsOffline()) return;
    ShowCount(true);
    // For time 10 and skip 3 the ring runs 9 seconds with 3 already gone, the timer fires 9
    // seconds from now and the sound gets a delay of about 6.67 seconds. Only the ring takes skip
    // into account.
    if (PlayerClock) PlayerClock->StartTime(time - 1, skip);
    // A timer left from the previous turn would otherwise fire during this one and cut its ticking
    // short.
    _clockTimer.ResetTimer();
    _clockTimer.Delay = 0;
    if (Helper::TimerManager::Instance()) _clockTimer.StartTimer(static_cast<float>(time - 1));
    if (auto* sound = Core::GlobalManager::soundManager())
        sound->Play(Sound::SoundID::Timer, true, static_cast<float>(time) * 0.6666667f, false);
}

void BasePlayer::ActiveEffect() {
    if (ActiveEffectObject) ActiveEffectObject->Show();
}

// Whole values are written without a fraction, so 12 reads "12". For 2.5, to_string gives
// "2.500000" and the trailing zeros are cut, leaving "2.5".
void BasePlayer::SetScore(float value) {
    if (!ScoreLabel) return;
    std::string text = std::to_string(value);
    if (std::floor(value) == value) text = std::to_string(static_cast<long long>(value));
    else if (text.find('.') != std::string::npos) text.erase(text.find_last_not_of('0') + 1);
    ScoreLabel->SetText(text);
}

// The label is the only store of the score, so this reads back what SetScore wrote, to six
// decimals at most. Text that does not begin with a number leaves the result at 0, and without a
// label the score is 0 too.
float BasePlayer::Score() const {
    if (!ScoreLabel) return 0;
    const std::string& text = ScoreLabel->Text();
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void BasePlayer::SetName(const std::string& text) {
    if (!Name) return;
    // The size the scene gave the name, which a long name shrinks from, never lastingly.
    if (_nameFontSize <= 0) _nameFontSize = Name->FontSize();
    // The text goes in before the fit, so that the new name is the one fitted.
    Name->SetPlainText(text);
    Prefab::FitOneLine(*Name, _nameFontSize);
}

void BasePlayer::ResetMedals(bool hideLeague) {
    if (RankMedal) RankMedal->Reset();
    if (!_medal) return;
    _medal->Reset();
    if (hideLeague) _medal->GetGameObject()->SetActive(false);
}

void BasePlayer::ResetPlayer() {
    if (_medal) _medal->SetShowDefautMedal(false);
    if (Avatar) Avatar->Hide();
    const auto game = Module<BaseGameManager>();
    // The player card is one shared instance, so clearing any seat but the player's own closes it,
    // whoever it is showing.
    if (game && _playerInfoData != game->MyPlayer())
        if (PlayerMenu* menu = PlayerMenu::Instance()) menu->Hide(0.3f);
    if (InviteButton) InviteButton->GetGameObject()->SetActive(false);
    // Virtual, so what a derived seat adds to its game data is cleared here and on a join as well.
    ResetDataGame();
    ResetMedals(true);
    SetName("");
}

// The seconds left read beside the ring only on the seat whose turn it is; a stopped clock's
// count would sit by every other seat as a stray "0".
void BasePlayer::ShowCount(bool shown) {
    Engine::Gui::RichTextLabel* count = PlayerClock ? PlayerClock->Label.Get() : nullptr;
    // Only the clock's Label is switched; RichClockLabel keeps its visibility.
    if (count && count->GetGameObject()->ActiveSelf() != shown) count->GetGameObject()->SetActive(shown);
}

void BasePlayer::ResetDataGame() {
    // A time of 0 takes the stop path, and since it is not forced the ring refills over half a
    // second.
    SetCountTime(0, 0, false);
    SetScore(0);
}

// Redraws the seat from the record as it is now. HasData separates an occupied seat, which returns
// early, from an empty one, which gets the placeholder name and perhaps an invite button.
void BasePlayer::UpdatePlayerInfo() {
    if (!_playerInfoData) return;
    const auto& seat = *_playerInfoData;
    const auto game = Module<BaseGameManager>();
    const bool offline = game && game->IsOffline;
    if (seat.HasData) {
        if (InviteButton) InviteButton->GetGameObject()->SetActive(false);
        // The record's own name serves when there is no user info. Either one is then cut to
        // MAX_NAME_LEN.
        const std::string name = seat.UserInfoData ? seat.UserInfoData->Name : seat.Name;
        SetName(Utils::StringUtils::CutDownTextByLength(name, MAX_NAME_LEN, "...", false));
        if (SendSurpriseButton) SendSurpriseButton->SetIsEnable(true);
        if (seat.IsNPC) ResetMedals(true);
        // Offline, an occupant who is not an NPC gets the local account's picture, or NPC picture
        // 0 if the profile or avatar module is missing. An online occupant without user info
        // matches no branch and keeps the picture already set.
        if (Avatar) {
            if (seat.IsNPC) {
                Avatar->UpdateNPCData(seat.NPCAvatar);
            } else if (offline) {
                const auto account = WSModule<WebService::Account::AccountManager>();
                const auto avatar = WSModule<WebService::Avatar::AvatarManager>();
                if (account && account->Profile() && avatar) Avatar->UpdateData(account->Profile()->Id, avatar->Avatar());
                else Avatar->UpdateNPCData(0);
            } else if (seat.UserInfoData) {
                Avatar->UpdateData(*seat.UserInfoData);
            }
        }
        if (!seat.IsNPC) {
            if (RankMedal) RankMedal->Reset();
            if (_medal) {
                _medal->GetGameObject()->SetActive(true);
                _medal->UpdateData(seat.AccountId);
            }
        }
        // Has to follow the enabling above, which it overrides for offline games.
        if (offline && SendSurpriseButton) SendSurpriseButton->SetIsEnable(false);
        if (Avatar) Avatar->Show();
        return;
    }
    if (SendSurpriseButton) SendSurpriseButton->SetIsEnable(false);
    SetName(Translate("GAME_PLAYER_NAME"));
    if (Avatar) Avatar->Hide();
    ResetMedals(true);
    if (InviteButton) {
        const auto table = Module<Smartfox::Table::TableManager>();
        // Arena and special tables take no invitations; a missing table module counts as an
        // ordinary table.
        const bool allowed = !table || (!table->HasJoinedArena && !table->IsArena && !table->IsSpecialTable());
        InviteButton->GetGameObject()->SetActive(allowed);
        const auto catalogue = WSModule<WebService::Game::GameManager>();
        // A penalty leaves the button visible but disabled, and a missing catalogue counts as no
        // penalty.
        InviteButton->SetIsEnable(!(catalogue && catalogue->IsPenalty()));
    }
}

void BasePlayer::OnPlayerResetHandler(const void*, const Smartfox::Game::PlayerEventArgs& args) {
    // Unlike a join, a reset leaves the score and the clock alone.
    if (IsBound(args.Player.get())) UpdatePlayerInfo();
}

void BasePlayer::OnPlayerLeaveHandler(const void*, const Smartfox::Game::PlayerEventArgs& args) {
    const auto game = Module<BaseGameManager>();
    // Comes before the bound test, so the ticking stops even when the active player leaves another
    // seat. The null test keeps an empty argument from matching an absent active player.
    if (game && args.Player && args.Player == game->ActivePlayer()) StopTicking();
    if (!IsBound(args.Player.get())) return;
    // The view stays bound to its record after a leave, so the next player to join on that record
    // is drawn here without rebinding.
    UpdatePlayerInfo();
    if (RankMedal) RankMedal->Reset();
}

void BasePlayer::OnPlayerJoinHandler(const void*, const Smartfox::Game::PlayerEventArgs& args) {
    if (!IsBound(args.Player.get())) return;
    // Clears the previous occupant's score and clock before the newcomer is drawn.
    ResetDataGame();
    UpdatePlayerInfo();
}

// Leaving concerns the whole table, so there is no record test; the seat is cleared but stays
// bound and subscribed.
void BasePlayer::OnTableLeaveHandler(const void*, const Smartfox::Table::LeaveTableArgs&) { ResetPlayer(); }

void BasePlayer::OnClickAvatar(const void*, const Base::EventArgs&) {
    if (!_playerInfoData || !_playerInfoData->UserInfoData || _playerInfoData->IsNPC || GameIsOffline()) return;
    if (PlayerMenu* menu = PlayerMenu::Instance()) menu->Show(_playerInfoData, 0.3f);
}

void BasePlayer::OnClickSendSurprise(const void*, const EnhancedButton::PointerEventDataEventArgs&) {
    auto* surprise = InGame::Suprise::InGameSurprise::Instance();
    // The id is read at the click, so the surprise goes to whoever holds the seat at that moment.
    if (surprise && _playerInfoData && _playerInfoData->HasData) surprise->Show(_playerInfoData->PlayerId);
}

void BasePlayer::OnChangeLanguage() {
    BaseView::OnChangeLanguage();
    // Only the placeholder of an empty seat is translated; without this it would stay in the old
    // language until the next update.
    if (Name && _playerInfoData && !_playerInfoData->HasData) SetName(Translate("GAME_PLAYER_NAME"));
}

} // namespace Com::Ombrix::View
