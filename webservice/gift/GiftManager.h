#pragma once

#include "webservice/core/IWSModule.h"
#include "webservice/gift/GiftRecords.h"
#include "webservice/gift/IGiftService.h"

#include "core/di/Inject.h"
#include "platform/base/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Gift {

// The player's gift limits and counters, and who gifts went to and came from. Sending and accepting
// change the local state at once and are not reconciled with the server until the next sign-in's
// load; the limits are checked by the screens (CanSendGift, CanAcceptGift), not here.
class GiftManager final : public IWSModule, public Core::IInjectable {
public:
    // Each raised with the manager as sender.
    Base::Event<ReceivedArgs> ReceivedHandler;
    Base::Event<SentArgs> SentHandler;
    Base::Event<AcceptedArgs> AcceptHandler;
    Base::Event<> LoadHandler;

    void DeclareInject(Core::InjectDeclaration& inject) const override;

    void Initialize() override { GetInfo(); }
    void Dispose() override;

    void SendGift(int accountId);
    void AcceptGift(int accountId);
    // A gift pushed by the game server; the same giver may be waiting more than once.
    void ReceiveGift(int accountId, const std::string& name);

    bool HasGiftFrom(int accountId) const;
    // True while one more gift can still be accepted, despite the name: the screens read it so.
    bool IsReachAcceptLimit() const { return ReceivedCounter() < ReceiveLimit(); }
    bool CanAcceptGift(int accountId) const { return IsReachAcceptLimit() && HasGiftFrom(accountId); }
    bool CanSendGift(int accountId) const;

    int SendLimit() const { return _sendLimit; }
    int ReceiveLimit() const { return _receiveLimit; }
    int SentCounter() const { return _sentCounter; }
    int ReceivedCounter() const { return _receivedCounter; }

private:
    void GetInfo();
    void OnLoad(const Response& response);

    std::shared_ptr<IGiftService> _service;
    int _sendLimit = 0;
    int _receiveLimit = 0;
    int _sentCounter = 0;
    int _receivedCounter = 0;
    std::vector<int> _sentToIds;
    std::vector<int> _receiveFromIds;
};

} // namespace Com::Ombrix::WebService::Gift
