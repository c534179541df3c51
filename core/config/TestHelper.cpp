#include "core/config/TestHelper.h"

#include "app/shell/debug/HFPS.h"
#include "core/storage/StorageManager.h"

namespace Com::Ombrix::Helper {

// The overlay follows the flag at each read and write; a read does not make the overlay, since the
// configuration is read long before any screen exists.
bool TestHelper::IsTest() {
    const bool isTest = Storage::StorageManager::LoadBool(Storage::StorageKey::OmbrixTestMode, false);
    if (Debug::HFPS::Created()) Debug::HFPS::SetEnabled(isTest);
    return isTest;
}

void TestHelper::SetIsTest(bool isTest) {
    Debug::HFPS::SetEnabled(isTest);
    Storage::StorageManager::Save(Storage::StorageKey::OmbrixTestMode, isTest);
}

} // namespace Com::Ombrix::Helper
