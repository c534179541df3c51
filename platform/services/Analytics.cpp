/*
 * Makes the in-memory recorder the default analytics service and appends each accepted event, with
 * a copy of its parameters, in call order.
 */
#include "platform/services/Analytics.h"

namespace Platform {

template <> std::shared_ptr<Analytics> Service<Analytics>::MakeDefault() {
    return std::make_shared<InMemoryAnalytics>();
}

void InMemoryAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (_failing) throw AnalyticsError("The analytics service could not send \"" + name + "\"");
    _events.push_back({name, parameters});
}

} // namespace Platform
