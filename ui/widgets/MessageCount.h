#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Engine::Gui {
class Image;
class RichTextLabel;
class Text;
}

namespace Com::Ombrix::View::Component {

// The red counter badge: hidden at zero or below, "9+" from ten on.
class MessageCount : public Engine::Behaviour {
public:
    int NumberCount() const { return _numberCount; }
    // Raises ChangeValueHandler on every set, also with the same value.
    void SetNumberCount(int count);
    void SetActiveColor(bool isActive);

    Engine::Ref<Engine::Gui::Text> CountText;
    Engine::Ref<Engine::Gui::RichTextLabel> RichCountText;
    Base::Event<int> ChangeValueHandler;
    Engine::Color _darkColor = Engine::Color::White();
    Engine::Color _lightColor = Engine::Color::White();
    Engine::Ref<Engine::Gui::Image> _bg;

protected:
    void Awake() override;
    void Start() override;

private:
    int _numberCount = 0;
};

// One badge showing the sum of several others.
class GroupMessageCount : public Engine::Behaviour {
public:
    Engine::Ref<MessageCount> _parentMessage;
    // Entries may be empty.
    std::vector<Engine::Ref<MessageCount>> _childMassage;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnChildChange(const void* sender, const int& count) { UpdateSum(); }
    void UpdateSum();
};

// A row of league stars: star i shows exactly when i < the count.
class LeagueStar : public Engine::Behaviour {
public:
    void SetStar(int star);

    std::vector<Engine::Ref<Engine::GameObject>> Stars;
};

} // namespace Com::Ombrix::View::Component
