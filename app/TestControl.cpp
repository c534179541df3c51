/*
 * Answers the request "ui" on a Unix socket with a one-line JSON snapshot of the interface. Open
 * makes the listening socket, Poll accepts connections and moves each one on through Serve, and
 * Serve calls Answer once a whole line is in. Answer walks the root canvases from lowest to
 * highest with Describe, which appends to one shared Described. MarkCovered runs last, because it
 * compares positions in the finished list.
 */
#include "app/TestControl.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/Image.h"
#include "platform/gui/RawImage.h"
#include "platform/gui/RectMask2D.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Registry.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/text/TextGraphic.h"
#include "platform/render/CardFace.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace Dornvale::App {

namespace {

using Engine::GameObject;

// A request longer than this is no request of ours.
constexpr std::size_t MaxRequest = 256;

// An active object whose group alpha is zero counts as hidden. Describe stops at it, so its whole
// subtree stays out of the answer.
bool Shown(const GameObject& object) {
    return object.ActiveInHierarchy() && Engine::Gui::CanvasGroup::GroupAlpha(object) > 0;
}

// Where screen points show in the window, and the rectangle (left, top, width, height) that holds them.
struct WindowPlace {
    const Engine::Gui::Camera* camera;
    // Held by reference, so the function must outlive the walk; Answer keeps it in a local for
    // that long.
    const TestControl::ToWindow& toWindow;

    Engine::Vector2 Of(Engine::Vector3 world) const {
        return toWindow(Engine::Gui::RectTransformUtility::WorldToScreenPoint(camera, world));
    }
};

// Size is rounded apart from position: x from 10.4 to 20.6 gives left 10 and width 10, so left
// plus width can be a pixel off the rounded right edge.
nlohmann::json Box(Engine::Vector2 min, Engine::Vector2 max) {
    return {std::lround(min.x), std::lround(min.y), std::lround(max.x - min.x), std::lround(max.y - min.y)};
}

// Window pixels per unit of the rectangle's own space, upward.
float PixelsPerUnit(const Engine::Gui::RectTransform& rect, const WindowPlace& place) {
    // Measures how far apart the origin and the point one unit above it land in the window. The
    // length of that step holds for rotated rectangles and for a flipped y axis too.
    const Engine::Vector2 a = place.Of(rect.TransformPoint({0, 0, 0}));
    const Engine::Vector2 b = place.Of(rect.TransformPoint({0, 1, 0}));
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The smallest size a character of the text is drawn at, in the text's own units: tags may shrink
// some below the font size.
float SmallestSize(const Engine::Gui::TextGraphic& text) {
    float smallest = 0;
    for (const auto& character : text.DrawnText().characterInfo)
        if (character.isVisible && character.elementType == Engine::Gui::TextElementType::Character &&
            (smallest == 0 || character.pointSize < smallest))
            smallest = character.pointSize;
    // Zero means no visible character was found, as in an empty text, so the nominal font size
    // stands in.
    return smallest > 0 ? smallest : text.FontSize();
}

const Engine::Gui::TextGraphic* EnabledText(const GameObject& object) {
    for (const auto* text : object.GetComponents<Engine::Gui::TextGraphic>())
        if (text->Enabled()) return text;
    return nullptr;
}

// How the object's picture is drawn: from a texture (or as a card face, which is drawn in code),
// as a placeholder labelled with its sprite's name, or not at all (a bare colour, or no image).
const char* PictureOf(const GameObject& object) {
    // A raw image without a texture does not end the search; the ordinary image is tried next.
    if (const auto* raw = object.GetComponent<Engine::Gui::RawImage>(); raw && raw->Enabled() && raw->GetTexture())
        return "drawn";
    const auto* image = object.GetComponent<Engine::Gui::Image>();
    if (!image || !image->Enabled() || !image->GetSprite()) return nullptr;
    const Engine::Gui::Sprite& sprite = *image->GetSprite();
    if (sprite.GetTexture() || Engine::Render::CardFace::Parse(sprite.Name())) return "drawn";
    // A bordered sliced sprite with its centre unfilled paints only its edges, so it is not
    // reported as a placeholder.
    const bool frameOnly = image->GetType() == Engine::Gui::Image::Type::Sliced && sprite.HasBorder() &&
                           !image->FillCenter();
    return sprite.Name().empty() || frameOnly ? nullptr : "placeholder";
}

// The objects described so far, in drawing order, each with the pictures a tap at its centre meets.
struct Described {
    // Runs parallel to hits: entry i in both is the same object. Describe appends to both
    // together, and "parent" values are indices into this array.
    nlohmann::json objects = nlohmann::json::array();
    std::vector<std::pair<const GameObject*, std::vector<const GameObject*>>> hits;
};

// What could hide the object at a screen point: pictures, not texts, which leave what lies beneath
// them in sight.
std::vector<const GameObject*> PicturesAt(Engine::Vector2 point) {
    std::vector<const GameObject*> pictures;
    for (const auto& hit : Engine::Gui::EventSystem::RaycastAll(point))
        if (hit.gameObject && !EnabledText(*hit.gameObject)) pictures.push_back(hit.gameObject.Get());
    return pictures;
}

// The parent is the index of the nearest described ancestor, or -1 at the top. It is passed by
// value, so changing it here affects this object's children but not its siblings.
void Describe(const GameObject& object, const WindowPlace& place, int parent, Described& described) {
    if (!Shown(object)) return;
    // An object without a rectangle gets no entry, yet its children are still visited and inherit
    // the parent index unchanged.
    if (const auto* rect = dynamic_cast<const Engine::Gui::RectTransform*>(object.GetTransform())) {
        Engine::Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
        Engine::Vector2 windowMin{1e30f, 1e30f}, windowMax{-1e30f, -1e30f};
        for (const Engine::Vector3& corner : rect->GetWorldCorners()) {
            const Engine::Vector2 p = Engine::Gui::RectTransformUtility::WorldToScreenPoint(place.camera, corner);
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
            // The window box is gathered corner by corner because the flip swaps top and bottom:
            // on a screen 720 high, y from 100 to 200 becomes 520 to 620.
            const Engine::Vector2 w = place.toWindow(p);
            windowMin = {std::min(windowMin.x, w.x), std::min(windowMin.y, w.y)};
            windowMax = {std::max(windowMax.x, w.x), std::max(windowMax.y, w.y)};
        }
        const Engine::Vector2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
        const auto hit = Engine::Gui::EventSystem::Raycast(centre);
        // A hit on a descendant counts as well, such as a label inside a button, provided the
        // canvas groups above the hit object allow interaction.
        const bool reached = hit.gameObject && hit.gameObject->GetTransform()->IsChildOf(object.GetTransform()) &&
                             Engine::Gui::CanvasGroup::GroupsAllowInteraction(*hit.gameObject);
        nlohmann::json entry{{"path", object.Path()}, {"rect", Box(windowMin, windowMax)}, {"reached", reached}};
        if (parent >= 0) entry["parent"] = parent;
        // Only a rectangle wholly outside is marked. Touching edges count as outside: a right edge
        // at 100 against a mask starting at 100 is clipped.
        if (const auto clip = Engine::Gui::RectMask2D::ClipOf(object, place.camera);
            clip && (max.x <= clip->min.x || min.x >= clip->max.x || max.y <= clip->min.y || min.y >= clip->max.y))
            entry["clipped"] = true;
        if (object.GetComponent<Engine::Gui::Button>()) entry["button"] = true;
        if (const auto* text = EnabledText(object)) {
            entry["text"] = text->ShownText();
            const float scale = PixelsPerUnit(*rect, place);
            const Engine::Vector2 needed = text->NeededSize();
            // Keeps one decimal: 14 units at a scale of 1.33 is 18.62, reported as 18.6.
            entry["fontPixels"] = std::round(SmallestSize(*text) * scale * 10) / 10;
            entry["needed"] = {std::lround(needed.x * scale), std::lround(needed.y * scale)};
        }
        if (const char* picture = PictureOf(object)) entry["picture"] = picture;
        // Taken before the append, so it is the index the new entry is about to get.
        parent = static_cast<int>(described.objects.size());
        described.objects.push_back(std::move(entry));
        described.hits.emplace_back(&object, PicturesAt(centre));
    }
    for (const Engine::Transform* child : object.GetTransform()->Children())
        Describe(*child->GetGameObject(), place, parent, described);
}

// Marks what lies under a picture drawn after it at its centre, other than its own children: the
// screen beneath a popup, which the player does not read.
void MarkCovered(Described& described) {
    std::unordered_map<const GameObject*, std::size_t> order;
    for (std::size_t i = 0; i < described.hits.size(); ++i) order.emplace(described.hits[i].first, i);
    for (std::size_t i = 0; i < described.hits.size(); ++i) {
        const GameObject* object = described.hits[i].first;
        const auto& pictures = described.hits[i].second;
        // For a panel at index 3, its own child picture at 4 is skipped, while a popup's picture
        // at 12 covers it. Pictures without an entry have no known position and are ignored.
        const bool covered = std::any_of(pictures.begin(), pictures.end(), [&](const GameObject* picture) {
            if (picture->GetTransform()->IsChildOf(object->GetTransform())) return false;
            const auto drawn = order.find(picture);
            return drawn != order.end() && drawn->second > i;
        });
        if (covered) described.objects[i]["covered"] = true;
    }
}

} // namespace

std::unique_ptr<TestControl> TestControl::Open(const std::string& path, std::string& error) {
    sockaddr_un address{};
    // The path must leave room for its terminating null, which the copy below includes.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        error = "the test control socket path is empty or too long: " + path;
        return nullptr;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("cannot make the test control socket: ") + std::strerror(errno);
        return nullptr;
    }
    // Only this user may read the screen through it.
    const mode_t previous = ::umask(0077);
    // The socket file is created by bind, so the mask has to be in place here. It is process-wide
    // and is restored straight after.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(fd, 8) != 0) {
        error = "cannot listen on the test control socket " + path + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    // The new object owns the descriptor and the socket file from here on; its destructor closes
    // one and removes the other.
    return std::unique_ptr<TestControl>(new TestControl(fd, path));
}

TestControl::~TestControl() {
    for (auto& connection : _connections) ::close(connection.fd);
    ::close(_fd);
    ::unlink(_path.c_str());
}

void TestControl::Poll() {
    while (true) {
        // Accepted sockets do not inherit the listener's non-blocking flag on Linux, so it is
        // asked for again. The loop ends when nobody is waiting.
        const int fd = ::accept4(_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) break;
        _connections.push_back(Connection{fd, {}, {}, false});
    }
    std::erase_if(_connections, [this](Connection& connection) {
        if (Serve(connection)) return false;
        ::close(connection.fd);
        return true;
    });
}

// Progress is kept in the connection, so a slow client is picked up again at the next Poll. True
// keeps it, false makes Poll close it.
bool TestControl::Serve(Connection& connection) const {
    if (!connection.answered) {
        char buffer[MaxRequest];
        const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
        // Zero means the client closed its end before a full line was handled; EAGAIN only means
        // nothing has arrived yet.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        if (n > 0) connection.in.append(buffer, static_cast<std::size_t>(n));
        const auto newline = connection.in.find('\n');
        // An unfinished line may wait at 255 bytes but is dropped at 256.
        if (newline == std::string::npos) return connection.in.size() < MaxRequest;
        // Anything after the newline is ignored. The snapshot is taken once, even if sending it
        // takes several frames.
        connection.out = Answer(connection.in.substr(0, newline)) + "\n";
        connection.answered = true;
    }
    while (!connection.out.empty()) {
        // A send may take only part of the answer; the rest stays in out. MSG_NOSIGNAL turns a
        // vanished client into an error instead of a signal that would end the process.
        const ssize_t n = ::send(connection.fd, connection.out.data(), connection.out.size(), MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        connection.out.erase(0, static_cast<std::size_t>(n));
    }
    return false;
}

std::string TestControl::Answer(const std::string& request) const {
    // The match is exact, so "ui" followed by a space or carriage return gets the error answer.
    if (request != "ui") return nlohmann::json{{"error", "unknown request"}}.dump();
    std::vector<Engine::Gui::Canvas*> roots;
    for (Engine::Gui::Canvas* canvas : Engine::Gui::Detail::Registry::Canvases())
        if (canvas->IsRootCanvas() && canvas->IsActiveAndEnabled()) roots.push_back(canvas);
    // Drawing order decides what covers what, so lower canvases must be described first; canvases
    // of equal order keep their registry order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const auto* a, const auto* b) { return a->SortingOrder() < b->SortingOrder(); });
    const ToWindow toWindow = _toWindow ? _toWindow : [](Engine::Vector2 p) {
        return Engine::Vector2{p.x, static_cast<float>(Engine::Screen::Height()) - p.y};
    };
    Described described;
    for (const Engine::Gui::Canvas* canvas : roots)
        Describe(*canvas->GetGameObject(), WindowPlace{canvas->EventCamera(), toWindow}, -1, described);
    MarkCovered(described);
    const auto screenWidth = static_cast<float>(Engine::Screen::Width());
    const auto screenHeight = static_cast<float>(Engine::Screen::Height());
    // Screen y grows upward, so the top left is at full height. With the default flip, the frame
    // starts at 0, 0 and has the screen's size.
    const Engine::Vector2 topLeft = toWindow({0, screenHeight}), bottomRight = toWindow({screenWidth, 0});
    // No indentation keeps the answer on one line, as the protocol needs, and invalid UTF-8 in a
    // name or text is replaced instead of throwing.
    return nlohmann::json{{"scene", Engine::SceneManager::GetActiveScene().Name()},
                          {"coordinates", "window pixels"},
                          {"frame", Box(topLeft, bottomRight)},
                          {"objects", std::move(described.objects)}}
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Dornvale::App
