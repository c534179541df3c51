/*
 * Runs a table of Track calls, each paired with the sends it should cause, under four conditions:
 * normal, test mode, analytics not ready and analytics failing. Operations supplies ordinary calls
 * and EdgeCases boundary arguments; both feed the same parameterised tests, so a new row is
 * checked in all four without more code. The switches block different things: test mode stops
 * events to both services, while a helper that is not ready or a failing service loses only
 * analytics events. Screens get through every time.
 */
#include "AnalyticsFixture.h"

#include "core/storage/StorageManager.h"

#include <ostream>
#include <string>
#include <vector>

namespace Com::Ombrix::Helper::Testing {
namespace {

using A = AnalyticsHelper;
using Storage::StorageKey;
using Storage::StorageManager;

// One row of the table: a name, a call to make and the complete result of that call in the normal
// condition. The tests for the other conditions derive their expectations from the same result by
// leaving out the parts that the condition blocks, so a row never describes test mode or failure
// itself.
struct CatalogueCase {
    // Becomes the last part of the test's name, so it must be unique within its list and use only
    // letters, digits and underscores, or GoogleTest refuses it. That is why two calls of one
    // method need two names, as with TrackSlotStartSpeedFast and TrackSlotStartSpeedNormal.
    const char* name;
    // A plain function pointer, which a lambda converts to only if it captures nothing. Each row
    // therefore writes its arguments as literals inside the lambda and receives the helper as a
    // parameter, because the fixture's helper does not exist yet when the table is built.
    void (*call)(A&);
    // Everything the call sends when nothing blocks it. The screens and attributions are also read
    // on their own, as they survive where analytics events do not. Source and Sink entries belong
    // to the analytics side: they are lost together with the events when that service fails. An
    // empty Sends is a real expectation, meaning that the call must send nothing.
    Sends sends;
};
// Test names and failure messages show the case by its name.
void PrintTo(const CatalogueCase& c, std::ostream* os) { *os << c.name; }

// Joins the analytics fixture with a row as the test parameter. GoogleTest builds a new fixture
// object for each pairing of test and row, so a flag set on the helper by one test does not reach
// the next. A row has to hold in all the tests below, not only in the one its author had in mind.
class Catalogue : public AnalyticsFixture, public ::testing::WithParamInterface<CatalogueCase> {};

// The normal condition, and the only test here that compares the analytics events themselves, with
// their names, values and chip accounting. A wrong event name in a row shows up in this test
// alone, since the others expect no analytics events or do not look at them.
TEST_P(Catalogue, SendsItsEvents) {
    GetParam().call(helper);
    ExpectSent(GetParam().sends);
}

// Test mode blocks the events of both services but not the current screen. For TrackShopScreenOpen
// the shop_open event and the shop_open attribution both disappear, and the screen ShopPopup is
// still set.
TEST_P(Catalogue, SendsOnlyTheScreenInTestMode) {
    // Has to come before the call, because sends are made during the call and cannot be taken back
    // afterwards.
    TestHelper::SetIsTest(true);
    GetParam().call(helper);
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_TRUE(attribution->Events().empty());
    // Compared with the row rather than with a fixed value: a row without a screen has an empty
    // list here, so the line also proves that test mode adds no screen of its own.
    EXPECT_EQ(analytics->Screens(), GetParam().sends.screens);
}

// Being not ready blocks less than test mode does. For TrackGameStart(200) the game_start event
// and its Sink are dropped, but the game_start attribution is still sent. Code that moves an
// attribution behind the ready check would fail here, while the normal test would still pass.
TEST_P(Catalogue, DropsAnalyticsEventsUntilReady) {
    helper.isAnalyticsReady = false;
    GetParam().call(helper);
    // Covers chip accounting as well as named events, so a Source or Sink sent past the ready
    // check would also show up here.
    EXPECT_TRUE(analytics->Events().empty());
    EXPECT_EQ(analytics->Screens(), GetParam().sends.screens);
    EXPECT_EQ(attribution->Events(), GetParam().sends.attributions);
}

// A failure inside the analytics service must neither reach the caller nor cut the rest of the
// call short. TrackCompleteTutorial shows why this matters: its row lists an attribution between
// two analytics events, and that attribution has to go out even though the event before it fails.
TEST_P(Catalogue, AFailingAnalyticsServiceStopsNothingElse) {
    analytics->SetFailing(true);
    // The lambda runs the whole Track method, so an exception that escapes from any step of it is
    // caught and reported here, instead of ending the test before the two comparisons below.
    EXPECT_NO_THROW(GetParam().call(helper));
    // Screens are still recorded while the service is set to fail, so they can be compared in
    // full. The analytics events are left unchecked, as this test is about what must survive.
    EXPECT_EQ(analytics->Screens(), GetParam().sends.screens);
    EXPECT_EQ(attribution->Events(), GetParam().sends.attributions);
}

// Ordinary calls, one row per method or per variant of a method. The event text need not follow
// the method name: TrackGameQuit sends game_rage_quit, and TrackTotemProviderComplete("video")
// sends totem_complete_video. Letter case is not uniform either: binding "Facebook" gives
// bind_account_bind_facebook and the tutorial tab "Rules" gives tutorial_select_tab_rules, but the
// inbox tab "News" stays as it is in inbox_select_tab_News. Login and authentication errors leave
// the provider out, so "Google" with "timeout" becomes lg_err_timeout. Change such a text only on
// purpose, as each row pins it exactly.
std::vector<CatalogueCase> Operations() {
    // A number on an event does not imply chip accounting. TrackGameEnd(300) adds Source(300) and
    // TrackGameStart(200) adds a Sink with the event's name, but TrackDailyLoginClaim(100) sends
    // only the value. Table starts carry one divided by the player count, so 4 players give 0.25.
    // Ad revenue is divided by 1000, so 4.0 gives 0.004; the expected number is written as a float
    // widened to double, because the double 0.004 is a slightly different value. Shop names end in
    // the last character of the package id, so chip5 gives shop_complete_5.
    return {
        // Application and account.
        {"TrackFirstOpen", [](A& a) { a.TrackFirstOpen(); }, Sends().Event("app_first_open").Attribution("app_first_open")},
        {"TrackActiveEvent", [](A& a) { a.TrackActiveEvent(); }, Sends().Event("app_active").Event(Events::AppOpen)},
        {"TrackLocalNotification",
         [](A& a) {
             // The launch has to be set up first, since TrackLocalNotification takes no argument
             // and finds the id in how the app was opened. Id 1 stands for the kinds here;
             // AnalyticsHelperTest goes through the others.
             LaunchFromNotification(1);
             a.TrackLocalNotification();
         },
         Sends().Event("noti_open_wheel")},
        {"TrackBindAccount", [](A& a) { a.TrackBindAccount("Facebook"); }, Sends().Event("bind_account_bind_facebook")},
        {"TrackUnbindAccount", [](A& a) { a.TrackUnbindAccount("Facebook"); }, Sends().Event("bind_account_unbind_facebook")},
        {"TrackCompleteBindAccount", [](A& a) { a.TrackCompleteBindAccount("Facebook"); },
         Sends().Event("bind_account_complete_facebook")},
        {"TrackCancelBindAccount", [](A& a) { a.TrackCancelBindAccount("Facebook"); },
         Sends().Event("bind_account_cancel_facebook")},
        {"TrackCancelBindAccountWithReason", [](A& a) { a.TrackCancelBindAccount("Facebook", "denied"); },
         Sends().Event("bind_err__denied")},
        {"TrackLoginError", [](A& a) { a.TrackLoginError("Google", "timeout"); }, Sends().Event("lg_err_timeout")},
        {"TrackAuthError", [](A& a) { a.TrackAuthError("Apple", "revoked"); }, Sends().Event("auth_err_revoked")},

        // Profile, tutorial, avatar choice.
        {"TrackOpenProfileScreen", [](A& a) { a.TrackOpenProfileScreen(); },
         Sends().Event("profile_open").Screen("ProfilePopup")},
        {"TrackOpenInGameProfileScreen", [](A& a) { a.TrackOpenInGameProfileScreen(); },
         Sends().Event("profile_ingame_open")},
        {"TrackOpenTutorialScreen", [](A& a) { a.TrackOpenTutorialScreen(); },
         Sends().Event("tutorial_open").Screen("TutorialPopup").Event(Events::TutorialBegin)},
        {"TrackTutorialSelectTab", [](A& a) { a.TrackTutorialSelectTab("Rules"); }, Sends().Event("tutorial_select_tab_rules")},
        {"TrackCompleteTutorial", [](A& a) { a.TrackCompleteTutorial(); },
         Sends().Event("tutorial_complete").Attribution("af_tutorial_completion").Event(Events::TutorialComplete)},
        {"TrackSelectAvatarOpenScreen", [](A& a) { a.TrackSelectAvatarOpenScreen(); },
         Sends().Event("info_update_open").Screen("InfoUpdate")},
        {"TrackSelectAvatarAccept", [](A& a) { a.TrackSelectAvatarAccept(); }, Sends().Event("info_update_accept")},
        {"TrackSelectAvatarCancel", [](A& a) { a.TrackSelectAvatarCancel(); }, Sends().Event("info_update_cancel")},

        // Friends, chat, invitations.
        {"TrackFriendRequestSend", [](A& a) { a.TrackFriendRequestSend(); },
         Sends().Event("friend_request_send").Attribution("friend_request_send")},
        {"TrackFriendRequestAccept", [](A& a) { a.TrackFriendRequestAccept(); }, Sends().Event("friend_request_accept")},
        {"TrackFriendRequestDeny", [](A& a) { a.TrackFriendRequestDeny(); }, Sends().Event("friend_request_deny")},
        {"TrackFriendAdd", [](A& a) { a.TrackFriendAdd(); }, Sends().Event("friend_add")},
        {"TrackFriendRemove", [](A& a) { a.TrackFriendRemove(); }, Sends().Event("friend_remove")},
        {"TrackFriendSendGift", [](A& a) { a.TrackFriendSendGift(); }, Sends().Event("friend_send")},
        {"TrackFriendReceiveGift", [](A& a) { a.TrackFriendReceiveGift(50); },
         Sends().Event("friend_receive", 50).Source(50)},
        {"TrackMessengerScreenOpen", [](A& a) { a.TrackMessengerScreenOpen(); },
         Sends().Event("messenger_open").Screen("MessengerPopup")},
        {"TrackChatSelectEmoticon", [](A& a) { a.TrackChatSelectEmoticon(); }, Sends().Event("chat_select_emoticon")},
        {"TrackChatOfferStart", [](A& a) { a.TrackChatOfferStart(); }, Sends().Event("chat_offer_start")},
        {"TrackChatOfferComplete", [](A& a) { a.TrackChatOfferComplete(7); }, Sends().Event("chat_offer_complete_7")},
        {"TrackChatInGameScreenOpen", [](A& a) { a.TrackChatInGameScreenOpen(); }, Sends().Event("chat_ingame_open")},
        {"TrackChatInGameSelectMessage", [](A& a) { a.TrackChatInGameSelectMessage(); },
         Sends().Event("chat_ingame_select_message")},
        {"TrackChatInGameSelectEmoticon", [](A& a) { a.TrackChatInGameSelectEmoticon(); },
         Sends().Event("chat_ingame_select_emoticon")},
        {"TrackGameInvitationPlayAgainst", [](A& a) { a.TrackGameInvitationPlayAgainst(); },
         Sends().Event("game_invitation_play_against")},
        {"TrackGameInvitationPlayWith", [](A& a) { a.TrackGameInvitationPlayWith(); },
         Sends().Event("game_invitation_play_with")},
        {"TrackGameInvitationInGame", [](A& a) { a.TrackGameInvitationInGame(); }, Sends().Event("game_invitation_ingame")},
        {"TrackGameInvitationAccept", [](A& a) { a.TrackGameInvitationAccept(); }, Sends().Event("game_invitation_accept")},
        {"TrackGameInvitationDeny", [](A& a) { a.TrackGameInvitationDeny(); }, Sends().Event("game_invitation_deny")},
        {"TrackFacebookInvitationSend", [](A& a) { a.TrackFacebookInvitationSend(); },
         Sends().Event("invitation_send_facebook").Attribution("af_invite")},

        // Inbox, news, notifications, feedback.
        {"TrackInboxOpenScreen", [](A& a) { a.TrackInboxOpenScreen(); }, Sends().Event("inbox_open").Screen("InboxPopup")},
        {"TrackInboxSelectTab", [](A& a) { a.TrackInboxSelectTab("News"); }, Sends().Event("inbox_select_tab_News")},
        {"TrackNewsOpenScreen", [](A& a) { a.TrackNewsOpenScreen(); }, Sends().Event("news_open").Screen("NewsPopup")},
        {"TrackNewsClickOpenPopup", [](A& a) { a.TrackNewsClickOpenPopup(); }, Sends().Event("news_open_popup")},
        {"TrackNewsClickOpenLink", [](A& a) { a.TrackNewsClickOpenLink(); }, Sends().Event("news_open_link")},
        {"TrackNotificationShow", [](A& a) { a.TrackNotificationShow("gift"); }, Sends().Event("notification_show_gift")},
        {"TrackNotificationSelect", [](A& a) { a.TrackNotificationSelect("friend"); },
         Sends().Event("notification_select_friend")},
        {"TrackNotificationDismiss", [](A& a) { a.TrackNotificationDismiss("invitation"); },
         Sends().Event("notification_dismiss_invitation")},
        {"TrackFeedbackOpen", [](A& a) { a.TrackFeedbackOpen(); }, Sends().Event("feedback_open").Screen("FeedbackPopup")},
        {"TrackFeedbackSend", [](A& a) { a.TrackFeedbackSend(); }, Sends().Event("feedback_send")},
        {"TrackOpenNoMoneyScreen", [](A& a) { a.TrackOpenNoMoneyScreen(); },
         Sends().Event("no_money_open").Screen("NoMoneyPopup").Attribution("no_money_open")},
        {"TrackClickShopButtonNoMoney", [](A& a) { a.TrackClickShopButtonNoMoney(); },
         Sends().Event("no_money_select").Attribution("no_money_select")},
        {"TrackMinigamesOpenScreen", [](A& a) { a.TrackMinigamesOpenScreen(); },
         Sends().Event("minigames_open").Screen("MinigamesPopup")},

        // Home, tables and games.
        {"TrackHomeScreenOpen", [](A& a) { a.TrackHomeScreenOpen(); }, Sends().Event("home_show")},
        {"TrackHomeScreen", [](A& a) { a.TrackHomeScreen(); }, Sends().Screen("HomeScreen")},
        {"TrackHomeScreenPlayNow", [](A& a) { a.TrackHomeScreenPlayNow(500); }, Sends().Event("home_play_now", 500)},
        {"TrackInGameScreenOpen", [](A& a) { a.TrackInGameScreenOpen(); }, Sends().Event("in_game_show")},
        {"TrackInGameScreen", [](A& a) { a.TrackInGameScreen(); }, Sends().Screen("InGameScreen")},
        {"TrackCreateTableScreenOpen", [](A& a) { a.TrackCreateTableScreenOpen(); },
         Sends().Event("create_table_open").Screen("CreateTablePopup")},
        {"TrackCreateTableJoin", [](A& a) { a.TrackCreateTableJoin(); }, Sends().Event("create_table_join")},
        {"TrackTableJoin", [](A& a) { a.TrackTableJoin(); }, Sends().Event("table_join")},
        {"TrackTableLeave", [](A& a) { a.TrackTableLeave(); }, Sends().Event("table_left").Attribution("table_left")},
        {"TrackTableRejoinAuto", [](A& a) { a.TrackTableRejoinAuto(); }, Sends().Event("table_rejoin_auto")},
        {"TrackTableDisconnectResult", [](A& a) { a.TrackTableDisconnectResult(); }, Sends().Event("table_disconnect_result")},
        {"TrackTableReplay", [](A& a) { a.TrackTableReplay(); }, Sends().Event("table_replay")},
        {"TrackTableReplayNew", [](A& a) { a.TrackTableReplayNew(); }, Sends().Event("table_replay_new")},
        {"TrackTableStart", [](A& a) { a.TrackTableStart("BASIC", "200", "public", 4); },
         Sends().Event("table_start_BASIC_200_public", 0.25)},
        {"TrackNotepadSelectTab", [](A& a) { a.TrackNotepadSelectTab("score"); }, Sends().Event("notepad_select_tab_score")},
        {"TrackReportCheat", [](A& a) { a.TrackReportCheat(); }, Sends().Event("report_cheat")},
        {"TrackFreeTableStart", [](A& a) { a.TrackFreeTableStart(); }, Sends().Event("free_table_start")},
        {"TrackFreeTableSkip", [](A& a) { a.TrackFreeTableSkip(); }, Sends().Event("free_table_view_ads")},
        {"TrackGameStart", [](A& a) { a.TrackGameStart(200); },
         Sends().Event("game_start", 200).Sink("game_start", 200).Attribution("game_start")},
        {"TrackGameStart5",
         [](A& a) {
             // The method sends only when the stored count is exactly 5, so the row stores it
             // first. Doing this inside the lambda makes the row set up its own state in each of
             // the tests, whatever order they run in.
             StorageManager::Save(StorageKey::GamePlayed, 5);
             a.TrackGameStart5();
         },
         Sends().Attribution("game_start_5")},
        {"TrackGameEnd", [](A& a) { a.TrackGameEnd(300); },
         Sends().Event("game_end", 300).Source(300).Attribution("game_end")},
        {"TrackGameQuit", [](A& a) { a.TrackGameQuit(); }, Sends().Event("game_rage_quit")},
        {"TrackGameOffline", [](A& a) { a.TrackGameOffline(3); }, Sends().Event("offline_game_start", 3)},

        // Consent.
        {"TrackConsentScreenOpen", [](A& a) { a.TrackConsentScreenOpen(); },
         Sends().Event("consent_open").Screen("ConsentPopup")},
        {"TrackConsentAgree", [](A& a) { a.TrackConsentAgree(); }, Sends().Event("consent_agree")},
        {"TrackConsentSupport", [](A& a) { a.TrackConsentSupport(); }, Sends().Event("consent_support")},
        {"TrackConsentAgreeImplicit", [](A& a) { a.TrackConsentAgreeImplicit(); }, Sends().Event("consent_agree_imp")},
        {"TrackConsentDeny", [](A& a) { a.TrackConsentDeny(); }, Sends().Event("consent_deny")},
        {"TrackConsentDetail", [](A& a) { a.TrackConsentDetail(); }, Sends().Event("consent_detail")},

        // Ads.
        {"TrackAdsProvider", [](A& a) { a.TrackAdsProvider("unity"); }, Sends().Event("ads_impression_unity")},
        {"TrackAdsImpression", [](A& a) { a.TrackAdsImpression("rewarded"); }, Sends().Event("ads_impression_rewarded")},
        {"TrackAdsConsentError", [](A& a) { a.TrackAdsConsentError("timeout"); }, Sends().Event("ads_cnst_err_timeout")},
        {"TrackAdsComplete", [](A& a) { a.TrackAdsComplete(); }, Sends().Event("ads_complete")},
        {"TrackAdsMonetizedStart", [](A& a) { a.TrackAdsMonetizedStart(4.0f); },
         Sends()
             .Event("ads_monetized_start", static_cast<double>(0.004f))
             .Attribution("ads_monetized_start", {{"af_revenue", "0.004"}, {"af_currency", "USD"}})},

        // Rewards and mini-games.
        {"TrackTotemCheck", [](A& a) { a.TrackTotemCheck("video"); }, Sends().Event("totem_check_video")},
        {"TrackTotemAvailable", [](A& a) { a.TrackTotemAvailable("video"); }, Sends().Event("totem_available_video")},
        {"TrackTotemOpen", [](A& a) { a.TrackTotemOpen(); }, Sends().Event("totem_open").Screen("TotemPopup")},
        {"TrackTotemStart", [](A& a) { a.TrackTotemStart(); }, Sends().Event("totem_start").Attribution("totem_start")},
        {"TrackTotemComplete", [](A& a) { a.TrackTotemComplete(100); }, Sends().Event("totem_complete", 100).Source(100)},
        {"TrackTotemProviderComplete", [](A& a) { a.TrackTotemProviderComplete("video"); },
         Sends().Event("totem_complete_video")},
        {"TrackWheelStart", [](A& a) { a.TrackWheelStart(); }, Sends().Event("wheel_start")},
        {"TrackWheelComplete", [](A& a) { a.TrackWheelComplete(1000); }, Sends().Event("wheel_complete", 1000).Source(1000)},
        {"TrackWheelRelaunch", [](A& a) { a.TrackWheelRelaunch(50); },
         Sends().Event("wheel_relaunch", 50).Sink("wheel_relaunch", 50)},
        {"TrackOpenSlotPopup", [](A& a) { a.TrackOpenSlotPopup(); }, Sends().Event("hslot_open")},
        {"TrackHomeSlotStart", [](A& a) { a.TrackHomeSlotStart(20); },
         Sends().Event("hslot_start", 20).Sink("hslot_start", 20).Attribution("hslot_start")},
        {"TrackHomeSlotComplete", [](A& a) { a.TrackHomeSlotComplete(80); },
         Sends().Event("hslot_complete", 80).Source(80).Attribution("hslot_complete")},
        {"TrackOpenSlot", [](A& a) { a.TrackOpenSlot(); }, Sends().Event("slot_open")},
        {"TrackSlotStart", [](A& a) { a.TrackSlotStart(20); },
         Sends().Event("slot_start", 20).Sink("slot_start", 20).Attribution("slot_start")},
        {"TrackSlotComplete", [](A& a) { a.TrackSlotComplete(80); },
         Sends().Event("slot_complete", 80).Source(80).Attribution("slot_complete")},
        {"TrackSlotStartTurn", [](A& a) { a.TrackSlotStartTurn(10, 20); },
         Sends().Event("slot_start_turn_10", 20).Attribution("slot_start_turn_10")},
        {"TrackSlotStartSpeedFast", [](A& a) { a.TrackSlotStartSpeed(true); }, Sends().Event("slot_start_speed_fast")},
        {"TrackSlotStartSpeedNormal", [](A& a) { a.TrackSlotStartSpeed(false); }, Sends().Event("slot_start_speed_normal")},
        {"TrackDailyLoginClaim", [](A& a) { a.TrackDailyLoginClaim(100); }, Sends().Event("dlg_claim", 100)},
        {"TrackDailyLoginFinalClaim", [](A& a) { a.TrackDailyLoginFinalClaim(); }, Sends().Event("dlg_final")},
        {"TrackDailyLoginAdsView", [](A& a) { a.TrackDailyLoginAdsView(); }, Sends().Event("dlg_ads_view")},
        {"TrackDailyLoginAdsClaim", [](A& a) { a.TrackDailyLoginAdsClaim(); }, Sends().Event("dlg_ads_claim")},

        // Leagues, quests, arena, challenge.
        {"TrackOpenLeague", [](A& a) { a.TrackOpenLeague(); }, Sends().Event("league_open")},
        {"TrackSelectTabLeague", [](A& a) { a.TrackSelectTabLeague("ranking"); }, Sends().Event("league_select_tab_ranking")},
        {"TrackViewItem", [](A& a) { a.TrackViewItem(12); }, Sends().Event("league_view_item_12")},
        {"TrackBuyLeagueItem", [](A& a) { a.TrackBuyLeagueItem(12, 30); }, Sends().Event("league_buy_complete_12", 30)},
        {"TrackOpenLeagueReward", [](A& a) { a.TrackOpenLeagueReward(3, 40); }, Sends().Event("league_reward_open_3", 40)},
        {"TrackQuestOpenScreen", [](A& a) { a.TrackQuestOpenScreen(); }, Sends().Event("quest_open").Screen("QuestPopup")},
        {"TrackOpenPremium", [](A& a) { a.TrackOpenPremium(2); }, Sends().Event("quest_prm_open_2")},
        {"TrackBuyCompletePremium", [](A& a) { a.TrackBuyCompletePremium(3, "com.ombrix.booster2", 1.99f); },
         Sends().Event("quest_prm_complete3").Attribution("af_purchase", Purchase("2", "1.99"))},
        {"TrackDailyQuestComplete", [](A& a) { a.TrackDailyQuestComplete(4, 150); },
         Sends().Event("quest_dly_complete", 150).Source(150).Attribution("quest_dly_complete")},
        {"TrackWeeklyQuestComplete", [](A& a) { a.TrackWeeklyQuestComplete(5, 600); },
         Sends().Event("quest_wkly_complete", 600).Source(600)},
        {"TrackArenaOpenScreen", [](A& a) { a.TrackArenaOpenScreen(); }, Sends().Event("arena_open").Screen("ArenaPopup")},
        {"TrackArenaEnroll", [](A& a) { a.TrackArenaEnroll(1000); },
         Sends().Event("arena_enroll", 1000).Sink("arena_enroll", 1000).Attribution("arena_enroll")},
        {"TrackArenaReceiveBonus", [](A& a) { a.TrackArenaReceiveBonus(2, 5000); },
         Sends().Event("arena_receive_bonus_2", 5000).Source(5000)},
        {"TrackChallengeOpen", [](A& a) { a.TrackChallengeOpen(); },
         Sends().Event("challenge_open").Screen("ChallengePopup")},
        {"TrackChallengeAccept", [](A& a) { a.TrackChallengeAccept(); },
         Sends().Event("challenge_accept").Attribution("challenge_accept")},
        {"TrackChallengeReward", [](A& a) { a.TrackChallengeReward(); },
         Sends().Event("challenge_reward").Attribution("challenge_reward")},

        // Shops, avatar, surprises, promotions, piggy bank.
        {"TrackShopScreenOpen", [](A& a) { a.TrackShopScreenOpen(); },
         Sends().Event("shop_open").Screen("ShopPopup").Attribution("shop_open")},
        {"TrackShopOpenTab", [](A& a) { a.TrackShopOpenTab("promotion"); }, Sends().Event("shop_select_tab_promotion")},
        {"TrackShopSelectItem", [](A& a) { a.TrackShopSelectItem("com.ombrix.chip5", 4.99f); },
         Sends()
             .Event("shop_select_item_5")
             .Attribution("af_initiated_checkout", Checkout("5", "4.99"))
             .Event(Events::BeginCheckout,
                    {{Names::Value, static_cast<double>(4.99f)}, {Names::Currency, std::string("EUR")}})},
        {"TrackShopComplete", [](A& a) { a.TrackShopComplete("com.ombrix.chip5", 4.99f); },
         Sends().Event("shop_complete_5").Attribution("af_purchase", Purchase("5", "4.99"))},
        {"TrackShopReceiveChip", [](A& a) { a.TrackShopReceiveChip(25000); },
         Sends().Event("shop_receive_chip", 25000).Source(25000)},
        {"TrackAvatarOpenScreen", [](A& a) { a.TrackAvatarOpenScreen(); },
         Sends().Event("avatar_open").Screen("AvatarPopup")},
        {"TrackAvatarAddItem", [](A& a) { a.TrackAvatarAddItem(); },
         Sends().Event("avatar_add_item").Attribution("avatar_add_item")},
        {"TrackAvatarOpenCart", [](A& a) { a.TrackAvatarOpenCart(); }, Sends().Event("avatar_open_cart")},
        {"TrackAvatarPayment", [](A& a) { a.TrackAvatarPayment(300); },
         Sends().Event("avatar_payment", 300).Sink("avatar_payment", 300).Attribution("avatar_payment")},
        {"TrackSurpriseOpenScreen", [](A& a) { a.TrackSurpriseOpenScreen(); }, Sends().Event("surprise_open")},
        {"TrackSurpriseSend", [](A& a) { a.TrackSurpriseSend(10); },
         Sends().Event("surprise_send", 10).Sink("surprise_send", 10)},
        {"TrackSurpriseSendAll", [](A& a) { a.TrackSurpriseSendAll(30); },
         Sends().Event("surprise_send_all", 30).Sink("surprise_send_all", 30)},
        {"TrackPromotionOpenScreen", [](A& a) { a.TrackPromotionOpenScreen(); },
         Sends().Event("promotion_open").Screen("PromotionPopup").Attribution("promotion_open")},
        {"TrackPromotionViewItem", [](A& a) { a.TrackPromotionViewItem(9); }, Sends().Event("promotion_view_item_9")},
        {"TrackPromotionCheckoutStart", [](A& a) { a.TrackPromotionCheckoutStart(9); },
         Sends().Event("promotion_checkout_start_9")},
        {"TrackPromotionCheckoutComplete", [](A& a) { a.TrackPromotionCheckoutComplete("com.ombrix.promo3", 9.99f); },
         Sends().Event("promotion_checkout_complete_3").Attribution("af_purchase", Purchase("3", "9.99"))},
        {"TrackPromotionBuyFailed", [](A& a) { a.TrackPromotionBuyFailed("cancelled"); },
         Sends().Event("promotion_buy_failed_cancelled")},
        {"TrackSpecialPromotionOpen", [](A& a) { a.TrackSpecialPromotionOpen(); },
         Sends().Event("special_promotion_open").Attribution("special_promotion_open")},
        {"TrackPiggyBankOpen", [](A& a) { a.TrackPiggyBankOpen(); }, Sends().Event("pgybnk_open").Screen("PiggyBankPopup")},
        {"TrackPiggyBankConsume", [](A& a) { a.TrackPiggyBankConsume(6, 12000); },
         Sends().Event("pgybnk_consume_6", 12000).Source(12000)},
    };
}

// The first argument is a prefix that keeps this list apart from the edge cases; a full test name
// reads Operations/Catalogue.SendsItsEvents/TrackFirstOpen. ValuesIn copies the rows, so the
// temporary vector may go away. The lambda takes the suffix from the row; without it GoogleTest
// would number the tests, and inserting a row would rename all those after it.
INSTANTIATE_TEST_SUITE_P(Operations, Catalogue, ::testing::ValuesIn(Operations()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Arguments at the edges: no chips, negative chips, empty texts, short package ids, player counts.
std::vector<CatalogueCase> EdgeCases() {
    // Zero chips still send the event with value 0 but skip the accounting, while -5 is accounted
    // as it is; offline games are sent only above zero. Empty reasons leave no trailing separator,
    // and "bind_err_" keeps only its own underscore. One-character package ids give an empty item,
    // unlike longer ones, and the last character is cut as a whole, so the two bytes C3 A9 stay
    // together. Shares are rounded to two decimals: 1/3 gives 0.33 and 1/6 gives 0.17, while no
    // players give 0 instead of a division by zero. Revenue 1234.6 becomes 1.2346, then 1.235.
    return {
        {"GameEndWithNoChipsHasNoChipAccounting", [](A& a) { a.TrackGameEnd(0); },
         Sends().Event("game_end", 0).Attribution("game_end")},
        {"GameStartWithNoChipsHasNoChipAccounting", [](A& a) { a.TrackGameStart(0); },
         Sends().Event("game_start", 0).Attribution("game_start")},
        {"NegativeChipsAreAccountedLikePositiveOnes", [](A& a) { a.TrackSurpriseSend(-5); },
         Sends().Event("surprise_send", -5).Sink("surprise_send", -5)},
        {"NoOfflineGames", [](A& a) { a.TrackGameOffline(0); }, Sends()},
        {"NegativeOfflineGames", [](A& a) { a.TrackGameOffline(-2); }, Sends()},
        {"LoginErrorWithoutReason", [](A& a) { a.TrackLoginError("Google", ""); }, Sends().Event("lg_err")},
        {"AuthErrorWithoutReason", [](A& a) { a.TrackAuthError("Apple", ""); }, Sends().Event("auth_err")},
        {"CancelBindWithoutReason", [](A& a) { a.TrackCancelBindAccount("Facebook", ""); }, Sends().Event("bind_err_")},
        {"InboxTabWithoutName", [](A& a) { a.TrackInboxSelectTab(""); }, Sends().Event("inbox_select_tab")},
        {"SlotTurnOtherThanTenHasNoAttribution", [](A& a) { a.TrackSlotStartTurn(9, 20); },
         Sends().Event("slot_start_turn_9", 20)},
        {"EmptyPackageId", [](A& a) { a.TrackShopComplete("", 0.99f); },
         Sends().Event("shop_complete").Attribution("af_purchase", Purchase("", "0.99"))},
        {"OneCharacterPackageId", [](A& a) { a.TrackShopComplete("5", 0.99f); },
         Sends().Event("shop_complete").Attribution("af_purchase", Purchase("", "0.99"))},
        {"PackageIdEndingInAWideCharacter", [](A& a) { a.TrackPromotionCheckoutComplete("pack\xC3\xA9", 2.5f); },
         Sends()
             .Event("promotion_checkout_complete_\xC3\xA9")
             .Attribution("af_purchase", Purchase("\xC3\xA9", "2.5"))},
        {"TableStartWithNoPlayers", [](A& a) { a.TrackTableStart("BASIC", "200", "public", 0); },
         Sends().Event("table_start_BASIC_200_public", 0.0)},
        {"TableStartWithOnePlayer", [](A& a) { a.TrackTableStart("REVOLUTION", "50", "private", 1); },
         Sends().Event("table_start_REVOLUTION_50_private", 1.0)},
        {"TableStartWithThreePlayers", [](A& a) { a.TrackTableStart("EQUALZING", "arena", "public", 3); },
         Sends().Event("table_start_EQUALZING_arena_public", 0.33)},
        {"TableStartWithSixPlayersRoundsUp", [](A& a) { a.TrackTableStart("BASIC", "200", "public", 6); },
         Sends().Event("table_start_BASIC_200_public", 0.17)},
        // 2.5 / 1000 in single precision scales back to exactly 2.5 thousandths: a half, rounded to even.
        {"AdsRevenueHalvesRoundToEven", [](A& a) { a.TrackAdsMonetizedStart(2.5f); },
         Sends()
             .Event("ads_monetized_start", static_cast<double>(0.002f))
             .Attribution("ads_monetized_start", {{"af_revenue", "0.002"}, {"af_currency", "USD"}})},
        {"AdsRevenueKeepsThreeDecimals", [](A& a) { a.TrackAdsMonetizedStart(1234.6f); },
         Sends()
             .Event("ads_monetized_start", static_cast<double>(1.235f))
             .Attribution("ads_monetized_start", {{"af_revenue", "1.235"}, {"af_currency", "USD"}})},
    };
}

// Runs the edge rows through the same tests, so boundary arguments are also tried in test mode,
// before ready and with a failing service. Names need to be unique only within this list, because
// the EdgeCases prefix separates them from the ordinary calls.
INSTANTIATE_TEST_SUITE_P(EdgeCases, Catalogue, ::testing::ValuesIn(EdgeCases()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace Com::Ombrix::Helper::Testing
