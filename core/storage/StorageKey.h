#pragma once

#include <cstdint>
#include <string_view>

namespace Com::Ombrix::Storage {

// The stored settings, each kept under its member's name. Members marked unused are read and
// written by nothing but keep their positions.
enum class StorageKey : std::int32_t {
    Email = 0,
    OmbrixToken = 1,  // the login token: held in the protected store
    AccountId = 2,
    ConfigVersion = 3,  // unused
    Sound = 4,
    Music = 5,
    AppVersion = 6,  // unused
    IsShowRate = 7,
    RateWinTimes = 8,
    LoginType = 9,
    Locale = 10,
    LanguageRevision = 11,  // unused
    OmbrixTestMode = 12,
    SortAvatar = 13,
    RegisterWinTimes = 14,  // unused
    Guid = 15,
    FirstOpen = 16,
    AssetBundleHash = 17,  // unused
    GameVariant = 18,
    UseModernCard = 19,  // unused
    UseModernFont = 20,  // unused
    MessengerTab = 21,
    InboxTab = 22,
    LeagueTab = 23,
    SlotTurnsSelected = 24,  // unused
    SlotPriceSelected = 25,
    WinLastArenaGame = 26,
    GamePlayed = 27,
    SeenPromotion = 28,
    ParameterData = 29,      // unused
    ParameterRevision = 30,  // unused
    OfflineGameCounter = 31,
    ConsentAgreement = 32,
    ConsentVersion = 33,
    PiggyBankOpenCount = 34,  // unused
    LastTimeOpenQuest = 35,
    FreeTableNotiSent = 36,  // unused
    WheelNotiSent = 37,      // unused
    Inactive0NotiSent = 38,  // unused
    Inactive1NotiSent = 39,  // unused
    Inactive2NotiSent = 40,  // unused
    ChatHistory = 41,
    TestPortal = 42,
    RateVersion = 43,
    DailyLoginAdsView = 44,
    LocalNotificationActive = 45,
    ClaimDailyLoginReward = 46,  // unused
    BetItemIndex = 47,
    BlockAccount = 48,
    BindRemindTime = 49,
};

inline constexpr int StorageKeyCount = 50;

// The member's name, the key it is stored under.
std::string_view Name(StorageKey key);

} // namespace Com::Ombrix::Storage
