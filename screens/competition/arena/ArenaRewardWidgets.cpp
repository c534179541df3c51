/*
 * Shows the arena's prize ladder in two forms: a fixed window of rows that follows the player's
 * streak, with an animated marker, and a list with a row for each level below the last. The
 * updates read item, account and statistic anew from the RestArena module, and the prize at index
 * i stands for i + 1 wins. A jackpot push makes a panel ask for a new statistic, and the reload
 * event then writes the figure. In ArenaRewardPanel one label serves both the pot and the player's
 * own prize, so the order of writes matters.
 */
#include "screens/competition/arena/ArenaRewardWidgets.h"

#include "screens/competition/arena/ArenaModules.h"

#include "core/language/LanguageManager.h"
#include "core/storage/StorageManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/tween/Tweens.h"

namespace Com::Ombrix::View::Popup::Arena {

namespace {

int LevelCount(const WebService::Arena::ArenaItem* item) {
    return item ? static_cast<int>(item->Prizes.size()) : 0;
}

} // namespace

std::string StreakText(const std::string& key, int streak) {
    return ReplaceMark(Language::Translate(key), "[STREAK]", std::to_string(streak));
}

// --- ArenaRewardItem

void ArenaRewardItem::UpdateData(int index, const std::string& prize) {
    // Indexes start at 0 and wins at 1, so the prize at index 0 is paid for 1 win and the one at
    // index 4 for 5. The number is stored first because OnChangeLanguage builds the win text from
    // it.
    _requiredStreak = index + 1;
    SetText(Reward, prize);
    OnChangeLanguage();
}

void ArenaRewardItem::OnChangeLanguage() {
    if (_requiredStreak <= 0) return;
    SetText(Win, StreakText(_requiredStreak < 2 ? "ARENA_REWARDLIST_WIN" : "ARENA_REWARDLIST_WINS", _requiredStreak));
}

// --- ArenaRewardPanel

int ArenaRewardPanel::FirstLevelShown(int levels, int streak, int rows) {
    // The window keeps the level just won in sight, with the next ones after it, and rests on the
    // ladder's top once the streak nears it.
    const int last = rows - 1;
    // With 10 levels and 5 rows, streaks 0 to 3 start at index 0; streak 4 gives 4 - 3 = 1 and
    // streak 7 gives 4, with the level just won in the third row. Streaks 8, 9 and 10 all give 5,
    // the last start that still fills the window. A ladder that fits in the rows starts at 0.
    if (streak < 0 || streak < rows - 1 || levels < rows + 1) return 0;
    if (streak == levels) return levels - rows;
    if (streak == levels - 1) return streak - last;
    return streak - (last - 1);
}

int ArenaRewardPanel::StreakState(int levels, int streak, int unchanged) {
    // With 10 levels, streaks 0 to 3 keep their own number, 4 to 7 share state 4, and 8, 9 and 10
    // give 5, 6 and 7. The low checks come first, so on a ladder of 4 levels a streak of 3 stays 3
    // and does not become 6.
    if (streak < 0) return -1;
    if (streak <= 3) return streak;
    if (streak <= levels - 3) return 4;
    if (streak == levels - 2) return 5;
    if (streak == levels - 1) return 6;
    if (streak == levels) return 7;
    return unchanged;
}

void ArenaRewardPanel::OnAddEvent() {
    // The managers are remembered weakly, so OnRemoveEvent unsubscribes from the very objects
    // subscribed to here without keeping them alive.
    if (const auto realtime = RealtimeArena()) {
        realtime->UpdateArenaJackpot.Add(this, &ArenaRewardPanel::OnJackpotUpdated);
        _realtime = realtime;
    }
    if (const auto rest = RestArena()) {
        rest->ActiveArenaRemovedHandler.Add(this, &ArenaRewardPanel::OnActiveArenaRemoved);
        rest->StatisticReloadedHandler.Add(this, &ArenaRewardPanel::OnStatisticReloaded);
        _rest = rest;
    }
}

void ArenaRewardPanel::OnRemoveEvent() {
    if (const auto realtime = _realtime.lock()) realtime->UpdateArenaJackpot.Remove(this, &ArenaRewardPanel::OnJackpotUpdated);
    if (const auto rest = _rest.lock()) {
        rest->ActiveArenaRemovedHandler.Remove(this, &ArenaRewardPanel::OnActiveArenaRemoved);
        rest->StatisticReloadedHandler.Remove(this, &ArenaRewardPanel::OnStatisticReloaded);
    }
    _realtime.reset();
    _rest.reset();
}

void ArenaRewardPanel::OnDestroy() {
    // The timer's callback holds a pointer to this panel, so the timer has to be reset before the
    // panel goes.
    _getJackpotTimer.ResetTimer();
    if (WinReward) Engine::Tween::Kill(WinReward.Get());
    BaseView::OnDestroy();
}

void ArenaRewardPanel::Show() {
    AddEvent();
    UpdatePanelContent();
}

void ArenaRewardPanel::UpdatePanelContent() {
    const auto rest = RestArena();
    const auto* statistic = rest ? rest->Statistic() : nullptr;
    // The pot goes in first: at the ladder's top UpdateAccountReward then writes the player's own
    // prize over it. WriteJackpot also ends a running count, which would otherwise overwrite that
    // prize at its next step.
    if (WinReward && statistic) WriteJackpot(statistic->Jackpot);
    SetText(JackpotStreak, StreakText("ARENA_REWARDLIST_WINS", LevelCount(rest ? rest->Item() : nullptr)));
    UpdateArenaRewards();
    UpdateArenaStreak();
    UpdateAccountReward();
}

void ArenaRewardPanel::UpdateArenaRewards() {
    const auto rest = RestArena();
    const auto* item = rest ? rest->Item() : nullptr;
    if (!item) return;
    const auto* account = rest->Account();
    const int levels = LevelCount(item);
    const int rows = static_cast<int>(RewardItems.size());
    const int first = FirstLevelShown(levels, account ? account->Streak : -1, rows);
    for (int i = 0; i < rows && first + i < levels; ++i)
        if (const auto& row = RewardItems[static_cast<std::size_t>(i)])
            row->UpdateData(first + i, item->Prizes[static_cast<std::size_t>(first + i)]);
}

void ArenaRewardPanel::UpdateArenaStreak() {
    // The marker animates the step just won only right after a won arena game, and only once.
    const bool won = Storage::StorageManager::LoadBool(Storage::StorageKey::WinLastArenaGame, false);
    // Clearing the flag before the animator check uses it up even when no marker can show the
    // step.
    Storage::StorageManager::Save(Storage::StorageKey::WinLastArenaGame, false);
    if (!_animator) return;
    const auto rest = RestArena();
    const auto* account = rest ? rest->Account() : nullptr;
    const int levels = LevelCount(rest ? rest->Item() : nullptr);
    // The current state is read because StreakState hands it back for a streak past the ladder's
    // top, which leaves the marker where it is.
    const int current = _animator->GetInteger("StreakState");
    _animator->SetInteger("StreakState", StreakState(levels, account ? account->Streak : -1, current));
    _animator->SetBool("IsAnimated", won);
}

void ArenaRewardPanel::UpdateAccountReward() {
    const auto rest = RestArena();
    const auto* account = rest ? rest->Account() : nullptr;
    // A streak equal to the number of levels means the whole ladder is won. The timer stops along
    // with the change of label, since its next tick would count the label back to the pot.
    if (account && account->Streak == LevelCount(rest->Item())) {
        SetText(WinReward, std::to_string(account->Reward));
        _getJackpotTimer.StopTimer();
        return;
    }
    _getJackpotTimer.StartTimer();
}

void ArenaRewardPanel::OnJackpotTick() {
    const auto rest = RestArena();
    const auto* statistic = rest ? rest->Statistic() : nullptr;
    if (!statistic) {
        _getJackpotTimer.StopTimer();
        return;
    }
    // A tick counts from the figure last written to the current one, for example from 1000 to 1250
    // in half a second. The old value moves on even without a label.
    const int from = _oldJackpot;
    const int to = statistic->Jackpot;
    _oldJackpot = to;
    if (!WinReward) return;
    Engine::Tween::Kill(WinReward.Get());
    // The step callback owns a copy of the label reference and does not touch the panel. Making
    // the label the tween's target lets Tween::Kill find this count later.
    Engine::Ref<Engine::Gui::RichTextLabel> label = WinReward;
    Engine::Tween::To<int>([from] { return from; },
                           [label](int shown) {
                               if (label) label->SetText(std::to_string(shown));
                           },
                           to, 0.5f)
        ->SetEase(Engine::Tween::Ease::InOutQuad)
        .SetTarget(WinReward.Get());
}

void ArenaRewardPanel::WriteJackpot(int jackpot) {
    if (WinReward) Engine::Tween::Kill(WinReward.Get());
    SetText(WinReward, std::to_string(jackpot));
    _oldJackpot = jackpot;
}

void ArenaRewardPanel::OnJackpotUpdated(const void*, const Base::EventArgs&) {
    const auto rest = RestArena();
    if (!rest) return;
    const auto* account = rest->Account();
    // The pot is shown until the top is reached, and also without an account, so in both cases the
    // statistic is reloaded.
    if (!account || account->Streak < LevelCount(rest->Item())) rest->ReloadStatistic();
}

void ArenaRewardPanel::OnActiveArenaRemoved(const void*, const Base::EventArgs&) { _getJackpotTimer.StopTimer(); }

void ArenaRewardPanel::OnStatisticReloaded(const void*, const WebService::Arena::ReloadStatisticArgs& args) {
    // Once the ladder's top is reached the label holds the player's own prize, not the pot.
    const auto rest = RestArena();
    const auto* account = rest ? rest->Account() : nullptr;
    if (account && account->Streak >= LevelCount(rest->Item())) return;
    WriteJackpot(args.Statistic.Jackpot);
}

void ArenaRewardPanel::SetIdle() {
    // The marker gets the same state as without an entry. Hide does not do this itself; BeforeHide
    // does.
    if (_animator) _animator->SetInteger("StreakState", -1);
}

void ArenaRewardPanel::BeforeHide() { SetIdle(); }

void ArenaRewardPanel::Hide() {
    RemoveEvent();
    _getJackpotTimer.ResetTimer();
}

// --- RewardInfoItem

void RewardInfoItem::UpdateData(int index, const std::string& prize) {
    _requiredStreak = index + 1;
    SetText(Value, prize);
    OnChangeLanguage();
}

void RewardInfoItem::OnChangeLanguage() {
    if (_requiredStreak <= 0) return;
    SetText(Label, StreakText(_requiredStreak < 2 ? "ARENA_REWARDLIST_VICTORY" : "ARENA_REWARDLIST_VICTORIES",
                              _requiredStreak));
}

void RewardInfoItem::UpdateStreak(int streak) {
    // At a streak of 3 the rows for 1 and 2 wins take DisableColor at full alpha, the row for 3 is
    // highlighted, and those from 4 on take EnableColor at 0.75 alpha.
    const bool passed = _requiredStreak < streak;
    const bool reached = _requiredStreak == streak;
    const Engine::Color color = passed ? DisableColor : reached ? HighlightColor : EnableColor;
    if (Label) Label->SetColor(color);
    if (Value) Value->SetColor(color);
    if (HighlightPanel) HighlightPanel->SetActive(reached);
    if (BackgroundPanel) BackgroundPanel->SetActive(!reached);
    if (Canvas) Canvas->SetAlpha(passed || reached ? ENABLE_CANVAS_ALPHA : DISABLE_CANVAS_ALPHA);
}

void RewardInfoItem::Dispose() { Engine::Object::Destroy(GetGameObject()); }

// --- RewardInfoList

void RewardInfoList::UpdateData(const std::vector<std::string>& prizes) {
    // The last prize is the jackpot and gets no row: 10 prizes give rows for 9 wins down to 1. The
    // size becomes an int before 2 is taken off, so an empty ladder starts at -2 and adds nothing,
    // where an unsigned size would wrap round.
    for (int index = static_cast<int>(prizes.size()) - 2; index >= 0; --index) {
        RewardInfoItem* row = CreateInfoItem();
        if (!row) continue;
        row->UpdateData(index, prizes[static_cast<std::size_t>(index)]);
        row->GetGameObject()->SetActive(true);
        rewardItemList.emplace_back(row);
    }
}

void RewardInfoList::UpdateStreak(int streak) {
    for (const auto& row : rewardItemList)
        if (row) row->UpdateStreak(streak);
}

RewardInfoItem* RewardInfoList::CreateInfoItem() {
    Engine::Transform* parent = MainPanel ? MainPanel.Get() : GetTransform();
    Engine::GameObject* object = Engine::Object::Instantiate(BaseRewardInfoItem, parent);
    if (!object) return nullptr;
    object->GetTransform()->SetLocalScale({1, 1, 1});
    auto* row = object->GetComponent<RewardInfoItem>();
    if (row) row->Init();
    return row;
}

void RewardInfoList::DisposeChildren() {
    for (const auto& row : rewardItemList)
        if (row) row->Dispose();
    rewardItemList.clear();
}

void RewardInfoList::OnDestroy() {
    DisposeChildren();
    BaseView::OnDestroy();
}

// --- ArenaStreakPanel

void ArenaStreakPanel::OnChangeLanguage() { SetText(TopTitle, Language::Translate("ARENA_POPUP_TAB_SUB_REWARDLIST_TITLE")); }

void ArenaStreakPanel::OnAddEvent() {
    if (const auto realtime = RealtimeArena()) {
        realtime->UpdateArenaJackpot.Add(this, &ArenaStreakPanel::OnJackpotPush);
        _realtime = realtime;
    }
    if (const auto rest = RestArena()) {
        rest->ActiveArenaRemovedHandler.Add(this, &ArenaStreakPanel::OnActiveArenaRemoved);
        rest->StatisticReloadedHandler.Add(this, &ArenaStreakPanel::OnStatisticReloaded);
        _rest = rest;
    }
}

void ArenaStreakPanel::OnRemoveEvent() {
    if (const auto realtime = _realtime.lock()) realtime->UpdateArenaJackpot.Remove(this, &ArenaStreakPanel::OnJackpotPush);
    if (const auto rest = _rest.lock()) {
        rest->ActiveArenaRemovedHandler.Remove(this, &ArenaStreakPanel::OnActiveArenaRemoved);
        rest->StatisticReloadedHandler.Remove(this, &ArenaStreakPanel::OnStatisticReloaded);
    }
    _realtime.reset();
    _rest.reset();
}

void ArenaStreakPanel::UpdatePanelContent() {
    const auto rest = RestArena();
    if (const auto* statistic = rest ? rest->Statistic() : nullptr; statistic && WinReward) {
        SetText(WinReward, std::to_string(statistic->Jackpot));
        _oldJackpot = statistic->Jackpot;
    }
    // UpdateArenaPrizes replaces the rows, and the new ones have no streak colours yet, so
    // UpdateArenaStreak has to follow a refill.
    UpdateArenaPrizes();
    UpdateArenaStreak();
}

void ArenaStreakPanel::UpdateArenaPrizes() {
    const auto rest = RestArena();
    const auto* item = rest ? rest->Item() : nullptr;
    const int levels = LevelCount(item);
    SetText(RemainNumberWin,
            ReplaceMark(Language::Translate("ARENA_POPUP_TAB_SUB_REWARDLIST_REMAIN_WIN"), "[XXX]", std::to_string(levels)));
    if (!RewardList) return;
    // The list appends: a second fill would show every level twice.
    RewardList->Reset();
    if (item) RewardList->UpdateData(item->Prizes);
}

void ArenaStreakPanel::UpdateArenaStreak() {
    if (!RewardList) return;
    const auto rest = RestArena();
    const auto* account = rest ? rest->Account() : nullptr;
    // Rows need at least 1 win, so 0 for a player without an entry puts them all ahead of the
    // streak and highlights none.
    RewardList->UpdateStreak(account ? account->Streak : 0);
}

void ArenaStreakPanel::OnJackpotPush(const void*, const Base::EventArgs&) {
    if (const auto rest = RestArena()) rest->ReloadStatistic();
}

void ArenaStreakPanel::OnStatisticReloaded(const void*, const WebService::Arena::ReloadStatisticArgs& args) {
    SetText(WinReward, std::to_string(args.Statistic.Jackpot));
    _oldJackpot = args.Statistic.Jackpot;
}

} // namespace Com::Ombrix::View::Popup::Arena
