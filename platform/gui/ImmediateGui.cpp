/*
 * Runs the immediate-mode controls of the registered behaviours once a frame and keeps a record of
 * what they drew. All calls share one static state: the Feed methods store input, RunPass moves it
 * into the current pass, and the controls use it up in drawing order while appending to the drawn
 * list. Scroll areas push a clip that shifts and limits the controls after them until
 * EndScrollView pops it. Controls need such a clip, so they belong inside OnGui, where RunPass has
 * put the screen's own in place.
 */
#include "platform/gui/ImmediateGui.h"

#include "platform/base/Utf16.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Ref.h"
#include "platform/gui/text/TextLayout.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Engine::Gui {
namespace {

struct Wheel {
    Vector2 point;
    float delta;
};

// Where the controls of a scroll area land: a point p of its content is drawn at p + offset, and
// only what lies in `visible` can be hit.
struct Clip {
    Rect visible;
    Vector2 offset;
};

// Input exists twice: the fed members collect it between passes, while click, typed and wheel
// belong to the running pass and are emptied by the control that takes them.
struct State {
    std::vector<ImmediateGuiBehaviour*> clients;
    bool hooked = false;
    std::vector<ImmediateGui::Drawn> drawn;
    std::vector<Clip> clips;
    Engine::Color color = Engine::Color::White();
    std::optional<Vector2> fedClick, click;
    std::string fedText, typed;
    std::optional<Wheel> fedWheel, wheel;
    int textFields = 0;  // drawn so far in this pass
    std::optional<int> focus;  // which text field of the pass, by drawing order
};

State& S() {
    static State state;
    return state;
}

TextSettings SettingsOf(const GuiStyle& style, bool wordWrap) {
    return {.fontSize = static_cast<float>(style.fontSize),
            .alignment = style.alignment,
            .wordWrap = wordWrap,
            .richText = false};
}

// Rectangles that do not meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 30
// give x = 20 and width max(0, 10 - 20) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.XMin(), b.XMin()), y = std::max(a.YMin(), b.YMin());
    return {x, y, std::max(0.0f, std::min(a.XMax(), b.XMax()) - x), std::max(0.0f, std::min(a.YMax(), b.YMax()) - y)};
}

// Reads the innermost clip, so the clip stack must not be empty here.
Rect OnScreen(const Rect& position) {
    const Vector2 offset = S().clips.back().offset;
    return {position.x + offset.x, position.y + offset.y, position.width, position.height};
}

// Both tests are needed: a button scrolled halfway out of its area still has its full rectangle,
// but its hidden half must not react.
bool Reaches(const Rect& onScreen, Vector2 point) {
    return onScreen.Contains(point) && S().clips.back().visible.Contains(point);
}

// The pass's click, if it lands on the control: then no later control gets it.
bool TakeClick(const Rect& onScreen) {
    auto& click = S().click;
    if (!click || !Reaches(onScreen, *click)) return false;
    click.reset();
    return true;
}

void Record(ImmediateGui::Kind kind, const Rect& onScreen, std::string_view text, const GuiStyle& style) {
    // Text is copied because the record outlives the caller's view of it.
    S().drawn.push_back({.kind = kind, .position = onScreen, .text = std::string(text), .style = style, .color = S().color});
}

} // namespace

Vector2 GuiStyle::CalcSize(std::string_view text) const {
    // With infinite width no line is too long, so only breaks in the text itself start new lines.
    const Vector2 size = TextLayout(text, SettingsOf(*this, false)).PreferredValues(std::numeric_limits<float>::infinity());
    return {size.x + static_cast<float>(padding.Horizontal()), size.y + static_cast<float>(padding.Vertical())};
}

float GuiStyle::CalcHeight(std::string_view text, float width) const {
    // The text gets what the padding leaves: a width of 100 with 2 on each side lays it out at 96.
    const float inner = width - static_cast<float>(padding.Horizontal());
    return TextLayout(text, SettingsOf(*this, wordWrap)).PreferredValues(inner).y + static_cast<float>(padding.Vertical());
}

void ImmediateGuiBehaviour::OnEnable() { ImmediateGui::Add(*this); }

void ImmediateGuiBehaviour::OnDisable() { ImmediateGui::Remove(*this); }

const GuiStyle& ImmediateGui::LabelStyle() {
    static const GuiStyle style{.wordWrap = true, .padding = {2, 2, 2, 2}};
    return style;
}

const GuiStyle& ImmediateGui::ButtonStyle() {
    static const GuiStyle style{.alignment = TextAnchor::MiddleCenter, .padding = {6, 6, 3, 3}};
    return style;
}

const GuiStyle& ImmediateGui::TextFieldStyle() {
    static const GuiStyle style{.padding = {3, 3, 3, 3}};
    return style;
}

void ImmediateGui::Label(Rect position, std::string_view text, const GuiStyle& style) {
    Record(Kind::Label, OnScreen(position), text, style);
}

bool ImmediateGui::Button(Rect position, std::string_view text, const GuiStyle& style) {
    const Rect onScreen = OnScreen(position);
    const bool pressed = TakeClick(onScreen);
    Record(Kind::Button, onScreen, text, style);
    return pressed;
}

std::string ImmediateGui::TextField(Rect position, std::string text, int maxLength, const GuiStyle& style) {
    auto& s = S();
    // A field is known only by its place in the drawing order, so drawing one more field ahead of
    // it while it has the focus moves the focus to a different field.
    const int id = s.textFields++;
    const Rect onScreen = OnScreen(position);
    // The focus is settled before the typed text is read, so a click and text fed for the same
    // pass both reach this field.
    if (TakeClick(onScreen)) s.focus = id;
    if (s.focus == id) text += std::exchange(s.typed, {});
    // The limit covers the whole text, so a caller's string that is too long is cut even without
    // focus.
    if (maxLength >= 0 && Base::Utf16Length(text) > static_cast<std::size_t>(maxLength))
        text = Base::Utf16Substring(text, 0, static_cast<std::size_t>(maxLength));
    Record(Kind::TextField, onScreen, text, style);
    return text;
}

Vector2 ImmediateGui::BeginScrollView(Rect position, Vector2 scrollPosition, Rect content, bool alwaysShowHorizontal,
                                      bool alwaysShowVertical) {
    auto& s = S();
    // A vertical bar narrows the view, which may then need a horizontal one, and the other way round.
    bool horizontal = alwaysShowHorizontal || content.width > position.width;
    const bool vertical = alwaysShowVertical || content.height > position.height - (horizontal ? ScrollbarThickness : 0);
    // Content of 90 by 200 in a position of 100 by 100 fits across at first, but the vertical bar
    // leaves only 85, so both bars show and the view is 85 by 85.
    horizontal = horizontal || (vertical && content.width > position.width - ScrollbarThickness);
    const Vector2 view{position.width - (vertical ? ScrollbarThickness : 0),
                       position.height - (horizontal ? ScrollbarThickness : 0)};

    const Rect onScreen = OnScreen(position);
    // An outer area begins before those nested in it, so it takes the wheel first and leaves them
    // none.
    if (s.wheel && Reaches(onScreen, s.wheel->point)) scrollPosition.y += std::exchange(s.wheel, std::nullopt)->delta;
    // The inner max keeps the upper bound at 0 when the content fits, as std::clamp needs bounds
    // in order. Content 200 high in a view of 85 scrolls from 0 to 115.
    scrollPosition = {std::clamp(scrollPosition.x, 0.0f, std::max(0.0f, content.width - view.x)),
                      std::clamp(scrollPosition.y, 0.0f, std::max(0.0f, content.height - view.y))};

    Record(Kind::ScrollView, onScreen, {}, {});
    // This reference holds only until the next control is recorded, which may move the vector's
    // elements.
    auto& drawn = s.drawn.back();
    drawn.content = content;
    drawn.scrollPosition = scrollPosition;
    drawn.horizontalBar = horizontal;
    drawn.verticalBar = vertical;

    const Rect visible = Intersect({onScreen.x, onScreen.y, view.x, view.y}, s.clips.back().visible);
    // onScreen already includes the offsets of the areas around it. With the view at y = 10,
    // content starting at 0 and a scroll of 30, content y = 50 is drawn at 10 - 0 - 30 + 50 = 30.
    s.clips.push_back({visible, Vector2{onScreen.x, onScreen.y} - Vector2{content.x, content.y} - scrollPosition});
    return scrollPosition;
}

void ImmediateGui::EndScrollView() {
    // The bottom clip is the screen's and stays, so an unmatched call does no harm to later
    // controls.
    if (S().clips.size() > 1) S().clips.pop_back();
}

Engine::Color ImmediateGui::Color() { return S().color; }

void ImmediateGui::SetColor(Engine::Color color) { S().color = color; }

const std::vector<ImmediateGui::Drawn>& ImmediateGui::LastDrawn() { return S().drawn; }

// A second click before the next pass replaces the first, as with the wheel, whereas fed text adds
// up.
void ImmediateGui::FeedClick(Vector2 point) { S().fedClick = point; }

void ImmediateGui::FeedText(std::string text) { S().fedText += text; }

void ImmediateGui::FeedScroll(Vector2 point, float delta) { S().fedWheel = Wheel{point, delta}; }

void ImmediateGui::Add(ImmediateGuiBehaviour& client) {
    auto& s = S();
    // Hooked once and kept after the last client leaves; a pass without clients still clears the
    // drawn list.
    if (!s.hooked) {
        s.hooked = true;
        FrameHooks::Add(FramePhase::AfterLateUpdate, &ImmediateGui::RunPass);
    }
    s.clients.push_back(&client);
}

void ImmediateGui::Remove(ImmediateGuiBehaviour& client) {
    auto& s = S();
    std::erase(s.clients, &client);
    // With nobody drawing, no text field is left to keep the focus for.
    if (s.clients.empty()) s.focus.reset();
}

void ImmediateGui::RunPass() {
    auto& s = S();
    s.drawn.clear();
    // Reset for the pass, not for each client: a colour set in one OnGui carries over to the next
    // client.
    s.color = Engine::Color::White();
    s.textFields = 0;
    // Moving the input out here means that anything fed during OnGui waits for the next pass, and
    // that input no control takes is dropped when the next pass overwrites it.
    s.click = std::exchange(s.fedClick, std::nullopt);
    s.typed = std::exchange(s.fedText, {});
    s.wheel = std::exchange(s.fedWheel, std::nullopt);
    // A click takes the focus away unless it lands on a text field.
    if (s.click) s.focus.reset();
    const Clip screen{{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, {}};

    // A client may disable or destroy others while it draws.
    const std::vector<Ref<ImmediateGuiBehaviour>> clients(s.clients.begin(), s.clients.end());
    for (const auto& client : clients) {
        // Clients enabled during the pass are not in the copy and first draw in the next one.
        if (!client || !client->IsActiveAndEnabled()) continue;
        s.clips.assign(1, screen);  // a scroll area left open ends with its client
        // An exception ends only its own client's drawing; controls it had already recorded stay
        // in the list.
        try {
            client->OnGui();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        } catch (...) {
            Debug::LogUnknownException();
        }
    }
}

} // namespace Engine::Gui
