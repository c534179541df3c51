#pragma once

namespace Com::Ombrix::WebService::Auth {

// How the player signed in; stored as its number.
enum class LoginType : int {
    None = -1,
    Email = 0,
    Facebook = 1,
    Guest = 2,
    Google = 3,
    Apple = 4,
};

} // namespace Com::Ombrix::WebService::Auth
