#pragma once

#include <optional>
#include <string>

namespace Engine {

// The bridge to the Android system. This build runs on none: there is no launch extra, no
// advertising or Android id, and no other application to start; tests may set a launch extra to
// play a tapped notification.
class AndroidBridge {
public:
    static bool IsAvailable() { return false; }

    // An int extra of the intent that launched the application ("notificationId").
    static std::optional<int> LaunchIntExtra(const std::string& name);
    static void SetLaunchIntExtra(const std::string& name, std::optional<int> value);

    // Empty when the bridge gives none.
    static std::string AdvertisingId() { return {}; }
    static std::string AndroidId() { return {}; }

    // Starts the installed application of that package; false when it cannot (the caller then
    // opens the store page).
    static bool LaunchPackage(const std::string& packageName) { return false; }
};

} // namespace Engine
