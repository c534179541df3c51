/*
 * Turns test steps into engine input and runs the stepped loop so that the screens react. Gestures
 * on an object aim at its projected centre, check by raycast what lies there, then feed touches
 * with a frame after each one. Lookups and readings are static and run no frames. Captures are
 * different: the renderer and the last picture are kept in the driver, and pixel reads use that
 * picture until a new capture is made.
 */
#include "tests/support/ui/UiDriver.h"

#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Image.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/ShownText.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace Testing {
namespace {

using Engine::GameObject;
using Engine::Vector2;

UiDriver::TextReader& Reader() {
    // One reader serves the whole process, so a reader installed by one test stays in force for
    // every driver until SetTextReader is called again.
    static UiDriver::TextReader reader = &Engine::Gui::ShownText;
    return reader;
}

void Touch(Vector2 position, Engine::TouchPhase phase) { Engine::Input::FeedTouch({0, position, {}, phase}); }

// What a player touching the point would reach: the object (or something inside it), not blocked
// by its canvas groups.
bool Hits(const GameObject& object, Vector2 screenPoint) {
    const auto hit = Engine::Gui::EventSystem::Raycast(screenPoint);
    return hit.gameObject && hit.gameObject->GetTransform()->IsChildOf(object.GetTransform()) &&
           Engine::Gui::CanvasGroup::GroupsAllowInteraction(*hit.gameObject);
}

void CollectTexts(const GameObject& object, std::vector<std::string>& texts) {
    // A hidden object ends the walk for its whole subtree. Otherwise its own text comes before
    // those of its children.
    if (!UiDriver::IsShown(object)) return;
    if (auto text = UiDriver::TextOf(object)) texts.push_back(std::move(*text));
    for (const Engine::Transform* child : object.GetTransform()->Children()) CollectTexts(*child->GetGameObject(), texts);
}

} // namespace

UiDriver::UiDriver(Engine::SteppedLoop& loop) : _loop(loop) {}
UiDriver::~UiDriver() = default;

void UiDriver::SetTextReader(TextReader reader) {
    Reader() = reader ? std::move(reader) : TextReader(&Engine::Gui::ShownText);
}

GameObject* UiDriver::Find(std::string_view nameOrPath) { return GameObject::Find(nameOrPath); }

GameObject* UiDriver::Find(const GameObject& root, std::string_view nameOrPath) {
    // A direct match wins over a deeper one: with both root/Popup/Ok and root/Ok, "Ok" gives
    // root/Ok even if Popup comes first. Below that the search is depth first, repeating this
    // order at each level. A path is resolved from the given root only.
    if (Engine::Transform* found = root.GetTransform()->Find(nameOrPath)) return found->GetGameObject();
    // A name alone may be deeper than a child.
    if (nameOrPath.find('/') != std::string_view::npos) return nullptr;
    for (const Engine::Transform* child : root.GetTransform()->Children())
        if (GameObject* found = Find(*child->GetGameObject(), nameOrPath)) return found;
    return nullptr;
}

Vector2 UiDriver::ScreenCenterOf(const GameObject& object) {
    const auto* rect = dynamic_cast<const Engine::Gui::RectTransform*>(object.GetTransform());
    // The rectangle's centre is used because the transform's position is its pivot, which may lie
    // at an edge. Objects without a rectangle fall back to their position.
    const Engine::Vector3 world = rect ? rect->TransformPoint(rect->GetRect().Center()) : object.GetTransform()->Position();
    const auto* canvas = object.GetComponentInParent<Engine::Gui::Canvas>();
    return Engine::Gui::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, world);
}

bool UiDriver::Tap(std::string_view nameOrPath) {
    const GameObject* object = Find(nameOrPath);
    return object && Tap(*object);
}

bool UiDriver::Tap(const GameObject& object) {
    const Vector2 center = ScreenCenterOf(object);
    // Judged before the touch, since the frames it runs may move or remove the object. The tap is
    // sent even on a miss, as a player's finger would be, so false does not mean that nothing
    // happened.
    const bool hits = Hits(object, center);
    // A missed tap fails far from its cause: what took it is what the failure needs to show.
    if (!hits) {
        const auto hit = Engine::Gui::EventSystem::Raycast(center);
        std::cerr << "A tap on " << object.Path() << " reached "
                  << (hit.gameObject ? hit.gameObject->Path() : std::string("nothing")) << "\n";
    }
    TapAt(center);
    return hits;
}

void UiDriver::TapAt(Vector2 screenPoint) {
    Touch(screenPoint, Engine::TouchPhase::Began);
    // Press and release need separate frames, so that the screens handle the press before the
    // release arrives.
    _loop.RunFrames(1);
    Touch(screenPoint, Engine::TouchPhase::Ended);
    _loop.RunFrames(1);
}

bool UiDriver::Drag(const GameObject& object, Vector2 delta, int steps) {
    const Vector2 from = ScreenCenterOf(object);
    const bool hits = Hits(object, from);
    std::vector<Vector2> points{from};
    // Points are computed from the start rather than added up, so rounding does not accumulate. A
    // delta of (100, 0) in 5 steps gives offsets 20, 40, 60, 80 and 100; with the press and the
    // release that takes 7 frames.
    for (int i = 1; i <= steps; ++i) points.push_back(from + delta * (static_cast<float>(i) / steps));
    DragAlong(points);
    return hits;
}

void UiDriver::DragAlong(const std::vector<Vector2>& points) {
    if (points.empty()) return;
    Touch(points.front(), Engine::TouchPhase::Began);
    _loop.RunFrames(1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Each move carries the distance from the previous point, not from the start. A single
        // point skips this loop and acts as a tap.
        Engine::Input::FeedTouch({0, points[i], points[i] - points[i - 1], Engine::TouchPhase::Moved});
        _loop.RunFrames(1);
    }
    Touch(points.back(), Engine::TouchPhase::Ended);
    _loop.RunFrames(1);
}

void UiDriver::Scroll(const GameObject& object, Vector2 delta) {
    Engine::Gui::EventSystem::FeedScroll(ScreenCenterOf(object), delta);
    _loop.RunFrames(1);
}

void UiDriver::PressBack() {
    // The back button arrives as Escape through the general input only; unlike PressKey, this does
    // not hand the key to a focused field.
    Engine::Input::FeedKeyDown(Engine::KeyCode::Escape);
    _loop.RunFrames(1);
}

bool UiDriver::Type(std::string_view nameOrPath, std::string_view text) {
    const GameObject* object = Find(nameOrPath);
    return object && Type(*object, text);
}

bool UiDriver::Type(const GameObject& object, std::string_view text) {
    // The tap's frames may remove the field.
    const Engine::Ref<Engine::Gui::InputField> field = object.GetComponent<Engine::Gui::InputField>();
    if (!field) return false;
    Tap(object);
    // The reference tests false once the field is destroyed. A tap that landed elsewhere leaves
    // the field without focus, and then no text is typed.
    if (!field || !field->IsFocused()) return false;
    field->Type(text);
    _loop.RunFrames(1);
    return true;
}

bool UiDriver::EndEdit(std::string_view nameOrPath) {
    const GameObject* object = Find(nameOrPath);
    return object && EndEdit(*object);
}

bool UiDriver::EndEdit(const GameObject& object) {
    auto* field = object.GetComponent<Engine::Gui::InputField>();
    // No tap is made here, so the field must already have the focus, for example from Type.
    if (!field || !field->IsFocused()) return false;
    field->Submit();
    _loop.RunFrames(1);
    return true;
}

bool UiDriver::PressKey(Engine::KeyCode key) {
    Engine::Input::FeedKeyDown(key);
    Engine::Gui::InputField* field = Engine::Gui::InputField::Focused();
    // The key goes both to the general input and straight to the focused field. The field is used
    // before the frame runs, because that frame may move the focus or remove it.
    const bool handled = field && field->ProcessKey(key);
    _loop.RunFrames(1);
    return handled;
}

bool UiDriver::IsShown(const GameObject& object) {
    return object.ActiveInHierarchy() && Engine::Gui::CanvasGroup::GroupAlpha(object) > 0;
}

std::optional<std::string> UiDriver::TextOf(const GameObject& object) {
    return Reader()(object);
}

std::vector<std::string> UiDriver::VisibleTexts(const GameObject& root) {
    std::vector<std::string> texts;
    CollectTexts(root, texts);
    return texts;
}

std::string UiDriver::SpriteOf(const GameObject& object) {
    const auto* image = object.GetComponent<Engine::Gui::Image>();
    return image && image->GetSprite() ? image->GetSprite()->Name() : std::string();
}

std::shared_ptr<Engine::Texture> UiDriver::CaptureScreen() {
    // The renderer is created at the first capture and then reused, so tests that never look at
    // pixels do not need one.
    if (!_renderer) _renderer = std::make_unique<Engine::Render::Renderer>();
    _renderer->Draw();
    _capture = _renderer->Capture();
    return _capture;
}

Engine::Color UiDriver::PixelAt(int x, int y) {
    if (!_capture) CaptureScreen();
    // The capture's rows run from the top while y runs from the bottom: at height 1300, y 0 reads
    // row 1299. Frames run since the last capture are not reflected; call CaptureScreen again to
    // see them.
    return _capture->GetPixel(x, _capture->Height() - 1 - y);
}

Engine::Color UiDriver::PixelAt(Vector2 screenPoint) {
    // The casts drop the fraction, so 10.9 reads pixel 10.
    return PixelAt(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y));
}

Engine::Gui::Rect UiDriver::ScreenRectOf(const GameObject& object) {
    const auto* rect = dynamic_cast<const Engine::Gui::RectTransform*>(object.GetTransform());
    if (!rect) return {};
    const auto* canvas = object.GetComponentInParent<Engine::Gui::Canvas>();
    const Engine::Gui::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    // The limits start inverted so that the first corner replaces both. All corners are projected
    // because a rotated rectangle has its extremes at different ones. Corners from (10, 20) to
    // (110, 70) give x 10, y 20, width 100 and height 50.
    Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (const Engine::Vector3& corner : rect->GetWorldCorners()) {
        const Vector2 p = Engine::Gui::RectTransformUtility::WorldToScreenPoint(camera, corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

std::string UiDriver::Screenshot(std::string_view name) {
    std::string file;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') file += c;
    if (file.empty()) file = "screenshot";
    const char* env = std::getenv("DORNVALE_SCREENSHOT_DIR");
    // A variable that is set but empty counts as unset.
    const std::filesystem::path folder = env && *env ? env : DORNVALE_SCREENSHOT_DIR;
    std::error_code error;
    // The error is not examined here: if the folder cannot be made, the file fails to open and the
    // result is empty.
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = folder / (file + ".png");
    const auto png = CaptureScreen()->EncodeToPNG();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return out ? path.string() : std::string();
}

} // namespace Testing
