/*
 * Fills three panels of the arena popup: the medal rank ranges, the arena's info with its
 * countdown, and the jackpot reward. The first two subscribe to the arena managers in OnAddEvent
 * and remember them weakly, so that OnRemoveEvent unsubscribes from the same objects. Show
 * initialises the panel, makes it visible and then requests or writes the data, while Hide ends in
 * Reset. The info panel runs two timers, one for the remaining time and one for the player count,
 * and both its Show and its tick methods change their state.
 */
#include "screens/competition/arena/ArenaPanels.h"

#include "screens/competition/arena/ArenaModules.h"

#include "ui/picture/DownloadableImage.h"

#include "core/language/LanguageManager.h"
#include "core/utils/DateTimeUtils.h"
#include "core/utils/StringUtils.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/Rounding.h"
#include "platform/engine/GameObject.h"

namespace Com::Ombrix::View::Popup::Arena {

using WebService::Arena::ArenaStatus;

// --- ArenaDescriptionPanel

std::vector<std::string> ArenaDescriptionPanel::RankTexts(const std::vector<WebService::Arena::ArenaMedal>& medals,
                                                          std::size_t badges) {
    // Each range ends one place before the next medal begins, so the medals must come in ascending
    // rank order. Ranks 1, 4 and 11 with three badges give 1 to 3, 4 to 10, and an empty text,
    // because the last medal has no successor to end its range. With only two badges, the same
    // medals give just the two ranges.
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < badges && i < medals.size(); ++i) {
        if (i + 1 < medals.size())
            texts.push_back(Base::Format("{0} - {1}", medals[i].Rank,
                                         Utils::StringUtils::ToOrdinalNumber(medals[i + 1].Rank - 1)));
        else
            texts.emplace_back();
    }
    return texts;
}

void ArenaDescriptionPanel::OnAddEvent() {
    if (const auto rest = RestArena()) {
        rest->MedalRankLoadedHandler.Add(this, &ArenaDescriptionPanel::OnMedalRankLoaded);
        // Remembered only after a successful lookup; without a manager it stays empty and
        // OnRemoveEvent has nothing to undo.
        _rest = rest;
    }
}

void ArenaDescriptionPanel::OnRemoveEvent() {
    if (const auto rest = _rest.lock()) rest->MedalRankLoadedHandler.Remove(this, &ArenaDescriptionPanel::OnMedalRankLoaded);
    _rest.reset();
}

void ArenaDescriptionPanel::Show() {
    // Before anything shows: a cached answer may arrive within this call.
    Init();
    TabContent::Show();
    if (const auto rest = RestArena()) rest->LoadMedalRank();
}

void ArenaDescriptionPanel::Hide() {
    TabContent::Hide();
    Reset();
}

// Clears the badge pictures only. The rank texts stay until the next non-empty answer overwrites
// them.
void ArenaDescriptionPanel::Reset() {
    for (const auto& badge : _badgeImages)
        if (badge) badge->Reset();
}

void ArenaDescriptionPanel::OnMedalRankLoaded(const void*, const WebService::Arena::MedalRankLoadedArgs& args) {
    // An empty answer leaves the panel as it is instead of blanking it.
    if (args.Medals.empty()) return;
    const std::vector<std::string> texts = RankTexts(args.Medals, _badgeImages.size());
    // RankTexts returns no more entries than there are badges or medals, so i is valid for both
    // lists. The rank labels are a separate list that may be shorter, hence their own check.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i < _rankSegment.size()) SetText(_rankSegment[i], texts[i]);
        if (_badgeImages[i] && !args.Medals[i].Image.empty()) _badgeImages[i]->DownloadImage(args.Medals[i].Image);
    }
}

// --- ArenaInfoPanel

std::string ArenaInfoPanel::GetTimeString(Base::TimeSpan time) {
    // From one day up, minutes and seconds are dropped. Exactly 24 hours shows 01 day and 00 hours
    // between the translated words; one second less shows 23:59:59.
    if (time.Days() > 0)
        return Base::Format("{0} {1:D2}{2} {3:D2}{4}", Language::Translate("ARENA_POPUP_REMAIN_DAY"), time.Days(),
                            Language::Translate("ARENA_POPUP_DAY"), time.Hours(), Language::Translate("ARENA_POPUP_HOUR"));
    return Base::Format("{0:D2}:{1:D2}:{2:D2}", time.Hours(), time.Minutes(), time.Seconds());
}

const char* ArenaInfoPanel::RemainTitleKey(int status) {
    // The time shown runs to the next phase, so each phase names the one that follows it.
    switch (static_cast<ArenaStatus>(status)) {
    case ArenaStatus::Published: return "ARENA_POPUP_TAB_CONTENT_INFOTAB_STARTED_TIME_REMAIN_TITLE";
    case ArenaStatus::Started: return "ARENA_POPUP_TAB_CONTENT_INFOTAB_CLOSED_TIME_REMAIN_TITLE";
    case ArenaStatus::Closed: return "ARENA_POPUP_TAB_CONTENT_INFOTAB_ENDED_TIME_REMAIN_TITLE";
    case ArenaStatus::Ended: return "ARENA_POPUP_TAB_CONTENT_INFOTAB_UNPUBLISHED_TIME_REMAIN_TITLE";
    }
    // Reached for any status outside the cases above. Leaving out a default label lets compiler
    // switch warnings point out a newly added status.
    return "";
}

void ArenaInfoPanel::OnChangeLanguage() {
    SetText(_pageTitle, Language::Translate("ARENA_POPUP_TAB_CONTENT_INFOTAB_PAGE_TITLE"));
    SetText(_botTitle, Language::Translate("ARENA_POPUP_TAB_CONTENT_INFOTAB_TITLE_BOT"));
    SetText(_content, Language::Translate("ARENA_POPUP_TAB_CONTENT_INFOTAB_CONTENT"));
    // A general title, which UpdateArenaRemainTime replaces with the one for the current status.
    SetText(_timeRemainTitle, Language::Translate("ARENA_POPUP_TAB_CONTENT_INFOTAB_TIME_REMAIN_TITLE"));
    SetText(_userInfoTitle, Language::Translate("ARENA_POPUP_TAB_CONTENT_INFOTAB_USER_INFO_TITLE"));
}

void ArenaInfoPanel::OnAddEvent() {
    if (const auto realtime = RealtimeArena()) {
        realtime->ArenaStatusChangedHandler.Add(this, &ArenaInfoPanel::OnArenaStatusChanged);
        _realtime = realtime;
    }
    if (const auto rest = RestArena()) {
        rest->ArenaUpdateStatusHandler.Add(this, &ArenaInfoPanel::OnArenaUpdateStatus);
        _rest = rest;
    }
}

void ArenaInfoPanel::OnRemoveEvent() {
    if (const auto realtime = _realtime.lock())
        realtime->ArenaStatusChangedHandler.Remove(this, &ArenaInfoPanel::OnArenaStatusChanged);
    if (const auto rest = _rest.lock()) rest->ArenaUpdateStatusHandler.Remove(this, &ArenaInfoPanel::OnArenaUpdateStatus);
    _realtime.reset();
    _rest.reset();
}

void ArenaInfoPanel::OnDestroy() {
    // Resets the timers directly rather than through Reset, which would also write to the label
    // and the background during destruction.
    _countdownTimer.ResetTimer();
    _getCCUTimer.ResetTimer();
    BaseView::OnDestroy();
}

void ArenaInfoPanel::Show() {
    // Before anything shows: a cached answer may arrive within this call.
    Init();
    TabContent::Show();
    GetTopTitle();
    GetArenaBackground();
    UpdateArenaRemainTime();
    UpdateArenaPlayerInfo();
    // Must come after UpdateArenaPlayerInfo, which stops this same timer when no statistic is
    // available and would otherwise cancel the start.
    _getCCUTimer.StartTimer();
}

void ArenaInfoPanel::Hide() {
    TabContent::Hide();
    Reset();
}

void ArenaInfoPanel::Dispose() {
    Reset();
    TabContent::Dispose();
}

// Leaves _timeSpanCountDown alone; the next Show works it out again from the arena's end time if
// an arena item exists.
void ArenaInfoPanel::Reset() {
    SetText(_timeRemainValue, "N/A");
    _countdownTimer.ResetTimer();
    _getCCUTimer.ResetTimer();
    if (ArenaBackground) ArenaBackground->Reset();
}

void ArenaInfoPanel::GetTopTitle() {
    // The local shared pointer keeps the manager alive while the raw item pointer obtained from it
    // is in use.
    const auto rest = RestArena();
    const auto* item = rest ? rest->Item() : nullptr;
    // The variant id completes the key: id 2 gives ARENA_POPUP_TAB_INFO_TITLE_TOP_2. Without an
    // item the old title stays.
    if (item) SetText(_topTitle, Language::Translate(Base::Format("ARENA_POPUP_TAB_INFO_TITLE_TOP_{0}", item->VariantId)));
}

void ArenaInfoPanel::GetArenaBackground() {
    const auto rest = RestArena();
    const auto* item = rest ? rest->Item() : nullptr;
    if (item && ArenaBackground && !item->BackgroundImage.empty()) ArenaBackground->DownloadImage(item->BackgroundImage);
}

void ArenaInfoPanel::UpdateArenaRemainTime() {
    const auto rest = RestArena();
    const auto* item = rest ? rest->Item() : nullptr;
    if (!item) return;
    SetText(_timeRemainTitle, Language::Translate(RemainTitleKey(static_cast<int>(item->Status))));
    // RemainTime is used as a point in time in seconds, not a duration, so the current UTC time is
    // subtracted from it.
    const double left = static_cast<double>(item->RemainTime) - Utils::DateTimeUtils::ToSecond(Base::Clock::UtcNow());
    if (left <= 0) {
        // An earlier countdown may still be running, so it is stopped before zero is written.
        _countdownTimer.StopTimer();
        _timeSpanCountDown = Base::TimeSpan::Zero();
        WriteTime();
        return;
    }
    // Rounds to whole seconds with halves going to the even number: 90.5 seconds left becomes
    // 00:01:30, and 91.5 becomes 00:01:32. Writing before the timer starts shows the value without
    // waiting for a tick.
    _timeSpanCountDown = Base::TimeSpan::FromSeconds(Base::RoundToEven(left));
    WriteTime();
    _countdownTimer.StartTimer();
}

void ArenaInfoPanel::OnCountdownTick() {
    // Counts down without reading the clock again, so the timer must fire once a second for the
    // display to stay true. From two seconds, the ticks write 00:00:01 and 00:00:00, and the
    // second one stops the timer.
    _timeSpanCountDown = _timeSpanCountDown - Base::TimeSpan::FromSeconds(1);
    WriteTime();
    if (_timeSpanCountDown.Ticks() <= 0) _countdownTimer.StopTimer();
}

void ArenaInfoPanel::WriteTime() {
    // Skips the label while it is inactive, though the stored time keeps counting. The panel must
    // therefore be visible before the first write, which is why Show calls the base first.
    if (_timeRemainValue && _timeRemainValue->GetGameObject()->ActiveInHierarchy())
        _timeRemainValue->SetText(GetTimeString(_timeSpanCountDown));
}

void ArenaInfoPanel::UpdateArenaPlayerInfo() {
    const auto rest = RestArena();
    // Without a statistic the old number stays on the label and the timer is stopped.
    if (const auto* statistic = rest ? rest->Statistic() : nullptr) UpdateOnlinePlayer(statistic->Registers);
    else _getCCUTimer.StopTimer();
}

void ArenaInfoPanel::UpdateOnlinePlayer(int registered) { SetText(_registeredUserValue, std::to_string(registered)); }

void ArenaInfoPanel::OnPlayerTick() {
    // Stopped first, so each start of the timer leads to one refresh.
    _getCCUTimer.StopTimer();
    UpdateArenaPlayerInfo();
}

// --- ArenaJackpotPanel

void ArenaJackpotPanel::OnChangeLanguage() { SetText(WinLabel, Language::Translate("ARENA_POPUP_JACKPOT_PANEL_WINNER")); }

void ArenaJackpotPanel::Show() {
    GetGameObject()->SetActive(true);
    const auto rest = RestArena();
    // Without an account the reward label keeps its earlier text, since Hide only deactivates the
    // object and clears nothing.
    if (const auto* account = rest ? rest->Account() : nullptr) SetText(WinReward, std::to_string(account->Reward));
}

void ArenaJackpotPanel::Hide() { GetGameObject()->SetActive(false); }

} // namespace Com::Ombrix::View::Popup::Arena
