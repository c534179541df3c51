#pragma once

namespace Com::Ombrix::Helper {

// What kind of screen the device has.
class DeviceHelper {
public:
    // A screen diagonal of at least 7 inches.
    static bool IsTablet();
    static bool IsIphoneX() { return false; }
    static bool Is4inchPhone() { return false; }
};

} // namespace Com::Ombrix::Helper
