#pragma once

#include "core/analytics/UserProperty.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"

#include <optional>
#include <string>
#include <vector>

namespace Com::Ombrix::Helper {

// The one place where the application reports what the player does: each operation sends its fixed
// event to the analytics service and, for what matters to marketing, one to the install-attribution
// service. Callers fire and forget through Instance(); nothing is read back and no failure reaches
// them.
//
// In test mode neither kind of event is sent; the current screen, the user id and properties and the
// attribution customer user id still are. Until isAnalyticsReady is set (by the boot loader, right
// after the attribution service has started), analytics events, the user id and user properties are
// dropped, not queued; attribution events and the current screen go out at once.
class AnalyticsHelper {
public:
    // A catalogue of its own, for tests; the application uses Instance().
    AnalyticsHelper() = default;
    AnalyticsHelper(const AnalyticsHelper&) = delete;
    AnalyticsHelper& operator=(const AnalyticsHelper&) = delete;

    // Made on first use and kept until the application ends.
    static AnalyticsHelper& Instance();

    Helper::UserProperty UserProperty{*this};
    bool isAnalyticsReady = false;

    // Sending. The event name is category, action and label joined by "_", empty parts and their
    // separators left out; with a value the event carries the service's value parameter.
    void TrackEvent(const std::string& category, const std::string& action, const std::string& label = {},
                    std::optional<double> value = std::nullopt);
    void SubmitAnalytics(const std::string& name, const std::vector<Platform::AnalyticsParameter>& parameters = {});
    void SubmitAttribution(const std::string& name);
    void SubmitAttribution(const std::string& name, const Platform::AttributionValues& values);
    void AnalyticsSetUserId(const std::string& id);
    void AnalyticsSetUserProperty(const std::string& name, const std::string& value);
    void TrackOpenScreen(const std::string& screenName);
    // Nothing to reset: the user id and properties stay until the next account sets its own.
    void Reset() {}

    // Chip accounting of the chip-carrying operations; nothing for 0 chips.
    void TrackChipSource(const std::string& category, const std::string& eventName, int chip);
    void TrackChipSink(const std::string& category, const std::string& eventName, int chip);

    // Application and account.
    void TrackFirstOpen();
    void TrackActiveEvent();
    void TrackLocalNotification();
    void TrackBindAccount(const std::string& authService);
    void TrackUnbindAccount(const std::string& authService);
    void TrackCompleteBindAccount(const std::string& authService);
    void TrackCancelBindAccount(const std::string& authService);
    void TrackCancelBindAccount(const std::string& authService, const std::string& reason);
    void TrackLoginError(const std::string& authService, const std::string& reason);
    void TrackAuthError(const std::string& authService, const std::string& reason);

    // Profile, tutorial, avatar choice.
    void TrackOpenProfileScreen();
    void TrackOpenInGameProfileScreen();
    void TrackOpenTutorialScreen();
    void TrackTutorialSelectTab(const std::string& tabName);
    void TrackCompleteTutorial();
    void TrackSelectAvatarOpenScreen();
    void TrackSelectAvatarAccept();
    void TrackSelectAvatarCancel();

    // Friends, chat, invitations.
    void TrackFriendRequestSend();
    void TrackFriendRequestAccept();
    void TrackFriendRequestDeny();
    void TrackFriendAdd();
    void TrackFriendRemove();
    void TrackFriendSendGift();
    void TrackFriendReceiveGift(int chip);
    void TrackMessengerScreenOpen();
    void TrackChatSelectEmoticon();
    void TrackChatOfferStart();
    void TrackChatOfferComplete(int itemId);
    void TrackChatInGameScreenOpen();
    void TrackChatInGameSelectMessage();
    void TrackChatInGameSelectEmoticon();
    void TrackGameInvitationPlayAgainst();
    void TrackGameInvitationPlayWith();
    void TrackGameInvitationInGame();
    void TrackGameInvitationAccept();
    void TrackGameInvitationDeny();
    void TrackFacebookInvitationSend();

    // Inbox, news, notifications, feedback.
    void TrackInboxOpenScreen();
    void TrackInboxSelectTab(const std::string& tabName);
    void TrackNewsOpenScreen();
    void TrackNewsClickOpenPopup();
    void TrackNewsClickOpenLink();
    void TrackNotificationShow(const std::string& type);
    void TrackNotificationSelect(const std::string& type);
    void TrackNotificationDismiss(const std::string& type);
    void TrackFeedbackOpen();
    void TrackFeedbackSend();
    void TrackOpenNoMoneyScreen();
    void TrackClickShopButtonNoMoney();
    void TrackMinigamesOpenScreen();

    // Home, tables and games.
    void TrackHomeScreenOpen();
    void TrackHomeScreen();
    void TrackHomeScreenPlayNow(int cost);
    void TrackInGameScreenOpen();
    void TrackInGameScreen();
    void TrackCreateTableScreenOpen();
    void TrackCreateTableJoin();
    void TrackTableJoin();
    void TrackTableLeave();
    void TrackTableRejoinAuto();
    void TrackTableDisconnectResult();
    void TrackTableReplay();
    void TrackTableReplayNew();
    // cost: the join cost in decimal, or "arena"; isPublic: "public" or "private"; nPlayer: the
    // real players at the table.
    void TrackTableStart(const std::string& variant, const std::string& cost, const std::string& isPublic, int nPlayer);
    void TrackNotepadSelectTab(const std::string& tabName);
    void TrackReportCheat();
    void TrackFreeTableStart();
    void TrackFreeTableSkip();
    void TrackGameStart(int chip);
    // Reads the stored count of games played, which the caller has already counted this game in.
    void TrackGameStart5();
    void TrackGameEnd(int chip);
    void TrackGameQuit();
    void TrackGameOffline(int game_count);

    // Consent.
    void TrackConsentScreenOpen();
    void TrackConsentAgree();
    void TrackConsentSupport();
    void TrackConsentAgreeImplicit();
    void TrackConsentDeny();
    void TrackConsentDetail();

    // Ads.
    void TrackAdsProvider(const std::string& provider);
    void TrackAdsImpression(const std::string& type);
    void TrackAdsConsentError(const std::string& error);
    void TrackAdsComplete();
    // cpm: the value of a thousand impressions.
    void TrackAdsMonetizedStart(float cpm);

    // Rewards and mini-games.
    void TrackTotemCheck(const std::string& provider);
    void TrackTotemAvailable(const std::string& provider);
    void TrackTotemOpen();
    void TrackTotemStart();
    void TrackTotemComplete(int chip);
    void TrackTotemProviderComplete(const std::string& provider);
    void TrackWheelStart();
    void TrackWheelComplete(int chip);
    void TrackWheelRelaunch(int chip);
    void TrackOpenSlotPopup();
    void TrackHomeSlotStart(int chip);
    void TrackHomeSlotComplete(int chip);
    void TrackOpenSlot();
    void TrackSlotStart(int chip);
    void TrackSlotComplete(int chip);
    void TrackSlotStartTurn(int turn, int chip);
    void TrackSlotStartSpeed(bool isFast);
    void TrackDailyLoginClaim(int chip);
    void TrackDailyLoginFinalClaim();
    void TrackDailyLoginAdsView();
    void TrackDailyLoginAdsClaim();

    // Leagues, quests, arena, challenge.
    void TrackOpenLeague();
    void TrackSelectTabLeague(const std::string& tabName);
    void TrackViewItem(int itemId);
    void TrackBuyLeagueItem(int itemId, int ruby);
    void TrackOpenLeagueReward(int tier, int ruby);
    void TrackQuestOpenScreen();
    void TrackOpenPremium(int itemId);
    void TrackBuyCompletePremium(int id, const std::string& packageId, float price);
    void TrackDailyQuestComplete(int itemId, int chip);
    void TrackWeeklyQuestComplete(int itemId, int chip);
    void TrackArenaOpenScreen();
    void TrackArenaEnroll(int chip);
    void TrackArenaReceiveBonus(int rank, int chip);
    void TrackChallengeOpen();
    void TrackChallengeAccept();
    void TrackChallengeReward();

    // Shops, avatar, surprises, promotions, piggy bank.
    void TrackShopScreenOpen();
    void TrackShopOpenTab(const std::string& tabName);
    void TrackShopSelectItem(const std::string& packageId, float price);
    void TrackShopComplete(const std::string& packageId, float price);
    void TrackShopReceiveChip(int chip);
    void TrackAvatarOpenScreen();
    void TrackAvatarAddItem();
    void TrackAvatarOpenCart();
    void TrackAvatarPayment(int chip);
    void TrackSurpriseOpenScreen();
    void TrackSurpriseSend(int chip);
    void TrackSurpriseSendAll(int chip);
    void TrackPromotionOpenScreen();
    void TrackPromotionViewItem(int promotionId);
    void TrackPromotionCheckoutStart(int promotionId);
    void TrackPromotionCheckoutComplete(const std::string& packageId, float price);
    void TrackPromotionBuyFailed(const std::string& reason);
    void TrackSpecialPromotionOpen();
    void TrackPiggyBankOpen();
    void TrackPiggyBankConsume(int id, int chip);

private:
    void TrackPurchase(const std::string& packageId, float price);
};

} // namespace Com::Ombrix::Helper
