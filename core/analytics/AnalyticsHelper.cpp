/*
 * Turns what happens in the game into named reports for two services: Platform::Analytics, whose
 * event names are joined from category, action and label, and Platform::Attribution, which gets
 * selected events and the purchases. The Track methods are thin and end in TrackEvent,
 * SubmitAnalytics, SubmitAttribution or TrackOpenScreen; many chip amounts also pass through
 * TrackChipSource or TrackChipSink. Both Submit paths send nothing in test mode, and
 * SubmitAnalytics also needs isAnalyticsReady; a report refused there is dropped, not queued.
 * Since names are built from the arguments, changing a text here renames the event for whoever
 * reads the statistics.
 */
#include "core/analytics/AnalyticsHelper.h"

#include "core/config/TestHelper.h"
#include "core/storage/StorageManager.h"
#include "platform/base/Culture.h"
#include "platform/base/NumberFormat.h"
#include "platform/base/Rounding.h"
#include "platform/base/StringUtil.h"
#include "platform/base/Utf16.h"
#include "platform/services/AndroidBridge.h"

#include <cstdint>
#include <exception>

namespace Com::Ombrix::Helper {

namespace {

namespace Events = Platform::AnalyticsEvents;
namespace Parameters = Platform::AnalyticsParameters;
using Storage::StorageKey;
using Storage::StorageManager;

// Texts that the attribution service reads as numbers are written the same on every device, so a
// comma culture cannot turn 0.99 into "0,99".
std::string NumberText(float value) { return Base::FormatNumber(value, {}, Base::Culture::Invariant()); }

// The last character of a store package id ("com.ombrix.chip5" gives "5"); none for an id of one
// character or none.
std::string PackageLabel(const std::string& packageId) {
    // Works on whole code points, so a last character that takes two UTF-16 units is not cut in
    // half. The length test counts UTF-16 units, and the empty test keeps size() - 1 from wrapping
    // round.
    const std::u32string characters = Base::ToUtf32(packageId);
    if (Base::Utf16Length(packageId) <= 1 || characters.empty()) return {};
    return Base::FromUtf32(characters.substr(characters.size() - 1));
}

// Gives the text that ends the event name for a notification id, or null for an id outside 1 to 6,
// which the caller must check before using it. The ids have to agree with the "notificationId"
// extra that TrackLocalNotification reads.
const char* NotificationKind(int notificationId) {
    switch (notificationId) {
    case 1: return "wheel";
    case 2: return "frtable";
    case 3: return "3days";
    case 4: return "7days";
    case 5: return "15days";
    case 6: return "dlg";
    default: return nullptr;
    }
}

std::string Decimal(int value) { return std::to_string(value); }

} // namespace

// The first call creates the one instance, and the language makes that creation happen once even
// when threads race for it.
AnalyticsHelper& AnalyticsHelper::Instance() {
    // Never destroyed: callers may still report from other objects' destructors at exit.
    static auto* instance = new AnalyticsHelper();
    return *instance;
}

// ---- Sending ----------------------------------------------------------------------------------

void AnalyticsHelper::TrackEvent(const std::string& category, const std::string& action, const std::string& label,
                                 std::optional<double> value) {
    // Joins the parts that are not empty with single underscores, adding one only when another
    // part follows. ("bind_account", "bind", "facebook") gives "bind_account_bind_facebook",
    // ("friend", "add") gives "friend_add", and a whole name passed as category, such as
    // "game_start", stays as it is.
    std::string name;
    if (!category.empty()) {
        name += category;
        if (!action.empty() || !label.empty()) name += '_';
    }
    // With no action but a label, the category step has already added the underscore, so the
    // result is "category_label" with nothing doubled.
    if (!action.empty()) {
        name += action;
        if (!label.empty()) name += '_';
    }
    name += label;

    std::vector<Platform::AnalyticsParameter> parameters;
    // Tests whether a value was given, not whether it differs from zero: a value of 0 is still
    // sent, while an absent one leaves the parameter list empty.
    if (value) parameters.push_back({Parameters::Value, *value});
    SubmitAnalytics(name, parameters);
}

void AnalyticsHelper::SubmitAnalytics(const std::string& name, const std::vector<Platform::AnalyticsParameter>& parameters) {
    // Reports made before isAnalyticsReady is set are lost, since nothing is kept for later.
    if (TestHelper::IsTest() || !isAnalyticsReady) return;
    try {
        Platform::Analytics::Instance().LogEvent(name, parameters);
    } catch (const std::exception&) {
        // A lost report must never break the action it reports.
    }
}

void AnalyticsHelper::SubmitAttribution(const std::string& name) { SubmitAttribution(name, {}); }

void AnalyticsHelper::SubmitAttribution(const std::string& name, const Platform::AttributionValues& values) {
    // Only test mode holds this back. isAnalyticsReady belongs to the other service, so an event
    // sent to both can reach attribution while its analytics half is dropped.
    if (TestHelper::IsTest()) return;
    Platform::Attribution::Instance().SendRichEvent(name, values);
}

void AnalyticsHelper::AnalyticsSetUserId(const std::string& id) {
    // An id given before analytics is ready is not remembered; the caller has to give it again
    // afterwards.
    if (isAnalyticsReady) Platform::Analytics::Instance().SetUserId(id);
}

void AnalyticsHelper::AnalyticsSetUserProperty(const std::string& name, const std::string& value) {
    if (isAnalyticsReady) Platform::Analytics::Instance().SetUserProperty(name, value);
}

void AnalyticsHelper::TrackOpenScreen(const std::string& screenName) {
    Platform::Analytics::Instance().SetCurrentScreen(screenName, screenName);
}

// ---- Chip accounting --------------------------------------------------------------------------

void AnalyticsHelper::TrackChipSource(const std::string& category, const std::string& eventName, int chip) {
    // A zero amount moves no chips and is left out of the accounting, though the calling Track
    // method has usually sent its own event already.
    if (chip == 0) return;
    // The same amount goes out twice: as the value of "chip_source", where TrackEvent makes it a
    // double, and as a 64-bit integer in the service's predefined earning event.
    TrackEvent("chip", "source", {}, chip);
    SubmitAnalytics(Events::EarnVirtualCurrency,
                    {{Parameters::VirtualCurrencyName, std::string("chip")}, {Parameters::Value, std::int64_t{chip}}});
}

// The counterpart of TrackChipSource for chips spent. The predefined spending event also names
// what they went on, joined from both texts: ("game", "start", 200) gives the item "game_start"
// with value 200, beside "chip_sink" with value 200.
void AnalyticsHelper::TrackChipSink(const std::string& category, const std::string& eventName, int chip) {
    if (chip == 0) return;
    TrackEvent("chip", "sink", {}, chip);
    SubmitAnalytics(Events::SpendVirtualCurrency, {{Parameters::ItemName, category + "_" + eventName},
                                                   {Parameters::VirtualCurrencyName, std::string("chip")},
                                                   {Parameters::Value, std::int64_t{chip}}});
}

// ---- Application and account ------------------------------------------------------------------

void AnalyticsHelper::TrackFirstOpen() {
    // The key's presence is the mark; the stored 0 is never looked at here. The mark is written
    // before the reports, so a later call sends nothing even if the analytics report was dropped.
    // Call this once analytics is ready.
    if (StorageManager::HasKey(StorageKey::FirstOpen)) return;
    StorageManager::Save(StorageKey::FirstOpen, 0);
    TrackEvent("app_first_open", {});
    SubmitAttribution("app_first_open");
}

void AnalyticsHelper::TrackActiveEvent() {
    TrackEvent("app", "active");
    SubmitAnalytics(Events::AppOpen);
}

void AnalyticsHelper::TrackLocalNotification() {
    // No extra means that the launch carries no notification id, and an id without a known kind is
    // ignored too. Id 1 gives "noti_open_wheel".
    const std::optional<int> id = Platform::AndroidBridge::Instance().LaunchIntExtra("notificationId");
    if (!id) return;
    const char* kind = NotificationKind(*id);
    if (!kind) return;
    TrackEvent("noti", std::string("open_") + kind);
}

void AnalyticsHelper::TrackBindAccount(const std::string& authService) {
    // Lower case keeps one event name per service however the caller writes it: "Facebook" and
    // "facebook" both give "bind_account_bind_facebook". The unbind, complete and cancel reports
    // do the same.
    TrackEvent("bind_account", "bind", Base::ToLower(authService));
}

void AnalyticsHelper::TrackUnbindAccount(const std::string& authService) {
    TrackEvent("bind_account", "unbind", Base::ToLower(authService));
}

void AnalyticsHelper::TrackCompleteBindAccount(const std::string& authService) {
    TrackEvent("bind_account", "complete", Base::ToLower(authService));
}

void AnalyticsHelper::TrackCancelBindAccount(const std::string& authService) {
    TrackEvent("bind_account", "cancel", Base::ToLower(authService));
}

void AnalyticsHelper::TrackCancelBindAccount(const std::string& authService, const std::string& reason) {
    TrackEvent("bind_err_", reason);
}

void AnalyticsHelper::TrackLoginError(const std::string& authService, const std::string& reason) {
    // The reason becomes the end of the event name, so each different text makes an event of its
    // own; short, fixed reasons keep the list of names small.
    TrackEvent("lg_err", reason);
}

void AnalyticsHelper::TrackAuthError(const std::string& authService, const std::string& reason) {
    TrackEvent("auth_err", reason);
}

// ---- Profile, tutorial, avatar choice ---------------------------------------------------------

void AnalyticsHelper::TrackOpenProfileScreen() {
    TrackEvent("profile", "open");
    TrackOpenScreen("ProfilePopup");
}

void AnalyticsHelper::TrackOpenInGameProfileScreen() { TrackEvent("profile_ingame", "open"); }

void AnalyticsHelper::TrackOpenTutorialScreen() {
    TrackEvent("tutorial", "open");
    TrackOpenScreen("TutorialPopup");
    // Opens the predefined tutorial pair that TrackCompleteTutorial closes with TutorialComplete,
    // beside the game's own "tutorial_open" and "tutorial_complete".
    SubmitAnalytics(Events::TutorialBegin);
}

void AnalyticsHelper::TrackTutorialSelectTab(const std::string& tabName) {
    TrackEvent("tutorial", "select_tab", Base::ToLower(tabName));
}

void AnalyticsHelper::TrackCompleteTutorial() {
    TrackEvent("tutorial", "complete");
    SubmitAttribution("af_tutorial_completion");
    SubmitAnalytics(Events::TutorialComplete);
}

void AnalyticsHelper::TrackSelectAvatarOpenScreen() {
    TrackEvent("info_update", "open");
    TrackOpenScreen("InfoUpdate");
}

void AnalyticsHelper::TrackSelectAvatarAccept() { TrackEvent("info_update", "accept"); }
void AnalyticsHelper::TrackSelectAvatarCancel() { TrackEvent("info_update", "cancel"); }

// ---- Friends, chat, invitations ---------------------------------------------------------------

void AnalyticsHelper::TrackFriendRequestSend() {
    // The full name is passed as the category, so analytics and attribution receive the same text,
    // "friend_request_send". Other events that go to both services follow this pattern, and the
    // two texts must be changed together to keep matching.
    TrackEvent("friend_request_send", {});
    SubmitAttribution("friend_request_send");
}

void AnalyticsHelper::TrackFriendRequestAccept() { TrackEvent("friend", "request_accept"); }
void AnalyticsHelper::TrackFriendRequestDeny() { TrackEvent("friend", "request_deny"); }
void AnalyticsHelper::TrackFriendAdd() { TrackEvent("friend", "add"); }
void AnalyticsHelper::TrackFriendRemove() { TrackEvent("friend", "remove"); }
void AnalyticsHelper::TrackFriendSendGift() { TrackEvent("friend", "send"); }

void AnalyticsHelper::TrackFriendReceiveGift(int chip) {
    // A gift of 0 chips is still reported as "friend_receive" with value 0, but TrackChipSource
    // then leaves it out of the accounting.
    TrackEvent("friend", "receive", {}, chip);
    TrackChipSource("friend", "receive", chip);
}

void AnalyticsHelper::TrackMessengerScreenOpen() {
    TrackEvent("messenger", "open");
    TrackOpenScreen("MessengerPopup");
}

void AnalyticsHelper::TrackChatSelectEmoticon() { TrackEvent("chat", "select_emoticon"); }
void AnalyticsHelper::TrackChatOfferStart() { TrackEvent("chat", "offer_start"); }
// The item id becomes part of the name, so item 12 is reported as "chat_offer_complete_12" and not
// as a parameter.
void AnalyticsHelper::TrackChatOfferComplete(int itemId) { TrackEvent("chat", "offer_complete", Decimal(itemId)); }
void AnalyticsHelper::TrackChatInGameScreenOpen() { TrackEvent("chat_ingame", "open"); }
void AnalyticsHelper::TrackChatInGameSelectMessage() { TrackEvent("chat_ingame", "select_message"); }
void AnalyticsHelper::TrackChatInGameSelectEmoticon() { TrackEvent("chat_ingame", "select_emoticon"); }
void AnalyticsHelper::TrackGameInvitationPlayAgainst() { TrackEvent("game_invitation", "play_against"); }
void AnalyticsHelper::TrackGameInvitationPlayWith() { TrackEvent("game_invitation", "play_with"); }
void AnalyticsHelper::TrackGameInvitationInGame() { TrackEvent("game_invitation", "ingame"); }
void AnalyticsHelper::TrackGameInvitationAccept() { TrackEvent("game_invitation", "accept"); }
void AnalyticsHelper::TrackGameInvitationDeny() { TrackEvent("game_invitation", "deny"); }

void AnalyticsHelper::TrackFacebookInvitationSend() {
    TrackEvent("invitation", "send", "facebook");
    SubmitAttribution("af_invite");
}

// ---- Inbox, news, notifications, feedback -----------------------------------------------------

void AnalyticsHelper::TrackInboxOpenScreen() {
    TrackEvent("inbox", "open");
    TrackOpenScreen("InboxPopup");
}

void AnalyticsHelper::TrackInboxSelectTab(const std::string& tabName) { TrackEvent("inbox", "select_tab", tabName); }

void AnalyticsHelper::TrackNewsOpenScreen() {
    TrackEvent("news", "open");
    TrackOpenScreen("NewsPopup");
}

void AnalyticsHelper::TrackNewsClickOpenPopup() { TrackEvent("news", "open_popup"); }
void AnalyticsHelper::TrackNewsClickOpenLink() { TrackEvent("news", "open_link"); }
void AnalyticsHelper::TrackNotificationShow(const std::string& type) { TrackEvent("notification", "show", type); }
void AnalyticsHelper::TrackNotificationSelect(const std::string& type) { TrackEvent("notification", "select", type); }
void AnalyticsHelper::TrackNotificationDismiss(const std::string& type) { TrackEvent("notification", "dismiss", type); }

void AnalyticsHelper::TrackFeedbackOpen() {
    TrackEvent("feedback", "open");
    TrackOpenScreen("FeedbackPopup");
}

void AnalyticsHelper::TrackFeedbackSend() { TrackEvent("feedback", "send"); }

void AnalyticsHelper::TrackOpenNoMoneyScreen() {
    TrackEvent("no_money_open", {});
    TrackOpenScreen("NoMoneyPopup");
    SubmitAttribution("no_money_open");
}

void AnalyticsHelper::TrackClickShopButtonNoMoney() {
    TrackEvent("no_money_select", {});
    SubmitAttribution("no_money_select");
}

void AnalyticsHelper::TrackMinigamesOpenScreen() {
    TrackEvent("minigames", "open");
    TrackOpenScreen("MinigamesPopup");
}

// ---- Home, tables and games -------------------------------------------------------------------

void AnalyticsHelper::TrackHomeScreenOpen() { TrackEvent("home", "show"); }
// Sets the current screen only. The "home_show" event is a separate call, unlike the popups whose
// open method does both; the in-game screen is split in the same way.
void AnalyticsHelper::TrackHomeScreen() { TrackOpenScreen("HomeScreen"); }
// The cost is just the value of this event; no "chip_sink" report is made here. TrackGameStart
// makes one for the chips it is given.
void AnalyticsHelper::TrackHomeScreenPlayNow(int cost) { TrackEvent("home", "play_now", {}, cost); }
void AnalyticsHelper::TrackInGameScreenOpen() { TrackEvent("in_game", "show"); }
void AnalyticsHelper::TrackInGameScreen() { TrackOpenScreen("InGameScreen"); }

void AnalyticsHelper::TrackCreateTableScreenOpen() {
    TrackEvent("create_table", "open");
    TrackOpenScreen("CreateTablePopup");
}

void AnalyticsHelper::TrackCreateTableJoin() { TrackEvent("create_table", "join"); }
void AnalyticsHelper::TrackTableJoin() { TrackEvent("table", "join"); }

void AnalyticsHelper::TrackTableLeave() {
    TrackEvent("table_left", {});
    SubmitAttribution("table_left");
}

void AnalyticsHelper::TrackTableRejoinAuto() { TrackEvent("table", "rejoin_auto"); }
void AnalyticsHelper::TrackTableDisconnectResult() { TrackEvent("table", "disconnect_result"); }
void AnalyticsHelper::TrackTableReplay() { TrackEvent("table", "replay"); }
void AnalyticsHelper::TrackTableReplayNew() { TrackEvent("table", "replay_new"); }

void AnalyticsHelper::TrackTableStart(const std::string& variant, const std::string& cost, const std::string& isPublic,
                                      int nPlayer) {
    // Each player's share of the table; none for an empty one.
    double share = 0;
    // Dividing as float matters, because whole-number division would give 0 for two or more
    // players. Three players give 0.33 each and four give 0.25, so if each player's device reports
    // the start, the values add up to about one table.
    if (nPlayer != 0) share = Base::RoundToEven(static_cast<double>(1.0f / static_cast<float>(nPlayer)), 2);
    // An empty table still sends its event, with value 0. Variant "a", cost "100" and isPublic "1"
    // give "table_start_a_100_1"; the caller chooses these texts, and they end up in the name
    // unchanged.
    TrackEvent("table", "start", variant + "_" + cost + "_" + isPublic, share);
}

void AnalyticsHelper::TrackNotepadSelectTab(const std::string& tabName) { TrackEvent("notepad", "select_tab", tabName); }
void AnalyticsHelper::TrackReportCheat() { TrackEvent("report", "cheat"); }
void AnalyticsHelper::TrackFreeTableStart() { TrackEvent("free_table", "start"); }
void AnalyticsHelper::TrackFreeTableSkip() { TrackEvent("free_table", "view_ads"); }

void AnalyticsHelper::TrackGameStart(int chip) {
    // With a chip amount of 200 this sends "game_start" with 200, then the two spending reports
    // from TrackChipSink, then the attribution event. With 0 the spending reports are skipped and
    // the other two remain.
    TrackEvent("game_start", {}, {}, chip);
    TrackChipSink("game", "start", chip);
    SubmitAttribution("game_start");
}

void AnalyticsHelper::TrackGameStart5() {
    // Reads the stored count of games, so the caller must have updated it first. Only exactly 5
    // matches: 4 or 6 sends nothing, and a second call while the count is still 5 sends the event
    // again.
    if (StorageManager::LoadInt(StorageKey::GamePlayed, 0) == 5) SubmitAttribution("game_start_5");
}

void AnalyticsHelper::TrackGameEnd(int chip) {
    TrackEvent("game_end", {}, {}, chip);
    // The chips paid out at the end count as earned, against the stake that TrackGameStart counted
    // as spent.
    TrackChipSource("game", "end", chip);
    SubmitAttribution("game_end");
}

void AnalyticsHelper::TrackGameQuit() { TrackEvent("game", "rage_quit"); }

void AnalyticsHelper::TrackGameOffline(int game_count) {
    // Nothing played offline means no report; a count of 3 gives one "offline_game_start" with
    // value 3, not three events.
    if (game_count <= 0) return;
    TrackEvent("offline_game", "start", {}, game_count);
}

// ---- Consent ----------------------------------------------------------------------------------

void AnalyticsHelper::TrackConsentScreenOpen() {
    TrackEvent("consent", "open");
    TrackOpenScreen("ConsentPopup");
}

void AnalyticsHelper::TrackConsentAgree() { TrackEvent("consent", "agree"); }
void AnalyticsHelper::TrackConsentSupport() { TrackEvent("consent", "support"); }
// Kept apart from "consent_agree", so that implied consent can be counted separately from an
// explicit one.
void AnalyticsHelper::TrackConsentAgreeImplicit() { TrackEvent("consent", "agree_imp"); }
void AnalyticsHelper::TrackConsentDeny() { TrackEvent("consent", "deny"); }
void AnalyticsHelper::TrackConsentDetail() { TrackEvent("consent", "detail"); }

// ---- Ads --------------------------------------------------------------------------------------

void AnalyticsHelper::TrackAdsProvider(const std::string& provider) { TrackEvent("ads", "impression", provider); }
// Shares the "ads_impression_" prefix with TrackAdsProvider, so only the ending tells a type from
// a provider; the two sets of texts must not overlap.
void AnalyticsHelper::TrackAdsImpression(const std::string& type) { TrackEvent("ads", "impression", type); }
void AnalyticsHelper::TrackAdsConsentError(const std::string& error) { TrackEvent("ads", "cnst_err", error); }
void AnalyticsHelper::TrackAdsComplete() { TrackEvent("ads", "complete"); }

void AnalyticsHelper::TrackAdsMonetizedStart(float cpm) {
    // A cpm is the price of a thousand impressions, so one impression is worth a thousandth of it,
    // rounded to three decimals: 4.2 becomes 0.0042 and is sent as 0.004. Both services get this
    // rounded amount, analytics as a number and attribution as culture-independent text with its
    // currency.
    const float amount = Base::RoundToEven(cpm / 1000.0f, 3);
    SubmitAnalytics("ads_monetized_start", {{Parameters::Value, static_cast<double>(amount)}});
    SubmitAttribution("ads_monetized_start", {{"af_revenue", NumberText(amount)}, {"af_currency", "USD"}});
}

// ---- Rewards and mini-games -------------------------------------------------------------------

void AnalyticsHelper::TrackTotemCheck(const std::string& provider) { TrackEvent("totem", "check", provider); }
void AnalyticsHelper::TrackTotemAvailable(const std::string& provider) { TrackEvent("totem", "available", provider); }

void AnalyticsHelper::TrackTotemOpen() {
    TrackEvent("totem", "open");
    TrackOpenScreen("TotemPopup");
}

void AnalyticsHelper::TrackTotemStart() {
    TrackEvent("totem_start", {});
    SubmitAttribution("totem_start");
}

void AnalyticsHelper::TrackTotemComplete(int chip) {
    // Reports the reward itself, "totem_complete" with the chips as value.
    // TrackTotemProviderComplete adds the provider to the name and carries no amount, so calling
    // both does not count the chips twice.
    TrackEvent("totem", "complete", {}, chip);
    TrackChipSource("totem", "complete", chip);
}

void AnalyticsHelper::TrackTotemProviderComplete(const std::string& provider) {
    TrackEvent("totem", "complete", provider);
}

void AnalyticsHelper::TrackWheelStart() { TrackEvent("wheel", "start"); }

void AnalyticsHelper::TrackWheelComplete(int chip) {
    TrackEvent("wheel", "complete", {}, chip);
    TrackChipSource("wheel", "complete", chip);
}

void AnalyticsHelper::TrackWheelRelaunch(int chip) {
    TrackEvent("wheel", "relaunch", {}, chip);
    // A relaunch costs chips and counts as spent, while completing the wheel counts as earned.
    TrackChipSink("wheel", "relaunch", chip);
}

void AnalyticsHelper::TrackOpenSlotPopup() { TrackEvent("hslot", "open"); }

void AnalyticsHelper::TrackHomeSlotStart(int chip) {
    // The "hslot" names keep this slot's figures apart from those of the "slot" events further
    // down, whose start and complete reports have the same shape.
    TrackEvent("hslot_start", {}, {}, chip);
    TrackChipSink("hslot", "start", chip);
    SubmitAttribution("hslot_start");
}

void AnalyticsHelper::TrackHomeSlotComplete(int chip) {
    TrackEvent("hslot_complete", {}, {}, chip);
    TrackChipSource("hslot", "complete", chip);
    SubmitAttribution("hslot_complete");
}

void AnalyticsHelper::TrackOpenSlot() { TrackEvent("slot", "open"); }

void AnalyticsHelper::TrackSlotStart(int chip) {
    TrackEvent("slot_start", {}, {}, chip);
    TrackChipSink("slot", "start", chip);
    SubmitAttribution("slot_start");
}

void AnalyticsHelper::TrackSlotComplete(int chip) {
    TrackEvent("slot_complete", {}, {}, chip);
    TrackChipSource("slot", "complete", chip);
    SubmitAttribution("slot_complete");
}

void AnalyticsHelper::TrackSlotStartTurn(int turn, int chip) {
    // The turn goes into the name and the chips into the value: turn 3 with 50 chips gives
    // "slot_start_turn_3" with value 50. These chips are not passed to TrackChipSink.
    TrackEvent("slot", "start_turn", Decimal(turn), chip);
    // Attribution hears of the tenth turn alone, under the same name that analytics gets for it.
    if (turn == 10) SubmitAttribution("slot_start_turn_10");
}

void AnalyticsHelper::TrackSlotStartSpeed(bool isFast) { TrackEvent("slot", "start_speed", isFast ? "fast" : "normal"); }
void AnalyticsHelper::TrackDailyLoginClaim(int chip) { TrackEvent("dlg", "claim", {}, chip); }
void AnalyticsHelper::TrackDailyLoginFinalClaim() { TrackEvent("dlg", "final"); }
void AnalyticsHelper::TrackDailyLoginAdsView() { TrackEvent("dlg", "ads_view"); }
void AnalyticsHelper::TrackDailyLoginAdsClaim() { TrackEvent("dlg", "ads_claim"); }

// ---- Leagues, quests, arena, challenge --------------------------------------------------------

void AnalyticsHelper::TrackOpenLeague() { TrackEvent("league", "open"); }
void AnalyticsHelper::TrackSelectTabLeague(const std::string& tabName) { TrackEvent("league", "select_tab", tabName); }
void AnalyticsHelper::TrackViewItem(int itemId) { TrackEvent("league", "view_item", Decimal(itemId)); }

void AnalyticsHelper::TrackBuyLeagueItem(int itemId, int ruby) {
    // The value is in rubies, so it stays out of the chip accounting, which would report it under
    // the currency "chip".
    TrackEvent("league", "buy_complete", Decimal(itemId), ruby);
}

void AnalyticsHelper::TrackOpenLeagueReward(int tier, int ruby) {
    TrackEvent("league_reward", "open", Decimal(tier), ruby);
}

void AnalyticsHelper::TrackQuestOpenScreen() {
    TrackEvent("quest", "open");
    TrackOpenScreen("QuestPopup");
}

void AnalyticsHelper::TrackOpenPremium(int itemId) { TrackEvent("quest", "prm_open", Decimal(itemId)); }

void AnalyticsHelper::TrackBuyCompletePremium(int id, const std::string& packageId, float price) {
    // The id follows without an underscore: id 3 gives "quest_prm_complete3", whereas
    // TrackOpenPremium gives "quest_prm_open_3". Adding one would start a new event name.
    TrackEvent("quest", "prm_complete" + Decimal(id));
    TrackPurchase(packageId, price);
}

void AnalyticsHelper::TrackDailyQuestComplete(int itemId, int chip) {
    // Daily completion goes to attribution as well, so its whole name is passed as category; the
    // weekly one below stays in analytics.
    TrackEvent("quest_dly_complete", {}, {}, chip);
    TrackChipSource("quest", "dly_complete", chip);
    SubmitAttribution("quest_dly_complete");
}

void AnalyticsHelper::TrackWeeklyQuestComplete(int itemId, int chip) {
    TrackEvent("quest", "wkly_complete", {}, chip);
    TrackChipSource("quest", "wkly_complete", chip);
}

void AnalyticsHelper::TrackArenaOpenScreen() {
    TrackEvent("arena", "open");
    TrackOpenScreen("ArenaPopup");
}

void AnalyticsHelper::TrackArenaEnroll(int chip) {
    TrackEvent("arena_enroll", {}, {}, chip);
    TrackChipSink("arena", "enroll", chip);
    SubmitAttribution("arena_enroll");
}

void AnalyticsHelper::TrackArenaReceiveBonus(int rank, int chip) {
    // The rank is part of the name and the bonus is the value: rank 1 with 5000 chips gives
    // "arena_receive_bonus_1" with 5000, followed by the earning reports for the same 5000.
    TrackEvent("arena", "receive_bonus", Decimal(rank), chip);
    TrackChipSource("arena", "receive_bonus", chip);
}

void AnalyticsHelper::TrackChallengeOpen() {
    TrackEvent("challenge", "open");
    TrackOpenScreen("ChallengePopup");
}

void AnalyticsHelper::TrackChallengeAccept() {
    TrackEvent("challenge_accept", {});
    SubmitAttribution("challenge_accept");
}

void AnalyticsHelper::TrackChallengeReward() {
    TrackEvent("challenge_reward", {});
    SubmitAttribution("challenge_reward");
}

// ---- Shops, avatar, surprises, promotions, piggy bank -----------------------------------------

void AnalyticsHelper::TrackShopScreenOpen() {
    TrackEvent("shop_open", {});
    TrackOpenScreen("ShopPopup");
    SubmitAttribution("shop_open");
}

void AnalyticsHelper::TrackShopOpenTab(const std::string& tabName) { TrackEvent("shop", "select_tab", tabName); }

void AnalyticsHelper::TrackShopSelectItem(const std::string& packageId, float price) {
    const std::string label = PackageLabel(packageId);
    // For "com.ombrix.chip5" the label is "5", giving "shop_select_item_5" and the content id "5"
    // below. Only the last character counts, so ids ending in the same one share a label; an empty
    // label leaves "shop_select_item".
    TrackEvent("shop", "select_item", label);
    // Selecting an item reports the start of a checkout, with a price but no af_revenue; that
    // field is sent by TrackPurchase once the purchase is complete.
    SubmitAttribution("af_initiated_checkout", {{"af_price", NumberText(price)},
                                                {"af_content_type", "chip"},
                                                {"af_content_id", label},
                                                {"af_quantity", "1"},
                                                {"af_currency", "EUR"}});
    // Analytics takes the price as a number, so the culture-independent text is needed for
    // attribution alone. Both reports state the price in EUR, so the caller must pass it in that
    // currency.
    SubmitAnalytics(Events::BeginCheckout,
                    {{Parameters::Value, static_cast<double>(price)}, {Parameters::Currency, std::string("EUR")}});
}

void AnalyticsHelper::TrackShopComplete(const std::string& packageId, float price) {
    TrackEvent("shop", "complete", PackageLabel(packageId));
    // The analytics event carries no price; the money goes to attribution through TrackPurchase.
    // Call this once for each finished purchase, as nothing here filters out repeats.
    TrackPurchase(packageId, price);
}

void AnalyticsHelper::TrackShopReceiveChip(int chip) {
    // The chips received are reported apart from the money paid, so TrackShopComplete and this
    // method cover two sides of a purchase without overlapping.
    TrackEvent("shop", "receive_chip", {}, chip);
    TrackChipSource("shop", "receive_chip", chip);
}

void AnalyticsHelper::TrackAvatarOpenScreen() {
    TrackEvent("avatar", "open");
    TrackOpenScreen("AvatarPopup");
}

void AnalyticsHelper::TrackAvatarAddItem() {
    TrackEvent("avatar_add_item", {});
    SubmitAttribution("avatar_add_item");
}

void AnalyticsHelper::TrackAvatarOpenCart() { TrackEvent("avatar", "open_cart"); }

void AnalyticsHelper::TrackAvatarPayment(int chip) {
    TrackEvent("avatar_payment", {}, {}, chip);
    // Sends the item name "avatar_payment" with the spending event, the same text as the analytics
    // and attribution events around it.
    TrackChipSink("avatar", "payment", chip);
    SubmitAttribution("avatar_payment");
}

void AnalyticsHelper::TrackSurpriseOpenScreen() { TrackEvent("surprise", "open"); }

void AnalyticsHelper::TrackSurpriseSend(int chip) {
    TrackEvent("surprise", "send", {}, chip);
    TrackChipSink("surprise", "send", chip);
}

void AnalyticsHelper::TrackSurpriseSendAll(int chip) {
    TrackEvent("surprise", "send_all", {}, chip);
    TrackChipSink("surprise", "send_all", chip);
}

void AnalyticsHelper::TrackPromotionOpenScreen() {
    TrackEvent("promotion_open", {});
    TrackOpenScreen("PromotionPopup");
    SubmitAttribution("promotion_open");
}

void AnalyticsHelper::TrackPromotionViewItem(int promotionId) {
    // Views and checkout starts are labelled with the promotion id, but a completed checkout with
    // the last character of the package id, so the endings of these names cannot be matched
    // directly.
    TrackEvent("promotion", "view_item", Decimal(promotionId));
}

void AnalyticsHelper::TrackPromotionCheckoutStart(int promotionId) {
    TrackEvent("promotion", "checkout_start", Decimal(promotionId));
}

void AnalyticsHelper::TrackPromotionCheckoutComplete(const std::string& packageId, float price) {
    TrackEvent("promotion", "checkout_complete", PackageLabel(packageId));
    TrackPurchase(packageId, price);
}

void AnalyticsHelper::TrackPromotionBuyFailed(const std::string& reason) {
    // The reason is joined to the name as it stands, so each different text shows up as a separate
    // event.
    TrackEvent("promotion", "buy_failed", reason);
}

void AnalyticsHelper::TrackSpecialPromotionOpen() {
    TrackEvent("special_promotion_open", {});
    SubmitAttribution("special_promotion_open");
}

void AnalyticsHelper::TrackPiggyBankOpen() {
    TrackEvent("pgybnk", "open");
    TrackOpenScreen("PiggyBankPopup");
}

void AnalyticsHelper::TrackPiggyBankConsume(int id, int chip) {
    // Emptying the bank gives chips to the player, hence a source: id 2 with 500 chips gives
    // "pgybnk_consume_2" with 500, then the earning reports for 500.
    TrackEvent("pgybnk", "consume", Decimal(id), chip);
    TrackChipSource("pgybnk", "consume", chip);
}

// Revenue is counted by the attribution service alone.
void AnalyticsHelper::TrackPurchase(const std::string& packageId, float price) {
    // One text serves as both price and revenue, since the quantity is fixed at 1. It is written
    // with a point on every device, so 4.99 is sent as "4.99" under a comma culture too.
    const std::string priceText = NumberText(price);
    SubmitAttribution("af_purchase", {{"af_price", priceText},
                                      {"af_content_type", "chip"},
                                      {"af_content_id", PackageLabel(packageId)},
                                      {"af_quantity", "1"},
                                      {"af_currency", "EUR"},
                                      {"af_revenue", priceText}});
}

} // namespace Com::Ombrix::Helper
