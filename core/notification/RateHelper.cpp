/*
 * All state lives in storage, so the win count, the rated version and the switch outlast the
 * process. UpdateRateWin raises the count that ShowRate tests and resets.
 */
#include "core/notification/RateHelper.h"

#include "core/storage/StorageManager.h"
#include "platform/engine/Application.h"

namespace Com::Ombrix::Helper {

namespace {
using Storage::StorageKey;
using Storage::StorageManager;
} // namespace

RateHelper& RateHelper::Instance() {
    static RateHelper instance;
    return instance;
}

// A win counts here only if UpdateRateWin ran first: with rateGame 3, the third counted win
// returns true. A negative rateGame turns the offer off.
bool RateHelper::ShowRate(int rateGame, bool isWinner) {
    if (!HasShowRate() || !isWinner) return false;
    if (rateGame < 0 || CheckRateVersion() || StorageManager::LoadInt(StorageKey::RateWinTimes, 0) < rateGame) return false;
    StorageManager::Save(StorageKey::RateWinTimes, 0);
    return true;
}

void RateHelper::UpdateRateWin(bool isWinner) {
    // A loss leaves the count alone, so wins need not be consecutive.
    if (isWinner) StorageManager::Save(StorageKey::RateWinTimes, StorageManager::LoadInt(StorageKey::RateWinTimes, 0) + 1);
}

void RateHelper::AcceptRate() { StorageManager::Save(StorageKey::RateVersion, Engine::Application::Version()); }

bool RateHelper::HasShowRate() const { return StorageManager::LoadBool(StorageKey::IsShowRate, false); }

void RateHelper::SetHasShowRate(bool value) { StorageManager::Save(StorageKey::IsShowRate, value); }

bool RateHelper::CheckRateVersion() const {
    return StorageManager::Load(StorageKey::RateVersion, "") == Engine::Application::Version();
}

} // namespace Com::Ombrix::Helper
