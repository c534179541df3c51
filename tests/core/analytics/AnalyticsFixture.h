/*
 * Lets a test state what one operation should send to the analytics and attribution services and
 * compare it with what in-memory services received. The test chains calls on a Sends value, runs
 * the operation on the fixture's helper and hands the value to ExpectSent. The fixture installs
 * the services as shared instances before each test and clears them afterwards. A free function
 * sets up a launch from a notification.
 */
#pragma once

#include "core/analytics/AnalyticsHelper.h"
#include "core/config/TestHelper.h"

#include "platform/base/Culture.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/Attribution.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Failure messages show what was sent, not bytes.
namespace Platform {
// The test library finds these printers by argument-dependent lookup, so they must stay in the
// namespace of the types they print.
inline void PrintTo(const AnalyticsParameter& p, std::ostream* os) {
    *os << p.Name << '=';
    // The value holds one alternative at a time, so at most one of these lines prints. The suffix
    // separates a 5 sent as an integer from a 5 sent as a real number.
    if (const auto* text = std::get_if<std::string>(&p.Value)) *os << '"' << *text << '"';
    if (const auto* integer = std::get_if<std::int64_t>(&p.Value)) *os << *integer << " (integer)";
    // Seventeen digits tell any two different doubles apart; 0.1 prints as 0.10000000000000001.
    if (const auto* real = std::get_if<double>(&p.Value)) *os << std::setprecision(17) << *real << " (real)";
}
inline void PrintTo(const AnalyticsEvent& e, std::ostream* os) {
    *os << e.Name << " {";
    for (const auto& p : e.Parameters) {
        *os << ' ';
        PrintTo(p, os);
    }
    *os << " }";
}
inline void PrintTo(const AnalyticsScreen& s, std::ostream* os) { *os << "screen " << s.Name << '/' << s.Class; }
inline void PrintTo(const AttributionEvent& e, std::ostream* os) {
    *os << e.Name << " {";
    for (const auto& [key, value] : e.Values) *os << ' ' << key << "=\"" << value << '"';
    *os << " }";
}
} // namespace Platform

namespace Com::Ombrix::Helper::Testing {

namespace Events = Platform::AnalyticsEvents;
namespace Names = Platform::AnalyticsParameters;

// What one operation should send to each service, in the order each receives it.
struct Sends {
    std::vector<Platform::AnalyticsEvent> events;
    std::vector<Platform::AnalyticsScreen> screens;
    std::vector<Platform::AttributionEvent> attributions;

    Sends& Event(std::string name) {
        events.push_back({std::move(name), {}});
        return *this;
    }
    // With the service's value parameter, a real number.
    Sends& Event(std::string name, double value) {
        events.push_back({std::move(name), {{Names::Value, value}}});
        return *this;
    }
    Sends& Event(std::string name, std::vector<Platform::AnalyticsParameter> parameters) {
        events.push_back({std::move(name), std::move(parameters)});
        return *this;
    }
    // The one name serves as both the screen's name and its class.
    Sends& Screen(const std::string& name) {
        screens.push_back({name, name});
        return *this;
    }
    Sends& Source(int chip) {
        // The int converts to double here, so Source(50) expects a real 50 in the first event and
        // a 64-bit integer 50 in the second.
        Event("chip_source", chip);
        return Event(Events::EarnVirtualCurrency,
                     {{Names::VirtualCurrencyName, std::string("chip")}, {Names::Value, std::int64_t{chip}}});
    }
    // The amount stays positive for spending too; only the event names and the added item tell a
    // sink from a source.
    Sends& Sink(const std::string& item, int chip) {
        Event("chip_sink", chip);
        return Event(Events::SpendVirtualCurrency, {{Names::ItemName, item},
                                                    {Names::VirtualCurrencyName, std::string("chip")},
                                                    {Names::Value, std::int64_t{chip}}});
    }
    Sends& Attribution(std::string name, Platform::AttributionValues values = {}) {
        attributions.push_back({std::move(name), std::move(values)});
        return *this;
    }
};

// The attribution checkout and purchase events of a package bought at a price.
inline Platform::AttributionValues Checkout(const std::string& label, const std::string& price) {
    // Quantity and currency are fixed at one package and euros. The price is text passed on
    // unchanged, so the caller must write it exactly as it should be sent.
    return {{"af_price", price}, {"af_content_type", "chip"}, {"af_content_id", label}, {"af_quantity", "1"},
            {"af_currency", "EUR"}};
}
inline Platform::AttributionValues Purchase(const std::string& label, const std::string& price) {
    auto values = Checkout(label, price);
    // Revenue equals the price because the quantity is one, and it goes last, after the checkout
    // values.
    values.emplace_back("af_revenue", price);
    return values;
}

// A fresh catalogue, ready, outside test mode, over in-memory services with a clean settings store.
class AnalyticsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Prefs::DeleteAll();
        Platform::Analytics::SetInstance(analytics);
        Platform::Attribution::SetInstance(attribution);
        Platform::AndroidBridge::SetInstance(bridge);
        // The helper was constructed with the fixture, before these services were installed, and
        // is marked ready only now that they are.
        helper.isAnalyticsReady = true;
    }
    void TearDown() override {
        Platform::Analytics::SetInstance(nullptr);
        Platform::Attribution::SetInstance(nullptr);
        Platform::AndroidBridge::SetInstance(nullptr);
        // The current culture is shared state that a test may change, so it goes back to invariant
        // for the next one.
        Base::Culture::SetCurrent(Base::Culture::Invariant());
        Engine::Prefs::DeleteAll();
    }

    void ExpectSent(const Sends& expected) {
        // Whole lists are compared, so an extra send fails as well as a missing one. A mismatch in
        // one list does not stop the other two from being checked.
        EXPECT_EQ(analytics->Events(), expected.events);
        EXPECT_EQ(analytics->Screens(), expected.screens);
        EXPECT_EQ(attribution->Events(), expected.attributions);
    }

    // The fixture keeps its own references, so a test can read what was sent from the same objects
    // the helper reaches through the shared instances.
    std::shared_ptr<Platform::InMemoryAnalytics> analytics = std::make_shared<Platform::InMemoryAnalytics>();
    std::shared_ptr<Platform::InMemoryAttribution> attribution = std::make_shared<Platform::InMemoryAttribution>();
    std::shared_ptr<Platform::InMemoryAndroidBridge> bridge = std::make_shared<Platform::InMemoryAndroidBridge>();
    AnalyticsHelper helper;
};

// The application as launched by a tap on the local notification of this id.
inline void LaunchFromNotification(int notificationId) {
    // Takes the place of the bridge that SetUp installed, so call it after SetUp; the fixture's
    // own bridge member is then no longer the shared instance.
    auto bridge = std::make_shared<Platform::InMemoryAndroidBridge>();
    bridge->SetPresent(true);
    bridge->SetLaunchIntExtra("notificationId", notificationId);
    Platform::AndroidBridge::SetInstance(bridge);
}

} // namespace Com::Ombrix::Helper::Testing
