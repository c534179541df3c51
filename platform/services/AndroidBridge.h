#pragma once

#include "platform/services/Service.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Platform {

// What the program reads from the Android system through the engine's bridge. On any other system
// the bridge is absent: IsPresent() is false and every read gives nothing. A read the system cannot
// answer (an error behind the bridge) also gives nothing.
class AndroidBridge : public Service<AndroidBridge> {
public:
    virtual ~AndroidBridge() = default;

    virtual bool IsPresent() const = 0;
    // An int extra of the intent that launched the application, e.g. "notificationId".
    virtual std::optional<int> LaunchIntExtra(const std::string& name) const = 0;
    // The play services' advertising id.
    virtual std::optional<std::string> AdvertisingId() const = 0;
    // The secure setting "android_id".
    virtual std::optional<std::string> AndroidId() const = 0;
    // Starts the installed package's launch activity; false on any error, a missing package included.
    virtual bool LaunchPackage(const std::string& packageName) = 0;
};

template <> std::shared_ptr<AndroidBridge> Service<AndroidBridge>::MakeDefault();

// Absent until SetPresent(true), as this client runs on no Android system.
class InMemoryAndroidBridge final : public AndroidBridge {
public:
    bool IsPresent() const override { return _present; }
    std::optional<int> LaunchIntExtra(const std::string& name) const override;
    std::optional<std::string> AdvertisingId() const override { return Read(_advertisingId); }
    std::optional<std::string> AndroidId() const override { return Read(_androidId); }
    bool LaunchPackage(const std::string& packageName) override {
        if (!_present || !_installed.contains(packageName)) return false;
        _launched.push_back(packageName);
        return true;
    }

    void SetPresent(bool present) { _present = present; }
    void SetLaunchIntExtra(const std::string& name, int value) { _launchExtras[name] = value; }
    void SetAdvertisingId(std::optional<std::string> id) { _advertisingId = std::move(id); }
    void SetAndroidId(std::optional<std::string> id) { _androidId = std::move(id); }
    void AddInstalledPackage(std::string packageName) { _installed.insert(std::move(packageName)); }
    const std::vector<std::string>& Launched() const { return _launched; }

private:
    template <class T>
    std::optional<T> Read(const std::optional<T>& value) const { return _present ? value : std::nullopt; }

    bool _present = false;
    std::map<std::string, int> _launchExtras;
    std::optional<std::string> _advertisingId;
    std::optional<std::string> _androidId;
    std::set<std::string> _installed;
    std::vector<std::string> _launched;
};

} // namespace Platform
