/*
 * Turns a StorageKey into the text it is stored under, using the key's number as an index into a
 * table of names.
 */
#include "core/storage/StorageKey.h"

#include <array>

namespace Com::Ombrix::Storage {

namespace {
// Entry n must name the member numbered n: Locale = 10 finds the eleventh entry. Renaming an entry
// orphans values saved under the old name, and one entry too few still compiles, leaving the last
// name empty.
constexpr std::array<std::string_view, StorageKeyCount> Names{
    "Email",             "OmbrixToken",        "AccountId",          "ConfigVersion",      "Sound",
    "Music",             "AppVersion",         "IsShowRate",         "RateWinTimes",       "LoginType",
    "Locale",            "LanguageRevision",   "OmbrixTestMode",     "SortAvatar",         "RegisterWinTimes",
    "Guid",              "FirstOpen",          "AssetBundleHash",    "GameVariant",        "UseModernCard",
    "UseModernFont",     "MessengerTab",       "InboxTab",           "LeagueTab",          "SlotTurnsSelected",
    "SlotPriceSelected", "WinLastArenaGame",   "GamePlayed",         "SeenPromotion",      "ParameterData",
    "ParameterRevision", "OfflineGameCounter", "ConsentAgreement",   "ConsentVersion",     "PiggyBankOpenCount",
    "LastTimeOpenQuest", "FreeTableNotiSent",  "WheelNotiSent",      "Inactive0NotiSent",  "Inactive1NotiSent",
    "Inactive2NotiSent", "ChatHistory",        "TestPortal",         "RateVersion",        "DailyLoginAdsView",
    "LocalNotificationActive", "ClaimDailyLoginReward", "BetItemIndex", "BlockAccount", "BindRemindTime",
};
} // namespace

// at() throws std::out_of_range for a number outside 0 to 49.
std::string_view Name(StorageKey key) { return Names.at(static_cast<std::size_t>(key)); }

} // namespace Com::Ombrix::Storage
