#pragma once

#include <string>

namespace Com::Ombrix::Helper {

// Opens another application of the device.
class AppLauncherHelper {
public:
    // Starts the package's launch intent; when that fails in any way (the package is missing
    // included), opens storeURL in the system browser instead.
    static void OpenApp(const std::string& bundleId, const std::string& storeURL);
};

} // namespace Com::Ombrix::Helper
