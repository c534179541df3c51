#pragma once

#include "platform/base/Event.h"
#include "platform/engine/Debug.h"

#include <string>
#include <vector>

namespace Engine {

namespace Detail { class World; }

// The application as the device runs it. Requests it cannot carry out headless (opening a URL,
// quitting) are recorded so tests can read them; the wall-clock loop stops on Quit.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    // The writable data folder. Setting it also points the preferences and the protected store there.
    static const std::string& DataPath();
    static void SetDataPath(std::string folder);

    static const std::string& Version();
    static void SetVersion(std::string version);

    // The system language as its English name ("English", "French").
    static const std::string& SystemLanguage();
    static void SetSystemLanguage(std::string language);

    // Frames per second the app's loop aims at; not positive: the platform default (60).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // What the device reports of its network; the local area network unless a test says otherwise.
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    static bool IsPlaying();
    static void SetIsPlaying(bool playing);

    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();
    static void Quit();
    static bool QuitRequested();

    // Tells every enabled behaviour active in the hierarchy (OnApplicationPause), at once.
    static void NotifyPause(bool paused);
    static bool IsPaused();

    static inline Base::Event<LogMessageArgs> LogMessageReceived;

private:
    friend class Detail::World;
    static void ResetState();
};

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int Width();
    static int Height();
    static float Dpi();
    static bool FullScreen();
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetDpi(float dpi);

    // Seconds of inactivity before the screen dims, or NeverSleep or SystemSetting.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
};

class SystemInfo {
public:
    // This machine's identifier (its machine id where the system has one), unless a test set one.
    static const std::string& DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string id);
};

} // namespace Engine
