#pragma once

#include "ui/core/BaseView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ScreenOrientation.h"
#include "platform/gui/Sprite.h"

#include <string>

namespace Engine::Gui {
class Image;
class RichTextLabel;
}

namespace Com::Ombrix::Fx {

// The caption of a revolution effect.
class RevolutionFx : public Engine::Behaviour {
public:
    // Scene data.
    Engine::Ref<Engine::Gui::RichTextLabel> _revolutionTxt;

    void SetText(const std::string& text);
};

} // namespace Com::Ombrix::Fx

namespace Com::Ombrix::View {

// The table's picture by the kind of table: the special tables and the arena have their own;
// an offline game always has the plain one.
class ChangeTableBySpecial : public BaseView {
public:
    // Scene data.
    Engine::Ref<Engine::Gui::Image> _image;
    Engine::Gui::SpritePtr _normal;
    Engine::Gui::SpritePtr _special;
    Engine::Gui::SpritePtr _arena;

protected:
    void Start() override;
};

// The table's logo: the arena's in an arena, else the plain one, at the picture's own size.
class ChangeTableLogo : public BaseView {
public:
    // Scene data.
    Engine::Gui::SpritePtr _normalLogo;
    Engine::Gui::SpritePtr _arenaLogo;
    Engine::Ref<Engine::Gui::Image> _image;

protected:
    void Start() override;
};

// Places kept for screens with a notch; nothing reads them yet.
class IphoneXAlign : public Engine::Behaviour {
public:
    Engine::Vector3 IphoneXLocation;
};

class IphoneXAlignOrientation : public Engine::Behaviour {
public:
    Engine::ScreenOrientation TriggerOrientattion = Engine::ScreenOrientation::Portrait;
    Engine::Vector3 IphoneXLocation;
    Engine::Vector3 NormalLocation;

private:
    Engine::ScreenOrientation _orientattion = Engine::ScreenOrientation::LandscapeLeft;
};

class IphoneXOffsetX : public Engine::Behaviour {
public:
    float offset = 0;
};

} // namespace Com::Ombrix::View
