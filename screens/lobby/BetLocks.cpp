/*
 * Turns a bet's lock type, its playable flag and its time window into what a bet card shows. The
 * three views are independent and are fed through their own UpdateData; only the label remembers
 * anything, namely the lock type.
 */
#include "screens/lobby/BetLocks.h"

#include "ui/bet/DornvaleUIUtils.h"

#include "core/language/LanguageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/text/RichTextLabel.h"
#include "webservice/game/GameRecords.h"

namespace Com::Ombrix::View::Intro {

using Lock = WebService::Game::GameBetLockStatus;

namespace {

bool IsTimed(int lockType) {
    return lockType == static_cast<int>(Lock::TimeEvent) || lockType == static_cast<int>(Lock::TimeVisible);
}

} // namespace

// Permanent stays locked even when `playable` is true, and None stays open even when it is false.
// Any other type follows the flag: a TimeEvent bet with `playable` false shows the overlay and no
// button.
void BetLockBar::UpdateData(int lockType, bool playable) {
    bool locked = true;
    if (lockType == static_cast<int>(Lock::None)) locked = false;
    else if (lockType != static_cast<int>(Lock::Permanent)) locked = !playable;
    if (_loadingObject) _loadingObject->SetActive(locked);
    if (_playButton) _playButton->SetActive(!locked);
}

void TimeEventLock::UpdateData(int lockType, bool playable) { GetGameObject()->SetActive(playable && IsTimed(lockType)); }

void LockTimeLabel::UpdateData(int lockType, std::int64_t fromTime, std::int64_t toTime) {
    // Kept so that a language change can tell whether the coming-soon text is showing.
    _lockType = lockType;
    if (IsTimed(lockType)) SetText(GetText(fromTime) + " - " + GetText(toTime));
    else if (lockType == static_cast<int>(Lock::Permanent)) SetText(Language::Translate("INTRO_PLAY_COMING_SOON"));
    else SetText({});
}

std::string LockTimeLabel::GetText(std::int64_t time) { return Common::DornvaleUIUtils::HourText(time); }

void LockTimeLabel::OnChangeLanguage() {
    BaseView::OnChangeLanguage();
    if (_lockType == static_cast<int>(Lock::Permanent)) SetText(Language::Translate("INTRO_PLAY_COMING_SOON"));
}

void LockTimeLabel::SetText(const std::string& text) {
    if (_label) _label->SetText(text);
}

} // namespace Com::Ombrix::View::Intro
