/*
 * Launches a package through the Android bridge and falls back to the store URL when the bridge
 * reports failure.
 */
#include "core/helpers/AppLauncherHelper.h"

#include "platform/engine/Application.h"
#include "platform/services/AndroidBridge.h"

namespace Com::Ombrix::Helper {

void AppLauncherHelper::OpenApp(const std::string& bundleId, const std::string& storeURL) {
    if (!Platform::AndroidBridge::Instance().LaunchPackage(bundleId)) Engine::Application::OpenURL(storeURL);
}

} // namespace Com::Ombrix::Helper
