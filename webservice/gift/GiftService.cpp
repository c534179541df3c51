/*
 * Maps the gift calls to REST paths and passes them to the injected WSManager, which must be set
 * before the first call. The two changing calls are PUTs with a text reply, while the two loads
 * name the record to build.
 */
#include "webservice/gift/GiftService.h"

#include "webservice/gift/GiftRecords.h"

#include "core/di/Container.h"

#include <fmt/format.h>

namespace Com::Ombrix::WebService::Gift {

void GiftService::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&GiftService::_wsManager); }

void GiftService::SendGift(int accountId, WSManager::Action callback) {
    // The recipient travels in the path, so account 42 gives gift/send/42; the empty braces only
    // fill the argument before the method.
    _wsManager->Load(std::move(callback), ContentType::Text(), fmt::format("gift/send/{}", accountId), {}, "PUT");
}

void GiftService::ReceiveGift(int accountId, WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Text(), fmt::format("gift/receive/{}", accountId), {}, "PUT");
}

void GiftService::Load(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<GiftInfo>(), "gift");
}

void GiftService::LoadStatistic(WSManager::Action callback) {
    _wsManager->Load(std::move(callback), ContentType::Of<GiftStatistic>(), "gift/stats");
}

} // namespace Com::Ombrix::WebService::Gift
