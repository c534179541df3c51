#include "core/global/GlobalManager.h"

#include "ui/popup/PopupManager.h"

namespace Com::Ombrix::Core {

// The table screen, the sound manager and the application controller do not exist yet: each of
// these reads its class's Instance here once that class is built.
View::BaseInGame* GlobalManager::InGame() { return nullptr; }

Sound::SoundManager* GlobalManager::soundManager() { return nullptr; }

Core::Controller* GlobalManager::controller() { return nullptr; }

View::PopupManager* GlobalManager::popupManager() { return View::PopupManager::Instance(); }

} // namespace Com::Ombrix::Core
