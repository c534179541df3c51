/*
 * Keeps the application, screen and device values in function-local statics, which the static
 * methods read and write. Setters store what they are given without checking it, and requests to
 * open a URL or quit are only recorded. ResetState restores the defaults of the application and
 * screen values, while the data folder and the device identifier lie outside it and are kept.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Prefs.h"
#include "platform/engine/ProtectedStore.h"
#include "platform/engine/World.h"

#include <fstream>

namespace Engine {
namespace {

struct AppState {
    std::string version = DORNVALE_VERSION;
    std::string systemLanguage = "English";
    int targetFrameRate = -1;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    bool isPlaying = true;
    bool paused = false;
    std::vector<std::string> openedUrls;
    bool quitRequested = false;
};

struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 320;
    bool fullScreen = true;
    int sleepTimeout = Screen::SystemSetting;
};

// Built on first use, so it can be called during static initialization whatever the order of the
// source files.
AppState& App() {
    static AppState state;
    return state;
}

ScreenState& Scr() {
    static ScreenState state;
    return state;
}

std::string& DataFolder() {
    static std::string folder;
    return folder;
}

// If the file cannot be opened or is empty, the result is an empty string; no error is raised.
std::string MachineId() {
    std::ifstream in("/etc/machine-id");
    std::string id;
    std::getline(in, id);
    return id;
}

std::string& DeviceId() {
    // The file is read once, on the first call; a value set later replaces the result for good.
    static std::string id = MachineId();
    return id;
}

} // namespace

const std::string& Application::DataPath() { return DataFolder(); }

void Application::SetDataPath(std::string folder) {
    DataFolder() = std::move(folder);
    // Passes the stored copy, because `folder` has been moved from by now.
    Prefs::SetFolder(DataFolder());
    ProtectedStore::SetFolder(DataFolder());
}

const std::string& Application::Version() { return App().version; }
void Application::SetVersion(std::string version) { App().version = std::move(version); }
const std::string& Application::SystemLanguage() { return App().systemLanguage; }
void Application::SetSystemLanguage(std::string language) { App().systemLanguage = std::move(language); }
int Application::TargetFrameRate() { return App().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { App().targetFrameRate = framesPerSecond; }
NetworkReachability Application::InternetReachability() { return App().internetReachability; }
void Application::SetInternetReachability(NetworkReachability reachability) {
    App().internetReachability = reachability;
}
bool Application::IsPlaying() { return App().isPlaying; }
void Application::SetIsPlaying(bool playing) { App().isPlaying = playing; }
void Application::OpenURL(const std::string& url) { App().openedUrls.push_back(url); }
const std::vector<std::string>& Application::OpenedURLs() { return App().openedUrls; }
void Application::Quit() { App().quitRequested = true; }
bool Application::QuitRequested() { return App().quitRequested; }
bool Application::IsPaused() { return App().paused; }

void Application::NotifyPause(bool paused) {
    // Stored before the behaviours are told, so a hook that asks IsPaused gets the new value.
    App().paused = paused;
    Detail::World::Instance().NotifyPause(paused);
}

// Assigns into the existing objects, so references handed out earlier, by OpenedURLs for instance,
// stay valid and show the reset values.
void Application::ResetState() {
    App() = AppState{};
    Scr() = ScreenState{};
}

int Screen::Width() { return Scr().width; }
int Screen::Height() { return Scr().height; }
float Screen::Dpi() { return Scr().dpi; }
bool Screen::FullScreen() { return Scr().fullScreen; }
// The dpi is left as it was.
void Screen::SetResolution(int width, int height, bool fullScreen) {
    Scr().width = width;
    Scr().height = height;
    Scr().fullScreen = fullScreen;
}
void Screen::SetDpi(float dpi) { Scr().dpi = dpi; }
int Screen::SleepTimeout() { return Scr().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { Scr().sleepTimeout = timeout; }

const std::string& SystemInfo::DeviceUniqueIdentifier() { return DeviceId(); }
void SystemInfo::SetDeviceUniqueIdentifier(std::string id) { DeviceId() = std::move(id); }

} // namespace Engine
