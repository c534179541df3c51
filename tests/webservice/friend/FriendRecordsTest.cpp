/*
 * Checks how friend records are read from JSON and from game server parameters: which keys are
 * required, which values are converted and which defaults fill gaps. The tests start from one
 * complete friend and change single keys, so a failure points to the key concerned. A record that
 * cannot be read throws RecordError from its constructor, and in a list one such element makes the
 * whole list throw. JSON values are read leniently, while pushed parameters must have the exact
 * type.
 */
#include "webservice/friend/FriendRecords.h"

#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using Com::Ombrix::WebService::Friend::Friend;
using Com::Ombrix::WebService::Friend::FriendList;
using Com::Ombrix::WebService::Friend::FriendRequest;
using Com::Ombrix::WebService::Friend::FriendRequestIds;
using Com::Ombrix::WebService::Friend::FriendState;
using Platform::Realtime::ParamObject;
using testing::ElementsAre;
using json = nlohmann::json;

// Has every key, including the optional name and offlineTime. It is returned by value, so a test
// can change its copy freely.
json FullFriend() {
    return {{"accountId", 12}, {"name", "Mara"},  {"avatar", "a/12.png"}, {"gender", 1},
            {"facebookId", "fb12"}, {"online", false}, {"offlineTime", 300}};
}

TEST(FriendRecordTest, ReadsEveryKeyAndStartsOutOfGame) {
    const Friend record(FullFriend());
    EXPECT_EQ(record.AccountId, 12);
    EXPECT_EQ(record.Name(), "Mara");
    EXPECT_EQ(record.Avatar, "a/12.png");
    EXPECT_EQ(record.Gender, 1);
    EXPECT_EQ(record.FacebookId, "fb12");
    EXPECT_FALSE(record.IsOnline);
    EXPECT_EQ(record.OfflineTime, 300);
    EXPECT_EQ(record.State, FriendState::OutGame);
}

TEST(FriendRecordTest, RequiredKeysMustBePresentAndTheNameMustNotBeNull) {
    // A missing key and a null value are different cases. Avatar, gender and online must be
    // present but may be null, while the name may be missing but must not be null.
    const struct {
        const char* name;
        std::function<void(json&)> change;
        bool throws;
    } cases[] = {
        {"no accountId", [](json& j) { j.erase("accountId"); }, true},
        {"no avatar", [](json& j) { j.erase("avatar"); }, true},
        {"no gender", [](json& j) { j.erase("gender"); }, true},
        {"no facebookId", [](json& j) { j.erase("facebookId"); }, true},
        {"no online", [](json& j) { j.erase("online"); }, true},
        {"null name", [](json& j) { j["name"] = nullptr; }, true},
        {"accountId not a number", [](json& j) { j["accountId"] = "twelve"; }, true},
        {"online an object", [](json& j) { j["online"] = json::object(); }, true},
        {"no name", [](json& j) { j.erase("name"); }, false},
        {"no offlineTime", [](json& j) { j.erase("offlineTime"); }, false},
        {"null in required keys", [](json& j) { j["avatar"] = nullptr; j["gender"] = nullptr; j["online"] = nullptr; }, false},
    };
    for (const auto& c : cases) {
        // Starts from a complete friend again, so just the one change in this case can cause the
        // exception.
        json data = FullFriend();
        c.change(data);
        if (c.throws) EXPECT_THROW(Friend{data}, Base::RecordError) << c.name;
        else EXPECT_NO_THROW(Friend{data}) << c.name;
    }
    EXPECT_THROW(Friend(json::array()), Base::RecordError);
}

TEST(FriendRecordTest, DefaultsAndConversions) {
    json data = FullFriend();
    data.erase("name");
    data.erase("offlineTime");
    data["avatar"] = nullptr;
    // Text is accepted for numbers and booleans: the blanks around 34 are ignored, and "True"
    // counts although JSON would write it in lower case.
    data["accountId"] = " 34 ";
    data["online"] = "True";
    data["gender"] = "0";
    const Friend record(data);
    EXPECT_EQ(record.AccountId, 34);
    EXPECT_EQ(record.Name(), "GUEST_NAME34") << "no name: the guest name with the id";
    EXPECT_EQ(record.Avatar, "");
    EXPECT_TRUE(record.IsOnline);
    EXPECT_EQ(record.OfflineTime, 0);

    // The name is present and not empty here, yet it is replaced like a missing one because it is
    // the default name carrying this account's id.
    data["name"] = "Joueur34";
    EXPECT_EQ(Friend(data).Name(), "GUEST_NAME34") << "the server's default name";
}

TEST(FriendRecordTest, ListsAreReadElementByElement) {
    json second = FullFriend();
    second["accountId"] = 13;
    const FriendList list(json::array({FullFriend(), second}));
    ASSERT_EQ(list.Friends.size(), 2u);
    EXPECT_EQ(list.Friends[1]->AccountId, 13);
    EXPECT_THROW(FriendList(json::object()), Base::RecordError);
    second.erase("avatar");
    EXPECT_THROW(FriendList(json::array({FullFriend(), second})), Base::RecordError) << "one bad friend spoils the reply";

    // Numeric text is converted within a list too, so "4" becomes 4, but text that is no number
    // makes the whole list throw.
    EXPECT_THAT(FriendRequestIds(json::array({3, "4", 5})).Ids, ElementsAre(3, 4, 5));
    EXPECT_THROW(FriendRequestIds(json::array({3, "x"})), Base::RecordError);
}

TEST(FriendRequestRecordTest, ReadsTheRestAndTheGameServerForms) {
    const FriendRequest rest(json{{"accountId", 5}, {"name", "Five"}});
    EXPECT_EQ(rest.AccountId, 5);
    EXPECT_EQ(rest.Name(), "Five");
    // Unlike a friend, a request has no default for a missing name key.
    EXPECT_THROW(FriendRequest(json{{"accountId", 5}}), Base::RecordError);
    EXPECT_THROW(FriendRequest(json{{"name", "Five"}}), Base::RecordError);

    ParamObject pushed;
    pushed.PutInt("a", 6);
    // An empty pushed name gives the guest name, here with id 6, while a missing "n" throws, as
    // the next case shows.
    pushed.PutUtfString("n", "");
    const FriendRequest fromPush(pushed);
    EXPECT_EQ(fromPush.AccountId, 6);
    EXPECT_EQ(fromPush.Name(), "GUEST_NAME6");

    ParamObject noName;
    noName.PutInt("a", 6);
    EXPECT_THROW(FriendRequest{noName}, Base::RecordError);
    ParamObject wrongType;
    // The value 6 would fit, but it is stored as a short and the record asks for an int; the type
    // is not widened.
    wrongType.PutShort("a", 6);
    wrongType.PutUtfString("n", "Six");
    EXPECT_THROW(FriendRequest{wrongType}, Base::RecordError);
}

} // namespace
