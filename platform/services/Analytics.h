/*
 * Defines an analytics interface and an implementation that sends nothing and keeps what it was
 * given for reading back. Callers log events with typed parameters and set the screen, user id and
 * user properties. Events and screens accumulate in call order, while the user id and each
 * property hold only the last value set. Names are plain strings, so LogEvent also accepts names
 * that have no constant here.
 */
#pragma once

#include "platform/services/Service.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Platform {

// The service's own names for the events and parameters it understands.
namespace AnalyticsEvents {
// The string is what LogEvent receives, and it can differ from the constant's name:
// EarnVirtualCurrency is logged as "currency_earned".
inline constexpr const char* AppOpen = "app_opened";
inline constexpr const char* TutorialBegin = "tutorial_started";
inline constexpr const char* TutorialComplete = "tutorial_completed";
inline constexpr const char* EarnVirtualCurrency = "currency_earned";
inline constexpr const char* SpendVirtualCurrency = "currency_spent";
inline constexpr const char* BeginCheckout = "checkout_started";
} // namespace AnalyticsEvents

namespace AnalyticsParameters {
inline constexpr const char* Value = "value";
inline constexpr const char* VirtualCurrencyName = "currency_name";
inline constexpr const char* ItemName = "item";
inline constexpr const char* Currency = "currency";
} // namespace AnalyticsParameters

struct AnalyticsParameter {
    std::string Name;
    // The held type is part of the value: the integer 5 and the double 5.0 compare unequal.
    std::variant<std::string, std::int64_t, double> Value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsEvent {
    std::string Name;
    // Order counts in the comparison, so the same parameters in another order make a different
    // event.
    std::vector<AnalyticsParameter> Parameters;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

struct AnalyticsScreen {
    std::string Name;
    std::string Class;

    friend bool operator==(const AnalyticsScreen&, const AnalyticsScreen&) = default;
};

// What LogEvent throws when the service cannot take an event.
class AnalyticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The analytics SDK. Everything is fire-and-forget.
class Analytics : public Service<Analytics> {
public:
    virtual ~Analytics() = default;

    // Throws AnalyticsError when the event cannot be sent.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

// The specialization has to be declared before any use that would instantiate the generic version.
template <> std::shared_ptr<Analytics> Service<Analytics>::MakeDefault();

class InMemoryAnalytics final : public Analytics {
public:
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override {
        _screens.push_back({screenName, screenClass});
    }
    void SetUserId(const std::string& id) override { _userId = id; }
    void SetUserProperty(const std::string& name, const std::string& value) override { _userProperties[name] = value; }

    // While failing, LogEvent throws and records nothing.
    void SetFailing(bool failing) { _failing = failing; }

    // A reference to the live record: later LogEvent calls extend it and may invalidate iterators
    // and element references taken from it.
    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    const std::vector<AnalyticsScreen>& Screens() const { return _screens; }
    const std::string& UserId() const { return _userId; }
    const std::map<std::string, std::string>& UserProperties() const { return _userProperties; }

private:
    bool _failing = false;
    std::vector<AnalyticsEvent> _events;
    std::vector<AnalyticsScreen> _screens;
    std::string _userId;
    std::map<std::string, std::string> _userProperties;
};

} // namespace Platform
