/*
 * Finds a device id by asking several sources in a fixed order, ending with a random id kept in
 * storage. UUID does not remember which source answered, so its result can change when an earlier
 * source starts or stops answering.
 */
#include "core/helpers/DeviceIndentifier.h"

#include "core/storage/StorageManager.h"
#include "platform/base/Guid.h"
#include "platform/engine/Application.h"
#include "platform/services/AndroidBridge.h"

#include <optional>

namespace Com::Ombrix::Helper {

namespace {
// An empty id counts as no answer, like nullopt.
bool Usable(const std::optional<std::string>& id) { return id && !id->empty(); }
} // namespace

std::string DeviceIndentifier::UUID() {
    // A source the bridge cannot answer gives nothing and the next one is asked.
    const auto& bridge = Platform::AndroidBridge::Instance();
    if (auto advertisingId = bridge.AdvertisingId(); Usable(advertisingId)) return *advertisingId;
    if (auto androidId = bridge.AndroidId(); Usable(androidId)) return *androidId;
    if (const auto& deviceId = Engine::SystemInfo::DeviceUniqueIdentifier(); !deviceId.empty()) return deviceId;
    return GUID();
}

std::string DeviceIndentifier::GUID() {
    std::string guid = Storage::StorageManager::Load(Storage::StorageKey::Guid, "");
    if (guid.empty()) {
        guid = Base::NewGuidN();
        // Saved so that later calls load this id instead of making another.
        Storage::StorageManager::Save(Storage::StorageKey::Guid, guid);
    }
    return guid;
}

} // namespace Com::Ombrix::Helper
