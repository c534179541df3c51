/*
 * Shows a popup for the command that ends maintenance; any other command, or a missing popup port,
 * is ignored without a trace.
 */
#include "realtime/push/ApplicationManager.h"

#include "core/port/PopupPort.h"

namespace Com::Ombrix::Smartfox::Application {

void ApplicationManager::OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams&) {
    if (sfsCommand.Command() != ApplicationCommand::ExitMaintenance) return;
    if (auto* popups = Core::PopupPort::Instance())
        popups->ShowLocalizedErrorMessage("MESSAGE_POPUP_SYSTEM_EXIT_MAINTENANCE");
}

} // namespace Com::Ombrix::Smartfox::Application
