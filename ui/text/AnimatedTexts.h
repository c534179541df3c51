#pragma once

#include "ui/core/BaseView.h"

#include "platform/base/Enumerator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Engine::Gui {
class RichTextLabel;
}

namespace Com::Ombrix::View::Component {

// "<color=#RRGGBB>" of the colour followed by the text; the tag is left open, so the colour runs
// to the end of the label.
std::string GetColor(Engine::Color color, const std::string& text);

// A value and its signed, coloured change.
class AnimatedChangedScore : public Engine::Behaviour {
public:
    void ShowScore();
    // The rich text label on this object, looked up at each use.
    Engine::Gui::RichTextLabel* Label() const;

    Engine::Color changedColor = Engine::Color::White();
    int Value = 0;
    int Change = 0;
};

// Counts an integer label from the last value set to the new one.
class AnimatedLabel : public Engine::Behaviour {
public:
    // A count already running goes on: both write the label until each ends.
    void SetValue(int value);

    Engine::Ref<Engine::Gui::RichTextLabel> Label;

protected:
    void Awake() override;

private:
    int _oldValue = 0;
};

// Counts a label up from 0; a new value restarts the count.
class AnimatedNumericText : public Engine::Behaviour {
public:
    void SetValue(float value);
    void Reset();

    Engine::Ref<Engine::Gui::RichTextLabel> TextPercent;

protected:
    void Awake() override;
    void OnDestroy() override;
};

// A value, a separator and the coloured change, which ShowAnimation then counts into the value.
class AnimatedReward : public BaseView {
public:
    void Show();
    void ShowAnimation();

    int Value = 0;
    int Change = 0;
    Engine::Color ChangedColor = Engine::Color::White();
    Engine::Ref<Engine::Gui::RichTextLabel> _label;
    std::string _separatorSymbol;

protected:
    void OnInit() override;

private:
    Base::Enumerator Animated();
    void Write(int value);

    int _oldValue = 0;
    // The change as shown while the count runs.
    int _change = 0;
};

} // namespace Com::Ombrix::View::Component
