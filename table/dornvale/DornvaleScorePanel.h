#pragma once

#include "table/scene/WidgetIngame.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::Smartfox::Game::Dornvale {
struct DornvaleRoundEndArgs;
}

namespace Com::Ombrix::Dornvale::View::InGame {

// One row of the score panel: a name and a game total.
class DornvaleScorePanelItem : public Engine::Behaviour {
public:
    static constexpr int MAX_NAME_NUM = 12;

    Engine::Ref<Engine::Gui::RichTextLabel> _playerName;
    Engine::Ref<Engine::Gui::RichTextLabel> _playerTotalScore;

    void SetScore(const std::string& name, int score);
};

// The round counter and the players by game total, beside the table during play. It switches on
// and off at once.
class DornvaleScorePanelGame : public ::Com::Ombrix::View::WidgetIngame {
public:
    Engine::Ref<Engine::Gui::RichTextLabel> _round;
    std::vector<Engine::Ref<DornvaleScorePanelItem>> _listPlayerScores;

    WIDGET_TYPE Type() const override { return WIDGET_TYPE::ONOFF; }

    void UpdateRound();
    // The names by server player id, with zero scores.
    void InitScore();
    // Totals by server player id, highest first.
    void UpdateScore(const std::vector<int>& totalPoint);
    void UpdateScore(const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& e);

    const std::vector<std::string>& Names() const { return _listNames; }

private:
    void WriteRound();

    std::vector<std::string> _listNames;
    bool _namesLoaded = false;
};

} // namespace Com::Ombrix::Dornvale::View::InGame
