#pragma once

#include <string>

namespace Com::Ombrix::Helper {

class AnalyticsHelper;

// The player's account id and user properties as the analytics service knows them. A property
// written while no account id is set is dropped, not kept for later.
class UserProperty {
public:
    explicit UserProperty(AnalyticsHelper& owner) : _owner(owner) {}
    UserProperty(const UserProperty&) = delete;
    UserProperty& operator=(const UserProperty&) = delete;

    int Id() const { return _id; }
    // Also the attribution service's customer user id, which is set in test mode too.
    void SetId(int id);

    void SetOnlineTime(int onlineTime) { Send("online_time", onlineTime); }
    void SetChip(int chip) { Send("chip", chip); }
    void SetPurchasePerGame(int purchasePerGame) { Send("purchase_per_game", purchasePerGame); }
    void SetNumOfFriends(int numOfFriends) { Send("num_of_friend", numOfFriends); }

private:
    void Send(const std::string& name, int value);

    AnalyticsHelper& _owner;
    int _id = -1;
};

} // namespace Com::Ombrix::Helper
