#pragma once

#include <nlohmann/json.hpp>

namespace Com::Ombrix::WebService::Analytics {

// The ads value, from the "data" of GET analytics/setting.
class AdsECPM {
public:
    explicit AdsECPM(const nlohmann::json& data);

    // A percentage; 0 when the server sends none.
    int ECPM = 0;
};

} // namespace Com::Ombrix::WebService::Analytics
