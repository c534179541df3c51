/*
 * Gives the inbox null-tolerant access to two families of modules, those of the web service
 * manager through WsModule and those of the realtime manager through SfsModule. The named
 * accessors merely fix the type, so a call site needs no manager or template argument. Nothing is
 * cached: each call looks the module up again, and the caller must test the pointer it gets.
 */
#pragma once

// The server modules the inbox reads, fetched by type at the moment of use, and the text helpers
// its rows share.

#include "core/global/GlobalManager.h"
#include "core/language/LanguageManager.h"
#include "realtime/SmartfoxManager.h"
#include "realtime/invitation/InvitationManager.h"
#include "realtime/setting/GameHistoryManager.h"
#include "webservice/account/AccountManager.h"
#include "webservice/account/BindAccountManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/friend/FriendManager.h"
#include "webservice/game/GameManager.h"
#include "webservice/message/AdminMessageManager.h"
#include "webservice/meta/avatar/AvatarManager.h"
#include "webservice/news/NewsManager.h"

#include <memory>
#include <string>
#include <string_view>

namespace Com::Ombrix::View::Popup::Inbox {

// The returned pointer shares ownership, so a caller that keeps it in a local can use the module
// for the length of that scope.
template <class T> std::shared_ptr<T> WsModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}
// Same contract as WsModule, but null here means the realtime manager or its module is absent,
// whatever the state of the web service.
template <class T> std::shared_ptr<T> SfsModule() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf ? sf->GetModule<T>() : nullptr;
}

inline auto FriendModule() { return WsModule<WebService::Friend::FriendManager>(); }
inline auto MessageModule() { return WsModule<WebService::Message::AdminMessageManager>(); }
inline auto NewsModule() { return WsModule<WebService::News::NewsManager>(); }
inline auto GameModule() { return WsModule<WebService::Game::GameManager>(); }
inline auto AccountModule() { return WsModule<WebService::Account::AccountManager>(); }
inline auto BindModule() { return WsModule<WebService::Account::BindAccountManager>(); }
inline auto AvatarModule() { return WsModule<WebService::Avatar::AvatarManager>(); }
inline auto InvitationModule() { return SfsModule<Smartfox::Invitation::InvitationManager>(); }
inline auto HistoryModule() { return SfsModule<Smartfox::Setting::GameHistoryManager>(); }

// The current locale's text; the key itself when none is loaded.
inline std::string Lang(const std::string& key) {
    const auto& language = Core::GlobalManager::languageManager();
    return language ? language->Get(key) : key;
}

// Every occurrence of `from` replaced.
inline std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern is found at every position, so the loop below would never end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again: "a" to "aa" turns "aba" into "aabaa" and stops.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace Com::Ombrix::View::Popup::Inbox
