#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "realtime/game/dornvale/DornvaleMessages.h"

#include <vector>

namespace Engine {
class GameObject;
}
namespace Engine::Gui {
class Camera;
class RichTextLabel;
}
namespace Com::Ombrix::View::Component {
class PlayerAvatar;
}

namespace Com::Ombrix::Dornvale {

// A row of player pictures, refreshed from the table's seats at the end of every round.
class PlayersAvatarComponent : public ::Com::Ombrix::View::BaseView {
public:
    // On this object and its active children, in hierarchy order, found at creation.
    std::vector<Engine::Ref<::Com::Ombrix::View::Component::PlayerAvatar>> Avatars;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnAddEvent() override;
    void OnRemoveEvent() override;

private:
    void OnRoundEnd(const void* sender, const Smartfox::Game::Dornvale::DornvaleRoundEndArgs& args);
    void OnRoundStart(const void*, const Base::EventArgs&) {}
};

// One score; zero reads as a dash unless zero is allowed.
class ScoreElement : public ::Com::Ombrix::View::BaseView {
public:
    bool _allowZero = false;
    void SetScore(int score);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Gui::RichTextLabel> _label;
};

namespace Notepad {

// The score notepad: its tabs are for online tables outside the arena; the first is shown.
class ScoreBoard : public ::Com::Ombrix::View::BaseView {
public:
    Engine::Ref<Engine::GameObject> TabBar;

protected:
    void Start() override;
};

} // namespace Notepad

// Turns on the plain table background when the table opens.
class DornvaleBackground : public ::Com::Ombrix::View::BaseView {
public:
    Engine::Ref<Engine::GameObject> _normal;
    Engine::Ref<Engine::GameObject> _ingameNormal;
    Engine::Ref<Engine::GameObject> _arena;

protected:
    void Start() override;
};

// Fits the background camera to the screen: a 2:1 screen sees _minScale, narrower ones more.
class DornvaleBackgroundScaler : public Engine::Behaviour {
public:
    float _minScale = 6;
    float _maxScale = 7.7f;
    Engine::Ref<Engine::Gui::Camera> _backgroundCam;

    static float OrthographicSizeFor(float aspect, float minScale, float maxScale);

protected:
    void Awake() override;
};

} // namespace Com::Ombrix::Dornvale
