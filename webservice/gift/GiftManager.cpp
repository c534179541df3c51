/*
 * Keeps a local copy of the player's gift state: the load fills it, and sending, accepting and
 * pushed gifts then change it in place. Each change updates the lists and counters first and
 * raises its event last, so a handler that queries the manager sees the new state.
 */
#include "webservice/gift/GiftManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"

#include <algorithm>

namespace Com::Ombrix::WebService::Gift {

void GiftManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&GiftManager::_service); }

// Empties the lists as well as the numbers, because the next load appends to them and would
// otherwise repeat the old ids.
void GiftManager::Dispose() {
    _sendLimit = _receiveLimit = _sentCounter = _receivedCounter = 0;
    _sentToIds.clear();
    _receiveFromIds.clear();
}

void GiftManager::GetInfo() {
    _service->Load([this](const Response& response) { OnLoad(response); });
}

// Appends rather than replaces: a gift pushed before the reply must not be lost.
void GiftManager::OnLoad(const Response& response) {
    const auto* info = response.DataAs<GiftInfo>();
    // After a failed load the limits keep their values and LoadHandler stays silent; with both
    // still 0, CanSendGift is false, since 0 < 0 fails.
    if (response.Code != ResponseCode::Ok || !info) return;
    _sendLimit = info->SendLimit;
    _receiveLimit = info->ReceiveLimit;
    _sentCounter = info->SentCounter;
    _receivedCounter = info->ReceivedCounter;
    _sentToIds.insert(_sentToIds.end(), info->SentToIds.begin(), info->SentToIds.end());
    _receiveFromIds.insert(_receiveFromIds.end(), info->ReceiveFromIds.begin(), info->ReceiveFromIds.end());
    LoadHandler.Raise(this);
}

void GiftManager::SendGift(int accountId) {
    _sentToIds.push_back(accountId);
    ++_sentCounter;
    _service->SendGift(accountId, nullptr);
    Helper::AnalyticsHelper::Instance().TrackFriendSendGift();
    SentHandler.Raise(this, SentArgs{accountId});
}

void GiftManager::AcceptGift(int accountId) {
    // Removes one entry only, as a giver may wait more than once: accepting 7 from {7, 9, 7}
    // leaves {9, 7}.
    if (const auto found = std::find(_receiveFromIds.begin(), _receiveFromIds.end(), accountId);
        found != _receiveFromIds.end())
        _receiveFromIds.erase(found);
    ++_receivedCounter;
    _service->ReceiveGift(accountId, nullptr);
    AcceptHandler.Raise(this, AcceptedArgs{accountId});
}

void GiftManager::ReceiveGift(int accountId, const std::string& name) {
    _receiveFromIds.push_back(accountId);
    ReceivedHandler.Raise(this, ReceivedArgs{accountId, name});
}

bool GiftManager::HasGiftFrom(int accountId) const {
    return std::find(_receiveFromIds.begin(), _receiveFromIds.end(), accountId) != _receiveFromIds.end();
}

bool GiftManager::CanSendGift(int accountId) const {
    // With a limit of 5, a sent count of 4 still allows a gift and 5 does not; an id already sent
    // to is refused either way.
    return _sentCounter < _sendLimit && std::find(_sentToIds.begin(), _sentToIds.end(), accountId) == _sentToIds.end();
}

} // namespace Com::Ombrix::WebService::Gift
