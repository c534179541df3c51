#pragma once

#include "platform/base/Event.h"
#include "realtime/invitation/InvitationRecords.h"
#include "realtime/module/SfsRequestableModule.h"
#include "webservice/friend/FriendRecords.h"

#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Invitation {

// Game invitations between players: sends one for a bet, answers a received one, keeps the
// invitations received and the accounts with an invitation under way (either way), and tells the
// screens when invitations arrive, are answered or expire. What follows an acceptance comes from
// the server as table messages. Requests are fire-and-forget; every event is raised synchronously
// with the module as sender.
class InvitationManager : public SfsRequestableModule {
public:
    static constexpr const char* PREFIX = "i";

    struct InvitationEventArgs : Base::EventArgs {
        explicit InvitationEventArgs(int accountId) : AccountId(accountId) {}
        int AccountId;
    };
    struct InvitationReceivedArgs : Base::EventArgs {
        explicit InvitationReceivedArgs(Smartfox::Invitation::Invitation invitation) : Invitation(invitation) {}
        Smartfox::Invitation::Invitation Invitation;
    };
    struct InvitationAnswerArgs : Base::EventArgs {
        explicit InvitationAnswerArgs(Smartfox::Invitation::InvitationResult result) : InvitationResult(result) {}
        Smartfox::Invitation::InvitationResult InvitationResult;
    };

    // The player sent an invitation, or the server delivered one (to the player or a copy of the
    // player's own).
    Base::Event<> InvitationSendHandler;
    // Any result; the account is the result's FromId.
    Base::Event<InvitationEventArgs> InvitationResultHandler;
    Base::Event<InvitationReceivedArgs> InvitationReceivedHandler;
    // A result for an invitation under way.
    Base::Event<InvitationAnswerArgs> InvitationAnswerHandler;
    // An invitation expired, or the module was disposed: every shown invitation is gone.
    Base::Event<> InvitationOutDateHandler;

    std::string Prefix() const override { return PREFIX; }
    void OnReceivedMessage(const ISfsRspCommand& sfsCommand, const ISfsRspParams& sfsParams) override;
    void Initialize() override {}
    void Dispose() override;

    // A friend who plays now cannot be invited; nobody can while an invitation with them is under way.
    virtual bool CanSendGameInvitationTo(int accountId) const;
    virtual bool CanSendGameInvitationToFriend(const WebService::Friend::FriendPtr& friendRecord) const;
    // From the table seat: no password.
    virtual void SendGameInvitationInGame(int betId, const TableInvitation& invitation);

    // The account counts as under way at once, whether or not the request leaves the device. The
    // password is sent only when not empty.
    void SendGameInvitation(int accountId, bool isSameTeam, int betId, const std::string& password);
    // The invitation stays listed; the answering screen disables its own buttons.
    void AnswerInvitation(int fromId, bool isAccepted);

    // A copy, oldest first.
    std::vector<Invitation> Invitations() const { return _invitationList; }

private:
    void HandleInvitation(const Platform::Realtime::ParamObject& param);
    void HandleResult(const Platform::Realtime::ParamObject& param);
    void HandleOutDate(const Platform::Realtime::ParamObject& param);
    void AddInviteId(int accountId);
    bool IsUnderWay(int accountId) const;
    // The first listed invitation from the account, if any.
    void RemoveFirstInvitationFrom(int accountId);
    static Platform::Realtime::ParamObjectPtr GetInvitationParam(int accountId, bool isSameTeam, int betId,
                                                                 const std::string& password);
    void SendInvitationParam(Platform::Realtime::ParamObjectPtr param);

    std::vector<Invitation> _invitationList;
    std::vector<int> _inviteIds;
};

} // namespace Com::Ombrix::Smartfox::Invitation
