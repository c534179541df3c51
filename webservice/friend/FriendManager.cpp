/*
 * Holds the player's friends, the online ones among them, and the friend requests in both
 * directions, and raises events as these change. Initialize starts the loads, and the friend list
 * follows the reply to the total. Calls such as AcceptRequest and RemoveFriend only talk to the
 * server; the lists change in separate methods such as AddFriendItem and RemoveFriendItem. Both
 * friend lists share the same record objects, so a change to a record shows in both, and Sort has
 * to follow a change of online status.
 */
#include "webservice/friend/FriendManager.h"

#include "webservice/meta/avatar/AvatarManager.h"

#include "core/analytics/AnalyticsHelper.h"
#include "core/di/Container.h"
#include "core/global/GlobalManager.h"
#include "core/systemutility/Console.h"
#include "core/utils/ListUtils.h"
#include "platform/base/Format.h"

#include <algorithm>
#include <utility>

namespace Com::Ombrix::WebService::Friend {

namespace {

// The reply's record when it answered 200.
template <class Record>
const Record* Ok(const Response& response) {
    // Null for any other code, which lets the callers keep what they had.
    return response.Code == ResponseCode::Ok ? response.DataAs<Record>() : nullptr;
}

} // namespace

void FriendManager::DeclareInject(Core::InjectDeclaration& inject) const { inject.Private(&FriendManager::_service); }

// The request lists are not cleared here; their replies replace them whole. The friends themselves
// are asked for in OnTotalLoaded.
void FriendManager::Initialize() {
    _friends.Clear();
    _onlineFriends.Clear();
    _service->LoadLimit([this](const Response& r) { OnLimitLoaded(r); });
    _service->LoadTotal([this](const Response& r) { OnTotalLoaded(r); });
    _service->LoadReceivedRequest([this](const Response& r) { OnReceivedRequestLoaded(r); });
    _service->LoadSentRequest([this](const Response& r) { OnSentRequestLoaded(r); });
}

void FriendManager::Dispose() {
    _friends.Clear();
    _friendRequest.clear();
    _onlineFriends.Clear();
    _sentRequests.clear();
}

void FriendManager::OnLimitLoaded(const Response& response) {
    if (const auto* limit = Ok<int>(response)) _limit = *limit;
}

void FriendManager::OnTotalLoaded(const Response& response) {
    if (const auto* total = Ok<int>(response)) _total = *total;
    // Runs even when the total failed, so the friend list does not depend on it.
    LoadFriends();
}

void FriendManager::OnReceivedRequestLoaded(const Response& response) {
    const auto* list = Ok<FriendRequestList>(response);
    if (!list) return;
    _friendRequest = list->Requests;
    // The requesters' pictures are asked for now, so the inbox opens with them ready.
    if (const auto& ws = Core::GlobalManager::wsManager())
        if (const auto avatar = ws->GetModule<Avatar::AvatarManager>())
            for (const auto& request : _friendRequest) avatar->UrlCache.GetAvatarUrl(request.AccountId);
    FriendRequestHandler.Raise(this);
}

void FriendManager::OnSentRequestLoaded(const Response& response) {
    if (const auto* ids = Ok<FriendRequestIds>(response)) _sentRequests = ids->Ids;
}

void FriendManager::LoadFriends() {
    _service->LoadFriends([this](const Response& r) { OnFriendsLoaded(r); });
}

void FriendManager::OnFriendsLoaded(const Response& response) {
    const auto* list = Ok<FriendList>(response);
    // A failed load keeps the present lists; they are cleared only once a replacement is at hand.
    if (!list) return;
    _friends.Clear();
    _onlineFriends.Clear();
    for (const auto& record : list->Friends) {
        _friends.Add(record);
        if (record->IsOnline) _onlineFriends.Add(record);
    }
    // Sorted before the event, so handlers see the final order.
    Sort();
    Helper::AnalyticsHelper::Instance().UserProperty.SetNumOfFriends(static_cast<int>(list->Friends.size()));
    FriendLoadedHandler.Raise(this);
}

std::vector<int> FriendManager::FriendIds() const {
    std::vector<int> ids;
    ids.reserve(static_cast<std::size_t>(_friends.Count()));
    for (const auto& record : _friends) ids.push_back(record->AccountId);
    return ids;
}

std::vector<FriendRequest> FriendManager::Requests() const { return Utils::ListUtils::ReadOnly(_friendRequest); }

// Searches from the end, so the last entry wins if an account is listed twice. Gives -1 when there
// is none.
int FriendManager::IndexOfFriend(int accountId) const {
    for (int i = _friends.Count() - 1; i >= 0; --i)
        if (_friends[i]->AccountId == accountId) return i;
    return -1;
}

FriendPtr FriendManager::FindFriend(int accountId) const {
    const int index = IndexOfFriend(accountId);
    return index < 0 ? nullptr : _friends[index];
}

bool FriendManager::IsSentRequestTo(int accountId) const {
    return std::find(_sentRequests.begin(), _sentRequests.end(), accountId) != _sentRequests.end();
}

bool FriendManager::IsRequestedFrom(int accountId) const {
    return std::any_of(_friendRequest.begin(), _friendRequest.end(),
                       [accountId](const FriendRequest& request) { return request.AccountId == accountId; });
}

// False when a request is pending in either direction or the account is already a friend.
bool FriendManager::CanSendRequestTo(int accountId) const {
    return !IsSentRequestTo(accountId) && !IsRequestedFrom(accountId) && !IsFriend(accountId);
}

void FriendManager::SendRequest(int accountId) {
    // Listed before the reply, so CanSendRequestTo already refuses a second request while this one
    // is on its way. OnRequestSent takes it out again on failure.
    _sentRequests.push_back(accountId);
    _service->SendRequest(accountId, [this](const Response& r) { OnRequestSent(r); });
    SendFriendRequestHandler.Raise(this, FriendRequestArgs(accountId));
}

// The account id is read from the reply's forward data. The event is raised whatever the outcome;
// both flags stay false on success and on failures other than the two limits.
void FriendManager::OnRequestSent(const Response& response) {
    if (response.Code != ResponseCode::Ok) {
        if (const auto accountId = response.ForwardData.Get<int>()) DropSentRequest(*accountId);
    }
    RequestSentArgs args;
    args.LimitReached = response.Code == ResponseCode::FriendRecipientFull;
    args.SelfLimitReached = response.Code == ResponseCode::FriendRequestFull;
    RequestSentHandler.Raise(this, args);
}

// Without a received request from the account nothing is sent and the callback is never called.
// The request stays listed here; AddFriendItem drops it.
void FriendManager::AcceptRequest(int accountId, WSManager::Action callback) {
    if (!IsRequestedFrom(accountId)) return;
    _service->AcceptRequest(accountId, std::move(callback));
}

// Only tells the server; DenyRequest is the counterpart that takes the request off the lists.
void FriendManager::RemoveRequest(int accountId) { _service->DenyRequest(accountId, {}); }

// Only tells the server; the friend stays listed until RemoveFriendItem is called.
void FriendManager::RemoveFriend(int accountId) { _service->RemoveFriend(accountId, {}); }

void FriendManager::AddPendingRequest(FriendRequest request) {
    // Read before the request is moved into the list. The new request goes to the front.
    const int accountId = request.AccountId;
    _friendRequest.insert(_friendRequest.begin(), std::move(request));
    FriendRequestHandler.Raise(this);
    AddFriendPendingRequestHandler.Raise(this, FriendRequestArgs(accountId));
}

// The pending requests go at once, but the friend is listed only when the profile arrives. If that
// load fails, the friend stays unlisted until a later load or notice.
void FriendManager::AddFriendItem(int accountId) {
    if (IsFriend(accountId)) return;
    Helper::AnalyticsHelper::Instance().TrackFriendAdd();
    DropReceivedRequestFromEnd(accountId);
    DropSentRequest(accountId);
    _service->LoadProfile(accountId, [this](const Response& r) { OnProfileLoaded(r); });
}

void FriendManager::OnProfileLoaded(const Response& response) {
    const auto* loaded = Ok<Friend>(response);
    if (!loaded) return;
    // A full load or an earlier notice may have listed the friend while the profile was on its way.
    if (IsFriend(loaded->AccountId)) return;
    // A copy of its own, because the loaded record belongs to the response; both lists then share
    // it.
    auto record = std::make_shared<Friend>(*loaded);
    if (record->IsOnline) _onlineFriends.Add(record);
    // A state reported before the friend was listed was parked by UpdateState. It replaces the
    // profile's state and is then forgotten.
    if (const auto state = _friendState.find(record->AccountId); state != _friendState.end()) {
        record->State = state->second;
        _friendState.erase(state);
    }
    _friends.Add(record);
    Sort();
    FriendChatAddedHandler.Raise(this, FriendEventArgs(record));
    AddFriendHandler.Raise(this, FriendEventArgs(record));
}

void FriendManager::RemoveFriendItem(int accountId) {
    const int index = IndexOfFriend(accountId);
    if (index < 0) return;
    // Holds the record so that it outlives its removal from both lists and can go out with the
    // events. Removal is by record and not by index, since a handler called by
    // DropReceivedRequestFromEnd could have changed the list.
    const FriendPtr record = _friends[index];
    DropReceivedRequestFromEnd(accountId);
    DropSentRequest(accountId);
    _onlineFriends.Remove(record);
    _friends.Remove(record);
    FriendChatRemovedHandler.Raise(this, FriendEventArgs(record));
    Sort();
    RemoveFriendHandler.Raise(this, FriendEventArgs(record));
}

// Clears a request in either direction, without a server call. Both events are raised even when
// nothing was listed.
void FriendManager::DenyRequest(int accountId) {
    DropSentRequest(accountId);
    const auto request = std::find_if(_friendRequest.begin(), _friendRequest.end(),
                                      [accountId](const FriendRequest& r) { return r.AccountId == accountId; });
    if (request != _friendRequest.end()) _friendRequest.erase(request);
    FriendRequestHandler.Raise(this);
    RequestDeniedHandler.Raise(this, RequestDeniedArgs(accountId));
}

// Accounts that are not friends are ignored. Going offline leaves OfflineTime as it was: a friend
// set online here before has 0 and so sorts ahead of offline friends with a greater time.
void FriendManager::UpdateOnlineStatus(int accountId, bool online) {
    const FriendPtr record = FindFriend(accountId);
    if (!record) return;
    record->IsOnline = online;
    if (online) {
        record->OfflineTime = 0;
        // A repeated online notice must not list the friend twice.
        if (!_onlineFriends.Contains(record)) _onlineFriends.Add(record);
    } else {
        _onlineFriends.Remove(record);
    }
    Sort();
    FriendStatusHandler.Raise(this, FriendEventArgs(record));
}

void FriendManager::UpdateState(int accountId, FriendState state) {
    const FriendPtr record = FindFriend(accountId);
    if (!record) {
        // Kept for OnProfileLoaded, as the state may arrive before the friend does; a newer state
        // overwrites the older.
        _friendState[accountId] = state;
        return;
    }
    record->OfflineTime = 0;
    record->State = state;
    FriendStateHandler.Raise(this, FriendEventArgs(record));
}

void FriendManager::UpdateState(const std::vector<int>& accountIds, const std::vector<std::int8_t>& states) {
    if (accountIds.size() != states.size())
        SystemUtility::Console::LogWarning(Base::Format("Friend states: {0} accounts but {1} states; the extra ones are ignored",
                                                        accountIds.size(), states.size()));
    // With 3 accounts and 2 states only the first two pairs are applied. Accounts that are not
    // friends are skipped, not parked as in the single update.
    const std::size_t count = std::min(accountIds.size(), states.size());
    for (std::size_t i = 0; i < count; ++i) {
        const FriendPtr record = FindFriend(accountIds[i]);
        if (!record) continue;
        record->OfflineTime = 0;
        record->State = static_cast<FriendState>(states[i]);
        FriendStateHandler.Raise(this, FriendEventArgs(record));
    }
}

// Online first in their previous order, then offline by ascending OfflineTime; equal times are
// not swapped.
// Stable, so that online friends and offline ones of one time keep the order they came in.
void FriendManager::Sort() {
    // Two online friends compare as equal both ways, which the sort requires and which keeps their
    // order. Online A, offline 30, offline 10, online B becomes A, B, 10, 30.
    std::stable_sort(_friends.begin(), _friends.end(), [](const FriendPtr& a, const FriendPtr& b) {
        if (a->IsOnline != b->IsOnline) return a->IsOnline;
        return !a->IsOnline && a->OfflineTime < b->OfflineTime;
    });
}

void FriendManager::DropReceivedRequestFromEnd(int accountId) {
    for (auto request = _friendRequest.rbegin(); request != _friendRequest.rend(); ++request) {
        if (request->AccountId != accountId) continue;
        // A reverse iterator's base is the element after the one it refers to, so the iterator is
        // advanced once to erase the right element. The erase invalidates it, hence the return.
        _friendRequest.erase(std::next(request).base());
        FriendRequestHandler.Raise(this);
        return;
    }
}

// Removes the first matching entry only and raises no event; an id that is not listed is ignored.
void FriendManager::DropSentRequest(int accountId) {
    const auto found = std::find(_sentRequests.begin(), _sentRequests.end(), accountId);
    if (found != _sentRequests.end()) _sentRequests.erase(found);
}

} // namespace Com::Ombrix::WebService::Friend
