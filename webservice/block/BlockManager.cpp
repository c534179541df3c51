#include "webservice/block/BlockManager.h"

#include "core/storage/StorageManager.h"
#include "core/systemutility/Console.h"
#include "core/utils/DateTimeUtils.h"
#include "core/utils/JsonHelper.h"
#include "platform/base/Clock.h"

#include <algorithm>
#include <optional>
#include <string>

namespace Com::Ombrix::WebService::Block {

using Storage::StorageKey;
using Storage::StorageManager;
using Utils::DateTimeUtils;
using Utils::JsonHelper;

void to_json(nlohmann::ordered_json& json, const BlockAccount& entry) {
    json = nlohmann::ordered_json::object();
    json["Time"] = entry.Time;
    json["Id"] = entry.Id;
}

void from_json(const nlohmann::ordered_json& json, BlockAccount& entry) {
    const auto& time = json.at("Time");
    const auto& id = json.at("Id");
    if (!time.is_number_integer() || !id.is_number_integer())
        throw nlohmann::ordered_json::type_error::create(302, "a block entry holds integers", &json);
    entry.Time = time.get<std::int64_t>();
    entry.Id = id.get<int>();
}

void BlockManager::Initialize() {
    // Storage holds every entry the lists hold, so a second sign-in without a disconnect between
    // reads them afresh rather than twice.
    Dispose();
    const std::string stored = StorageManager::Load(StorageKey::BlockAccount, "");
    if (stored.empty()) return;

    std::optional<std::vector<BlockAccount>> entries;
    try {
        entries = JsonHelper::JsonToArray<BlockAccount>(stored);
    } catch (const nlohmann::json::exception&) {
        entries.reset();
    }
    // Only this module writes the text; what it cannot read is dropped, and the empty list stored
    // below replaces it.
    if (entries) _blockedAccount.insert(_blockedAccount.end(), entries->begin(), entries->end());
    else SystemUtility::Console::LogWarning("The stored block list is unreadable and starts empty");

    std::erase_if(_blockedAccount, [](const BlockAccount& entry) { return DateTimeUtils::IsTimeOver(entry.Time); });
    Save();
    for (const auto& entry : _blockedAccount) _accountIds.push_back(entry.Id);
}

void BlockManager::Dispose() {
    _accountIds.clear();
    _blockedAccount.clear();
}

bool BlockManager::HasBlocked(int accountId) const {
    return std::find(_accountIds.begin(), _accountIds.end(), accountId) != _accountIds.end();
}

void BlockManager::Add(int accountId) {
    _accountIds.push_back(accountId);
    _blockedAccount.emplace_back(accountId, DateTimeUtils::GetEpoch(GetBlockTime()));
    Save();
    BlockUserHander.Raise(this, accountId);
}

void BlockManager::Remove(int accountId) {
    // Every occurrence: an account blocked twice is unblocked, as its stored entries are.
    if (std::erase(_accountIds, accountId) == 0) return;
    std::erase_if(_blockedAccount, [accountId](const BlockAccount& entry) { return entry.Id == accountId; });
    Save();
    UnblockUserHander.Raise(this, accountId);
}

Base::DateTime BlockManager::GetBlockTime() { return Base::Clock::UtcNow().AddHours(24); }

void BlockManager::Save() const {
    StorageManager::Save(StorageKey::BlockAccount, JsonHelper::ArrayToJson(_blockedAccount));
}

} // namespace Com::Ombrix::WebService::Block
