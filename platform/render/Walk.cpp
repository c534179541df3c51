/*
 * Turns a canvas hierarchy into a flat list of draw commands by walking it depth first, a node's
 * own graphics before its children's. Clip box, sorting order and group floor go down as
 * arguments, while group alphas and turned masks stand on member stacks that a node cuts back to
 * their earlier height when it is left. Carets are held aside and appended after their siblings.
 * Commands are hashed as they are made, so the signature follows what would be drawn.
 */
#include "platform/render/Walk.h"

#include "platform/engine/GameObject.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"
#include "platform/gui/Shadow.h"
#include "platform/gui/controls/InputField.h"
#include "platform/gui/text/RichTextLabel.h"
#include "platform/gui/text/TextGraphic.h"
#include "platform/render/PackedColor.h"
#include "platform/render/PixelGeometry.h"

#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace Engine::Render::Detail {

using Gui::Canvas;
using Gui::Graphic;
using Gui::RectTransform;

void Walk::Root(const Canvas& canvas) {
    // Set before the walk starts, because each conversion to frame pixels reads the camera.
    _camera = canvas.EventCamera();
    _groups.clear();
    _turnedAbove.clear();
    Node(*canvas.GetTransform(), canvas.SortingOrder(), std::nullopt, 0);
}

Vector2 Walk::ToFrame(Vector3 world) const {
    const Vector2 screen = Gui::RectTransformUtility::WorldToScreenPoint(_camera, world);
    // Screen y grows upwards and frame rows downwards: in a frame 600 high, screen y 450 becomes
    // 150.
    return {screen.x, static_cast<float>(_height) - screen.y};
}

// `floor` is the index in `_groups` below which alphas no longer count. It is passed by value, so
// a cut made by PushGroups at this node reaches its descendants but not its siblings.
void Walk::Node(const Transform& t, int sortingOrder, const std::optional<Gui::RectMask2D::ScreenClip>& clip,
                std::size_t floor) {
    const GameObject& object = *t.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    const std::size_t mark = _groups.size();
    // Has to come just before PushGroups: it fills `_nodeGroups`, which the visit to each child
    // overwrites.
    const Parts parts = PartsOf(object);
    PushGroups(floor);
    const auto* rect = parts.rect;
    if (rect) {
        if (const Canvas* canvas = rect->CanvasComponent()) {
            // A disabled canvas hides its whole subtree. The alphas just pushed must come off
            // before returning, or they would dim the siblings visited next.
            if (!canvas->Enabled()) {
                _groups.resize(mark);
                return;
            }
            if (canvas->OverrideSorting()) sortingOrder = canvas->SortingOrder();
        }
        // The node's own graphics take the clip of its ancestors. A mask on this node narrows only
        // what its children receive.
        if (!rect->Graphics().empty()) Graphics(*rect, sortingOrder, clip, GroupAlpha(floor), parts.shadow);
    }
    if (!t.Children().empty()) {
        std::optional<Gui::RectMask2D::ScreenClip> inner = clip;
        const std::size_t turned = _turnedAbove.size();
        if (parts.mask && parts.mask->Enabled() && rect) {
            inner = Gui::RectMask2D::Narrowed(*rect, _camera, inner);
            PushIfTurned(*rect);
        }
        // Carets from deeper nodes were already moved to `_commands` by their own parents, so
        // those from this index on belong to the direct children, and those before it to levels
        // further up.
        const std::size_t carets = _carets.size();
        for (const Transform* child : t.Children()) Node(*child, sortingOrder, inner, floor);
        // A field's caret stands first in its text's area, under the text in the hierarchy, but is
        // drawn over its siblings: a glyph or an inline sprite beside it must not hide it.
        _commands.insert(_commands.end(), _carets.begin() + static_cast<std::ptrdiff_t>(carets), _carets.end());
        _carets.resize(carets);
        _turnedAbove.resize(turned);
    }
    _groups.resize(mark);
}

Walk::Parts Walk::PartsOf(const GameObject& object) {
    using Engine::Detail::ComponentAs;
    Parts parts;
    _nodeGroups.clear();
    object.VisitComponents<Component>([&](Component& component) {
        if (const auto* rect = ComponentAs<const RectTransform>(&component)) parts.rect = rect;
        if (const auto* group = ComponentAs<const Gui::CanvasGroup>(&component)) _nodeGroups.push_back(group);
        if (!parts.mask) parts.mask = ComponentAs<const Gui::RectMask2D>(&component);
        if (!parts.shadow) parts.shadow = ComponentAs<const Gui::Shadow>(&component);
        return true;
    });
    return parts;
}

// Works in two passes: the first counts the groups that apply, the second fills the new slots from
// the top down so that the first component ends on top. With [1.0] on the stack and active groups
// of 0.5 and 0.8, the result is [1.0, 0.8, 0.5]. If the 0.8 group ignores its parents, `floor`
// becomes 1 and the 1.0 no longer counts.
void Walk::PushGroups(std::size_t& floor) {
    if (_nodeGroups.empty()) return;
    std::size_t count = 0;
    bool cut = false;
    for (const Gui::CanvasGroup* group : _nodeGroups) {
        if (!group->IsActiveAndEnabled()) continue;
        ++count;
        if (group->IgnoreParentGroups()) {
            cut = true;
            break;
        }
    }
    const std::size_t start = _groups.size();
    _groups.resize(start + count);
    std::size_t i = start + count;
    for (const Gui::CanvasGroup* group : _nodeGroups) {
        // Groups after the one that cut were not counted and have no slot, so the filling stops
        // here.
        if (i == start) break;
        if (group->IsActiveAndEnabled()) _groups[--i] = group->Alpha();
    }
    if (cut) floor = start;
}

// With [0.5, 0.8, 0.25] and a floor of 1 this gives 0.25 * 0.8 = 0.2; with nothing above the floor
// it gives 1.
float Walk::GroupAlpha(std::size_t floor) const {
    float alpha = 1;
    for (std::size_t i = _groups.size(); i-- > floor;) alpha *= _groups[i];
    return alpha;
}

// The axes are differences from the transformed origin, so a local point (x, y) lands at origin +
// x * first axis + y * second axis.
Quad Walk::UnitOf(const RectTransform& rect) const {
    const Vector2 o = ToFrame(rect.TransformPoint(Vector3{0, 0, 0}));
    const Vector2 ax = ToFrame(rect.TransformPoint(Vector3{1, 0, 0}));
    const Vector2 ay = ToFrame(rect.TransformPoint(Vector3{0, 1, 0}));
    return {o.x, o.y, ax.x - o.x, ax.y - o.y, ay.x - o.x, ay.y - o.y};
}

void Walk::PushIfTurned(const RectTransform& maskRect) {
    const Quad unit = UnitOf(maskRect);
    // The tolerance is relative to the other component: an axis running 100 pixels one way may
    // stray 0.001 the other way and still count as straight.
    auto tiny = [](float a, float b) { return std::abs(a) <= 1e-5f * std::abs(b); };
    // The second case is a quarter turn, where the axes swap but the bounding box still fits the
    // rectangle exactly.
    const bool upright = (tiny(unit.axy, unit.axx) && tiny(unit.ayx, unit.ayy)) ||
                         (tiny(unit.axx, unit.axy) && tiny(unit.ayy, unit.ayx));
    if (upright) return;
    const Gui::Rect r = maskRect.GetRect();
    _turnedAbove.push_back(SubQuad(unit, r.x, r.y, r.XMax(), r.YMax()));
}

int Walk::TurnedMasks() {
    for (auto it = _turnedAbove.rbegin(); it != _turnedAbove.rend(); ++it) {
        _turnedMasks.push_back(*it);
        // Hashed here because Signature sees only the command, which refers to these quads by
        // index and count.
        _hash.Add(*it);
    }
    return static_cast<int>(_turnedAbove.size());
}

void Walk::Graphics(const RectTransform& rect, int sortingOrder, const std::optional<Gui::RectMask2D::ScreenClip>& mask,
                    float groupAlpha, const Gui::Shadow* shadow) {
    // Graphics on one rect share its quad, clip and turned masks, so these are worked out once
    // before the loop.
    const Quad unit = UnitOf(rect);
    const Gui::Rect r = rect.GetRect();
    Quad quad = SubQuad(unit, r.x, r.y, r.XMax(), r.YMax());
    Clip clip{0, 0, _width, _height};
    const int firstTurnedMask = static_cast<int>(_turnedMasks.size());
    if (mask) {
        // Flipping y swaps the edges: the mask's upper edge gives the first row. In a frame 600
        // high, a mask from y 100 to 250 covers rows 350 to 500.
        clip = {ToPixel(std::round(mask->min.x)), ToPixel(std::round(_height - mask->max.y)), ToPixel(std::round(mask->max.x)),
                ToPixel(std::round(_height - mask->min.y))};
        clip.turnedCount = TurnedMasks();
    }
    for (const Graphic* graphic : rect.Graphics()) {
        Command command;
        command.graphic = graphic;
        command.kind = KindOf(*graphic);
        command.unit = unit;
        command.quad = quad;
        command.clip = clip;
        // Graphic::DrawnColor, with the groups' alpha carried down the walk.
        const Engine::Color own = graphic->Color(), tint = graphic->TintColor();
        const Engine::Color color{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a * groupAlpha};
        command.color = Pack(color);
        if (command.kind == Command::Kind::Caret) {
            // CaretBar replaces both the quad and the colour set above. A hidden bar leaves no
            // command and adds nothing to the hash, so its appearing or vanishing alters the
            // signature.
            if (!CaretBar(static_cast<const Gui::SelectionCaret&>(*graphic), command)) continue;
        } else if (shadow && shadow->Enabled()) {
            command.hasShadow = true;
            Engine::Color effect = shadow->EffectColor();
            // The shadow fades with its graphic, groups included: an effect alpha of 0.5 under a
            // graphic at 0.4 gives 0.2.
            effect.a *= color.a;
            command.shadowColor = Pack(effect);
            const Vector2 d = shadow->EffectDistance();
            // The distance is in local units, so it goes through the rect's axes and turns and
            // scales with it. The origin is left out because this is an offset, not a point.
            command.shadowX = unit.axx * d.x + unit.ayx * d.y;
            command.shadowY = unit.axy * d.x + unit.ayy * d.y;
        }
        command.sortingOrder = sortingOrder;
        command.firstTurnedMask = firstTurnedMask;
        Signature(command, *graphic);
        (command.kind == Command::Kind::Caret ? _carets : _commands).push_back(command);
    }
}

bool Walk::CaretBar(const Gui::SelectionCaret& caret, Command& command) const {
    const auto bar = caret.ShownBar();
    if (!bar) return false;
    const Vector2 o = ToFrame(bar->origin), right = ToFrame(bar->right), up = ToFrame(bar->up);
    Quad q{o.x, o.y, right.x - o.x, right.y - o.y, up.x - o.x, up.y - o.y};
    const float width = std::hypot(q.axx, q.axy);
    if (width < 1) {
        const float h = std::hypot(q.ayx, q.ayy);
        if (width > 0) {
            // Dividing by the length keeps the direction and makes the bar one pixel wide: (0.3,
            // 0.4), of length 0.5, becomes (0.6, 0.8).
            q.axx /= width;
            q.axy /= width;
        } else if (h > 0) {  // no width at all: across the bar's height
            // The height turned by a quarter and brought to length 1: a bar going up by (0, -20)
            // gets the width (1, 0).
            q.axx = -q.ayy / h;
            q.axy = q.ayx / h;
        } else {
            return false;
        }
    }
    command.quad = q;
    command.color = Pack(bar->color);
    return true;
}

// The map is shared by all walks and has no lock, so calls must not overlap between threads.
Command::Kind Walk::KindOf(const Graphic& graphic) {
    static std::unordered_map<const std::type_info*, Command::Kind> kinds;
    const std::type_info* type = &typeid(graphic);
    if (auto it = kinds.find(type); it != kinds.end()) return it->second;
    return kinds[type] = FindKind(graphic);
}

// The first match wins, so a type that passes several of these casts takes the earliest kind. The
// static casts in Graphics and Signature rely on the kind found here.
Command::Kind Walk::FindKind(const Graphic& graphic) {
    if (dynamic_cast<const Gui::SelectionCaret*>(&graphic)) return Command::Kind::Caret;
    if (dynamic_cast<const Gui::Image*>(&graphic)) return Command::Kind::Image;
    if (dynamic_cast<const Gui::RawImage*>(&graphic)) return Command::Kind::RawImage;
    if (dynamic_cast<const Gui::RichTextLabel*>(&graphic)) return Command::Kind::RichText;
    if (dynamic_cast<const Gui::TextGraphic*>(&graphic)) return Command::Kind::Text;
    return Command::Kind::Other;
}

void Walk::Signature(const Command& command, const Graphic& graphic) {
    _hash.Add(command.graphic);
    _hash.Add(command.quad);
    _hash.Add(command.clip);
    _hash.Add(command.color);
    _hash.Add(command.hasShadow);
    _hash.Add(command.shadowColor);
    _hash.Add(command.shadowX);
    _hash.Add(command.shadowY);
    _hash.Add(command.sortingOrder);
    // What a kind draws beyond the shared fields is added here. A new property that affects
    // drawing needs its own line, or changing it alone would leave the signature equal.
    switch (command.kind) {
    case Command::Kind::Image: {
        const auto& image = static_cast<const Gui::Image&>(graphic);
        _hash.Add(image.GetSprite().get());
        _hash.Add(image.GetType());
        _hash.Add(image.GetFillMethod());
        _hash.Add(image.FillAmount());
        _hash.Add(image.FillOrigin());
        _hash.Add(image.FillClockwise());
        _hash.Add(image.PreserveAspect());
        _hash.Add(image.FillCenter());
        break;
    }
    case Command::Kind::RawImage: {
        const auto& raw = static_cast<const Gui::RawImage&>(graphic);
        const Texture* texture = raw.GetTexture().get();
        _hash.Add(texture);
        _hash.Add(raw.UvRect());
        // An image may have no texture, so the size is read only behind this check.
        if (texture) {
            _hash.Add(texture->Width());
            _hash.Add(texture->Height());
        }
        break;
    }
    case Command::Kind::RichText: {
        const auto& label = static_cast<const Gui::RichTextLabel&>(graphic);
        for (const Gui::CharacterInfo& c : label.GetTextInfo().characterInfo) {
            _hash.Add(c.character);
            _hash.Add(c.bottomLeft);
            _hash.Add(c.topRight);
            _hash.Add(c.sprite.get());
            _hash.Add(c.bold);
        }
        // The loop above adds no colours, so a fade that touches only the mesh colours is caught
        // here.
        for (const Gui::MeshInfo& mesh : label.DrawnMeshes())
            if (!mesh.colors.empty()) _hash.Bytes(mesh.colors.data(), mesh.colors.size() * sizeof(Engine::Color));
        break;
    }
    case Command::Kind::Text: {
        const auto& text = static_cast<const Gui::TextGraphic&>(graphic);
        _hash.Add(text.Text());
        _hash.Add(text.FontSize());
        break;
    }
    case Command::Kind::Caret:
    case Command::Kind::Other: break;
    }
}

} // namespace Engine::Render::Detail
