#pragma once

#include "core/global/GlobalManager.h"
#include "realtime/SmartfoxManager.h"
#include "webservice/core/WSManager.h"

#include <memory>

namespace Com::Ombrix::View::Intro {

// The lobby's reach into the two module registries; null while a registry or the module is missing.
template <class T> std::shared_ptr<T> WebModule() {
    const auto& ws = Core::GlobalManager::wsManager();
    return ws ? ws->GetModule<T>() : nullptr;
}

template <class T> std::shared_ptr<T> RealtimeModule() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf ? sf->GetModule<T>() : nullptr;
}

inline bool HasInternet() {
    const auto& sf = Core::GlobalManager::sfManager();
    return sf && sf->HasInternet();
}

} // namespace Com::Ombrix::View::Intro
