#include "app/TestControl.h"

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/CanvasGroup.h"
#include "platform/gui/EventSystem.h"
#include "platform/gui/Registry.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/RectTransformUtility.h"
#include "platform/gui/controls/Button.h"
#include "platform/gui/text/ShownText.h"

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

namespace Dornvale::App {

namespace {

using Engine::GameObject;

// A request longer than this is no request of ours.
constexpr std::size_t MaxRequest = 256;

bool Shown(const GameObject& object) {
    return object.ActiveInHierarchy() && Engine::Gui::CanvasGroup::GroupAlpha(object) > 0;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const Engine::Transform* parent = object.GetTransform()->Parent(); parent; parent = parent->Parent())
        path = parent->GetGameObject()->Name() + "/" + path;
    return path;
}

void Describe(const GameObject& object, const Engine::Gui::Camera* camera, const TestControl::ToWindow& toWindow,
              nlohmann::json& objects) {
    if (!Shown(object)) return;
    if (const auto* rect = dynamic_cast<const Engine::Gui::RectTransform*>(object.GetTransform())) {
        Engine::Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
        Engine::Vector2 windowMin{1e30f, 1e30f}, windowMax{-1e30f, -1e30f};
        for (const Engine::Vector3& corner : rect->GetWorldCorners()) {
            const Engine::Vector2 p = Engine::Gui::RectTransformUtility::WorldToScreenPoint(camera, corner);
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
            const Engine::Vector2 w = toWindow(p);
            windowMin = {std::min(windowMin.x, w.x), std::min(windowMin.y, w.y)};
            windowMax = {std::max(windowMax.x, w.x), std::max(windowMax.y, w.y)};
        }
        const Engine::Vector2 centre{(min.x + max.x) / 2, (min.y + max.y) / 2};
        const auto hit = Engine::Gui::EventSystem::Raycast(centre);
        const bool reached = hit.gameObject && hit.gameObject->GetTransform()->IsChildOf(object.GetTransform()) &&
                             Engine::Gui::CanvasGroup::GroupsAllowInteraction(*hit.gameObject);
        nlohmann::json entry{{"path", PathOf(object)},
                             {"rect",
                              {std::lround(windowMin.x), std::lround(windowMin.y), std::lround(windowMax.x - windowMin.x),
                               std::lround(windowMax.y - windowMin.y)}},
                             {"reached", reached}};
        if (object.GetComponent<Engine::Gui::Button>()) entry["button"] = true;
        if (auto text = Engine::Gui::ShownText(object)) entry["text"] = std::move(*text);
        objects.push_back(std::move(entry));
    }
    for (const Engine::Transform* child : object.GetTransform()->Children())
        Describe(*child->GetGameObject(), camera, toWindow, objects);
}

} // namespace

std::unique_ptr<TestControl> TestControl::Open(const std::string& path, std::string& error) {
    sockaddr_un address{};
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
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(fd, 8) != 0) {
        error = "cannot listen on the test control socket " + path + ": " + std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<TestControl>(new TestControl(fd, path));
}

TestControl::~TestControl() {
    for (auto& connection : _connections) ::close(connection.fd);
    ::close(_fd);
    ::unlink(_path.c_str());
}

void TestControl::Poll() {
    while (true) {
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

bool TestControl::Serve(Connection& connection) const {
    if (!connection.answered) {
        char buffer[MaxRequest];
        const ssize_t n = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        if (n > 0) connection.in.append(buffer, static_cast<std::size_t>(n));
        const auto newline = connection.in.find('\n');
        if (newline == std::string::npos) return connection.in.size() < MaxRequest;
        connection.out = Answer(connection.in.substr(0, newline)) + "\n";
        connection.answered = true;
    }
    while (!connection.out.empty()) {
        const ssize_t n = ::send(connection.fd, connection.out.data(), connection.out.size(), MSG_NOSIGNAL);
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        connection.out.erase(0, static_cast<std::size_t>(n));
    }
    return false;
}

std::string TestControl::Answer(const std::string& request) const {
    if (request != "ui") return nlohmann::json{{"error", "unknown request"}}.dump();
    nlohmann::json objects = nlohmann::json::array();
    std::vector<Engine::Gui::Canvas*> roots;
    for (Engine::Gui::Canvas* canvas : Engine::Gui::Detail::Registry::Canvases())
        if (canvas->IsRootCanvas() && canvas->IsActiveAndEnabled()) roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const auto* a, const auto* b) { return a->SortingOrder() < b->SortingOrder(); });
    const ToWindow toWindow = _toWindow ? _toWindow : [](Engine::Vector2 p) {
        return Engine::Vector2{p.x, static_cast<float>(Engine::Screen::Height()) - p.y};
    };
    for (const Engine::Gui::Canvas* canvas : roots)
        Describe(*canvas->GetGameObject(), canvas->EventCamera(), toWindow, objects);
    return nlohmann::json{{"scene", Engine::SceneManager::GetActiveScene().Name()},
                          {"coordinates", "window pixels"},
                          {"objects", std::move(objects)}}
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace Dornvale::App
