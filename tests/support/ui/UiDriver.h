#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Math.h"
#include "platform/engine/Texture.h"
#include "platform/gui/RectTransform.h"

#include <memory>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {
class Renderer;
}

namespace Testing {

// Drives screens as a player would: it finds objects, taps, types, drags and scrolls through the
// real input path (touches fed to the engine, hit by the event system's raycast, keys through the
// focused input field) and reads what is shown.
// Each gesture runs the frames it takes on the given loop.
class UiDriver {
public:
    // What text an object shows, or nothing when it shows none: the text renderer's reading unless
    // a test installs another; an empty reader restores it.
    using TextReader = std::function<std::optional<std::string>(const Engine::GameObject&)>;
    static void SetTextReader(TextReader reader);

    explicit UiDriver(Engine::SteppedLoop& loop);
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    // An active object by name, or by a path of names ("Canvas/Popup/Ok"); with a root, a
    // descendant of it by name or path, inactive ones included.
    static Engine::GameObject* Find(std::string_view nameOrPath);
    static Engine::GameObject* Find(const Engine::GameObject& root, std::string_view nameOrPath);

    // The centre of the object's rectangle in screen pixels.
    static Engine::Vector2 ScreenCenterOf(const Engine::GameObject& object);

    // A touch down and up at the centre of the object, one frame each. It lands on whatever the
    // raycast hits there; true when that was the object (or something inside it) and its canvas
    // groups allow interaction. False for a name that finds nothing.
    bool Tap(std::string_view nameOrPath);
    bool Tap(const Engine::GameObject& object);
    void TapAt(Engine::Vector2 screenPoint);
    // A finger pressed at the object's centre, moved by `delta` in `steps` frames, then lifted;
    // true when the press landed on the object.
    bool Drag(const Engine::GameObject& object, Engine::Vector2 delta, int steps = 5);
    void DragAlong(const std::vector<Engine::Vector2>& points);
    // A scroll wheel turned over the object's centre.
    void Scroll(const Engine::GameObject& object, Engine::Vector2 delta);
    void PressBack();
    // A tap on the object's input field, then `text` typed on the keyboard it opened (a line break
    // submits a single-line field); true when the tap gave the field the focus, so the text reached
    // it. False for a name that finds nothing or an object without a field.
    bool Type(std::string_view nameOrPath, std::string_view text);
    bool Type(const Engine::GameObject& object, std::string_view text);
    // The keyboard's done key on the object's focused input field, which ends the edit; false when
    // the field does not have the focus.
    bool EndEdit(std::string_view nameOrPath);
    bool EndEdit(const Engine::GameObject& object);
    // An editing key on the keyboard, as the window passes it to the focused input field; false
    // when no field has the focus or the key does nothing there.
    bool PressKey(Engine::KeyCode key);

    // Active in the hierarchy and not faded out by its canvas groups.
    static bool IsShown(const Engine::GameObject& object);
    static std::optional<std::string> TextOf(const Engine::GameObject& object);
    // The texts shown in the subtree, in hierarchy order.
    static std::vector<std::string> VisibleTexts(const Engine::GameObject& root);
    // The sprite name of the object's image; empty without an image or a sprite.
    static std::string SpriteOf(const Engine::GameObject& object);

    // Draws the screen as it stands into a texture of the screen's size (rows from the top) and
    // keeps it for PixelAt.
    std::shared_ptr<Engine::Texture> CaptureScreen();
    // A pixel of the last capture at a screen point (pixels, y up from the bottom, as
    // ScreenCenterOf gives); captures first when nothing was captured yet.
    Engine::Color PixelAt(int x, int y);
    Engine::Color PixelAt(Engine::Vector2 screenPoint);
    // The screen box (pixels, y up) around the object's rectangle.
    static Engine::Gui::Rect ScreenRectOf(const Engine::GameObject& object);
    // Captures the screen and writes it as `name`.png into the screenshot folder (the build's
    // screenshots/ folder, or DORNVALE_SCREENSHOT_DIR); the name keeps letters, digits, '-' and
    // '_' only. Returns the file's path, empty when it could not be written.
    std::string Screenshot(std::string_view name);

private:
    Engine::SteppedLoop& _loop;
    std::unique_ptr<Engine::Render::Renderer> _renderer;
    std::shared_ptr<Engine::Texture> _capture;
};

} // namespace Testing
