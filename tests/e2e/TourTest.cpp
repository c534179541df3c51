// A tour of the client's screens against the local world, as a player makes it: each case opens one
// family of screens from the lobby by taps, uses its main action where it has one, and pictures it,
// in a window of 1920x1080 and of 1280x720. A screen passes when it shows what the world serves (no
// service error where the world answered, nothing asked of the world that it does not answer) and
// its layout lint finds nothing.

#include "tests/e2e/ClientRun.h"
#include "tests/e2e/LayoutLint.h"
#include "world/WorldData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace Testing::E2e;

struct Stop {
    const char* name;    // the case's and its screenshot's name
    const char* button;  // tapped in the lobby; none for the lobby itself
    const char* shown;   // part of the path of what the opened screen shows
    // The screen's main action, once it is shown; none for a screen that only shows.
    std::function<void(Client&, Backend&)> use;
    // What the layout lint finds on it by design.
    std::vector<LintException> expected;
};

void PrintTo(const Stop& stop, std::ostream* out) { *out << stop.name; }

// A window size a player has, and the X screen that opens the client's window at it.
struct WindowSize {
    const char* name;
    const char* xScreen;
    int width, height;
};

void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.name; }

// A layout does not change with the sanitizers: that build tours at one size, which halves its cost.
const WindowSize Sizes[] = {
    {"1080p", Sandbox::DesignScreen, 1920, 1080},
#ifndef DORNVALE_E2E_SANITIZED
    {"720p", "1440x800x24", 1280, 720},
#endif
};

const Shown* Showing(const Screen& screen, const std::string& part) {
    for (const auto& object : screen.objects)
        if (object.path.find(part) != std::string::npos) return &object;
    return nullptr;
}

// The service-error popup, which the world's answers should never bring up.
const Shown* ServiceError(const Screen& screen) {
    return screen.WithText([](const std::string& text) { return text.find("The service failed") != std::string::npos; });
}

// The first object reached of that name whose row holds the text: rows of one list share their
// objects' paths, so a row is told by what it shows, a button in it by standing level with that.
const Shown* InRowOf(const Screen& screen, const std::string& name, const std::string& text) {
    const Shown* label = screen.WithText([&](const std::string& shown) { return shown == text; });
    if (!label) return nullptr;
    for (const auto& object : screen.objects)
        if (object.reached && object.Name() == name && std::abs(object.CenterY() - label->CenterY()) < object.height)
            return &object;
    return nullptr;
}

// A text shown, alone or with others in one label (a chat line follows its sender's name).
void WaitForText(Client& client, const std::string& text) {
    const auto shown = client.WaitFor([&](const Screen& s) {
        return s.WithText([&](const std::string& t) { return t.find(text) != std::string::npos; }) != nullptr;
    });
    ASSERT_TRUE(shown.reached) << text << " is not shown\n" << (shown.screen ? shown.screen->Describe() : "no answer");
}

// The row's button tapped, and the call it makes reaching the world.
void Tap(Client& client, Backend& backend, const std::string& button, const std::string& row, const std::string& call) {
    ASSERT_NO_FATAL_FAILURE(
        ClickWhenStill(client, [&](const Screen& s) { return InRowOf(s, button, row); }, button + " of " + row));
    EXPECT_TRUE(backend.WaitFor("rest " + call)) << call << " was not asked for\n" << client.Log();
}

// A line typed into the chat and sent, and the world hearing it.
void Say(Client& client, Backend& backend, const std::string& line, const std::string& heard) {
    const auto input = [](const Screen& s) { return s.Named("MessagePanel/ChatInput/Text"); };
    ASSERT_NO_FATAL_FAILURE(ClickWhenStill(client, input, "the chat's input"));
    ASSERT_TRUE(client.Type(line)) << "xdotool could not type";
    const auto typed =
        client.WaitFor([&](const Screen& s) { return input(s) && input(s)->text == line; }, std::chrono::seconds(10));
    ASSERT_TRUE(typed.reached) << "the input does not show " << line << "\n"
                               << (typed.screen ? typed.screen->Describe() : "no answer");
    ASSERT_NO_FATAL_FAILURE(ClickWhenStill(client, [](const Screen& s) { return s.Named("MessagePanel/SendButton"); },
                                           "the chat's send button"));
    EXPECT_TRUE(backend.WaitFor(heard)) << line << " did not reach the world\n" << client.Log();
}

void OpenTab(Client& client, const std::string& tab, const std::string& shows) {
    ASSERT_NO_FATAL_FAILURE(ClickWhenStill(client, [&](const Screen& s) { return s.Named(tab); }, tab));
    ASSERT_NO_FATAL_FAILURE(WaitForText(client, shows));
}

// Taps what `find` gives once it stands still.
void Tap(Client& client, const std::function<const Shown*(const Screen&)>& find, const std::string& what) {
    ASSERT_NO_FATAL_FAILURE(ClickWhenStill(client, find, what));
}

void TapShowing(Client& client, const std::string& part) {
    ASSERT_NO_FATAL_FAILURE(Tap(client, [&](const Screen& s) { return Showing(s, part); }, part));
}

// The object `name` of the row that shows `text`, as a row's own button.
const Shown* OfRowShowing(const Screen& screen, const std::string& text, const std::string& name) {
    const Shown* label = screen.WithText([&](const std::string& shown) { return shown == text; });
    if (!label) return nullptr;
    const std::string row = label->path.substr(0, label->path.rfind('/') + 1);
    for (const auto& object : screen.objects)
        if (object.path == row + name) return &object;
    return nullptr;
}

void ExpectShown(Client& client, const std::string& text) {
    const auto shown = client.WaitFor([&](const Screen& s) {
        return s.WithText([&](const std::string& t) { return t.find(text) != std::string::npos; }) != nullptr;
    });
    EXPECT_TRUE(shown.reached) << text << " is not shown\n" << (shown.screen ? shown.screen->Describe() : "no answer");
}

void ExpectAsked(Backend& backend, const std::string& call) {
    EXPECT_TRUE(backend.WaitFor("rest " + call)) << call << " is not asked";
}

// The league's ranking tab lists the division's players.
// Last season's reward may come up over the league as it opens and take the tap: closed, and the
// tab tapped again.
void RankingOfLeague(Client& client, Backend&) {
    const auto listed = [](const Screen& s) { return s.WithText([](const std::string& t) { return t == "Tomas Rell"; }); };
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_NO_FATAL_FAILURE(TapShowing(client, "RankingTab"));
        const auto shown = client.WaitFor([&](const Screen& s) { return listed(s) || Rules(s); });
        ASSERT_TRUE(shown.reached) << "the ranking is not listed\n" << (shown.screen ? shown.screen->Describe() : "no answer");
        if (listed(*shown.screen)) return;
    }
    FAIL() << "the ranking tab did not open";
}

// A quest done is claimed, then the daily login shows its broken streak to rescue.
void ClaimQuestAndOpenDailyLogin(Client& client, Backend& backend) {
    ASSERT_NO_FATAL_FAILURE(Tap(client, [](const Screen& s) { return OfRowShowing(s, "Play 3 games", "ClaimButton"); },
                                "the done quest's claim"));
    ExpectAsked(backend, "PUT /v1/quest/game/2/receive");
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "DailyLoginTab"));
    ExpectShown(client, "1/3");
}

// An item not owned is tried on, put in the cart and bought.
void BuyAvatarItem(Client& client, Backend& backend) {
    ASSERT_NO_FATAL_FAILURE(Tap(client, [](const Screen& s) {
        return s.WithText([](const std::string& text) { return text == "300"; });
    }, "the priced item"));
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "/AvatarShopPopup/Content/CartButton"));
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "/BuyButton"));
    ExpectAsked(backend, "POST /v1/avatar/buy");
}

// The player's name is edited and saved.
void Rename(Client& client, Backend& backend) {
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "/PlayerName/EditButton"));
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "/PlayerName/Input"));
    ASSERT_TRUE(client.Type(" Ace")) << "xdotool could not type";
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "/PlayerName/SaveButton"));
    ExpectAsked(backend, "PUT /v1/account");
    ExpectShown(client, "Guest 42 Ace");
}

// The lobby's way into the shop counts the world's one shop offer, unseen.
void CountTheShopOffer(Client& client, Backend&) {
    const auto counted = client.WaitFor([](const Screen& s) {
        const Shown* count = s.Named("BuyChipButton/PromotionCounter/Count");
        return count && count->text == "1";
    });
    EXPECT_TRUE(counted.reached) << "the shop's offer is not counted\n" << (counted.screen ? counted.screen->Describe() : "");
}

// The shop's chip packs, a tab away from its offers.
void ChipPacks(Client& client, Backend&) {
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "ShopPopup/Content/Tabs/PackageTab"));
    const auto listed = client.WaitFor([](const Screen& s) { return Showing(s, "/ShopPopup/Content/PackagePage/") != nullptr; });
    ASSERT_TRUE(listed.reached) << "the packs' tab shows no packs\n" << (listed.screen ? listed.screen->Describe() : "");
}

// With an offer unseen, the shop opens on its offers, which list the world's one; shown, it no longer
// counts in the lobby as unseen.
void SeeTheShopOffer(Client& client, Backend&) {
    const auto counter = [](const Screen& s) { return s.Named("BuyChipButton/PromotionCounter/Count"); };
    ASSERT_NO_FATAL_FAILURE(WaitForText(client, "Weekend stack"));
    const auto seen = client.WaitFor([&](const Screen& s) { return !counter(s); });
    EXPECT_TRUE(seen.reached) << "the offer shown still counts as unseen\n" << (seen.screen ? seen.screen->Describe() : "");
}

// What the lint finds by design on the lobby, which stays under every screen of the tour.
const std::vector<LintException> LobbyExpected{
    {"VariantSelect/VariantItem", LintRule::OutsideWindow,
     "the game variants not chosen wait out of sight beside the chosen one, until the arrows bring them in"},
};

// What the lint finds by design on the profile popup.
const std::vector<LintException> ProfileExpected{
    {"AccountId/Value/TestModeSwitch", LintRule::BlankButton,
     "the testers' switch lies unseen over the account id, for those who know where to tap"},
};

// What the lint finds by design at the table.
const std::vector<LintException> TableExpected{
    {"InGameSlot/", LintRule::OutsideWindow,
     "the table's slot machine waits folded above the screen's top, its tab in sight, until the tab pulls it down"},
    {"DornvaleInGameChat/ChatRoot/", LintRule::OutsideWindow,
     "the table chat waits beyond the left edge until its button or a swipe brings it in"},
};

// The layout lint on what shows now, over the lobby's findings by design and `expected`.
void ExpectLaidOut(Client& client, const char* where, const std::vector<LintException>& expected) {
    const auto shown = client.ReadStill();
    ASSERT_TRUE(shown) << client.Log();
    std::vector<LintException> exceptions = LobbyExpected;
    exceptions.insert(exceptions.end(), expected.begin(), expected.end());
    const auto findings = LintLayout(*shown, exceptions);
    EXPECT_TRUE(findings.empty()) << "the layout lint finds on " << where << ":\n" << Describe(findings);
}

// At the table, a seat's surprise button opens the surprises the world sells; one is bought for
// that player.
void SendASurprise(Client& client, Backend& backend) {
    ASSERT_TRUE(backend.WaitFor("world table seated")) << client.Log();
    backend.Signal(SIGUSR2);
    ASSERT_TRUE(backend.WaitFor("game started"));
    ASSERT_NO_FATAL_FAILURE(
        Tap(client, [](const Screen& s) { return OfRowShowing(s, "Bea", "SendSurpriseButton"); }, "Bea's surprise button"));
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "/PageSurprise/List/Content/SurpriseItemGroup/SurpriseItem0/Select"));
    // The panel closes once the surprise is sent: pictured and linted while it shows.
    ASSERT_TRUE(client.Screenshot("tour-SurprisePanel"));
    ASSERT_NO_FATAL_FAILURE(ExpectLaidOut(client, "the surprise panel", TableExpected));
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "/PageSurprise/SendButton"));
    ExpectAsked(backend, "POST /v1/surprise/item/1/buy");
}

// At the table, the game's first lead starts a revolution, which the table announces over the cards.
void SeeARevolution(Client& client, Backend& backend) {
    ASSERT_TRUE(backend.WaitFor("world table seated")) << client.Log();
    backend.Signal(SIGUSR2);
    ASSERT_TRUE(backend.WaitFor("world revolution")) << client.Log();
    const auto shown = client.WaitFor([](const Screen& s) {
        const Shown* caption = s.WithText([](const std::string& text) { return text == "Revolution"; });
        return caption && caption->path.find("RevolutionFx") != std::string::npos;
    });
    ASSERT_TRUE(shown.reached) << "no revolution is announced\n" << (shown.screen ? shown.screen->Describe() : "no answer");
    // The announcement stays a moment only: pictured as soon as it shows.
    ASSERT_TRUE(client.Screenshot("tour-Revolution"));
}

// At the table, the chat opens from its button; an emoticon sent from its page shows at the seat.
void SayAtTheTable(Client& client, Backend& backend) {
    ASSERT_TRUE(backend.WaitFor("world table seated")) << client.Log();
    backend.Signal(SIGUSR2);
    ASSERT_TRUE(backend.WaitFor("game started"));
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "TopRight/ChatButton"));
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "/ChatRoot/Tabs/EmojiTab"));
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "/ChatRoot/Emojis/Emoji_smile"));
    EXPECT_TRUE(backend.WaitFor("world table chat smile")) << client.Log();
}

// The texts of the world's `from` locale that read otherwise in `to`, and that no text of `to`
// reads: shown once the client speaks `to`, they were set once and did not follow the switch.
std::set<std::string> LeftBehind(const std::string& from, const std::string& to) {
    const auto world = World::WorldData::Load(DORNVALE_WORLD_DATA);
    std::map<std::string, std::string> target;
    std::set<std::string> left, spoken;
    for (const auto& [key, text] : world.TextsOf(to)->entries) {
        target.emplace(key, text);
        spoken.insert(text);
    }
    for (const auto& [key, text] : world.TextsOf(from)->entries) {
        const auto other = target.find(key);
        if (other != target.end() && other->second != text && !spoken.contains(text)) left.insert(text);
    }
    return left;
}

// Waits for every text shown, covered ones among them, to be in `to`: none left in `from`, and no
// key shown as it stands.
void ExpectSpoken(Client& client, const std::string& from, const std::string& to) {
    const auto left = LeftBehind(from, to);
    const auto stale = [&](const Screen& s) {
        std::string found;
        for (const auto& object : s.objects)
            if (object.text && left.contains(*object.text)) found += object.path + ": " + *object.text + "\n";
        if (const Shown* key = RawKey(s)) found += key->path + ": " + *key->text + "\n";
        return found;
    };
    const auto followed = client.WaitFor([&](const Screen& s) { return stale(s).empty(); }, std::chrono::seconds(20));
    ASSERT_TRUE(followed.screen) << client.Log();
    EXPECT_TRUE(followed.reached) << "not in " << to << " after the switch from " << from << ":\n"
                                  << stale(*followed.screen);
}

// The settings' language row switches the client; `reads` is the row's caption in `to`.
void SwitchLanguage(Client& client, const std::string& from, const std::string& to, const std::string& reads) {
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "Language/Locale_" + to));
    ASSERT_NO_FATAL_FAILURE(WaitForText(client, reads));
    ASSERT_NO_FATAL_FAILURE(ExpectSpoken(client, from, to));
}

// The settings switch the language to French, back to English and to French again, and each time
// every text follows: the popup's, and the lobby's once the popup is closed.
void SwitchToFrenchAndBack(Client& client, Backend& backend) {
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "SettingsTabButton"));
    ASSERT_NO_FATAL_FAILURE(SwitchLanguage(client, "en_US", "fr_FR", "Langue"));
    ExpectAsked(backend, "PUT /v1/account/locale");
    ASSERT_NO_FATAL_FAILURE(SwitchLanguage(client, "fr_FR", "en_US", "Language"));
    ASSERT_NO_FATAL_FAILURE(SwitchLanguage(client, "en_US", "fr_FR", "Langue"));
    ASSERT_TRUE(client.Screenshot("tour-SettingsInFrench"));
    ASSERT_NO_FATAL_FAILURE(ExpectLaidOut(client, "the settings in French", ProfileExpected));
    ASSERT_NO_FATAL_FAILURE(TapShowing(client, "/ProfilePopup/Content/CloseButton"));
    const auto closed = client.WaitFor([](const Screen& s) { return !PopupOver(s); });
    ASSERT_TRUE(closed.reached) << "the profile does not close\n" << (closed.screen ? closed.screen->Describe() : "");
    ASSERT_NO_FATAL_FAILURE(ExpectSpoken(client, "en_US", "fr_FR"));
}

class TourTest : public ClientTest, public testing::WithParamInterface<std::tuple<Stop, WindowSize>> {
protected:
    std::string XScreen() const override { return std::get<WindowSize>(GetParam()).xScreen; }
};

TEST_P(TourTest, TheScreenOpensFromTheLobbyAndShowsWhatTheWorldServes) {
    const auto& [stop, size] = GetParam();
    Backend backend;
    ASSERT_TRUE(backend.Ready()) << "the world did not name its addresses";
    Client client(*run, backend);
    ASSERT_NO_FATAL_FAILURE(ReachLobby(client, lobby));
    ASSERT_EQ(std::make_pair(lobby.frame.width, lobby.frame.height), std::make_pair(size.width, size.height))
        << "the window does not open at " << size.name;

    if (stop.button) {
        ASSERT_NO_FATAL_FAILURE(ClickWhenStill(client, [&](const Screen& s) { return s.Named(stop.button); }, stop.button));
    }
    const auto opened = client.WaitFor([&](const Screen& s) { return Showing(s, stop.shown) != nullptr; });
    ASSERT_TRUE(opened.reached) << (stop.button ? stop.button : "the lobby") << " opens no " << stop.shown << "\n"
                                << (opened.screen ? opened.screen->Describe() : "no answer") << client.Log();
    if (stop.use) {
        ASSERT_NO_FATAL_FAILURE(stop.use(client, backend));
    }

    // Late replies bring their popups up late: read what shows once the pictures are taken.
    const auto picture = client.Screenshot(std::string("tour-") + stop.name + "-" + size.name);
    ASSERT_TRUE(picture);
    const auto shown = client.ReadStill();
    ASSERT_TRUE(shown) << client.Log();
    EXPECT_FALSE(ServiceError(*shown)) << shown->Describe();
    const std::string where = std::string(stop.name) + " at " + size.name;
    ASSERT_NO_FATAL_FAILURE(ExpectLaidOut(client, where.c_str(), stop.expected));
    for (const auto& line : client.LogLines("missing language key")) ADD_FAILURE() << line;
    for (const auto& line : backend.Lines())
        EXPECT_FALSE(line.starts_with("rest unrouted")) << line;
    EXPECT_EQ(client.Quit(), 0) << client.Log();
}

const Stop Stops[] = {
    {"Lobby", nullptr, "PlayNowButton", CountTheShopOffer, {}},
    {"ChipShop", "BuyChipButton", "/ShopPopup/Content/", ChipPacks, {}},
    {"ShopOffer", "BuyChipButton", "/ShopPopup/Content/PromotionPage/", SeeTheShopOffer, {}},
    {"Messenger", "MessengerButton", "/MessengerPopup/Content/Tabs/",
     [](Client& client, Backend& backend) {
         // The public room's last lines, said before the player came in.
         ASSERT_NO_FATAL_FAILURE(WaitForText(client, "Anyone up for a game at 500?"));
         ASSERT_NO_FATAL_FAILURE(WaitForText(client, "Good luck at the tables, everyone."));
         ASSERT_NO_FATAL_FAILURE(Say(client, backend, "Count me in too", "world chat public Count me in too"));
         ASSERT_NO_FATAL_FAILURE(WaitForText(client, "Count me in too"));
     }, {}},
    {"PrivateChat", "MessengerButton", "/MessengerPopup/Content/Tabs/",
     [](Client& client, Backend& backend) {
         ASSERT_NO_FATAL_FAILURE(OpenTab(client, "FriendsTab", "Mira"));
         ASSERT_NO_FATAL_FAILURE(
             ClickWhenStill(client, [](const Screen& s) { return InRowOf(s, "ChatButton", "Mira"); }, "Mira's chat button"));
         ASSERT_NO_FATAL_FAILURE(Say(client, backend, "Hello Mira", "world chat private 61 Hello Mira"));
         // The friend answers.
         ASSERT_NO_FATAL_FAILURE(WaitForText(client, "Up for a game later?"));
     }, {}},
    {"Friends", "MessengerButton", "/MessengerPopup/Content/Tabs/",
     [](Client& client, Backend&) {
         ASSERT_NO_FATAL_FAILURE(OpenTab(client, "FriendsTab", "Tavi"));
         ASSERT_NO_FATAL_FAILURE(WaitForText(client, "4/50"));
         // Online first, then the offline by how long ago they were seen.
         const auto shown = client.Read();
         ASSERT_TRUE(shown);
         std::vector<int> rows;
         for (const char* name : {"Mira", "Olek", "Sanne", "Tavi"}) {
             const Shown* row = shown->WithText([&](const std::string& t) { return t == name; });
             ASSERT_TRUE(row) << name << " is not listed\n" << shown->Describe();
             rows.push_back(row->CenterY());
         }
         EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << shown->Describe();
     }, {}},
    {"Gifts", "MessengerButton", "/MessengerPopup/Content/Tabs/",
     [](Client& client, Backend& backend) {
         ASSERT_NO_FATAL_FAILURE(OpenTab(client, "FriendsTab", "Tavi"));
         ASSERT_NO_FATAL_FAILURE(Tap(client, backend, "AcceptGiftButton", "Mira", "PUT /v1/gift/receive/61"));
         ASSERT_NO_FATAL_FAILURE(Tap(client, backend, "SendGiftButton", "Tavi", "PUT /v1/gift/send/64"));
     }, {}},
    {"Inbox", "InboxButton", "/InboxPopup/Content/Pages/NotificationPage/",
     [](Client& client, Backend& backend) {
         ASSERT_NO_FATAL_FAILURE(
             ClickWhenStill(client, [](const Screen& s) { return s.Named("AdminMessageItem/AcceptButton"); },
                            "an admin message's accept button"));
         EXPECT_TRUE(backend.WaitFor("rest PUT /v1/message/901")) << client.Log();
         // A waiting friend's invitation to the table.
         ASSERT_NO_FATAL_FAILURE(WaitForText(client, "Mira"));
         ASSERT_NO_FATAL_FAILURE(ClickWhenStill(
             client, [](const Screen& s) { return s.Named("FriendRequestItem/AcceptButton"); }, "a friend request's accept button"));
         // The accepted friend's record is loaded once the server tells of the new friendship.
         EXPECT_TRUE(backend.WaitFor("rest GET /v1/friend/72")) << client.Log();
     }, {}},
    {"News", "InboxButton", "/InboxPopup/Content/", [](Client& client, Backend&) {
         ASSERT_NO_FATAL_FAILURE(OpenTab(client, "NewsTab", "Winter tournament"));
     }, {}},
    {"SlotMachine", "SlotButton", "/SlotPopup/Content/SlotMachine/", {}, {}},
    {"Profile", "TopBar/Root/ProfileButton", "/ProfilePopup/", Rename,
     ProfileExpected},
    {"Settings", "TopBar/Root/ProfileButton", "/ProfilePopup/", SwitchToFrenchAndBack,
     ProfileExpected},
    {"AvatarShop", "BottomBar/Root/AvatarShopButton", "/AvatarShopPopup/", BuyAvatarItem,
     {{"ColorButton", LintRule::BlankButton, "a colour swatch's face is the colour it picks"}}},
    {"League", "SubMenu/Root/LeagueButton", "/LeaguePopup/", RankingOfLeague, {}},
    {"Quests", "SubMenu/Root/QuestButton", "/QuestPage/", ClaimQuestAndOpenDailyLogin, {}},
    {"FreeChips", "TotemButton", "Popup/", {}, {}},
    {"PiggyBank", "PiggyBankButton", "/PiggyBankPopup/Content/Panel/", {}, {}},
    {"Promotion", "PromotionButton/OpenButton", "/PromotionPopup/Content/Panel/", {}, {}},
    {"Surprise", "PlayNowButton", "/SendSurpriseButton", SendASurprise, TableExpected},
    {"TableChat", "PlayNowButton", "TopRight/ChatButton", SayAtTheTable, TableExpected},
    {"Revolution", "PlayNowButton", "TopRight/ChatButton", SeeARevolution, TableExpected},
};
INSTANTIATE_TEST_SUITE_P(Screens, TourTest, testing::Combine(testing::ValuesIn(Stops), testing::ValuesIn(Sizes)),
                         [](const testing::TestParamInfo<std::tuple<Stop, WindowSize>>& param) {
                             return std::string(std::get<Stop>(param.param).name) + "_" +
                                    std::get<WindowSize>(param.param).name;
                         });

} // namespace
