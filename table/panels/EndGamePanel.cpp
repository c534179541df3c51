/*
 * Drives the screen that closes a game. A game-end event fills the score changes or the arena
 * ladder, opens the panel, then writes the player rows and the result text; a table join or an
 * offline replay hides it again. Arena account news that arrives later rewrites ladder rows and
 * can switch the animator to its eliminated look. Modules are looked up afresh in the methods that
 * need them and may be null, in which case that part is skipped. The ladder can start a timer that
 * keeps its jackpot row current until the panel is hidden or destroyed.
 */
#include "table/panels/EndGamePanel.h"

#include "table/TableModules.h"
#include "ui/picture/PlayerAvatar.h"
#include "ui/text/AnimatedTexts.h"

#include "core/language/LanguageManager.h"
#include "platform/base/Utf16.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ScreenBlur.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/text/RichTextLabel.h"
#include "realtime/game/common/BaseGameManager.h"
#include "realtime/table/TableManager.h"
#include "webservice/arena/ArenaManager.h"

#include <algorithm>
#include <deque>

namespace Com::Ombrix::View::InGame {

using Smartfox::Game::Common::BaseGameManager;
using Smartfox::Table::TableManager;
using WebService::Arena::ArenaAccountStatus;
using WebService::Arena::ArenaManager;

namespace {

// Counted in UTF-16 units, not bytes. The three dots come on top, so a cut name is 11 units long.
constexpr std::size_t NAME_LENGTH = 8;

void SetText(const Engine::Ref<Engine::Gui::RichTextLabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// A missing game module counts as offline, so Show() and Hide() then leave the arena module's
// timer alone.
bool IsOnline() {
    const auto game = Module<BaseGameManager>();
    return game && !game->IsOffline;
}

// The ladder's length, or 0 while there is no arena item. A streak of 0 would equal that 0, which
// is why OnGameEnd() checks Item() before it compares the two.
int PrizeCount(const ArenaManager& arena) {
    return arena.Item() ? static_cast<int>(arena.Item()->Prizes.size()) : 0;
}

} // namespace

void PlayerComponent::UpdatePlayer(bool isWinner, int accountId, const std::string& name,
                                   const std::string& matchResult) {
    if (_avatar) _avatar->UpdateData(accountId);
    // A name of exactly 8 units stays whole; "Alexandria", with 10, becomes "Alexandr...".
    const std::string shown =
        Base::Utf16Length(name) > NAME_LENGTH ? Base::Utf16Substring(name, 0, NAME_LENGTH) + "..." : name;
    ShowResult(isWinner, shown, matchResult);
}

void PlayerComponent::UpdateNPC(bool isWinner, int npc, const std::string& name, const std::string& matchResult) {
    if (_avatar) _avatar->UpdateNPCData(npc);
    ShowResult(isWinner, name, matchResult);
}

void PlayerComponent::ShowResult(bool isWinner, const std::string& name, const std::string& matchResult) {
    // The label takes rich text, but a name is data, so it goes in through the plain-text setter.
    if (_name) _name->SetPlainText(name);
    if (_light) _light->SetActive(isWinner);
    if (_background) _background->SetColor(isWinner ? _winColor : _loseColor);
    if (_ribbon) _ribbon->SetSprite(isWinner ? _winSprite : _loseSprite);
    SetText(_matchResult, matchResult);
}

void ArenaRewardItem::UpdateData(int index, const std::string& prize) {
    // The index counts from 0: index 0 is one win and takes the singular text, index 2 takes the
    // plural with 3. Near the ladder's start UpdateRewardsList() also passes negative indexes,
    // which fall under the singular.
    const int wins = index + 1;
    std::string label = Language::Translate(wins < 2 ? "ARENA_REWARDLIST_WIN" : "ARENA_REWARDLIST_WINS");
    const std::string mark = "[STREAK]";
    // A translation may hold the mark more than once. The search resumes where the number was just
    // written, and as digits cannot form the mark again, the loop ends.
    for (auto at = label.find(mark); at != std::string::npos; at = label.find(mark, at))
        label.replace(at, mark.size(), std::to_string(wins));
    SetText(Label, label);
    SetText(Prize, prize);
}

void EndGamePanel::Awake() {
    // Both components are fetched before Init() because Hide(), called from OnInit(), writes to
    // them and silently skips a null one.
    _canvasGroup = GetGameObject()->GetOrAddComponent<Engine::Gui::CanvasGroup>();
    _animator = GetGameObject()->GetComponent<Engine::Animator>();
    Init();
    AddEvent();
}

void EndGamePanel::OnInit() {
    BaseView::OnInit();
    Hide();
}

void EndGamePanel::OnDestroy() {
    BaseView::OnDestroy();
    RemoveEvent();
    // The timer's callback captures this, so it must not fire once the panel is gone.
    _getJackpotTimer.ResetTimer();
}

// OnRemoveEvent() has to mirror these registrations; one left behind would keep pointing at a
// destroyed panel.
void EndGamePanel::OnAddEvent() {
    BaseView::OnAddEvent();
    if (const auto game = Module<BaseGameManager>()) {
        game->GameEndHandler.Add(this, &EndGamePanel::OnGameEnd);
        game->ReplayOfflineHandler.Add(this, &EndGamePanel::OnHideEvent);
    }
    if (const auto table = Module<TableManager>()) table->TableJoinHandler.Add(this, &EndGamePanel::OnHideEvent);
    if (const auto arena = WSModule<ArenaManager>()) arena->LoadArenaAccountHandler.Add(this, &EndGamePanel::OnLoadArenaAccount);
}

void EndGamePanel::OnRemoveEvent() {
    BaseView::OnRemoveEvent();
    if (const auto game = Module<BaseGameManager>()) {
        game->GameEndHandler.Remove(this, &EndGamePanel::OnGameEnd);
        game->ReplayOfflineHandler.Remove(this, &EndGamePanel::OnHideEvent);
    }
    if (const auto table = Module<TableManager>()) table->TableJoinHandler.Remove(this, &EndGamePanel::OnHideEvent);
    if (const auto arena = WSModule<ArenaManager>())
        arena->LoadArenaAccountHandler.Remove(this, &EndGamePanel::OnLoadArenaAccount);
}

void EndGamePanel::SetBool(const char* name, bool value) {
    if (_animator) _animator->SetBool(name, value);
}

void EndGamePanel::Hide(bool) {
    if (IsOnline())
        if (const auto arena = WSModule<ArenaManager>()) arena->GetArenaCCUTimer.ResetTimer();
    _getJackpotTimer.ResetTimer();
    // IsArenaGame, IsWinner and IsDraw are not cleared here, because Show() writes them on each
    // opening.
    SetBool("IsFindMatch", false);
    SetBool("IsEndGame", false);
    SetBool("IsHide", true);
    SetBool("IsClaimReward", false);
    SetBool("IsEliminated", false);
    if (_canvasGroup) {
        // The object itself stays active. Alpha 0 makes it invisible, and without raycast blocking
        // clicks reach the table underneath.
        _canvasGroup->SetAlpha(0);
        _canvasGroup->SetBlocksRaycasts(false);
    }
    if (Background) Background->SetActive(false);
    if (BluredBackground) {
        BluredBackground->Clear();
        // Without a still the image would paint the table over.
        if (auto* image = BluredBackground->GetGameObject()->GetComponent<Engine::Gui::RawImage>()) {
            image->SetTexture(nullptr);
            image->SetEnabled(false);
        }
    }
}

void EndGamePanel::Show(int winnerCount) {
    if (IsOnline())
        if (const auto arena = WSModule<ArenaManager>()) {
            // Reset first, so the timer starts afresh even if an earlier Show() left it running.
            arena->GetArenaCCUTimer.ResetTimer();
            arena->GetArenaCCUTimer.StartTimer();
        }
    const auto game = Module<BaseGameManager>();
    const auto table = Module<TableManager>();
    SetBool("IsHide", false);
    SetBool("IsEndGame", true);
    SetBool("IsArenaGame", table && table->HasJoinedArena);
    SetBool("IsWinner", game && game->IsWinner);
    SetBool("IsDraw", game && game->IsDraw());
    if (_animator) _animator->SetInteger("WinnerCount", winnerCount);
    if (_canvasGroup) {
        _canvasGroup->SetAlpha(1);
        _canvasGroup->SetBlocksRaycasts(true);
    }
    if (Background) Background->SetActive(true);
    if (GetGameObject()->ActiveInHierarchy()) StartCoroutine(DelayCaptureScreen());
}

Base::Enumerator EndGamePanel::DelayCaptureScreen() {
    co_yield Engine::WaitForSeconds{0.5f};
    // Tested after the wait, since the reference may have been cleared during that half second.
    if (!BluredBackground) co_return;
    const auto& still = BluredBackground->CaptureScreen();
    if (auto* image = BluredBackground->GetGameObject()->GetComponent<Engine::Gui::RawImage>()) {
        image->SetTexture(still);
        // Hide() disabled the image, so it is switched on again, but only once it has its texture.
        image->SetEnabled(true);
    }
}

void EndGamePanel::OnGameEnd(const void*, const Smartfox::Game::GameEndEventArgs& args) {
    const auto game = Module<BaseGameManager>();
    const auto table = Module<TableManager>();
    if (!game) return;
    if (table && table->HasJoinedArena) {
        // This may start the jackpot timer. Show() below leaves that timer running, whereas a
        // Hide() placed in between would stop it.
        UpdateRewardsList(game->ArenaStreak);
        const auto arena = WSModule<ArenaManager>();
        // The jackpot means the whole ladder was climbed: with 5 prizes, a streak of 5.
        SetBool("IsJackpot", arena && arena->Item() && game->ArenaStreak == PrizeCount(*arena));
    } else {
        if (EloReward) {
            EloReward->Value = game->NewElo;
            EloReward->Change = game->EloChanged;
            EloReward->ShowScore();
        }
        if (ChipReward) {
            ChipReward->Value = game->OldChip;
            ChipReward->Change = game->ChipReward;
            ChipReward->ShowScore();
        }
    }
    std::vector<int> winners;
    // Without a message the list stays empty: WinnerCount becomes 0 and the listed players get the
    // losing look.
    if (args.Message) winners.assign(args.Message->Winners.begin(), args.Message->Winners.end());
    Show(static_cast<int>(winners.size()));
    UpdateWinnerInfo(winners);
}

void EndGamePanel::OnHideEvent(const void*, const Base::EventArgs&) { Hide(); }

void EndGamePanel::UpdateWinnerInfo(const std::vector<int>& winners) {
    const auto game = Module<BaseGameManager>();
    if (!game) return;
    // Winners in the server's order, then the others with data, last seat first.
    std::deque<BaseGameManager::PlayerPtr> listed;
    // Walking backwards while pushing winners to the front leaves them in Players order, whatever
    // their order in the argument. For players A, B, C, D with winners B and D the list grows as
    // D; D, C; B, D, C; B, D, C, A. A winner is listed even without data.
    for (auto it = game->Players.rbegin(); it != game->Players.rend(); ++it) {
        const auto& player = *it;
        if (!player) continue;
        if (std::find(winners.begin(), winners.end(), player->PlayerId) != winners.end()) listed.push_front(player);
        else if (player->HasData) listed.push_back(player);
    }
    for (std::size_t j = 0; j < PlayerInfos.size(); ++j) {
        if (!PlayerInfos[j]) continue;
        // Rows beyond the list are switched off, and switched on again when a later game has more
        // players. Players beyond the last row are not shown.
        PlayerInfos[j]->GetGameObject()->SetActive(j < listed.size());
        if (j >= listed.size()) continue;
        const auto& player = listed[j];
        const bool isWinner = std::find(winners.begin(), winners.end(), player->PlayerId) != winners.end();
        const std::string result =
            Language::Translate(isWinner ? "END_GAME_MATCH_RESULT_WIN" : "END_GAME_MATCH_RESULT_LOSE");
        if (player->IsNPC) PlayerInfos[j]->UpdateNPC(isWinner, player->NPCAvatar, player->Name, result);
        else PlayerInfos[j]->UpdatePlayer(isWinner, player->AccountId, player->Name, result);
    }
    // IsWinner is tested first, so the draw text appears only when IsWinner and IsDraw() both
    // hold.
    const char* status = !game->IsWinner ? "END_GAME_LOSE" : game->IsDraw() ? "END_GAME_DRAW" : "END_GAME_WIN";
    SetText(GameStatus, Language::Translate(status));
}

void EndGamePanel::SetRow(std::size_t row, int index, const std::string& prize) {
    // Rows the panel does not have are ignored, so callers can name rows 1 and 2 without checking.
    if (row < RewardItems.size() && RewardItems[row]) RewardItems[row]->UpdateData(index, prize);
}

void EndGamePanel::UpdateRewardsList(int streak) {
    const auto arena = WSModule<ArenaManager>();
    if (!arena) return;
    const int prizes = PrizeCount(*arena);
    // One win below the jackpot: the top step follows the live figure.
    if (prizes - 1 == streak) _getJackpotTimer.StartTimer();
    for (std::size_t i = 0; i < RewardItems.size(); ++i) {
        // Row 1 is the step just reached and row 2 the next one. With 5 prizes and a streak of 4
        // the indexes are 2, 3 and 4: two listed prizes, then the jackpot.
        const int index = streak + static_cast<int>(i) - 2;
        std::string prize;
        // The order of the tests matters. Negative indexes, down to -2 at a streak of 0, must be
        // caught before Prizes is indexed; and with no item the count is 0, so the next branch
        // cannot be reached and Item() is not dereferenced.
        if (index < 0) prize = "0";
        else if (index < prizes - 1) prize = arena->Item()->Prizes[static_cast<std::size_t>(index)];
        else if (streak == prizes) prize = std::to_string(arena->Account() ? arena->Account()->Reward : 0);
        else prize = std::to_string(arena->Statistic() ? arena->Statistic()->Jackpot : 0);
        SetRow(i, index, prize);
    }
}

void EndGamePanel::OnUpdateJackpotInfo() {
    const auto arena = WSModule<ArenaManager>();
    if (!arena || !arena->Statistic()) {
        _getJackpotTimer.ResetTimer();
        return;
    }
    // The timer starts at a streak one below the prize count, where row 2 has index streak + 2 -
    // 2. With 5 prizes that is index 4, the fifth win, so this rewrites the same step
    // UpdateRewardsList() filled.
    SetRow(2, PrizeCount(*arena) - 1, std::to_string(arena->Statistic()->Jackpot));
}

void EndGamePanel::OnLoadArenaAccount(const void*, const Base::EventArgs&) {
    const auto arena = WSModule<ArenaManager>();
    if (!arena || !arena->Item()) return;
    const int prizes = PrizeCount(*arena);
    if (const auto* account = arena->Account()) {
        // At a full streak row 1 has index prizes - 1. The reward may have been unknown when the
        // game ended, so it is written again now that the account is loaded.
        if (account->Streak == prizes) SetRow(1, prizes - 1, std::to_string(account->Reward));
        if (account->Status != ArenaAccountStatus::REWARDED) return;
        SetBool("IsEliminated", true);
        UpdateRewardsList(account->Streak);
    } else {
        // No account is treated like a finished run: the eliminated look, with the ladder back at
        // a streak of 0.
        SetBool("IsEliminated", true);
        UpdateRewardsList(0);
    }
}

} // namespace Com::Ombrix::View::InGame
