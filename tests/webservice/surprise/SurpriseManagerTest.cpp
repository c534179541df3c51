/*
 * Checks a module that loads the surprise items of one category at a time, buys them for
 * recipients and passes on announced gifts. LoadSurprise returns null when it makes a category
 * current and asks the server for it, and a pointer to the held list when that category is already
 * current; the tests rely on this difference. Finding and buying work on the current category's
 * items, so a load has to come first, and a change of category or Dispose takes those items away.
 * Loads and announcements are recorded by the fixture's handlers, while purchases are judged by
 * the requests the fake server receives.
 */
#include "webservice/surprise/SurpriseManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/surprise/SurpriseService.h"

#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Surprise::ISurpriseService;
using Com::Ombrix::WebService::Surprise::LoadSurpriseCompleteArgs;
using Com::Ombrix::WebService::Surprise::SendSurpriseEventArgs;
using Com::Ombrix::WebService::Surprise::Surprise;
using Com::Ombrix::WebService::Surprise::SurpriseItemList;
using Com::Ombrix::WebService::Surprise::SurpriseManager;
using Com::Ombrix::WebService::Surprise::SurpriseService;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using json = nlohmann::json;

// The picture is a json value and not a string, so tests can pass null, a number or an array in
// its place.
json Item(int id, int price, json image = "surprise/rose.png") {
    return {{"id", id}, {"price", price}, {"image", std::move(image)}};
}

// Keeps order and repeats, so the comparisons cover both.
std::vector<int> Ids(const std::vector<Surprise>& items) {
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item.Id);
    return ids;
}

// The surprise module on the real service, against the fake REST server.
class SurpriseManagerTest : public Testing::WSHarness {
protected:
    SurpriseManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<ISurpriseService>().AsSingle<SurpriseService>();
        container->Inject(surprises);
        wsManager->InitializeModule({surprises});

        // The second item has a null picture, which is valid and reads as an empty path.
        server.Route("GET", "/v1/surprise/item/7",
                     FakeRestServer::Envelope(200, json::array({Item(1, 100), Item(2, 500, nullptr)})));

        (void)surprises->LoadSurpriseItemsHandler.Add([this](const void* sender, const LoadSurpriseCompleteArgs& e) {
            EXPECT_EQ(sender, surprises.get());
            // Entered for accepted loads alone; a refused, unreadable or outdated reply leaves no
            // entry.
            loads.emplace_back(e.CategoryId, Ids(e.Items));
        });
        (void)surprises->SendSurpriseHandler.Add([this](const void* sender, const SendSurpriseEventArgs& e) {
            EXPECT_EQ(sender, surprises.get());
            sent.push_back(e);
        });
    }

    // Every call sent has been answered or given up.
    bool Run() {
        // Returns at once when nothing was sent, so it can also follow a call that is expected to
        // do nothing.
        return PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; });
    }

    // Category 7 held, with items 1 and 2.
    void LoadSeven() {
        // Requires that 7 is not current yet and that no load was recorded before, since null and
        // the complete record are both asserted.
        ASSERT_EQ(surprises->LoadSurprise(7), nullptr);
        ASSERT_TRUE(Run());
        ASSERT_THAT(loads, ElementsAre(Pair(7, ElementsAre(1, 2))));
    }

    // The ids of the list LoadSurprise holds for a current category.
    std::vector<int> Held(int categoryId) {
        // This is not a plain read: for a category that is not current, the call switches to it
        // and sends a request. That is why null counts as a failure here.
        const auto* held = surprises->LoadSurprise(categoryId);
        if (!held) {
            ADD_FAILURE() << categoryId << " is not the current category";
            return {};
        }
        return Ids(*held);
    }

    // Leaves out the category loads, so purchases can be counted on their own.
    std::vector<World::FakeRestServer::Request> Posts() const {
        std::vector<World::FakeRestServer::Request> posts;
        for (auto& request : server.Requests())
            if (request.method == "POST") posts.push_back(std::move(request));
        return posts;
    }

    std::shared_ptr<SurpriseManager> surprises = std::make_shared<SurpriseManager>();
    // The category with the ids of its items, in order of arrival.
    std::vector<std::pair<int, std::vector<int>>> loads;
    std::vector<SendSurpriseEventArgs> sent;
};

TEST_F(SurpriseManagerTest, ACategoryIsAskedForOnceAndItsListHeld) {
    surprises->Initialize();
    EXPECT_EQ(surprises->LoadSurprise(7), nullptr);
    // Asking again while the reply is still under way gives the empty list and sends nothing; the
    // request count below stays at 1.
    const auto* held = surprises->LoadSurprise(7);
    ASSERT_NE(held, nullptr) << "the category is current before its reply";
    EXPECT_THAT(*held, IsEmpty());
    ASSERT_TRUE(Run());
    EXPECT_EQ(RequestsTo("/v1/surprise/item/7").size(), 1u);
    EXPECT_THAT(loads, ElementsAre(Pair(7, ElementsAre(1, 2))));

    // The list is filled in place, so a pointer taken before the reply shows the items once they
    // arrive.
    EXPECT_EQ(surprises->LoadSurprise(7), held) << "the held list itself";
    EXPECT_THAT(Ids(*held), ElementsAre(1, 2));
    EXPECT_EQ(RequestsTo("/v1/surprise/item/7").size(), 1u);

    const auto* item = surprises->FindItem(2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Price, 500);
    EXPECT_EQ(item->Image, "") << "a null picture path";
    EXPECT_EQ(surprises->FindItem(1)->Image, "surprise/rose.png");
    EXPECT_EQ(surprises->FindItem(3), nullptr);
}

TEST_F(SurpriseManagerTest, AFailedOrUnreadableLoadIsNotAskedForAgain) {
    // A refusal passes quietly, while unreadable data raises the error dialog. One bad item spoils
    // the whole list: in the second row the valid item 1 is not held either.
    const struct {
        const char* name;
        FakeRestServer::Reply reply;
        bool serviceError;
    } cases[] = {
        {"refused", FakeRestServer::Envelope(404), false},
        {"an item without a price",
         FakeRestServer::Envelope(200, json::array({Item(1, 100), {{"id", 2}, {"image", ""}}})), true},
        {"a number for a picture", FakeRestServer::Envelope(200, json::array({Item(1, 100, 42)})), true},
        {"not a list", FakeRestServer::Envelope(200, Item(1, 100)), true},
    };
    // Each case gets a new number, 21 to 24, because a category that is already current would not
    // be asked for.
    int category = 20;
    for (const auto& c : cases) {
        ++category;
        const auto path = "/v1/surprise/item/" + std::to_string(category);
        server.Route("GET", path, c.reply);
        EXPECT_EQ(surprises->LoadSurprise(category), nullptr) << c.name;
        ASSERT_TRUE(Run()) << c.name;
        EXPECT_EQ(ServiceErrorShown(), c.serviceError) << c.name;
        if (ServiceErrorShown()) CloseMessage();

        // A category whose load failed stays current with an empty list, so this second call
        // returns that list and sends no request.
        EXPECT_THAT(Held(category), IsEmpty()) << c.name;
        EXPECT_EQ(RequestsTo(path).size(), 1u) << c.name;
    }
    EXPECT_THAT(loads, IsEmpty());
}

TEST_F(SurpriseManagerTest, RecordsReadTheirKeys) {
    const Surprise rose(Item(4, 250));
    EXPECT_EQ(rose.Id, 4);
    EXPECT_EQ(rose.Price, 250);
    EXPECT_EQ(rose.Image, "surprise/rose.png");
    // All three keys must be present. A picture may be null, but its key may not be missing.
    for (const char* key : {"id", "price", "image"}) {
        auto item = Item(4, 250);
        item.erase(key);
        EXPECT_THROW((void)Surprise(item), Base::RecordError) << key << " is required";
    }
    EXPECT_THROW((void)Surprise(Item(4, 250, json::array())), Base::RecordError);
    EXPECT_THROW((void)Surprise(json::array()), Base::RecordError);
    // Id 3 appears twice on purpose: the list neither sorts nor merges its items.
    const SurpriseItemList list(json::array({Item(3, 1), Item(1, 2), Item(3, 3)}));
    EXPECT_THAT(Ids(list.Surprises), ElementsAre(3, 1, 3)) << "in reply order, repeats kept";
    // An empty array is a valid list, whereas null is unreadable.
    EXPECT_THAT(SurpriseItemList(json::array()).Surprises, IsEmpty());
    EXPECT_THROW((void)SurpriseItemList(nullptr), Base::RecordError);
}

TEST_F(SurpriseManagerTest, OnlyTheCurrentCategorysItemsAreHeld) {
    LoadSeven();
    auto late = FakeRestServer::Envelope(200, json::array({Item(8, 80)}));
    // The delay makes the reply for 8 arrive after the switch to 9.
    late.delaySeconds = 0.2;
    server.Route("GET", "/v1/surprise/item/8", late);
    server.Route("GET", "/v1/surprise/item/9", FakeRestServer::Envelope(200, json::array({Item(9, 90)})));

    EXPECT_EQ(surprises->LoadSurprise(8), nullptr);
    // The switch drops the earlier items at once, before the new reply is in.
    EXPECT_EQ(surprises->FindItem(1), nullptr) << "the earlier category's items are not this one's";
    EXPECT_THAT(Held(8), IsEmpty());
    EXPECT_EQ(surprises->LoadSurprise(9), nullptr) << "the table moved on before 8 answered";
    // Waits for the late reply as well, so its being dropped is really put to the test.
    ASSERT_TRUE(Run());
    // Shows that 8 did reach the server, so its missing load comes from a dropped reply and not
    // from a request that was never sent.
    ASSERT_EQ(RequestsTo("/v1/surprise/item/8").size(), 1u);
    EXPECT_THAT(loads, ElementsAre(Pair(7, ElementsAre(1, 2)), Pair(9, ElementsAre(9))))
        << "the late reply for 8 is dropped";
    EXPECT_THAT(Held(9), ElementsAre(9));
    EXPECT_EQ(surprises->FindItem(8), nullptr);
}

TEST_F(SurpriseManagerTest, BuyingSendsTheRecipientsOfAHeldItem) {
    // No category is current yet, so the item is unknown and the purchase ends without a request.
    surprises->Buy(1, {12});
    EXPECT_TRUE(Run());
    EXPECT_THAT(Posts(), IsEmpty()) << "nothing held yet";

    LoadSeven();
    server.Route("POST", "/v1/surprise/item/1/buy", FakeRestServer::Envelope(200, "ok"));
    server.Route("POST", "/v1/surprise/item/2/buy", FakeRestServer::Envelope(666));
    // Recipients travel as one text joined by commas. An empty list is still sent, with an empty
    // field, which is why null and not "" marks the item that is not held.
    const struct {
        int itemId;
        std::vector<int> recipients;
        const char* sent;  // null: nothing is sent
    } cases[] = {
        {2, {12, 34, 56}, "12,34,56"},
        {1, {}, ""},
        {1, {7}, "7"},
        {99, {12}, nullptr},
    };
    for (const auto& c : cases) {
        // Purchases add up over the loop, so each case compares with the count before it.
        const auto before = Posts().size();
        surprises->Buy(c.itemId, c.recipients);
        ASSERT_TRUE(Run());
        const auto posts = Posts();
        if (!c.sent) {
            EXPECT_EQ(posts.size(), before) << c.itemId << " is not held";
            continue;
        }
        ASSERT_EQ(posts.size(), before + 1) << c.sent;
        EXPECT_EQ(posts.back().path, "/v1/surprise/item/" + std::to_string(c.itemId) + "/buy");
        const auto field = posts.back().form.equal_range("recipientIds");
        // Exactly one field is expected; sending one field per recipient would fail here.
        ASSERT_EQ(std::distance(field.first, field.second), 1) << c.sent;
        EXPECT_EQ(field.first->second, c.sent);
    }
    EXPECT_THAT(Held(7), ElementsAre(1, 2)) << "a purchase, even refused, changes nothing";
    EXPECT_THAT(loads, testing::SizeIs(1));
    EXPECT_THAT(sent, IsEmpty()) << "the table shows a surprise when the server announces it";
}

TEST_F(SurpriseManagerTest, AnnouncementsPassOnAsGiven) {
    // No category is loaded, so announcements pass without a look at the held items, and the
    // handler has run by the time the call returns.
    surprises->ReceiveItem(3, 2, std::vector<int>{1, 4});
    surprises->ReceiveItem(-1, 5, std::nullopt);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].SendUserId, 3);
    EXPECT_EQ(sent[0].ItemId, 2);
    EXPECT_EQ(sent[0].RecipientIds, (std::vector<int>{1, 4}));
    EXPECT_EQ(sent[1].SendUserId, -1);
    EXPECT_EQ(sent[1].ItemId, 5);
    EXPECT_EQ(sent[1].RecipientIds, std::nullopt) << "an item for every player at the table";
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(SurpriseManagerTest, DisposeForgetsTheCategory) {
    LoadSeven();
    surprises->Dispose();
    EXPECT_EQ(surprises->FindItem(1), nullptr);
    // The item went with its category, so this purchase sends nothing; the empty list of posts
    // below confirms it.
    surprises->Buy(1, {12});
    // Null means that 7 was no longer current and is being loaded anew. Its reply is announced a
    // second time, just like the first.
    EXPECT_EQ(surprises->LoadSurprise(7), nullptr) << "asked for again after a disconnect";
    ASSERT_TRUE(Run());
    EXPECT_THAT(Posts(), IsEmpty());
    EXPECT_EQ(RequestsTo("/v1/surprise/item/7").size(), 2u);
    EXPECT_THAT(loads, ElementsAre(Pair(7, ElementsAre(1, 2)), Pair(7, ElementsAre(1, 2))));
}

} // namespace
