/*
 * Drives the quest popup through its own UI and checks the texts, visible parts, requests,
 * purchases and analytics that follow. The fixture pins the clock, builds the modules and popup
 * prefabs, and offers helpers that read the popup by object path. A test first registers server
 * replies with Answer, then loads the module that asks for them, then opens the popup, and only
 * then taps or reads. That order matters, because a reply has to be in place before its request,
 * and the tab the popup opens on depends on what is claimable in the loaded data.
 */
#include "tests/screens/shop/ShopScene.h"
#include "tests/ui/RealtimeFacade.h"

#include "screens/competition/CompetitionPrefabs.h"
#include "screens/competition/DailyLoginViews.h"
#include "screens/competition/QuestBoost.h"
#include "screens/competition/QuestViews.h"

#include "webservice/dailylogin/DailyLoginManager.h"
#include "webservice/dailylogin/DailyLoginService.h"

#include "core/config/GameConfig.h"
#include "core/helpers/InternetHelper.h"
#include "core/storage/StorageManager.h"
#include "platform/base/Clock.h"
#include "platform/base/DateTime.h"
#include "platform/engine/Application.h"
#include "platform/gui/RectTransform.h"
#include "platform/gui/text/RichTextLabel.h"
#include "ui/progress/ProgressBar.h"

#include <gtest/gtest.h>

namespace {

using namespace Testing;
using Com::Ombrix::View::PopupName;
using Com::Ombrix::View::Popup::Quest::QuestBoostItemShop;
using Com::Ombrix::View::Popup::Quest::QuestStatus;
using Com::Ombrix::WebService::DailyLogin::DailyLoginManager;
using json = nlohmann::json;

// The constructor puts this instant into Base::Clock, and the cycle times below are offsets from
// it, so the countdown texts do not depend on the day of the run.
const Base::DateTime UtcNow(2026, 3, 10, 7, 30, 0, 0, Base::DateTimeKind::Utc);
// Gives an absolute Unix time in milliseconds; the cast drops anything below a millisecond.
// InMs(1.5) is 1500 ms after UtcNow. Quests differ: their remainTime is a duration in seconds.
long long InMs(double seconds) { return UtcNow.ToUnixTimeMilliseconds() + static_cast<long long>(seconds * 1000); }

// Reward and title derive from the id, so quest 1 pays 100 and is titled "Quest 1", the text Row
// searches for. A displayType of 1 sends the quest to the SpecialQuest panel instead of the list.
json QuestJson(int id, int game, int required, long long remainTime, int displayType = 0, bool rewarded = false) {
    return json{{"id", id},           {"displayType", displayType}, {"requiredGame", required}, {"game", game},
                {"reward", 100 * id}, {"remainTime", remainTime},   {"hasRewarded", rewarded},  {"title", "Quest " + std::to_string(id)}};
}

// The packageId built here, such as "boost.5", is the same id the store records as bought and
// takes in SetProductAvailable, so keep the two in step.
json Boost(int id, int expireSecond, double price) {
    return json{{"id", id},       {"packageId", "boost." + std::to_string(id)}, {"price", price}, {"expireSecond", expireSecond},
                {"ratio", 1.5}, {"link", ""}};
}

// rewardedIndex is the zero-based index of the last day taken, with -1 for none. With 2, days 0 to
// 2 are claimed and canReceive decides whether day 3 offers its button or counts down. adsRescue
// is the number of ads a rescue needs and adsCount the number already watched, shown as "1/3" for
// 3 and 1. Type 1 hides the cycle countdown.
json Cycle(int rewardedIndex, bool canReceive, int type = 2, int adsRescue = 0, int adsCount = 0) {
    return json{{"type", type},
                {"rewards", {100, 200, 300, 400, 500, 600, 1000}},
                {"adsRescue", adsRescue},
                {"adsCount", adsCount},
                {"rewardedIndex", rewardedIndex},
                {"rewardTime", InMs(3 * 3600 + 120)},
                {"resetTime", InMs(3 * 86400 + 3600)},
                {"canReceive", canReceive}};
}

// The quests popup over the real quest and daily-login modules, the store and the ads network,
// against the fake REST server, on a fixed date.
class QuestPopupTest : public ShopScene {
protected:
    // The clock, translations, features config and service binding come before Modules and the
    // popups, so that whatever those read while being built is already the test's own.
    QuestPopupTest() {
        Base::Clock::SetUtcNow(UtcNow);
        // The expected strings in the tests are these templates filled in: HOUR_LEFT with 2 hours
        // and 0 minutes reads "02h 00m". Changing a template here means changing the expectations
        // too.
        Translate({{"DAILY_QUEST_POPUP_TITLE", "Daily quests"},
                   {"DAILY_QUEST_POPUP_DAILY_LOGIN_TITLE", "Daily login"},
                   {"QUEST_UNAVAILABLE", "No quest"},
                   {"QUEST_BOOST_ITEM", "x2 for [TIME] at [PRICE]"},
                   {"DAYS", "days"},
                   {"HOURS", "hours"},
                   {"MINUTES", "minutes"},
                   {"HOUR_LEFT", "[HOURS]h [MINUTES]m"},
                   {"MINUTE_LEFT", "[MINUTES]m [SECONDS]s"},
                   {"SECOND_LEFT", "[SECONDS]s"},
                   {"DAY(S)", "{0:0} days"},
                   {"DAILY_QUEST_LOGIN_DAY", "Day {0}"},
                   {"DAILY_QUEST_LOGIN_RESCUE", "Watch ads to rescue"},
                   {"DAILY_QUEST_LOGIN_RESCUE_COMPLETE", "Rescued"}});
        Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(
            std::make_shared<Com::Ombrix::Config::GameConfig::BaseFeaturesConfig>());
        container->Bind<Com::Ombrix::WebService::DailyLogin::IDailyLoginService>()
            .AsSingle<Com::Ombrix::WebService::DailyLogin::DailyLoginService>();
        PurchaseModules();
        Modules({credit, shop, promotion, quest, piggyBank, daily});
        Com::Ombrix::View::Popup::RegisterCompetitionPrefabs();
        // Every competition prefab is created under the popup canvas, but only the quest popup is
        // kept, since Find starts its search there.
        for (const std::string& name : Com::Ombrix::View::Popup::CompetitionPopupPrefabs()) {
            Engine::GameObject* object = Engine::Object::Instantiate(Engine::Prefabs::Get(name), popupCanvas->GetTransform());
            if (name == "QuestPopup") questPopup = object;
        }
        // By default no boost is running and none is on offer. Tests about boosts register their
        // own replies to these two routes before the requests they are meant for.
        Answer("GET", "quest/boost/time", 404);
        Answer("GET", "quest/boost", 200, json::array());
        Begin();
    }
    // Both settings are static and would outlive the fixture, so they are undone here for the next
    // test in the same process.
    ~QuestPopupTest() override {
        Com::Ombrix::Core::GlobalManager::SetFeaturesConfig(nullptr);
        Base::Clock::Reset();
    }

    // Only registers the reply; nothing is requested until LoadQuests, so call this first.
    void Quests(json list) { Answer("GET", "quest/game", 200, std::move(list)); }
    void LoadQuests() {
        // The wait below is for a count of exactly one request, so this helper suits a single call
        // per test. A failed ASSERT here leaves only the helper, and the test body goes on.
        quest->Initialize();
        ASSERT_TRUE(PumpUntil([this] { return RequestsTo("GET", "quest/game").size() == 1; }));
        Settle();
    }
    // Can be called again in one test to swap the cycle: the wait compares with the number of
    // requests seen beforehand, not with a fixed count.
    void LoadCycle(json cycle) {
        Answer("GET", "bonus/login", 200, cycle);
        // Must be read before the load is started, or the new request could already be included
        // and the wait would look for one more.
        const std::size_t before = RequestsTo("GET", "bonus/login").size();
        // The first load comes with the module's start, which also starts its countdowns.
        if (before == 0) daily->Initialize();
        else daily->Load();
        ASSERT_TRUE(PumpUntil([&] { return RequestsTo("GET", "bonus/login").size() > before; }));
        Settle();
    }
    // Load quests and cycle beforehand when the opening tab matters. A claimable quest opens the
    // quest page; with none, a claimable login day opens the daily login; with neither, the quest
    // page comes first.
    void Open() {
        Popups().ShowPopup(PopupName::Quest);
        Run(1);
        Settle();
        Run(0.1);
    }

    // Found from the popup itself: a sliding popup moves beside the screen it slides over.
    Engine::GameObject* Find(const std::string& path) { return UiDriver::Find(*questPopup, "Content/" + path); }
    // Throws with the path when nothing is found, so a failed lookup is reported by name rather
    // than ending in a null dereference. Use it where the object is needed for a tap or a search.
    Engine::GameObject& Part(const std::string& path) {
        Engine::GameObject* found = Find(path);
        if (!found) throw std::runtime_error("no " + path);
        return *found;
    }
    // Tells two failures apart in the test output: "no <path>" means the object was not found, "?"
    // means it exists but has no text.
    std::string Text(const std::string& path) {
        Engine::GameObject* found = Find(path);
        return found ? UiDriver::TextOf(*found).value_or("?") : "no " + path;
    }
    // An object that cannot be found counts as hidden, so a false result does not prove that the
    // path exists.
    bool Shown(const std::string& path) {
        Engine::GameObject* found = Find(path);
        return found && UiDriver::IsShown(*found);
    }
    // The quest row showing that title.
    Engine::GameObject* Row(const std::string& title) {
        // Skips inactive rows and children with other names, and returns the first title match or
        // null. Each active QuestItem must have a Description, because the lookup is dereferenced
        // unchecked.
        Engine::Transform* content = Part("QuestPage/QuestList/Scroll/Content").GetTransform();
        for (std::size_t i = 0; i < content->ChildCount(); ++i) {
            Engine::GameObject* row = content->GetChild(i)->GetGameObject();
            if (row->Name() != "QuestItem" || !row->ActiveInHierarchy()) continue;
            if (UiDriver::TextOf(*UiDriver::Find(*row, "Description")) == title) return row;
        }
        return nullptr;
    }
    // The cast is unchecked, so pass only UI objects whose transform is a RectTransform. The
    // result is the laid-out size, not the size delta.
    static Engine::Vector2 SizeOf(Engine::GameObject* object) {
        return static_cast<Engine::Gui::RectTransform*>(object->GetTransform())->GetRect().Size();
    }
    // The path is relative to the given root, without the "Content/" that Find adds, and must
    // exist because the result is dereferenced.
    static std::string TextIn(Engine::GameObject& root, const std::string& path) {
        return UiDriver::TextOf(*UiDriver::Find(root, path)).value_or("?");
    }
    static bool ShownIn(Engine::GameObject& root, const std::string& path) {
        return UiDriver::IsShown(*UiDriver::Find(root, path));
    }
    // Which mark a day shows.
    std::string DayState(int day) {
        // Days count from zero here, while the labels count from one: Day3 reads "Day 4". "None"
        // is a mark of its own; "nothing" means that no mark was visible.
        const std::string base = "DailyLoginPage/Days/Day" + std::to_string(day) + "/Marks/";
        for (const char* mark : {"ClaimButton", "Claimed", "Cooldown", "None"})
            if (Shown(base + mark)) return mark;
        return "nothing";
    }

    // Initialised before the constructor body runs, which is why Modules can already receive it
    // there.
    std::shared_ptr<DailyLoginManager> daily = std::make_shared<DailyLoginManager>();
    Engine::Ref<Engine::GameObject> questPopup;
};

TEST_F(QuestPopupTest, TheQuestListWithTheSpecialQuestAndAClaim) {
    // One quest for each state: 1 is in progress at 3 of 5, 2 is full and unclaimed, 3 is full and
    // already rewarded, and 9 is the special one.
    Quests(json::array({QuestJson(1, 3, 5, 7200), QuestJson(2, 5, 5, 7200), QuestJson(3, 5, 5, 7200, 0, true),
                        QuestJson(9, 1, 4, 90, 1)}));
    LoadQuests();
    LoadCycle(Cycle(0, true));
    Open();
    ASSERT_TRUE(Popups().IsActive(PopupName::Quest));
    EXPECT_EQ(Text("Title"), "Daily quests") << "a claimable quest comes before the daily-login reward";
    EXPECT_TRUE(Shown("QuestPage"));
    EXPECT_FALSE(Shown("DailyLoginPage"));
    EXPECT_EQ(AnalyticsCount("quest_open"), 2) << "the popup and its page";

    Engine::GameObject* inProgress = Row("Quest 1");
    Engine::GameObject* complete = Row("Quest 2");
    Engine::GameObject* rewarded = Row("Quest 3");
    ASSERT_TRUE(inProgress && complete && rewarded);
    EXPECT_EQ(TextIn(*inProgress, "Status/CompleteRate"), "3 / 5");
    EXPECT_EQ(TextIn(*inProgress, "Reward"), "100");
    EXPECT_TRUE(ShownIn(*inProgress, "Status/InProgress"));
    EXPECT_FALSE(ShownIn(*inProgress, "Status/Complete"));
    EXPECT_TRUE(ShownIn(*complete, "Status/Complete"));
    EXPECT_FALSE(ShownIn(*complete, "Status/InProgress"));
    EXPECT_TRUE(ShownIn(*rewarded, "Status/Rewarded"));
    EXPECT_FALSE(ShownIn(*rewarded, "Status/Complete"));
    // Three rows share the frame's height.
    EXPECT_NEAR(SizeOf(inProgress).y, 460.f / 3, 0.5f);
    // 7200 seconds are 2 hours and 0 minutes. Below an hour the text switches to minutes and
    // seconds, so the special quest's 90 seconds read "01m 30s" further down.
    EXPECT_EQ(Text("QuestPage/RemainTime"), "02h 00m");

    // The special quest apart, with its own countdown.
    EXPECT_FALSE(Shown("QuestPage/SpecialQuest/LoadingPanel"));
    EXPECT_EQ(Text("QuestPage/SpecialQuest/Description"), "Quest 9");
    EXPECT_EQ(Text("QuestPage/SpecialQuest/Status/CompleteRate"), "1 / 4");
    EXPECT_EQ(Text("QuestPage/SpecialQuest/RemainTime"), "01m 30s");

    Answer("PUT", "quest/game/2/receive", 200, "ok");
    ASSERT_TRUE(ui.Tap(*UiDriver::Find(*complete, "ClaimButton")));
    // Checked ahead of the wait for the reply: the button goes off with the tap itself, which
    // keeps a second tap from claiming again.
    EXPECT_FALSE(UiDriver::Find(*complete, "ClaimButton")->GetComponent<Com::Ombrix::View::EnhancedButton>()->IsEnable());
    // A claimed row drops from "5 / 5" to "0 / 0", so this text marks the moment the reply has
    // reached the row.
    ASSERT_TRUE(PumpUntil([&] { return TextIn(*complete, "Status/CompleteRate") == "0 / 0"; }));
    EXPECT_EQ(RequestsTo("PUT", "quest/game/2/receive").size(), 1u);
    EXPECT_TRUE(ShownIn(*complete, "Status/Rewarded"));
    EXPECT_FALSE(ShownIn(*complete, "Status/Complete"));
    EXPECT_EQ(TextIn(*inProgress, "Status/CompleteRate"), "3 / 5") << "only the claimed row changes";
}

TEST_F(QuestPopupTest, TheCountdownsTickWithTheModuleAndStopAtTheEnd) {
    // The values are picked for their boundaries: 62 seconds passes from minutes to seconds only
    // during the test, and 2 seconds runs out after two ticks.
    Quests(json::array({QuestJson(1, 3, 5, 62), QuestJson(9, 1, 4, 2, 1)}));
    LoadQuests();
    Open();
    EXPECT_EQ(Text("QuestPage/RemainTime"), "01m 02s");
    EXPECT_EQ(Text("QuestPage/SpecialQuest/RemainTime"), "02s");
    Second();
    EXPECT_EQ(Text("QuestPage/RemainTime"), "01m 01s");
    EXPECT_EQ(Text("QuestPage/SpecialQuest/RemainTime"), "01s");
    // Run out, the special quest's countdown rests on its end and goes no further.
    Second();
    Second();
    EXPECT_EQ(Text("QuestPage/SpecialQuest/RemainTime"), "N/A");
    Second();
    EXPECT_EQ(Text("QuestPage/SpecialQuest/RemainTime"), "N/A");
    // Four ticks have passed in all, and 62 - 4 = 58, which is under a minute and so shows seconds
    // alone.
    EXPECT_EQ(Text("QuestPage/RemainTime"), "58s") << "the list's own countdown goes on";
}

TEST_F(QuestPopupTest, ABoosterIsBoughtThroughTheStoreAndItsTimeTakesThePlaceOfTheOffer) {
    Answer("GET", "quest/boost", 200, json::array({Boost(4, 86400, 4.99), Boost(5, 90000, 9.99), Boost(6, 120, 1)}));
    Quests(json::array({QuestJson(1, 3, 5, 7200)}));
    LoadQuests();
    // The offers arrive through a request of their own, so the test waits for them, and then for
    // the store, before opening the popup.
    ASSERT_TRUE(PumpUntil([this] { return quest->BoostItems().size() == 3; }));
    ASSERT_TRUE(AwaitStore());
    Open();
    EXPECT_EQ(Text("QuestPage/BoostStatus/Shop/FirstPackage/Label"), "x2 for 24 hours at 4.99 €");
    EXPECT_EQ(Text("QuestPage/BoostStatus/Shop/SecondPackage/Label"), "x2 for 1 days at 9.99 €");
    EXPECT_FALSE(Shown("QuestPage/BoostStatus/Counter"));

    Answer("POST", "quest/boost/5/buy", 200, "ok");
    // Replaces the constructor's 404 before the tap, so that asking for the boost time after the
    // purchase finds a boost with 5400 seconds left.
    Answer("GET", "quest/boost/time", 200, json{{"remainTime", 5400}});
    ASSERT_TRUE(ui.Tap(Part("QuestPage/BoostStatus/Shop/SecondPackage")));
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 1);
    ASSERT_TRUE(PumpUntil([this] { return Popups().LoadingCount(PopupName::None) == 0; }));
    // Waited for separately from the loading count, because the end of the loading does not by
    // itself show that the remaining time has arrived.
    ASSERT_TRUE(PumpUntil([this] { return quest->BoostRemainTime() == 5400; }));
    Run(0.1);
    EXPECT_EQ(store->Purchases(), std::vector<std::string>{"boost.5"});
    EXPECT_FALSE(Shown("QuestPage/BoostStatus/Shop"));
    EXPECT_TRUE(Shown("QuestPage/BoostStatus/Counter"));
    EXPECT_EQ(Text("QuestPage/BoostStatus/Counter/RemainTime"), "01h 30m");
    // 5400 seconds are 1 hour 30 minutes. One tick leaves 5399, or 1 hour 29 minutes 59 seconds,
    // and the seconds are dropped, hence "01h 29m".
    Second();
    EXPECT_EQ(Text("QuestPage/BoostStatus/Counter/RemainTime"), "01h 29m");
}

TEST_F(QuestPopupTest, ABoosterTheStoreCannotSellEndsTheWaitAtOnce) {
    Answer("GET", "quest/boost", 200, json::array({Boost(4, 86400, 4.99), Boost(5, 90000, 9.99)}));
    Quests(json::array({QuestJson(1, 3, 5, 7200)}));
    LoadQuests();
    ASSERT_TRUE(PumpUntil([this] { return quest->BoostItems().size() == 2; }));
    ASSERT_TRUE(AwaitStore());
    // Withdrawn before the popup opens. The offer itself still comes from the server, so the
    // package can be tapped although the store will not sell it.
    store->SetProductAvailable("boost.5", false);
    Open();

    ASSERT_TRUE(ui.Tap(Part("QuestPage/BoostStatus/Shop/SecondPackage")));
    Settle();
    EXPECT_EQ(Popups().LoadingCount(PopupName::None), 0);
    EXPECT_FALSE(Popups().IsActive(PopupName::Loading));
    EXPECT_TRUE(store->Purchases().empty());
    EXPECT_TRUE(Shown("QuestPage/BoostStatus/Shop")) << "still on offer";
}

TEST_F(QuestPopupTest, BoosterLabelsNameTheLargestUnitThatFitsMoreThanOnce) {
    struct Case {
        int seconds;
        const char* label;
    };
    // A unit is used only when the time exceeds one whole unit, and the count is then cut to an
    // integer. 86400 is exactly one day and stays at 24 hours, while 90000 becomes 1 day; 3600
    // stays at 60 minutes, while 3601 becomes 1 hour. 129600 is a day and a half and still reads 1
    // day.
    for (const Case& c : {Case{86400, "x2 for 24 hours at 4.99 €"}, Case{90000, "x2 for 1 days at 4.99 €"},
                          Case{129600, "x2 for 1 days at 4.99 €"}, Case{3600, "x2 for 60 minutes at 4.99 €"},
                          Case{3601, "x2 for 1 hours at 4.99 €"}, Case{120, "x2 for 2 minutes at 4.99 €"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(QuestBoostItemShop::GetBoostItemLabel(c.seconds, 4.99f), c.label);
    }
}

TEST_F(QuestPopupTest, AProgressBarWithATargetOfZeroIsFullAndNeverDividesByZero) {
    Quests(json::array({QuestJson(1, 3, 5, 7200)}));
    LoadQuests();
    Open();
    QuestStatus* status = Row("Quest 1")->GetComponentInChildren<QuestStatus>();
    ASSERT_NE(status, nullptr);
    // The full width of the bar, against which each case's share is measured: 3 of 5 must give an
    // indicator of 0.6 times this width.
    const float width = static_cast<Engine::Gui::RectTransform*>(status->_progressBar->_bar.Get())->GetRect().width;
    struct Case {
        int game, required;
        bool rewarded;
        float share;
        const char* rate;
        bool inProgress, complete;
    };
    // A target of zero counts as reached, so 0 of 0 fills the bar. The rewarded flag then decides
    // the status: with it only the rewarded mark shows, without it the complete one.
    for (const Case& c : {Case{3, 5, false, 0.6f, "3 / 5", true, false}, Case{5, 5, false, 1, "5 / 5", false, true},
                          Case{0, 0, true, 1, "0 / 0", false, false}, Case{0, 0, false, 1, "0 / 0", false, true}}) {
        SCOPED_TRACE(c.rate);
        // Called directly on the component, so no server data is needed for the 0 of 0 cases. The
        // same object serves all the cases, so each one also checks that the marks of the case
        // before are switched off.
        status->UpdateData(c.game, c.required, c.rewarded, false);
        const float shown = status->_progressBar->_indicator->SizeDelta().x;
        // Dividing by a zero target in floating point would surface here as NaN or infinity.
        EXPECT_TRUE(std::isfinite(shown));
        EXPECT_NEAR(shown, width * c.share, 0.5f);
        EXPECT_EQ(UiDriver::TextOf(*status->_completeRate->GetGameObject()), c.rate);
        EXPECT_EQ(status->_inprogressStatus->ActiveSelf(), c.inProgress);
        EXPECT_EQ(status->_completeStatus->ActiveSelf(), c.complete);
        EXPECT_EQ(status->_rewardedStatus->ActiveSelf(), c.rewarded);
    }
}

TEST_F(QuestPopupTest, TheDailyLoginTabShowsTheDaysTheCycleCountdownAndTakesAClaim) {
    Quests(json::array({QuestJson(1, 3, 5, 7200)}));
    LoadQuests();
    // Index 2 with canReceive set means days 0 to 2 are taken and day 3 is open, which is the
    // split the loop over the days expects.
    LoadCycle(Cycle(2, true));
    Open();
    EXPECT_EQ(Text("Title"), "Daily login") << "nothing to claim among the quests";
    ASSERT_TRUE(Shown("DailyLoginPage"));
    EXPECT_TRUE(Shown("Tabs/DailyLoginTab"));
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(DayState(day), day < 3 ? "Claimed" : day == 3 ? "ClaimButton" : "None") << day;
    EXPECT_EQ(Text("DailyLoginPage/Days/Day3/DayText"), "Day 4");
    EXPECT_EQ(Text("DailyLoginPage/Days/Day6/ChipText"), "1000");
    EXPECT_EQ(SizeOf(Find("DailyLoginPage/Days/Day6")).x, 180) << "the last day is the special one";
    EXPECT_EQ(SizeOf(Find("DailyLoginPage/Days/Day5")).x, 130);
    EXPECT_FALSE(Shown("DailyLoginPage/RescuePanel"));
    EXPECT_TRUE(Shown("DailyLoginPage/CycleTime"));
    // The reset lies 3 days and 1 hour ahead, and only the whole days are shown.
    EXPECT_EQ(Text("DailyLoginPage/CycleTime/Label"), "3 days");

    // The claim answers with the next cycle state: day 4 taken, day 5 counting down.
    json claimed = Cycle(3, false);
    // The GET reply still holds Cycle(2, true), in which day 3 is unclaimed, so the new state
    // below cannot come from a reload.
    Answer("PUT", "bonus/login/receive", 200, claimed);
    ASSERT_TRUE(ui.Tap(Part("DailyLoginPage/Days/Day3/Marks/ClaimButton")));
    ASSERT_TRUE(PumpUntil([this] { return DayState(3) == "Claimed"; }));
    EXPECT_EQ(RequestsTo("PUT", "bonus/login/receive").size(), 1u);
    EXPECT_EQ(DayState(4), "Cooldown");
    EXPECT_EQ(AnalyticsCount("dlg_claim"), 1);
    // Gives the day's countdown time to tick before it is read. Only the length of the text is
    // checked, not the time it shows.
    Run(1.1);
    EXPECT_EQ(Text("DailyLoginPage/Days/Day4/Marks/Cooldown/CooldownText").size(), 8u);

    // A new player has no cycle countdown.
    LoadCycle(Cycle(3, false, 1));
    EXPECT_FALSE(Shown("DailyLoginPage/CycleTime"));
}

TEST_F(QuestPopupTest, ABrokenStreakIsRescuedWithWatchedAdsThenClaimed) {
    // Created under the helper's own NAME and pointed at the fake server, so the connectivity
    // check does not depend on a real network.
    auto* probe = Engine::GameObject::Create(std::string(Com::Ombrix::Helper::InternetHelper::NAME))
                      ->AddComponent<Com::Ombrix::Helper::InternetHelper>();
    probe->Url = server.BaseUrl() + "/";
    server.Route("GET", "/", FakeRestServer::Reply{});
    bool online = false;
    // The callback only notes that the check has ended, whatever the result, so the wait below
    // asks HasInternet as well.
    probe->CheckAvailability([&online](bool) { online = true; });
    ASSERT_TRUE(PumpUntil([&] { return online && probe->HasInternet(); }));
    RealtimeFacade realtime;

    Quests(json::array());
    LoadQuests();
    // No day taken, nothing to receive, and one of three ads watched: the state in which the
    // rescue panel appears. It offers the last entry of the rewards, 1000 for day 7.
    LoadCycle(Cycle(-1, false, 2, 3, 1));
    Open();
    EXPECT_EQ(Text("Title"), "Daily quests") << "nothing to claim: the quest tab first";
    ASSERT_TRUE(ui.Tap(Part("Tabs/DailyLoginTab")));
    Settle();
    ASSERT_TRUE(Shown("DailyLoginPage/RescuePanel"));
    EXPECT_EQ(Text("DailyLoginPage/RescuePanel/DayText"), "Day 7");
    EXPECT_EQ(Text("DailyLoginPage/RescuePanel/ChipText"), "1000");
    EXPECT_EQ(Text("DailyLoginPage/RescuePanel/ProgressText"), "1/3");
    EXPECT_EQ(Text("DailyLoginPage/RescuePanel/RescueText"), "Watch ads to rescue");
    EXPECT_TRUE(Shown("DailyLoginPage/RescuePanel/WatchAdsButton"));
    EXPECT_FALSE(Shown("DailyLoginPage/RescuePanel/ClaimButton"));

    Answer("PUT", "bonus/login/rescue", 200, "ok");
    // An ad has to be ready before the button is tapped, and this is waited for again before the
    // next one.
    ASSERT_TRUE(PumpUntil([this] { return adapter->IsInterstitialReady(); }));
    ASSERT_TRUE(ui.Tap(Part("DailyLoginPage/RescuePanel/WatchAdsButton")));
    // The "ok" reply carries no count and the registered cycle still says 1, so the 2 comes from
    // the module's own counting.
    ASSERT_TRUE(PumpUntil([this] { return Text("DailyLoginPage/RescuePanel/ProgressText") == "2/3"; }));
    EXPECT_EQ(daily->Info()->AdsCount, 2);
    EXPECT_EQ(RequestsTo("PUT", "bonus/login/rescue").size(), 1u);

    // The third ad reaches the count: the module loads the rescued cycle, which offers the claim.
    Answer("GET", "bonus/login", 200, Cycle(-1, false, 2, 3, 3));
    // Counted before the tap, so the wait below sees only a load caused by the third ad.
    const std::size_t loads = RequestsTo("GET", "bonus/login").size();
    ASSERT_TRUE(PumpUntil([this] { return adapter->IsInterstitialReady(); }));
    Run(1);
    ASSERT_TRUE(ui.Tap(Part("DailyLoginPage/RescuePanel/WatchAdsButton")));
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("GET", "bonus/login").size() > loads; }));
    // A second wait, because the request reaching the server does not mean that the panel has
    // already been updated from its reply.
    ASSERT_TRUE(PumpUntil([this] { return Shown("DailyLoginPage/RescuePanel/ClaimButton"); }));
    EXPECT_FALSE(Shown("DailyLoginPage/RescuePanel/WatchAdsButton"));
    EXPECT_EQ(Text("DailyLoginPage/RescuePanel/RescueText"), "Rescued");

    Answer("PUT", "bonus/login/receive", 200, Cycle(6, false));
    ASSERT_TRUE(ui.Tap(Part("DailyLoginPage/RescuePanel/ClaimButton")));
    ASSERT_TRUE(PumpUntil([this] { return !RequestsTo("PUT", "bonus/login/receive").empty(); }));
    EXPECT_EQ(AnalyticsCount("dlg_ads_claim"), 1);
    EXPECT_EQ(AnalyticsCount("dlg_ads_view"), 1) << "the offer is told once per account";
}

TEST_F(QuestPopupTest, TheQuestPopupIsDrawn) {
    // The pixel checks below use fixed offsets, so the resolution is set before the popup is laid
    // out.
    Engine::Screen::SetResolution(1280, 720, false);
    Answer("GET", "quest/boost", 200, json::array({Boost(4, 86400, 4.99), Boost(5, 90000, 9.99)}));
    Quests(json::array({QuestJson(1, 3, 5, 7200), QuestJson(2, 5, 5, 7200), QuestJson(3, 5, 5, 7200, 0, true),
                        QuestJson(9, 1, 4, 90, 1)}));
    LoadQuests();
    ASSERT_TRUE(PumpUntil([this] { return quest->BoostItems().size() == 2; }));
    // With the login reward not receivable and quest 2 claimable, the popup opens on the quest
    // page, which the row, pixel and title checks rely on.
    LoadCycle(Cycle(0, false));
    Open();
    Run(1);
    EXPECT_FALSE(ui.Screenshot("quest-popup").empty());
    // The blue claim button of the complete quest, the green part of a progress bar, the title.
    Engine::GameObject* complete = Row("Quest 2");
    ASSERT_NE(complete, nullptr);
    // Samples 45 to the left of the centre, to read the button's face and not its middle.
    const Engine::Color claim = ui.PixelAt(UiDriver::ScreenCenterOf(*UiDriver::Find(*complete, "ClaimButton")) + Engine::Vector2{-45, 0});
    EXPECT_GT(claim.b, 0.7f);
    EXPECT_LT(claim.r, 0.4f);
    const Engine::Gui::Rect bar = UiDriver::ScreenRectOf(*UiDriver::Find(*complete, "Status/ProgressBar"));
    // Quest 2 stands at 5 of 5, so its bar must be green even at 90 percent of its width, a point
    // a bar filled to 0.6 would not reach.
    const Engine::Color filled = ui.PixelAt(int(bar.x + bar.width * 0.9f), int(bar.y + 3));
    EXPECT_GT(filled.g, filled.r + 0.2f);
    const auto texts = UiDriver::VisibleTexts(*questPopup);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Daily quests"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "x2 for 24 hours at 4.99 €"), texts.end());
}

} // namespace
