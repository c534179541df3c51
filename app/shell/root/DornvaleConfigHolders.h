#pragma once

#include "app/shell/config/DornvaleGameConfig.h"
#include "app/shell/config/DornvaleModuleConfig.h"
#include "app/shell/root/GameConfigHolder.h"

namespace Com::Ombrix::Dornvale {

// The boot scene's three holders; the general one must come first in the hierarchy.
class DornvaleGameConfigHolder final : public Core::GameConfigHolder<DornvaleGameConfig> {};
class DornvaleSfsConfigHolder final : public Core::GameConfigHolder<DornvaleSfsConfig> {};
class DornvaleWSModuleConfigHolder final : public Core::GameConfigHolder<DornvaleWSModuleConfig> {};

} // namespace Com::Ombrix::Dornvale
