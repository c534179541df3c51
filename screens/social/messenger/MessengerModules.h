#pragma once

#include "core/global/GlobalManager.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/chat/ChatManager.h"
#include "webservice/chat/ChatManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/friend/FriendManager.h"

#include <memory>

// The modules the messenger's views read, looked up at each use; null while a module is not
// registered, which every caller tolerates.
namespace Com::Ombrix::View::Popup::Messenger::Modules {

template <class T> std::shared_ptr<T> Ws() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

template <class T> std::shared_ptr<T> Sf() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf ? sf->GetModule<T>() : nullptr;
}

inline std::shared_ptr<Smartfox::Chat::ChatManager> Chat() { return Sf<Smartfox::Chat::ChatManager>(); }
inline std::shared_ptr<WebService::Friend::FriendManager> Friends() { return Ws<WebService::Friend::FriendManager>(); }

inline bool IsMuted() {
    const auto chat = Ws<WebService::Chat::ChatManager>();
    return chat && chat->IsMuted();
}

inline WebService::Friend::FriendPtr FindFriend(int accountId) {
    const auto friends = Friends();
    return friends ? friends->FindFriend(accountId) : nullptr;
}

} // namespace Com::Ombrix::View::Popup::Messenger::Modules
