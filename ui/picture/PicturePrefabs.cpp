/*
 * Builds the objects of the picture views in code, setting up their rectangles, components and
 * links, and hands each back ready to use. The manager receives the icon's builder as its
 * template, so a new spinner comes from the same function that other code can call directly. The
 * spinner's look is drawn here too, pixel by pixel, instead of being loaded.
 */
#include "ui/picture/PicturePrefabs.h"

#include "ui/picture/DownloadableImage.h"
#include "ui/picture/LoadingIcon.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Texture.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/Sprite.h"

#include <cmath>
#include <memory>

namespace Com::Ombrix::View::Component::Prefabs {

namespace {

// The cast holds because Create is told to give the object a RectTransform; an object created
// without that type argument, like the manager's, has no such promise.
Engine::GameObject* Sized(const char* name, Engine::Transform* parent, Engine::Vector2 size) {
    auto* object = Engine::GameObject::Create<Engine::Gui::RectTransform>(name, parent);
    static_cast<Engine::Gui::RectTransform*>(object->GetTransform())->SetSizeDelta(size);
    return object;
}

// Eight dots round a circle, fading one after the other, drawn in code: the spinner over a picture
// on its way, light enough that what lies beneath still shows.
Engine::Gui::SpritePtr SpinnerPicture() {
    // Drawn on the first call only; later icons share this sprite, which the static pointer keeps
    // alive.
    static const Engine::Gui::SpritePtr sprite = [] {
        constexpr int Side = 64;
        constexpr float Centre = Side / 2.0f, Radius = 22, Dot = 5.5f;
        constexpr float Turn = 6.2831853f;
        auto texture = std::make_shared<Engine::Texture>(Side, Side);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                Engine::Color colour = Engine::Color::Clear();
                for (int i = 0; i < 8; ++i) {
                    const float angle = Turn * static_cast<float>(i) / 8;
                    // Distances are taken from the middle of the pixel, hence the 0.5. Dot 0 is
                    // centred at (32, 10) and dot 2, a quarter turn on, at (54, 32). Neighbouring
                    // centres lie about 16.8 apart, more than two dot radii, so no pixel falls in
                    // two dots.
                    const float dx = x + 0.5f - (Centre + Radius * std::sin(angle));
                    const float dy = y + 0.5f - (Centre - Radius * std::cos(angle));
                    // Alpha climbs from 0.25 for dot 0 through 0.45 for dot 2 to 0.95 for dot 7.
                    if (dx * dx + dy * dy <= Dot * Dot) colour = {1, 1, 1, 0.25f + 0.7f * static_cast<float>(i) / 7};
                }
                texture->SetPixel(x, y, colour);
            }
        return std::make_shared<Engine::Gui::Sprite>("loading_spinner", Engine::Vector2{Side, Side}, 100.f, texture);
    }();
    return sprite;
}

} // namespace

Engine::GameObject* BuildLoadingIcon(Engine::Transform* parent) {
    auto* object = Sized("LoadingIcon", parent, {LoadingIcon::SD_SIZE, LoadingIcon::SD_SIZE});
    auto* image = object->AddComponent<Engine::Gui::Image>();
    image->SetSprite(SpinnerPicture());
    // Never in the way of a tap on the picture beneath.
    image->SetRaycastTarget(false);
    object->AddComponent<LoadingIcon>();
    return object;
}

LoadingIconManager* BuildLoadingIconManager(Engine::Transform* parent) {
    auto* object = Engine::GameObject::Create("LoadingIconManager", parent);
    auto* manager = object->AddComponent<LoadingIconManager>();
    manager->_baseLoadingIcon = Engine::Prefab("LoadingIcon", BuildLoadingIcon);
    return manager;
}

Control::DownloadableImage* BuildDownloadableImage(Engine::Transform* parent, Engine::Vector2 size) {
    auto* object = Sized("DownloadableImage", parent, size);
    auto* view = object->AddComponent<Control::DownloadableImage>();
    view->_rawImage = object->AddComponent<Engine::Gui::RawImage>();
    return view;
}

} // namespace Com::Ombrix::View::Component::Prefabs
