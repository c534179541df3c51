/*
 * Reads one optional integer from the reply object; without its key the field keeps its initial 0.
 */
#include "webservice/analytics/AdsECPM.h"

#include "webservice/core/JsonRecord.h"

namespace Com::Ombrix::WebService::Analytics {

AdsECPM::AdsECPM(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    if (object.contains("eCPMAndroidPercent")) ECPM = JsonRecord::Int(object, "eCPMAndroidPercent");
}

} // namespace Com::Ombrix::WebService::Analytics
