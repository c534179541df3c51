/*
 * Fetches the version limits for the published store and measures the running version against
 * them. CheckVersion sends the request, and OnCheckVersion stores the reply and raises the event
 * with two flags that can both be set. The comparison stays on text: Parts splits at the dots,
 * Number trims a part to its digits and CompareNumbers orders two of them, so a long number can't
 * overflow.
 */
#include "webservice/version/VersionManager.h"

#include "webservice/core/JsonRecord.h"

#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "platform/engine/Application.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace Com::Ombrix::WebService::Version {
namespace {

std::vector<std::string_view> Parts(std::string_view version) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto dot = version.find('.');
        // Without a further dot the length is npos, which takes the rest; "1.4." gives "1", "4"
        // and an empty part.
        parts.push_back(version.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        version.remove_prefix(dot + 1);
    }
}

// The leading digits without their leading zeros, so that two numbers of any length compare by
// length first and then digit by digit.
std::string_view Number(std::string_view part) {
    const auto digits = std::find_if(part.begin(), part.end(), [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
    part = part.substr(0, static_cast<std::size_t>(digits - part.begin()));
    const auto first = part.find_first_not_of('0');
    // "007b" becomes "7", while "0" and "beta" both become empty, just like a missing part.
    return first == std::string_view::npos ? std::string_view() : part.substr(first);
}

int CompareNumbers(std::string_view a, std::string_view b) {
    // Needs the zeros stripped: "10" is longer than "9" and so higher, though it sorts lower as
    // text.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

VersionInfo::VersionInfo(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    Url = JsonRecord::Text(object, "url");
    Active = JsonRecord::Text(object, "active");
    Dropped = JsonRecord::Text(object, "dropped");
}

void VersionManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&VersionManager::_service); }

void VersionManager::CheckVersion() {
    _service->Load(Core::GlobalManager::PublishStore, [this](const Response& r) { OnCheckVersion(r); });
}

void VersionManager::OnCheckVersion(const Response& response) {
    const auto* info = response.DataAs<VersionInfo>();
    // A failed check keeps the earlier record and raises nothing.
    if (response.Code != ResponseCode::Ok || !info) return;
    // Stored before the event, so that listeners can already read it through Info.
    _info = *info;
    const std::string& version = Engine::Application::Version();
    CheckVersionArgs args;
    // The dropped version itself counts as dropped: with a limit of 1.4, 1.4.0 is dropped and
    // 1.4.1 is not. An empty limit compares as 1 and drops nothing.
    args.IsDropped = CompareVersion(version, _info.Dropped) <= 0;
    args.IsUpdate = CompareVersion(version, _info.Active) == -1;
    CheckVersionCompleteHandler.Raise(this, args);
}

int VersionManager::CompareVersion(const std::string& versionA, const std::string& versionB) {
    if (versionB.empty()) return 1;
    if (versionA.empty()) return -1;
    const auto a = Parts(versionA);
    const auto b = Parts(versionB);
    const std::size_t places = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < places; ++i) {
        const std::string_view partA = i < a.size() ? Number(a[i]) : std::string_view();
        const std::string_view partB = i < b.size() ? Number(b[i]) : std::string_view();
        if (const int order = CompareNumbers(partA, partB); order != 0) return order;
    }
    return 0;
}

} // namespace Com::Ombrix::WebService::Version
