#pragma once

#include "core/global/GlobalManager.h"
#include "platform/realtime/ParamObject.h"
#include "platform/realtime/ParamRead.h"
#include "webservice/core/WSManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Push {

using Smartfox::RequiredBool;
using Smartfox::RequiredByte;
using Smartfox::RequiredInt;
using Smartfox::RequiredShort;
using Smartfox::RequiredIntArray;
using Smartfox::RequiredSByteArray;
using Smartfox::RequiredText;

// Notices read their keys with the required readers only: a key that is missing or holds another type
// makes the notice unreadable (Base::RecordError), since a notice handed on with a defaulted 0 would
// overwrite what the REST module holds.

// The REST module of a feature, looked up at each use; null while it is not registered.
template <class Module>
std::shared_ptr<Module> RestModule() {
    const auto& wsManager = Core::GlobalManager::wsManager();
    return wsManager ? wsManager->GetModule<Module>() : nullptr;
}

} // namespace Com::Ombrix::Smartfox::Push
