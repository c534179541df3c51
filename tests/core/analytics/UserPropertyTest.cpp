/*
 * Checks when the user id and the user's properties reach the services. The id has to be set
 * first, and the helper has to be ready, or a property write is dropped and never sent later. The
 * attribution service gets the id even before ready, and test mode blocks none of this.
 */
#include "AnalyticsFixture.h"

#include <map>
#include <string>

namespace Com::Ombrix::Helper::Testing {
namespace {

using Properties = std::map<std::string, std::string>;

class UserPropertyTest : public AnalyticsFixture {
protected:
    // Gives each property a different number, counting up from value, so that two swapped
    // properties would be noticed. Starting at -3 gives -3, -2, -1 and 0.
    void WriteEveryProperty(int value) {
        helper.UserProperty.SetOnlineTime(value);
        helper.UserProperty.SetChip(value + 1);
        helper.UserProperty.SetPurchasePerGame(value + 2);
        helper.UserProperty.SetNumOfFriends(value + 3);
    }
};

TEST_F(UserPropertyTest, TheIdGoesToBothServicesAndPropertiesFollowAsDecimalText) {
    helper.UserProperty.SetId(1234);
    WriteEveryProperty(-3);

    EXPECT_EQ(helper.UserProperty.Id(), 1234);
    EXPECT_EQ(analytics->UserId(), "1234");
    EXPECT_EQ(attribution->CustomerUserId(), "1234");
    EXPECT_EQ(analytics->UserProperties(),
              (Properties{{"online_time", "-3"}, {"chip", "-2"}, {"purchase_per_game", "-1"}, {"num_of_friend", "0"}}));
    // Setting the user and its properties must not produce any event or screen.
    ExpectSent(Sends());
}

TEST_F(UserPropertyTest, PropertiesWrittenBeforeTheIdAreDroppedNotKept) {
    WriteEveryProperty(10);
    EXPECT_TRUE(analytics->UserProperties().empty());

    helper.UserProperty.SetId(7);
    helper.UserProperty.SetChip(500);
    EXPECT_EQ(analytics->UserProperties(), (Properties{{"chip", "500"}}));
}

TEST_F(UserPropertyTest, BeforeReadyOnlyTheAttributionCustomerIdIsSet) {
    helper.isAnalyticsReady = false;
    helper.UserProperty.SetId(99);
    WriteEveryProperty(1);

    EXPECT_EQ(attribution->CustomerUserId(), "99");
    EXPECT_EQ(analytics->UserId(), "");
    EXPECT_TRUE(analytics->UserProperties().empty());

    // Nothing was queued: becoming ready sends only what is written from then on.
    helper.isAnalyticsReady = true;
    helper.UserProperty.SetNumOfFriends(4);
    // The id set before ready stays lost to analytics, yet the property below is sent, because the
    // helper itself already knows its user.
    EXPECT_EQ(analytics->UserId(), "");
    EXPECT_EQ(analytics->UserProperties(), (Properties{{"num_of_friend", "4"}}));
}

TEST_F(UserPropertyTest, TestModeStillSetsTheUserAndItsProperties) {
    TestHelper::SetIsTest(true);
    helper.UserProperty.SetId(5);
    helper.UserProperty.SetOnlineTime(3600);

    EXPECT_EQ(analytics->UserId(), "5");
    EXPECT_EQ(attribution->CustomerUserId(), "5");
    EXPECT_EQ(analytics->UserProperties(), (Properties{{"online_time", "3600"}}));
}

} // namespace
} // namespace Com::Ombrix::Helper::Testing
