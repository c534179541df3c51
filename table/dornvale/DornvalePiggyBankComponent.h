#pragma once

#include "table/panels/JackpotViews.h"

#include "platform/engine/Ref.h"

namespace Com::Ombrix::View::Component {
class AnimatedChangedScore;
}

namespace Com::Ombrix::Dornvale::View::InGame::PiggyBank {

// The pot of the piggy bank after a game and what it grew by since this label last saw it.
class DornvalePiggyBankComponent : public ::Com::Ombrix::View::InGame::PiggyBankComponent {
public:
    // Scene data; may be absent.
    Engine::Ref<::Com::Ombrix::View::Component::AnimatedChangedScore> _chipReward;

    void Show() override;
    // The surrounding panel decides whether the label is seen.
    void Hide() override {}
    void UpdateData() override;

protected:
    void OnInit() override;
};

} // namespace Com::Ombrix::Dornvale::View::InGame::PiggyBank
