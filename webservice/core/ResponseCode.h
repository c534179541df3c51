#pragma once

namespace Com::Ombrix::WebService {

// A reply's code; it holds any integer, the named values are those the client knows.
enum class ResponseCode : int {
    Ok = 200,
    Forbidden = 403,
    NothingFound = 404,
    AccountBanned = 625,
    AccountDeleted = 629,
    AccountExist = 620,
    AccountNotExist = 621,
    WrongPassword = 622,
    AccountBindingExists = 624,
    SessionExpired = 600,
    InvalidToken = 623,
    FriendRecipientFull = 610,
    FriendRequestFull = 611,
    SystemMaintenance = 640,
    OutOfStock = 665,
    ServiceError = 500,
    ServiceUnavailable = 503,
    NotEnoughChip = 666,
};

} // namespace Com::Ombrix::WebService
