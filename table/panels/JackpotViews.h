#pragma once

#include "ui/core/BaseView.h"
#include "ui/widgets/TabGroup.h"

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "realtime/table/TableMessages.h"

namespace Engine::Gui {
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class AnimatedReward;
}

namespace Com::Ombrix::View::InGame {

// The table's pot, as the server last sent it; hidden at an offline table.
class JackpotView : public BaseView {
public:
    Engine::Ref<Engine::Gui::RichTextLabel> _titleText;
    Engine::Ref<Engine::Gui::RichTextLabel> _winText;

    void UpdateReward(int win);

protected:
    void Start() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    void OnUpdateTableInfo(const void* sender, const Smartfox::Table::UpdateInfoEventArgs& args);
};

// The jackpot tab: what the winner takes, what the loser pays and the pot.
class DornvaleJackpotView : public Component::Tab::TabContent {
public:
    Engine::Ref<Engine::Gui::RichTextLabel> _rankLabelText;
    Engine::Ref<Engine::Gui::RichTextLabel> _chipLabelText;
    Engine::Ref<Engine::Gui::RichTextLabel> _winnerLabelText;
    Engine::Ref<Engine::Gui::RichTextLabel> _loserLabelText;
    Engine::Ref<Engine::Gui::RichTextLabel> _potLabelText;
    Engine::Ref<Engine::Gui::RichTextLabel> _winnerText;
    Engine::Ref<Engine::Gui::RichTextLabel> _loserText;
    Engine::Ref<Engine::Gui::RichTextLabel> _potText;

    void Show() override;
    void Hide() override;
    void UpdateReward(int win, int lose, int pot);

protected:
    void OnAddEvent() override;
    void OnRemoveEvent() override;
    void OnChangeLanguage() override;

private:
    void UpdateFromTable();
    void OnUpdateTableInfo(const void* sender, const Smartfox::Table::UpdateInfoEventArgs& args);
    void OnTableJoin(const void* sender, const Base::EventArgs& args);
};

// How much the piggy bank grew in the last game, counted up from where this widget last saw it.
class PiggyBankComponent : public BaseView {
public:
    Engine::Ref<View::Component::AnimatedReward> _animatedReward;
    Engine::Color _normalColor = Engine::Color::White();
    Engine::Color _boostColor = Engine::Color::White();

    virtual void Show();
    virtual void Hide();
    // Nothing without a loaded piggy bank.
    virtual void UpdateData();

protected:
    void OnInit() override;

    int _amount = 0;
    int _boostAmount = 0;
};

// Shows the piggy bank's growth after a game at a public table outside the arena.
class InGamePiggyBank : public BaseView {
public:
    Engine::Ref<PiggyBankComponent> _piggyBankComponent;

protected:
    void Awake() override { Init(); }
    void OnInit() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnTableJoin(const void* sender, const Base::EventArgs& args);
    void OnPiggyBankForceReloaded(const void* sender, const Base::EventArgs& args);
};

} // namespace Com::Ombrix::View::InGame
