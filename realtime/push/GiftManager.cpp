/*
 * Passes the giver and name from a gift notice to the REST gift module; other command numbers are
 * dropped before any key is read.
 */
#include "realtime/push/GiftManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/gift/GiftManager.h"

namespace Com::Ombrix::Smartfox::Gift {

void Gift::Parse(const Platform::Realtime::ParamObject& object, int& accountId, std::string& name) {
    // Both are read before either is written.
    const int giver = Push::RequiredInt(object, "a");
    auto giverName = Push::RequiredText(object, "n");
    accountId = giver;
    name = std::move(giverName);
}

void GiftManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) {
    if (sfsCommand.Command() != GiftCommand::Received) return;
    int accountId = 0;
    std::string name;
    // Parsed before the module lookup, so an unreadable notice fails here even when no gift module
    // is registered to take it.
    Gift::Parse(*sfsParams.Params(), accountId, name);
    if (const auto gift = Push::RestModule<WebService::Gift::GiftManager>()) gift->ReceiveGift(accountId, name);
}

} // namespace Com::Ombrix::Smartfox::Gift
