/*
 * Turns a bet's time window into translated text and keeps one shared instance across scene
 * changes. GetTimeLockText formats both ends with HourText, then places them in a translated
 * sentence.
 */
#include "ui/bet/DornvaleUIUtils.h"

#include "core/language/LanguageManager.h"
#include "core/language/TextFormat.h"
#include "core/utils/DateTimeUtils.h"
#include "platform/base/Format.h"
#include "platform/engine/GameObject.h"
#include "webservice/game/DornvaleGameManager.h"

namespace Com::Ombrix::View::Common {

void DornvaleUIUtils::Awake() {
    // The first object to wake stays the shared one. A later one destroys its own game object and
    // returns before it can replace _instance.
    if (_instance && _instance.Get() != this) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
    Engine::Object::DontDestroyOnLoad(GetGameObject());
}

std::string DornvaleUIUtils::HourText(std::int64_t epochMilliseconds) {
    const Base::DateTime time = Utils::DateTimeUtils::JavaTimeStampToDateTime(static_cast<double>(epochMilliseconds));
    const std::string hour = Language::Translate("INTRO_HOUR");
    // With an hour word of "h", 14:30 gives "14h30" and 14:00 gives "14h".
    if (time.Minute() != 0) return Base::Format("{0}{1}{2}", time.Hour(), hour, time.Minute());
    return Base::Format("{0}{1}", time.Hour(), hour);
}

std::string DornvaleUIUtils::GetTimeLockText(const Dornvale::WebService::Game::DornvaleGameBet* betItem) const {
    if (!betItem) return {};
    const std::string from = HourText(betItem->FromTime);
    const std::string to = HourText(betItem->ToTime);
    return Language::TranslateFormat("INTRO_LOCKBET_TIME_LBL", from, to);
}

} // namespace Com::Ombrix::View::Common
