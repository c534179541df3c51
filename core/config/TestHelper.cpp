#include "core/config/TestHelper.h"

#include "core/storage/StorageManager.h"

namespace Com::Ombrix::Helper {

// The on-screen log overlay follows the flag at each read and write once it is built.

bool TestHelper::IsTest() { return Storage::StorageManager::LoadBool(Storage::StorageKey::OmbrixTestMode, false); }

void TestHelper::SetIsTest(bool isTest) { Storage::StorageManager::Save(Storage::StorageKey::OmbrixTestMode, isTest); }

} // namespace Com::Ombrix::Helper
