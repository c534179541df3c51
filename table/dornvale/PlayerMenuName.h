#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Ref.h"

namespace Engine {
class GameObject;
}
namespace Engine::Gui {
class LayoutElement;
}
namespace Com::Ombrix::View {
class PlayerMenu;
}

namespace Com::Ombrix::Dornvale::View::InGame {

// The name on the table's player card: it gives up width to the avatar and social-network buttons
// whenever one of them shares its row, judged each time the card is shown.
class PlayerMenuName : public ::Com::Ombrix::View::BaseView {
public:
    // Scene data; each may be absent.
    float _normalWidth = 440;
    float _smallWidth = 300;
    Engine::Ref<Engine::GameObject> _avatarBtn;
    Engine::Ref<Engine::GameObject> _facebookBtn;
    Engine::Ref<Engine::Gui::LayoutElement> _nameLayout;

    void OnShow();
    void SetWidth();

protected:
    void Start() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    // The card keeps one show callback: this view clears it only while it is still its own.
    struct ShowRelay {
        Engine::Ref<PlayerMenuName> name;
        void operator()() const {
            if (name) name->OnShow();
        }
    };

    Engine::Ref<::Com::Ombrix::View::PlayerMenu> _menu;
};

} // namespace Com::Ombrix::Dornvale::View::InGame
