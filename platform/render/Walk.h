#pragma once

#include "platform/engine/Math.h"
#include "platform/gui/RectMask2D.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/Hasher.h"
#include "platform/render/Quad.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
}

namespace Engine::Gui {
class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class SelectionCaret;
class Shadow;
}

namespace Engine::Render::Detail {

// Goes down the hierarchy under each root canvas in drawing order, appending a command for each
// graphic it draws and adding what those are made of to the frame's signature.
class Walk {
public:
    Walk(std::vector<Command>& commands, std::vector<Quad>& turnedMasks, Hasher& hash, int width, int height)
        : _commands(commands), _turnedMasks(turnedMasks), _hash(hash), _width(width), _height(height) {}

    void Root(const Gui::Canvas& canvas);

private:
    Vector2 ToFrame(Vector3 world) const;

    // What a node's graphics inherit is carried down the walk rather than looked up above each
    // graphic: `clip` is the rect masks' screen box over the node's ancestors (as
    // RectMask2D::ClipOf finds it), and the canvas groups' alphas stand on `_groups` in the order
    // CanvasGroup::GroupAlpha multiplies them, read from the top down to `floor`.
    void Node(const Transform& t, int sortingOrder, const std::optional<Gui::RectMask2D::ScreenClip>& clip,
              std::size_t floor);

    // What the walk asks of a node's components, read in one pass through the engine's table of what
    // each component type is: a dynamic cast per component per frame was most of the walk's time.
    struct Parts {
        const Gui::RectTransform* rect = nullptr;
        const Gui::RectMask2D* mask = nullptr;  // the first, as GetComponent finds it
        const Gui::Shadow* shadow = nullptr;
    };
    // Also leaves the node's canvas groups, in component order, in `_nodeGroups`.
    Parts PartsOf(const GameObject& object);

    // The node's own active groups, in component order up to the first that ignores its parents,
    // pushed so that they read in that order from the top; such a group cuts off those below.
    void PushGroups(std::size_t& floor);
    float GroupAlpha(std::size_t floor) const;

    // Local space to frame pixels: the local origin and the local unit vectors.
    Quad UnitOf(const Gui::RectTransform& rect) const;

    // A mask whose rectangle is turned on the screen, where its bounding box would let the corners
    // through, is carried down to the graphics below it; an upright mask is its box exactly.
    void PushIfTurned(const Gui::RectTransform& maskRect);
    // The turned masks above a graphic, nearest first, into the frame's list. Returns how many.
    int TurnedMasks();

    void Graphics(const Gui::RectTransform& rect, int sortingOrder, const std::optional<Gui::RectMask2D::ScreenClip>& mask,
                  float groupAlpha, const Gui::Shadow* shadow);

    // The caret's bar as it shows now, at least a pixel wide; false while it is hidden.
    bool CaretBar(const Gui::SelectionCaret& caret, Command& command) const;

    // What each kind of graphic is, found once per type: a dynamic cast per graphic per frame
    // would cost more than the rest of an unchanged frame.
    static Command::Kind KindOf(const Gui::Graphic& graphic);
    static Command::Kind FindKind(const Gui::Graphic& graphic);

    void Signature(const Command& command, const Gui::Graphic& graphic);

    std::vector<Command>& _commands;
    std::vector<Command> _carets;  // waiting for their siblings to be drawn first
    std::vector<Quad>& _turnedMasks;
    Hasher& _hash;
    int _width, _height;
    const Gui::Camera* _camera = nullptr;
    std::vector<float> _groups;
    std::vector<const Gui::CanvasGroup*> _nodeGroups;  // the node being entered's, reused
    std::vector<Quad> _turnedAbove;                    // the turned masks over the node, outermost first
};

} // namespace Engine::Render::Detail
