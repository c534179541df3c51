#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Testing {

// Equal within a thousandth of a unit: for values computed through rotations and scales.
inline ::testing::AssertionResult Near(Engine::Vector2 actual, Engine::Vector2 expected) {
    if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

// A fresh engine with an 800 x 600 screen, an event system and an overlay canvas at scale 1, so
// canvas units are screen pixels with (0, 0) at the screen's lower-left corner.
class GuiScene : public ::testing::Test {
protected:
    GuiScene() {
        Engine::Screen::SetResolution(800, 600, false);
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::Gui::EventSystem>();
        canvasObject = Engine::GameObject::Create<Engine::Gui::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Engine::Gui::Canvas>();
    }

    static Engine::Gui::RectTransform* RectOf(Engine::GameObject* object) {
        return static_cast<Engine::Gui::RectTransform*>(object->GetTransform());
    }
    Engine::Gui::RectTransform* CanvasRect() const { return RectOf(canvasObject); }

    // A rectangle anchored at its parent's lower-left corner, pivot at its own lower-left, so
    // `position` is its lower-left corner in the parent's lower-left-based space.
    static Engine::GameObject* Box(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                   Engine::Vector2 size) {
        auto* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(name, parent);
        auto* rect = RectOf(object);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return object;
    }
    // The same with an image that takes raycasts.
    static Engine::GameObject* ImageBox(const std::string& name, Engine::Transform* parent, Engine::Vector2 position,
                                        Engine::Vector2 size) {
        auto* object = Box(name, parent, position, size);
        object->AddComponent<Engine::Gui::Image>();
        return object;
    }

    Engine::SteppedLoop loop;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Gui::Canvas* canvas = nullptr;
};

} // namespace Testing
