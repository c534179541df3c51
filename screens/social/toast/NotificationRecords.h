/*
 * Defines the records that carry an event from the manager to a toast. There are two families: one
 * holds what a toast displays, the other what is known before the player's name and picture
 * arrive. Both travel as shared pointers to const, so holders can share a record without changing
 * it under each other. The bases carry no type field, which is why a NotificationType goes beside
 * the pointer.
 */
#pragma once

#include <memory>
#include <string>

namespace Com::Ombrix::View::Notification {

enum class NotificationType : int {
    Inbox = 0,
    GiftRequest = 1,
    FriendRequest = 2,
    GameInviteRequest = 3,
    Announcement = 4,
    GameReport = 5,
    Common = 6
};
// Records store this as a plain int and toasts compare it after a cast, so the numeric values must
// stay in step with whoever fills the record.
enum class AnnouncementType : int { ArenaJackpot = 0, SlotJackpot = 1, SlotHighReward = 2 };
enum class CommonAnnouncementType : int { ChatUnlock = 0 };

// What a toast is built from.
struct INotificationData {
    // The virtual destructor also makes the type polymorphic, which the dynamic_cast in the toasts
    // depends on.
    virtual ~INotificationData() = default;
};
// What is parked while a profile loads.
struct IPendingNotificationData {
    virtual ~IPendingNotificationData() = default;
};
using NotificationDataPtr = std::shared_ptr<const INotificationData>;
using PendingDataPtr = std::shared_ptr<const IPendingNotificationData>;

struct FriendRequestData final : INotificationData {
    FriendRequestData(int accountId, std::string name, std::string avatar)
        : AccountId(accountId), Name(std::move(name)), Avatar(std::move(avatar)) {}
    int AccountId;
    std::string Name;
    std::string Avatar;
};

// Same fields as FriendRequestData but a distinct type, so a cast can tell the two apart.
struct GiftRequestData final : INotificationData {
    GiftRequestData(int accountId, std::string name, std::string avatar)
        : AccountId(accountId), Name(std::move(name)), Avatar(std::move(avatar)) {}
    int AccountId;
    std::string Name;
    std::string Avatar;
};

struct GameInvitationData final : INotificationData {
    // The variant comes before the bet here although Bet is declared first. Both are ints, so
    // swapped arguments would compile.
    GameInvitationData(int accountId, std::string name, std::string avatar, int variant, int bet, bool isSameTeam)
        : AccountId(accountId), Name(std::move(name)), Avatar(std::move(avatar)), Bet(bet), IsSameTeam(isSameTeam),
          Variant(variant) {}
    int AccountId;
    std::string Name;
    std::string Avatar;
    int Bet;
    bool IsSameTeam;
    int Variant;
};

struct AnnouncementData final : INotificationData {
    // The picture comes before the name, the reverse of the request records; both are strings, so
    // a mix-up compiles.
    AnnouncementData(std::string avatar, std::string name, int reward, int type)
        : Avatar(std::move(avatar)), Name(std::move(name)), Reward(reward), Type(type) {}
    std::string Avatar;
    std::string Name;
    int Reward;
    int Type;
};

struct CommonAnnouncementData final : INotificationData {
    CommonAnnouncementData(std::string avatar, std::string content, int type)
        : Avatar(std::move(avatar)), Content(std::move(content)), Type(type) {}
    std::string Avatar;
    std::string Content;
    int Type;
};

struct PendingAnnouncementData final : IPendingNotificationData {
    PendingAnnouncementData(int announcementType, int reward, bool isDelay)
        : AnnouncementType(announcementType), Reward(reward), IsDelay(isDelay) {}
    int AnnouncementType;
    int Reward;
    bool IsDelay;
};

// The account id is left out because it is already the key this record is parked under.
struct PendingGameInvitationData final : IPendingNotificationData {
    PendingGameInvitationData(int variant, int bet, bool isSameTeam) : Variant(variant), Bet(bet), IsSameTeam(isSameTeam) {}
    int Variant;
    int Bet;
    bool IsSameTeam;
};

struct PendingCommonAnnouncementData final : IPendingNotificationData {
    PendingCommonAnnouncementData(int announcementType, bool isDelay) : AnnouncementType(announcementType), IsDelay(isDelay) {}
    int AnnouncementType;
    // Keeps the choice of a delayed toast with the event while it is parked.
    bool IsDelay;
};

struct Notification {
    NotificationType Type;
    NotificationDataPtr Data;
};

// The type is stored per event, since one account may have different kinds parked together.
struct PendingNotification {
    PendingDataPtr Data;
    NotificationType Type;
};

} // namespace Com::Ombrix::View::Notification
