/*
 * Checks how news is parsed, listed, opened and marked as read. Two plain tests cover the target
 * and time-left functions, and the fixture runs the list and the reader on the inbox scene. A read
 * shows up in three places that have to agree: a PUT to the fake server, the unread count and the
 * badge on the news tab. Routes must be set before Start() loads the list, and Drain() must come
 * before a request is counted.
 */
#include "tests/screens/social/inbox/InboxScene.h"

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/controls/EnhancedButton.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
namespace News = Com::Ombrix::View::Popup::Inbox::News;
using json = nlohmann::json;

// The table fixes the rules for a target: the name is case-sensitive, so "shop" is None while
// "Shop" and "ShopPopup" are the same popup. A number must belong to a member; 27 is Inbox, and
// 99999999 gives None rather than a value outside the enum.
TEST(NewsTarget, APopupIsNamedByMemberOrNumberWithOrWithoutItsSuffix) {
    const struct {
        const char* target;
        PopupName expected;
    } cases[] = {
        {"Shop", PopupName::Shop},   {"ShopPopup", PopupName::Shop}, {"27", PopupName::Inbox},
        {"shop", PopupName::None},   {"Nothing", PopupName::None},   {"", PopupName::None},
        {"99999999", PopupName::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(News::ParseTargetPopup(c.target), c.expected);
    }
}

// Parts of a unit round up: 7.5 days are 1.07 weeks and show as 2, 15 days are 2.14 weeks and show
// as 3, and 0.125 days show as 1 day. Exactly 7 days are already 1 week, in the singular. Zero
// counts as over, like a negative time.
TEST(NewsTarget, TheTimeLeftIsInWeeksFromSevenDaysOnElseInWholeDays) {
    // Without a language manager the text holds the caption's key, so the expected strings do not
    // depend on a translation.
    Com::Ombrix::Core::GlobalManager::SetLanguageManager(nullptr);
    // One moment serves both for the end time and for the comparison, so the difference is exactly
    // the days of the case.
    const Base::DateTime now = Base::DateTime::Now();
    const struct {
        double days;
        const char* expected;
    } cases[] = {
        {7, "1 PROFILE_POPUP_STATISTICS_WEEK"},   {7.5, "2 PROFILE_POPUP_STATISTICS_WEEKS"},
        {15, "3 PROFILE_POPUP_STATISTICS_WEEKS"}, {2.5, "3 PROFILE_POPUP_STATISTICS_DAYS"},
        {0.125, "1 PROFILE_POPUP_STATISTICS_DAY"}, {1, "1 PROFILE_POPUP_STATISTICS_DAY"},
        {-1, "INBOX_POPUP_DURATION_OVER"},         {0, "INBOX_POPUP_DURATION_OVER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(News::RemainingTime(now + Base::TimeSpan::FromDays(c.days), now), c.expected);
    }
}

class NewsTest : public InboxScene {
protected:
    NewsTest() {
        Translate({{"NEWS_ITEM_SEE_MORE_BUTTON", "See more"},
                   {"NEWS_POPUP_BUTTON_OPEN_LINK", "Open link"},
                   {"NEWS_POPUP_BUTTON_OPEN_POPUP", "Open"}});
        // With no friend requests and no messages the notifications stay empty, which lets the
        // inbox open on the news tab.
        Answer("GET", "friend/request/received", 200, json::array());
        Answer("GET", "message", 200, json::array());
        // Lets news 1 to 5 be marked as read. News 6 has no such route, so a PUT for it would get
        // the scene's 404 answer.
        for (int id = 1; id <= 5; ++id) Answer("PUT", "news/" + std::to_string(id), 200);
    }
    // Without a title the item is called after its id, as in "News 3". The zero times stand for no
    // dates, and the item starts unread.
    static json Item(int id, const std::string& content, const std::string& target, const std::string& title = "") {
        return {{"id", id},      {"title", title.empty() ? "News " + std::to_string(id) : title},
                {"summary", "s"}, {"content", content},
                {"image", ""},   {"thumbnail", ""},
                {"target", target}, {"startTime", 0},
                {"endTime", 0},  {"hasRead", false}};
    }
    // The index is the place in the list. The result is null while that row is out of view, so a
    // test scrolls first and checks the pointer.
    News::NewsItem* Row(int index) {
        auto* page = Inbox().GetGameObject()->GetComponentInChildren<News::NewsPage>(true);
        for (auto* item : page->MainScroll->ViewItems())
            if (item->Index() == index) return dynamic_cast<News::NewsItem*>(item);
        return nullptr;
    }
    // Searches from the canvas because the reader is a popup of its own and not a part of the
    // inbox.
    Engine::GameObject& NewsPart(const std::string& path) { return *UiDriver::Find(*popupCanvas, "NewsPopup/Content/" + path); }
};

// The badge follows the five items: showing item 3 leaves 4 unread, opening 1 and 2 leaves 2,
// publishing 6 makes 3, and scrolling item 4 into view leaves 2, namely 5 and 6. Each step builds
// on the one before, so their order matters.
TEST_F(NewsTest, ANewsIsReadWhenOpenedOrAtOnceWhenItHasNothingToOpen) {
    Answer("GET", "news", 200,
           json::array({Item(1, "The whole story", "link:https://news.example/1"), Item(2, "", "popup:ShopPopup"),
                        Item(3, "", ""), Item(4, "", "elsewhere"), Item(5, "", "link:https://news.example/5",
                                                                     std::string(60, 'w') + " tail")}));
    // Not in the list above: this route is used once Publish(6) fetches the item.
    Answer("GET", "news/6", 200, Item(6, "", "popup:Shop"));
    Start();
    ASSERT_EQ(news->UnreadNewsCount(), 5);
    OpenInbox();
    ASSERT_EQ(Inbox().Tabs->Index(), 1) << "nothing waits in the notifications, news are unread";
    ASSERT_TRUE(Drain());

    // A row with nothing to open is read as soon as it is shown, its button hidden; rows not yet in
    // view are not.
    EXPECT_EQ(RequestsTo("PUT", "news/3"), 1);
    EXPECT_EQ(RequestsTo("PUT", "news/4"), 0);
    EXPECT_EQ(RequestsTo("PUT", "news/1"), 0);
    EXPECT_EQ(Badge("NewsTab"), "4");
    // Guards the dereferences below, as a row out of view is null.
    ASSERT_TRUE(Row(0) && Row(1) && Row(2));
    EXPECT_FALSE(UiDriver::IsShown(*Row(2)->SeeMoreButton->GetGameObject()));
    EXPECT_FALSE(UiDriver::IsShown(*Row(2)->HasReadMark));
    EXPECT_TRUE(UiDriver::IsShown(*Row(0)->HasReadMark));
    EXPECT_EQ(Row(0)->_openButtonText->Text(), "See more");
    EXPECT_EQ(Row(1)->_openButtonText->Text(), "Open");

    // A news with text opens the reader; its button follows the link and closes it, and it is read.
    ASSERT_TRUE(ui.Tap(*Row(0)->SeeMoreButton->GetGameObject()));
    Run(1);
    ASSERT_TRUE(Popups().IsActive(PopupName::News));
    EXPECT_TRUE(UiDriver::IsShown(NewsPart("Footer")));
    EXPECT_EQ(UiDriver::TextOf(NewsPart("Text/Content/Body")).value_or(""), "The whole story");
    EXPECT_FALSE(UiDriver::IsShown(NewsPart("Dates"))) << "the news has no dates";
    ASSERT_TRUE(ui.Tap(NewsPart("Footer/OpenButton")));
    Run(1);
    EXPECT_FALSE(Popups().IsActive(PopupName::News));
    EXPECT_THAT(Engine::Application::OpenedURLs(), testing::Contains("https://news.example/1"));
    // The read is sent as a request, so it has to be answered before it is counted and the mark is
    // checked.
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestsTo("PUT", "news/1"), 1);
    EXPECT_EQ(AnalyticsCount("news_open_link"), 1);
    EXPECT_FALSE(UiDriver::IsShown(*Row(0)->HasReadMark));

    // A popup target opens that popup by name.
    ASSERT_TRUE(ui.Tap(*Row(1)->SeeMoreButton->GetGameObject()));
    Run(1);
    EXPECT_TRUE(Popups().IsActive(PopupName::Shop));
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestsTo("PUT", "news/2"), 1);
    EXPECT_EQ(Badge("NewsTab"), "2");

    // A published news is fetched, listed and counted.
    news->Publish(6);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(Badge("NewsTab"), "3");

    // Scrolled to the end: the rows now shown are bound, the one with an unknown target read.
    auto& list = *Inbox().GetGameObject()->GetComponentInChildren<News::NewsPage>(true)->MainScroll;
    // Position 0 is the bottom of the list, as rows 4 and 5 are expected in view afterwards.
    list.SetScrollNormalizedPosition(0);
    Run(0.5);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestsTo("PUT", "news/4"), 1);
    EXPECT_EQ(Badge("NewsTab"), "2");
    ASSERT_TRUE(Row(4) && Row(5));
    // The title of item 5 has 65 characters, 60 times "w" and " tail". It is cut to at most 50
    // including the dots, while the short title of item 6 stays whole.
    EXPECT_LE(Row(4)->_title->Text().size(), 50u);
    EXPECT_EQ(Row(4)->_title->Text().substr(Row(4)->_title->Text().size() - 3), "...");
    EXPECT_EQ(Row(5)->_title->Text(), "News 6");
}

TEST_F(NewsTest, TheReaderClosedWithoutItsButtonMarksTheNewsRead) {
    Answer("GET", "news", 200, json::array({Item(1, "Body", "")}));
    Start();
    // Opens the reader directly, without the list, so the read can come from nothing but the
    // reader being closed.
    Popups().ShowPopup(PopupName::News, news->News().front());
    Run(1);
    EXPECT_FALSE(UiDriver::IsShown(NewsPart("Footer"))) << "no target, no button";
    Popups().HidePopup(PopupName::News, true, true);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(RequestsTo("PUT", "news/1"), 1);
    EXPECT_EQ(news->UnreadNewsCount(), 0);

    // Data that is no news changes nothing and marks nothing.
    Popups().ShowPopup(PopupName::News, 42);
    Run(1);
    Popups().HidePopup(PopupName::News, true, true);
    ASSERT_TRUE(Drain());
    // Still the one request from the first part, since the count covers the whole test.
    EXPECT_EQ(RequestsTo("PUT", "news/1"), 1);
}

} // namespace
