#pragma once

#include "table/scene/WidgetIngame.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::Gui {
class Image;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class AnimatedChangedScore;
class PlayerAvatar;
}
namespace Com::Ombrix::View::InGame {
class InGamePiggyBank;
}
namespace Com::Ombrix::Smartfox::Game {
class BasePlayerInfo;
}
namespace Com::Ombrix::Smartfox::Game::Dornvale {
struct DornvaleGameEndArgs;
}
namespace Com::Ombrix::Sound {
enum class SoundID;
}

namespace Com::Ombrix::Dornvale::View::InGame {

// A player's place in the final ranking: tied players share the standing and its text.
struct PointData {
    PointData(int standing, std::string standingStr) : Standing(standing), StandingStr(std::move(standingStr)) {}
    int Standing;
    std::string StandingStr;
};

// One row of the final ranking: the first two places get the winners' look, the last two the
// losers'.
class EndgamePlayerDetail : public ::Com::Ombrix::View::WidgetIngame {
public:
    static constexpr int MAX_NAME_LEN = 10;

    // Scene data; each may be absent.
    Engine::Gui::SpritePtr _winBgSprite;
    Engine::Gui::SpritePtr _loseBgSprite;
    Engine::Gui::SpritePtr _winLayoutBgSprite;
    Engine::Gui::SpritePtr _loseLayoutBgSprite;
    Engine::Color _winTextColor = Engine::Color::White();
    Engine::Color _loseTextColor = Engine::Color::White();
    Engine::Ref<::Com::Ombrix::View::Component::PlayerAvatar> _avatar;
    Engine::Ref<Engine::Gui::RichTextLabel> _nameTxt;
    Engine::Ref<Engine::Gui::RichTextLabel> _standingTxt;
    Engine::Ref<Engine::Gui::Image> _bg;
    Engine::Ref<Engine::Gui::Image> _layoutBg;
    Engine::Ref<Engine::GameObject> _firstPlaceIcon;
    Engine::Ref<Engine::GameObject> _firstPlaceFx;
    float _fxSpinSpeed = 90;

    // playerId is the server's player id, -1 for none.
    void SetUI(const PointData& data, int playerId);
    void UpdateUI();
    virtual void UpdatePlayerInfo();

    const std::shared_ptr<Smartfox::Game::BasePlayerInfo>& PlayerInfoData() const { return _playerInfoData; }

protected:
    void Update() override;

private:
    std::shared_ptr<Smartfox::Game::BasePlayerInfo> _playerInfoData;
    std::optional<PointData> _data;
    float _spin = 0;
};

// The final ranking of a game with the rating and chip changes and the piggy bank's growth.
class DornvaleEndGame : public ::Com::Ombrix::View::WidgetIngame {
public:
    static constexpr int ANTI_ALIASING_SHOWN = 4;

    // Scene data; each may be absent.
    std::vector<Engine::Ref<EndgamePlayerDetail>> _pointDetails;
    Engine::Ref<::Com::Ombrix::View::Component::AnimatedChangedScore> _eloReward;
    Engine::Ref<::Com::Ombrix::View::Component::AnimatedChangedScore> _chipReward;
    Engine::Ref<::Com::Ombrix::View::InGame::InGamePiggyBank> _piggyBank;
    int _selfTeamId = 0;

    // A copy, highest first.
    static std::vector<int> SortPoint(const std::vector<int>& scores);
    static std::string GetRankStr(int rank);
    // The sound of a final position; none beyond the fourth.
    static std::optional<Sound::SoundID> PlacingSound(int position);
    static void PlaySound(int position);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnGameEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleGameEndArgs& e);
    Base::Enumerator ShowResult(std::vector<int> points);
};

} // namespace Com::Ombrix::Dornvale::View::InGame
