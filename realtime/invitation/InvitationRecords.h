#pragma once

#include "platform/realtime/ParamObject.h"

namespace Com::Ombrix::Smartfox::Invitation {

// The command numbers of the prefix "i".
enum class InvitationCommand { Invitation = 1, InvitationResult = 2, InvitationOutDate = 3 };

// The records of the invitation messages; a required key that is missing or of another type throws
// Base::RecordError.

// An invitation to a game; every key is required.
struct Invitation {
    explicit Invitation(const Platform::Realtime::ParamObject& param);

    int FromId;
    int ToId;
    // True: together on one team; false: against each other.
    bool IsSameTeam;
    // A DORNVALE_GAME_VARIANT value.
    int Variant;
    // The table's stake in chips.
    int Bet;
};

// The answer to an invitation, or its expiry.
struct InvitationResult {
    explicit InvitationResult(const Platform::Realtime::ParamObject& param);

    int FromId;
    int ToId;
    // False when the server sent none.
    bool Result;
};

// Whom a screen chose to invite.
struct TableInvitation {
    TableInvitation(int accountId, bool isAlly) : AccountId(accountId), IsAlly(isAlly) {}

    int AccountId;
    // Play together.
    bool IsAlly;
};

} // namespace Com::Ombrix::Smartfox::Invitation
