#pragma once

#include "core/global/GlobalManager.h"
#include "realtime/SmartfoxManager.h"

#include <memory>

namespace Com::Ombrix::View::InGame {

// The registered real-time module that is a T, or null when the facade or the module is missing:
// the table's views reach their modules through this on every use.
template <class T> std::shared_ptr<T> Module() {
    const auto& sfManager = Core::GlobalManager::sfManager();
    return sfManager ? sfManager->template GetModule<T>() : nullptr;
}

} // namespace Com::Ombrix::View::InGame

#include "webservice/core/WSManager.h"

namespace Com::Ombrix::View::InGame {

// The same for the REST modules.
template <class T> std::shared_ptr<T> WSModule() {
    const auto& wsManager = Core::GlobalManager::wsManager();
    return wsManager ? wsManager->template GetModule<T>() : nullptr;
}

} // namespace Com::Ombrix::View::InGame
