#pragma once

#include "ui/controls/EnhancedButton.h"
#include "ui/core/BaseView.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Engine {
class Transform;
}
namespace Engine::Gui {
class Camera;
class Image;
class RectTransform;
}

namespace Com::Ombrix::View::Component {

// Scales the image so that it covers its parent, keeping its proportions.
class FitScreenImage : public BaseView {
public:
    void UpdateSplash();

    Engine::Ref<Engine::Gui::RectTransform> ParentTransform;
    Engine::Ref<Engine::Gui::RectTransform> ImageTransform;

protected:
    void Start() override { UpdateSplash(); }
};

// Follows another rectangle's world position and size, writing only when the target changed.
class FitTransform : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Gui::RectTransform> Target;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Ref<Engine::Gui::RectTransform> rectTransform;
};

// Once, on its first frame: the layout element's minimum and preferred heights become the
// rectangle's height.
class FlexibleSize : public BaseView {
protected:
    void Update() override;

private:
    bool _updated = false;
};

// Follows another object's world position.
class LinkTransform : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Transform> Target;

protected:
    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};

// Scales by the width of its MiniCanvas against the canvas's reference width.
class MiniCanvasChild : public BaseView {
public:
    void UpdateUI(float ratio);
};

// Once, on its first frame: every active MiniCanvasChild on it or below it is scaled by the ratio
// of its width to referenceWidth.
class MiniCanvas : public BaseView {
public:
    int referenceWidth = 0;

protected:
    void Update() override;

private:
    bool _updated = false;
};

// Grows the main menu on screens wider than 16:9, up to the maximum at 21:9.
class MainMenuScaler : public Engine::Behaviour {
public:
    static constexpr float MinAspect = 1.7786666f;
    static constexpr float MaxAspect = 2.3333333f;
    static constexpr float AspectRange = 0.55466664f;

    float _minScale = 1;
    float _maxScale = 1.1f;
    float _minYPos = -24;
    float _maxYPos = -72;
    Engine::Ref<Engine::Gui::Camera> _cam;
    Engine::Ref<Engine::Transform> _objScale;

    // What Awake applies, for the aspect given.
    void Apply(float aspect);

protected:
    void Awake() override;
};

// Turns and grows a button's icon while the button is toggled on.
class RotateIcon : public BaseView {
public:
    static constexpr float TweenTime = 0.2f;
    static constexpr float ActiveScale = 0.8f;
    static constexpr float InactiveScale = 0.6f;

    bool IsActive() const { return _isActive; }

    Engine::Ref<Engine::Gui::Image> _icon;
    float _angle = 0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick(const void* sender, const EnhancedButton::PointerEventDataEventArgs& args);
    void SetIcon();

    Engine::Ref<EnhancedButton> _button;
    bool _isActive = false;
};

// Remembers which list items have played their effect.
class ListItemEffectMarker : public BaseView {
public:
    // True the first time for an id.
    bool MarkEffect(int itemId);
    void Reset() { _itemIds.clear(); }

private:
    std::vector<int> _itemIds;
};

} // namespace Com::Ombrix::View::Component
