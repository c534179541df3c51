#include "realtime/push/ApplicationManager.h"

#include "ui/popup/PopupManager.h"

namespace Com::Ombrix::Smartfox::Application {

void ApplicationManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams&) {
    if (sfsCommand.Command() != ApplicationCommand::ExitMaintenance) return;
    if (auto* popups = View::PopupManager::Instance())
        popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_SYSTEM_EXIT_MAINTENANCE");
}

} // namespace Com::Ombrix::Smartfox::Application
