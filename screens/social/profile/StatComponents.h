#pragma once

#include "ui/core/BaseView.h"
#include "ui/text/AnimatedTexts.h"

#include "platform/engine/Ref.h"
#include "webservice/arena/ArenaRecords.h"
#include "webservice/league/LeagueRecords.h"

#include <memory>

namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class LeagueStar;
}
namespace Com::Ombrix::View::Component::Control {
class DownloadableImage;
}
namespace Com::Ombrix::WebService::League {
class LeagueManager;
}
namespace Com::Ombrix::WebService::Arena {
class ArenaManager;
}

namespace Com::Ombrix::View::Popup::Profile {

// A player's league medal, stars and tier name, asked of the league module by account. It listens
// only while its object is enabled.
class LeagueStats final : public BaseView {
public:
    void GetMedal(int accountId);
    void Reset();

    int AccountId() const { return _accountId; }

    Engine::Ref<View::Component::Control::DownloadableImage> _medal;
    Engine::Ref<View::Component::LeagueStar> _leagueStar;
    Engine::Ref<Engine::Gui::RichTextLabel> _tierName;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMedalLoaded(const void* sender, const WebService::League::MedalLoadedArgs& args);

    int _accountId = -1;
    std::weak_ptr<WebService::League::LeagueManager> _league;
};

// A player's medals in the first two arena types the arena module lists; blank without that module.
class ArenaMedalStat final : public BaseView {
public:
    void GetMedal(int accountId);
    void Reset();

    Engine::Ref<View::Component::Control::DownloadableImage> MedalFirstArenaMode;
    Engine::Ref<View::Component::Control::DownloadableImage> MedalSecondArenaMode;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMedalLoaded(const void* sender, const WebService::Arena::ArenaLoadMedalArgs& args);

    int _accountId = -1;
    std::weak_ptr<WebService::Arena::ArenaManager> _arena;
};

// Numeric statistics of the profile, counted up when a value is set.
class BestEloStat final : public View::Component::AnimatedNumericText {};
class CurrentEloStat final : public View::Component::AnimatedNumericText {};
class GamePlayedStat final : public View::Component::AnimatedNumericText {};
class WinRateStat final : public View::Component::AnimatedNumericText {};

} // namespace Com::Ombrix::View::Popup::Profile
