#pragma once

#include "table/scene/WidgetIngame.h"

#include "core/timer/TimerManager.h"
#include "platform/base/Enumerator.h"
#include "platform/base/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::Gui {
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::View {
class Clock;
}
namespace Com::Ombrix::View::Component {
class PlayerAvatar;
}
namespace Com::Ombrix::Smartfox::Game {
class BasePlayerInfo;
struct GameEndEventArgs;
}
namespace Com::Ombrix::Smartfox::Game::Dornvale {
struct DornvaleRoundEndArgs;
}
namespace Com::Ombrix::WebService::Account {
class Profile;
}

namespace Com::Ombrix::Dornvale::View::InGame {

// The loaded profile when the seat is the player's own; null for another seat or before it loaded.
const ::Com::Ombrix::WebService::Account::Profile* OwnProfileFor(const Smartfox::Game::BasePlayerInfo& seat);

// The name and picture of a result row's player: an empty seat reads as the generic player name
// and shows no picture, unless it is the player's own seat, which shows the profile; a bot shows
// its own picture, and an offline game the player's own.
void ShowResultPlayer(const Smartfox::Game::BasePlayerInfo& seat, Engine::Gui::RichTextLabel* name,
                      ::Com::Ombrix::View::Component::PlayerAvatar* avatar, int maxNameLength);

// One row of the end-of-round ranking: a player's picture, name, rank and points.
class PointDetail : public ::Com::Ombrix::View::WidgetIngame {
public:
    static constexpr int MAX_NAME_LEN = 10;

    struct PointData {
        explicit PointData(std::string rank, int roundPoint = 0, int totalPoint = 0)
            : Rank(std::move(rank)), RoundPoint(roundPoint), TotalPoint(totalPoint) {}
        std::string Rank;
        int RoundPoint;
        int TotalPoint;
    };

    // Scene data; each may be absent.
    Engine::Ref<::Com::Ombrix::View::Component::PlayerAvatar> Avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> Name;
    Engine::Ref<Engine::Gui::Image> _background;
    Engine::Ref<Engine::Gui::Image> _rankBackground;
    Engine::Ref<Engine::Gui::RichTextLabel> _rankTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _roundPointTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _totalPointTxt;
    Engine::Ref<Engine::GameObject> _firstPlaceIcon;
    Engine::Ref<Engine::GameObject> _backgroundFx;
    Engine::Ref<Engine::Gui::Image> _selfBackground;
    std::shared_ptr<Smartfox::Game::BasePlayerInfo> PlayerInfoData;

    // playerId is the server's player id, -1 for none; haveSFX changes nothing.
    void SetUI(const PointData& data, Engine::Color backgroundColor, int playerId, bool haveSFX,
               bool useColorForRankText);
    virtual void UpdatePlayerInfo();

protected:
    void Update() override;

private:
    float _spin = 0;
};

// The ranking of a finished round with its countdown to the next one.
class DornvaleEndRound : public ::Com::Ombrix::View::WidgetIngame {
public:
    // Scene data; each may be absent.
    std::vector<Engine::Ref<PointDetail>> _pointDetails;
    std::vector<Engine::Gui::SpritePtr> _rankSprites;
    Engine::Ref<::Com::Ombrix::View::Clock> _clock;
    int _selfTeamId = 0;

    // Seconds until the next round: the ring runs one second less; 0 or less stops it.
    void SetCountDownTime(int value);

    // Position 0 is the first.
    static std::string GetRankStr(int rank);

    Base::Enumerator ThreadHide(float time);

    Helper::TimerManager::Timer* ClockTimer() const { return _timer.get(); }

protected:
    void OnDestroy() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnHide() override;

private:
    void OnRoundEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& e);
    void OnRoundStart(const void* sender, const Base::EventArgs& args);
    void OnGameEnd(const void* sender, const Smartfox::Game::GameEndEventArgs& e);

    std::unique_ptr<Helper::TimerManager::Timer> _timer;
};

} // namespace Com::Ombrix::Dornvale::View::InGame
