#pragma once

namespace Com::Ombrix::WebService::Auth {

// Why a sign-in failed; a failure with no named reason is sent as -1.
struct AuthFailedReason {
    static constexpr int InvalidToken = 1;
    static constexpr int AccountNotExist = 2;
    static constexpr int AccountDeleted = 3;
    static constexpr int WrongPassword = 4;
    static constexpr int AccountBanned = 5;
    static constexpr int SystemMaintenance = 6;
    static constexpr int AccountNotFound = 7;
};

// The sign-in outcomes announced on the message bus.
struct AuthorizeComplete {};

struct AuthorizeFail {
    AuthorizeFail() = default;
    explicit AuthorizeFail(int reason) : Reason(reason) {}
    int Reason = 0;  // an AuthFailedReason, or -1
};

struct LogOutComplete {};

} // namespace Com::Ombrix::WebService::Auth
