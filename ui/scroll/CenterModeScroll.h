#pragma once

#include "ui/scroll/IScrollRect.h"

#include "platform/base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/gui/RectTransform.h"

namespace Com::Ombrix::View::Component::Control {

// Sits beside a looping carousel on the same object. Whenever the carousel comes to rest it picks
// the clone nearest the view and glides the content until that clone's centre sits on the view's
// pivot; it announces each newly centred clone. Clones of one template share the template's
// instance identifier as their name.
class CenterModeScroll : public Engine::Behaviour {
public:
    struct CenterItemEventArgs {
        Engine::Ref<Engine::Gui::RectTransform> Target;
    };

    // Scene settings. `Enabled` switches the glide (the behaviour's own flag is SetEnabled).
    float RatioSpeed = 0.05f;  // of the remaining distance, per frame
    bool Enabled = true;
    bool Horizontal = true;
    bool Vertical = false;  // used when Horizontal is off

    Base::Event<CenterItemEventArgs> CenterHandler;

    // Takes the carousel of its object and listens to it; later calls do nothing.
    void Init();
    // `inMainItem`: `item` is a template, and its nearest clone is meant.
    void SetCenterItem(Engine::Gui::RectTransform* item, bool force, bool inMainItem);
    void SetCenterItem(int position);
    void SetCenter(bool force);
    void FirstItem(bool force);
    void NextItem(int num);
    void PrevItem(int num);
    bool IsFirst(int offset) const;
    bool IsLast(int offset) const;
    int FindPositionClone(Engine::Gui::RectTransform* item) const;

    Engine::Gui::RectTransform* CenterItem() const { return centerItem.Get(); }
    bool IsRun() const { return isRun; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    IScrollRect* Carousel() const { return scrollRect.Get(); }
    const IScrollRect::RectList* Clones() const;
    int IndexOfCenter() const;
    int FindInClone(Engine::Gui::RectTransform* item, bool inMainList) const;
    Engine::Gui::RectTransform* FindMinObject() const;
    Engine::Vector3 PositionOf(const Engine::Gui::RectTransform& item) const;
    void UpdateContentPosition(Engine::Gui::RectTransform* target);
    bool SmoothMove(Engine::Gui::RectTransform* target);
    void Centre(Engine::Gui::RectTransform* target, bool force);
    void OnCenter(Engine::Gui::RectTransform* target);
    void Subscribe(IScrollRect& carousel);
    void Unsubscribe(IScrollRect& carousel);

    void OnStopGlide(const void* sender, const Base::EventArgs& args);
    void OnCarouselDrag(const void* sender, const Base::EventArgs& args);
    void OnCarouselStop(const void* sender, const Base::EventArgs& args);

    Engine::Ref<IScrollRect> scrollRect;
    Engine::Ref<Engine::Gui::RectTransform> centerItem;
    Engine::Ref<Engine::Gui::RectTransform> oldcenterItem;
    bool isRun = false;
    bool isInit = false;
};

} // namespace Com::Ombrix::View::Component::Control
