/*
 * Looks up service modules afresh on each call and gives null while there is no service manager,
 * so callers must test the result every time they ask.
 */
#pragma once

#include "core/global/GlobalManager.h"
#include "webservice/core/WSManager.h"
#include "webservice/meta/avatar/AvatarManager.h"

#include <memory>

namespace Com::Ombrix::View::Popup::Avatar {

template <class T> std::shared_ptr<T> AvatarShopModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

inline std::shared_ptr<WebService::Avatar::AvatarManager> Avatars() {
    return AvatarShopModule<WebService::Avatar::AvatarManager>();
}

} // namespace Com::Ombrix::View::Popup::Avatar
