#pragma once

#include "table/dornvale/BetData.h"

#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"

#include <cstdint>

namespace Engine::Gui {
class RectTransform;
}
namespace Com::Ombrix::View {
class EnhancedSelectBox;
}
namespace Com::Ombrix::View::Intro {
class GameMenuSelect;
}

namespace Com::Ombrix::View::Intro::GameMenu {

// A lobby menu of a variant select box over a scrolling bet list. The list opens on a bet chosen
// by the player's chips once; after that on the bet the player last centred.
class BaseGameMenu : public BaseView {
public:
    virtual void OnClickPlay(const BetDataPtr& data) = 0;
    virtual void Show();
    virtual void Hide();

    void OnBetCenter(int index);
    void SetDefault();
    void ShowBetBox();
    void HideBetBox();
    void ShowVariantBox();
    void HideVariantBox();

    Engine::Ref<EnhancedSelectBox> VariantSelect;
    Engine::Ref<GameMenuSelect> BetSelect;
    Engine::Ref<Engine::Gui::RectTransform> _showSelectBoxPosition;
    Engine::Ref<Engine::Gui::RectTransform> _hideSelectBoxPosition;
    Engine::Ref<Engine::Gui::RectTransform> _showGameMenuPosition;
    Engine::Ref<Engine::Gui::RectTransform> _hideGameMenuPosition;

protected:
    void OnInit() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnCentered(const void*, const int& index) { OnBetCenter(index); }

    std::uint64_t _clickPlayToken = 0;
};

} // namespace Com::Ombrix::View::Intro::GameMenu
