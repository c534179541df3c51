/*
 * Feeds arbitrary JSON to the web service's record types and traps when one breaks the rules its
 * callers rely on. Input that parses is tried on each entry of a table of record kinds in two
 * ways: converted directly, then wrapped as the data of a successful reply and read by the
 * response parser. The direct path may end in a standard exception, the reply path only in
 * UnreadableReply; whatever else is thrown leaves the entry point uncaught and ends the run.
 */
#include "webservice/application/ApplicationRecords.h"
#include "webservice/arena/ArenaRecords.h"
#include "webservice/auth/AuthToken.h"
#include "webservice/challenge/ChallengeRecords.h"
#include "webservice/chat/ChatRecords.h"
#include "webservice/core/Response.h"
#include "webservice/credit/CreditRecords.h"
#include "webservice/facebook/FacebookRecords.h"
#include "webservice/game/GameRecords.h"
#include "webservice/gift/GiftRecords.h"
#include "webservice/league/LeagueRecords.h"
#include "webservice/league/item/ItemRecords.h"
#include "webservice/quest/QuestRecords.h"
#include "webservice/slot/SlotRecords.h"
#include "webservice/translation/TranslationRecords.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

namespace {

using namespace Com::Ombrix::WebService;

// The record kinds a reply's data is built into, one entry each.
const ContentType RecordKinds[] = {
    ContentType::Of<Application::Settings>(),         ContentType::Of<Application::AppConfig>(),
    ContentType::Of<Auth::AuthToken>(),               ContentType::Of<Challenge::Challenge>(),
    ContentType::Of<Chat::Sentence>(),                ContentType::Of<Chat::SentenceList>(),
    ContentType::Of<Chat::MuteStatus>(),              ContentType::Of<Credit::AccountCredit>(),
    ContentType::Of<Credit::AccountRuby>(),           ContentType::Of<Facebook::FacebookAccount>(),
    ContentType::Of<Facebook::FacebookAccountList>(), ContentType::Of<Facebook::FacebookSetting>(),
    ContentType::Of<Facebook::FacebookAvatar>(),      ContentType::Of<Game::GameVariant>(),
    ContentType::Of<Game::GameVariantList>(),         ContentType::Of<Game::BetRange>(),
    ContentType::Of<Game::BetRangeList>(),            ContentType::Of<Game::GameReport>(),
    ContentType::Of<Game::GameStats>(),               ContentType::Of<Gift::GiftInfo>(),
    ContentType::Of<Gift::GiftStatistic>(),           ContentType::Of<Gift::GiftLimit>(),
    ContentType::Of<Gift::GiftSent>(),                ContentType::Of<Item::Item>(),
    ContentType::Of<Item::ItemList>(),                ContentType::Of<Item::ItemRemainTime>(),
    ContentType::Of<Quest::Quest>(),                  ContentType::Of<Quest::QuestBoostItem>(),
    ContentType::Of<Quest::QuestList>(),              ContentType::Of<Quest::QuestBoostItemList>(),
    ContentType::Of<Quest::QuestBoostTime>(),         ContentType::Of<Quest::QuestStatistic>(),
    ContentType::Of<Slot::SlotItem>(),                ContentType::Of<Slot::SlotResult>(),
    ContentType::Of<Slot::SlotStats>(),               ContentType::Of<Translation::Translation>(),
    ContentType::Of<Translation::TranslationList>(),  ContentType::Of<Translation::TranslationText>(),
    ContentType::Of<League::LeagueConfig>(),          ContentType::Of<League::LeagueMedalList>(),
    ContentType::Of<League::LeagueAccountTier>(),     ContentType::Of<League::LeagueAccountTierList>(),
    ContentType::Of<League::LeaguePlayerReward>(),    ContentType::Of<League::LeagueRewardList>(),
    ContentType::Of<League::LeaguePlayerRankList>(),  ContentType::Of<Arena::ArenaItemList>(),
    ContentType::Of<Arena::ArenaAccountList>(),       ContentType::Of<Arena::ArenaAccountStatistics>(),
    ContentType::Of<Arena::ArenaStatisticList>(),     ContentType::Of<Arena::ArenaStatisticsAccount>(),
    ContentType::Of<Arena::ArenaStatisticsAccountList>(), ContentType::Of<Arena::ArenaRankDict>(),
    ContentType::Of<Arena::ArenaRankList>(),          ContentType::Of<Arena::ArenaMedalList>(),
    ContentType::Of<Arena::ArenaMedalAccountList>(),
};

} // namespace

// The input is the "data" of a reply. Each record either builds or throws a standard exception,
// which the reply parser turns into an unreadable reply; the whole reply goes through the parser too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // With exceptions switched off, malformed text gives a discarded value rather than a throw,
    // which nothing here would catch.
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    // Only malformed text ends here. The input null is valid JSON, so it goes on and each kind has
    // to cope with it.
    if (value.is_discarded()) return 0;
    // Input [1] becomes {"code":200,"data":[1]}. The dump needs no try block: it throws on strings
    // that are not valid UTF-8, and the parser has already refused those.
    const std::string reply = nlohmann::json{{"code", 200}, {"data", value}}.dump();
    for (const ContentType& kind : RecordKinds) {
        // The result is thrown away, as only the way the conversion ends matters. Its own try
        // block keeps a record that throws from skipping the reply check below.
        try {
            (void)kind.Convert(value);
        } catch (const std::exception&) {
        }
        // The catch is narrower than the one above: a standard exception from the record must have
        // become UnreadableReply by the time it leaves the parser.
        try {
            const Response response(reply, kind, 200, ForwardData());
            // A reply that was read without complaint must carry a record, even when the input was
            // null.
            if (!response.Data.has_value()) __builtin_trap();
        } catch (const UnreadableReply&) {
        }
    }
    return 0;
}
