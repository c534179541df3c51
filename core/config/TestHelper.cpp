/*
 * Keeps the test flag in storage under one key, with false as the default, and passes each value
 * read or written to an optional follower.
 */
#include "core/config/TestHelper.h"

#include "core/storage/StorageManager.h"

namespace Com::Ombrix::Helper {

namespace {
// A function-local static: the follower registers itself during static initialisation.
TestHelper::ModeFollower& Follower() {
    static TestHelper::ModeFollower follower = nullptr;
    return follower;
}
} // namespace

bool TestHelper::IsTest() {
    const bool isTest = Storage::StorageManager::LoadBool(Storage::StorageKey::OmbrixTestMode, false);
    // A follower must not call IsTest itself, as that would call the follower again without end.
    if (const auto follower = Follower()) follower(isTest, false);
    return isTest;
}

void TestHelper::SetIsTest(bool isTest) {
    if (const auto follower = Follower()) follower(isTest, true);
    Storage::StorageManager::Save(Storage::StorageKey::OmbrixTestMode, isTest);
}

void TestHelper::SetModeFollower(ModeFollower follower) { Follower() = follower; }

} // namespace Com::Ombrix::Helper
