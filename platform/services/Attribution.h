/*
 * Declares the attribution interface and an implementation that contacts no network and keeps what
 * it receives for reading back. Setters overwrite their field, while rich events are appended in
 * call order. The key given to Start is kept apart from the one given to SetDeveloperKey, and the
 * recorder requires no order between the calls.
 */
#pragma once

#include "platform/services/Service.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Event values in the order the program gives them.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

struct AttributionEvent {
    std::string Name;
    AttributionValues Values;

    // Values is a sequence of pairs, not a map, so repeated keys are kept and the same pairs in
    // another order compare unequal.
    friend bool operator==(const AttributionEvent&, const AttributionEvent&) = default;
};

// The install-attribution SDK. Everything is fire-and-forget.
class Attribution : public Service<Attribution> {
public:
    virtual ~Attribution() = default;

    virtual void SetDeveloperKey(const std::string& key) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    virtual void Start(const std::string& developerKey) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void SendRichEvent(const std::string& name, const AttributionValues& values) = 0;
    // The device's push token, with which the service measures uninstalls.
    virtual void SetUninstallToken(const std::string& token) = 0;
};

template <> std::shared_ptr<Attribution> Service<Attribution>::MakeDefault();

class InMemoryAttribution final : public Attribution {
public:
    void SetDeveloperKey(const std::string& key) override { _developerKey = key; }
    void SetAppId(const std::string& appId) override { _appId = appId; }
    // Assigning fills the optional, so even an empty key counts as started; a second call replaces
    // the first key.
    void Start(const std::string& developerKey) override { _startKey = developerKey; }
    void SetCustomerUserId(const std::string& id) override { _customerUserId = id; }
    void SendRichEvent(const std::string& name, const AttributionValues& values) override { _events.push_back({name, values}); }
    void SetUninstallToken(const std::string& token) override { _uninstallToken = token; }

    // Empty until set, which looks the same as having been set to an empty string.
    const std::string& DeveloperKey() const { return _developerKey; }
    const std::string& AppId() const { return _appId; }
    // The key it was started with; absent until started.
    const std::optional<std::string>& StartKey() const { return _startKey; }
    const std::string& CustomerUserId() const { return _customerUserId; }
    // Refers to the live list, which grows with later calls; copy it to keep a snapshot.
    const std::vector<AttributionEvent>& Events() const { return _events; }
    const std::string& UninstallToken() const { return _uninstallToken; }

private:
    std::string _developerKey;
    std::string _appId;
    std::optional<std::string> _startKey;
    std::string _customerUserId;
    std::vector<AttributionEvent> _events;
    std::string _uninstallToken;
};

} // namespace Platform
