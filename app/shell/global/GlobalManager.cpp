/*
 * Forwards four accessors to the singletons' own Instance() at each call, so nothing is cached
 * here and the class's header can go without the full definitions of the classes returned.
 */
#include "core/global/GlobalManager.h"

#include "app/shell/controller/Controller.h"
#include "core/sound/SoundManager.h"
#include "table/scene/BaseInGame.h"
#include "ui/popup/PopupManager.h"

namespace Com::Ombrix::Core {

View::BaseInGame* GlobalManager::InGame() { return View::BaseInGame::Instance(); }

Sound::SoundManager* GlobalManager::soundManager() { return Sound::SoundManager::Instance(); }

Core::Controller* GlobalManager::controller() { return Core::Controller::Instance(); }

View::PopupManager* GlobalManager::popupManager() { return View::PopupManager::Instance(); }

} // namespace Com::Ombrix::Core
