/*
 * Turns the avatar notice into three calls on the REST avatar module, clearing its cache before
 * the loads begin; other commands, or a missing module, do nothing.
 */
#include "realtime/push/AvatarManager.h"

#include "realtime/push/PushRead.h"
#include "webservice/meta/avatar/AvatarManager.h"

namespace Com::Ombrix::Smartfox::Avatar {

void AvatarManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams&) {
    if (static_cast<AvatarCommand>(sfsCommand.Command()) != AvatarCommand::Update) return;
    const auto avatar = Push::RestModule<WebService::Avatar::AvatarManager>();
    if (!avatar) return;
    avatar->ClearCache();
    avatar->UpdatePurchasedItems();
    avatar->LoadAvatar();
}

} // namespace Com::Ombrix::Smartfox::Avatar
