#pragma once

#include "ui/scroll/InfinityScroll.h"
#include "ui/scroll/ScrollPrefabs.h"

#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/gui/Image.h"
#include "platform/gui/LayoutElement.h"
#include "tests/ui/UiScene.h"

#include <map>
#include <string>
#include <vector>

namespace Testing {

// A carousel built by its prefab builder in the middle of the 800 x 600 screen, its templates
// named by letters and `length` long, as a screen builds one.
class CarouselScene : public UiScene {
protected:
    using InfinityScroll = Com::Ombrix::View::Component::Control::Scroll::InfinityScroll;
    using RectTransform = Engine::Gui::RectTransform;

    static Engine::Prefab Template(const std::string& name, float length, float preferred) {
        return Engine::Prefab(name, [name, length, preferred](Engine::Transform* parent) {
            Engine::GameObject* object = Engine::GameObject::Create<RectTransform>(name, parent);
            static_cast<RectTransform*>(object->GetTransform())->SetSizeDelta({length, length});
            object->AddComponent<Engine::Gui::Image>();
            auto* element = object->AddComponent<Engine::Gui::LayoutElement>();
            element->SetPreferredWidth(preferred);
            element->SetPreferredHeight(preferred);
            return object;
        });
    }

    InfinityScroll* Build(const std::string& letters, float length, Engine::Vector2 view, bool looping,
                          bool centerMode = false, bool horizontal = true) {
        Com::Ombrix::View::Component::Prefabs::CarouselSetup setup;
        setup.viewSize = view;
        setup.looping = looping;
        setup.centerMode = centerMode;
        setup.horizontal = horizontal;
        for (const char letter : letters) setup.templates.push_back(Template(std::string(1, letter), length, length));
        carousel = Com::Ombrix::View::Component::Prefabs::BuildInfinityScroll(CanvasRect(), setup);
        view_ = static_cast<RectTransform*>(carousel->GetTransform());
        return carousel;
    }
    // The letter each clone's name will stand for.
    void MapLetters() {
        for (Engine::Transform* child : carousel->Content->Children())
            letterOf[std::to_string(child->GetGameObject()->InstanceId())] = child->GetGameObject()->Name();
    }
    void Init() {
        MapLetters();
        carousel->Init();
    }

    // The clones' templates, first to last.
    std::string Letters() const {
        std::string letters;
        for (const auto& clone : carousel->ListClone()) {
            const auto found = letterOf.find(clone->GetGameObject()->Name());
            letters += found == letterOf.end() ? "?" : found->second;
        }
        return letters;
    }
    // A clone's centre from the view's pivot along x, in screen pixels.
    float ScreenX(const RectTransform& clone) const {
        return ScreenCenter(clone).x - Testing::UiDriver::ScreenCenterOf(*view_->GetGameObject()).x;
    }
    static Engine::Vector2 ScreenCenter(const RectTransform& rect) {
        return Testing::UiDriver::ScreenCenterOf(*rect.GetGameObject());
    }
    std::vector<float> ClonePositions() const {
        std::vector<float> positions;
        for (const auto& clone : carousel->ListClone()) positions.push_back(ScreenX(*clone));
        return positions;
    }

    // A finger pressed at the view's centre, moved along `xs` (offsets from it), held still for a
    // while so the strip catches up, then lifted at `releaseX`; the lift's frame runs.
    void Fling(const std::vector<float>& xs, float releaseX) {
        const Engine::Vector2 centre = Testing::UiDriver::ScreenCenterOf(*view_->GetGameObject());
        Engine::Input::FeedTouch({0, centre, {}, Engine::TouchPhase::Began});
        loop.RunFrames(1);
        float last = 0;
        for (const float x : xs) {
            Engine::Input::FeedTouch({0, centre + Engine::Vector2{x, 0}, {x - last, 0}, Engine::TouchPhase::Moved});
            loop.RunFrames(1);
            last = x;
        }
        loop.RunFrames(120);
        Engine::Input::FeedTouch({0, centre + Engine::Vector2{releaseX, 0}, {releaseX - last, 0}, Engine::TouchPhase::Ended});
        loop.RunFrames(1);
    }

    InfinityScroll* carousel = nullptr;
    RectTransform* view_ = nullptr;
    std::map<std::string, std::string> letterOf;  // template instance identifier -> letter
};

} // namespace Testing
