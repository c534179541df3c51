/*
 * Plays the translation, credit and chip shop parts of a back end on a fake REST server. Route
 * registers the handlers; those for credit and buying call back into this object, so it has to
 * live as long as they can be called. A buy is checked against the pack table and its receipt,
 * credited once per order id, and shows in the balance that the credit handler reports. Handlers
 * and test share the balance, the order ids and the lists of verified and refused buys, so the
 * methods that touch them take one mutex. A test collects the outcomes with TakeVerified and
 * TakeRefused, which empty the lists.
 */
#include "tests/support/backend/ShopWorld.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <utility>

namespace Testing {

namespace {

using nlohmann::json;

// Part of the translation route's path as well as of its answer, so a request for another locale
// does not reach that handler.
constexpr const char* Locale = "en_US";
// The texts only change with the back end's build: one revision, so a client holding it asks again
// and gets nothing new.
constexpr int Revision = 1;
// The store code the client sends for its own store.
constexpr const char* ClientStore = "1";

// One translation entry, pointing at string literals, so the table owns nothing. Marks such as
// [ROUND], {0} or XXX are sent as they stand.
struct Text {
    const char* key;
    const char* content;
};

// The texts of the screens a run shows: sign-in, lobby, shop, the connection and service popups,
// the table.
constexpr Text Texts[] = {
    // Sign-in
    {"LOGIN_MENU_GUEST", "Play as guest"},
    {"LOGIN_MENU_EMAIL", "Sign in by e-mail"},
    {"LOGIN_MENU_FACEBOOK", "Social sign-in"},
    {"LOGIN_MENU_GOOGLE", "Games sign-in"},
    {"LOGIN_MENU_APPLE", "System sign-in"},
    {"LOGIN_MENU_REPORT", "Report a problem"},
    {"LOGIN_POPUP_TITLE", "Sign in"},
    {"LOGIN_POPUP_LOGIN", "Sign in"},
    {"LOGIN_POPUP_FORGET_PASSWORD", "Forgot password?"},
    // Lobby
    {"GAME_NAME", "Dornvale"},
    {"INTRO_PLAY_NOW", "Play now"},
    {"BET_ITEM_ROUND", "[ROUND] rounds"},
    {"FREE", "Free"},
    {"TUTORIAL_TITLE", "How to play"},
    {"TUTORIAL_TAB_BASIC", "Basic"},
    {"TUTORIAL_TAB_EQUALZING", "Equalizing"},
    {"TUTORIAL_TAB_REVOLUTION", "Revolution"},
    {"TUTORIAL_PREVIOUS", "Previous"},
    {"TUTORIAL_NEXT", "Next"},
    {"TUTORIAL_BASIC_1_TITLE", "The deal"},
    {"TUTORIAL_BASIC_1_CONTENT", "Each player gets a hand of cards."},
    {"TUTORIAL_BASIC_2_TITLE", "Your turn"},
    {"TUTORIAL_BASIC_2_CONTENT", "Beat the cards on the table, or pass."},
    {"TUTORIAL_BASIC_3_TITLE", "The lead"},
    {"TUTORIAL_BASIC_3_CONTENT", "When all the others pass, the last to play leads."},
    {"TUTORIAL_BASIC_4_TITLE", "The end"},
    {"TUTORIAL_BASIC_4_CONTENT", "The first to empty their hand wins the round."},
    {"TUTORIAL_EQUALZING_1_TITLE", "Equalizing"},
    {"TUTORIAL_EQUALZING_1_CONTENT", "A variant of the basic game."},
    {"TUTORIAL_EQUALZING_2_TITLE", "Rounds"},
    {"TUTORIAL_EQUALZING_2_CONTENT", "Several rounds make a game."},
    {"TUTORIAL_EQUALZING_3_TITLE", "Points"},
    {"TUTORIAL_EQUALZING_3_CONTENT", "Each round's places earn points."},
    {"WAITING_POPUP_TITLE", "Waiting for players"},
    {"WAITING_POPUP_BOT_INFO", "Bots join if nobody comes"},
    {"WAITING_POPUP_PLAY_BOT", "Play with bots"},
    // Shop
    {"SHOP_POPUP_TITLE", "Chip shop"},
    {"SHOP_POPUP_PROMOTION_TITLE", "Offers"},
    {"SHOP_POPUP_OFFER_TITLE", "Send chips"},
    {"SHOP_POPUP_VIP_LABEL", "VIP players get more chips"},
    {"NO_MONEY_POPUP_SHOP_BUTTON", "To the shop"},
    // Connection and service popups
    {"NO_CONNECTION_POPUP_NO_CONNECTION_TITLE", "No connection"},
    {"NO_CONNECTION_POPUP_NO_CONNECTION_CONTENT", "Check your internet connection."},
    {"NO_CONNECTION_POPUP_MAINTENACE_TITLE", "Maintenance"},
    {"NO_CONNECTION_POPUP_MAINTENACE_CONTENT", "The game is being updated. Back soon."},
    {"MAINTENANCE_RETRY_LOGIN", "Retry"},
    {"MAINTENANCE_WAIT_FOR_RETRY", "Retry in [TIME]"},
    {"MESSAGE_POPUP_TITLE", "Message"},
    {"MESSAGE_POPUP_ERROR_TITLE", "Error"},
    {"MESSAGE_POPUP_SERVICE_ERROR_CONTENT", "The service failed. Please try again later."},
    {"MESSAGE_POPUP_NETWORK_ERROR", "The network failed."},
    {"YES", "Yes"},
    {"NO", "No"},
    {"CANCEL", "Cancel"},
    // Table
    {"ANNOUNCEMENT_ROUND_NORMAL", "Round {0}"},
    {"ANNOUNCEMENT_ROUND_FINAL", "Final round"},
    {"GAME_PLAYER_NAME", "Free seat"},
    {"SLOT_AUTO_ON", "Auto"},
    {"SLOT_AUTO_OFF", "Stop"},
    {"SLOT_WIN", "Win"},
    {"SLOT_GAIN_BONUS", "Bonus"},
    {"SLOT_JACKPOT", "Jackpot"},
    {"GAME_LEAVE_TITLE", "Leave the table"},
    {"GAME_LEAVE_INFO", "Leave the game now?"},
    {"GAME_LEAVE_WARNING", "Leaving now costs you XXX rating points."},
    {"GAME_ARENA_LEAVE_BAN", "Leaving the arena in a game loses the arena and bars you from it for a while."},
    {"GAME_ARENA_LEAVE_WARNING", "Leave the arena?"},
    {"QUIT", "Quit"},
    {"CONTINUE", "Stay"},
    {"MESSAGE_POPUP_INACTIVE_TITLE", "Still there?"},
    {"MESSAGE_POPUP_INACTIVE_CONTENT", "You missed your turns. Tap to play again."},
    {"DORNVALE_GAME_WARNING_HIGHEST_CARD", "Give your highest cards"},
    {"DORNVALE_INGAME_SWAP", "Swap cards"},
    {"DORNVALE_INGAME_SWAP_SENDER", "You give [NameCard] to [NamePlayer]"},
    {"DORNVALE_INGAME_SWAP_RECEIVER", "You get [NameCard] from [NamePlayer]"},
    {"AND", "and"},
    {"DORNVALE_TITLE_DORNVALE", "First"},
    {"DORNVALE_TITLE_VICE_DORNVALE", "Second"},
    {"DORNVALE_TITLE_SECRETARY", "Middle"},
    {"DORNVALE_TITLE_VICE_ASSHOLE", "Third"},
    {"DORNVALE_TITLE_ASSHOLE", "Last"},
    {"END_GAME_WIN", "You win"},
    {"END_GAME_DRAW", "Draw"},
    {"END_GAME_LOSE", "You lose"},
    {"END_GAME_MATCH_RESULT_WIN", "Winner"},
    {"END_GAME_MATCH_RESULT_LOSE", "Loser"},
    // The places of the round's and the game's results: "1st" to "3rd", then the number and "th"
    {"1ST", "1st"},
    {"2ND", "2nd"},
    {"3RD", "3rd"},
    {"TH_RANKING", "th"},
    // The player card
    {"ADD_FRIEND", "Add friend"},
    {"MUTE", "Mute"},
    {"REPORT", "Report"},
    {"MESSAGE_POPUP_FRIEND_LIST_RECIPIENT_FULL", "This player's friend list is full."},
    {"MESSAGE_POPUP_FRIEND_LIST_REQUESTER_FULL", "Your friend list is full."},
    // The jackpot at the table
    {"JACKPOT", "Jackpot"},
    {"JACK_POT_RANK_LABEL", "Place"},
    {"JACK_POT_CHIP_LABEL", "Chips"},
    {"JACK_POT_WINNER_LABEL", "Winner"},
    {"JACK_POT_LOSER_LABEL", "Loser"},
    {"JACK_POT_POT_LABEL", "Pot"},
    // The arena's end of game
    {"END_GAME_ARENA_CLAIM_REWARD", "Claim"},
    {"END_GAME_ARENA_CLOSED", "Closed"},
    {"END_GAME_ARENA_FIND_MATCH_BUTTON_FIND_MATCH", "Find match"},
    {"END_GAME_ARENA_FIND_MATCH_BUTTON_SIGN_UP", "Sign up"},
    {"END_GAME_ARENA_LEAVE_TABLE", "Leave"},
    {"ARENA_REWARDLIST_WIN", "[STREAK] win"},
    {"ARENA_REWARDLIST_WINS", "[STREAK] wins"},
    {"MESSAGE_POPUP_ARENA_CANT_JOIN", "You cannot join the arena now."},
    {"MESSAGE_POPUP_ARENA_JOINED", "You joined the arena."},
};

// One chip pack on sale, used both for the list the client gets and for checking what it buys.
struct Pack {
    // Becomes part of the pack's buy path, so it must be unique.
    int id;
    // Chips added to the balance when a buy is accepted.
    int credit;
    double price;
    // A receipt's productId must equal this, or the buy is refused.
    const char* packageId;
};

constexpr Pack Packs[] = {{1, 1000, 1.99, "chips.a"}, {2, 5000, 4.99, "chips.b"}, {3, 20000, 9.99, "chips.c"}};

// Gives null for an id outside the table: 2 finds the pack of 5000 chips, 4 finds nothing. The
// pointer leads into the constant table and stays valid.
const Pack* PackOf(int id) {
    for (const auto& pack : Packs)
        if (pack.id == id) return &pack;
    return nullptr;
}

// The form is searched before the query, so a name present in both gives the form's value. A
// missing field and one sent empty both come back as "", which callers cannot tell apart.
std::string Field(const FakeRestServer::Request& request, const std::string& name) {
    if (const auto found = request.form.find(name); found != request.form.end()) return found->second;
    if (const auto found = request.query.find(name); found != request.query.end()) return found->second;
    return {};
}

// The client learns only the code; the reason is kept in _refused for the test.
FakeRestServer::Reply Refusal() { return {400, "{\"code\":400}"}; }

} // namespace

// Reports each endpoint to routed as method and full path, such as "GET /v1/credit/account", and
// registers it on the server.
void ShopWorld::Route(FakeRestServer& server, const Routed& routed) {
    // Reporting and registering share this one helper, so the reported list cannot drift from the
    // served one.
    const auto route = [&](const std::string& method, const std::string& path, FakeRestServer::Handler handler) {
        routed(method + " /v1/" + path);
        server.Route(method, "/v1/" + path, std::move(handler));
    };

    route("GET", std::string("translation/text/") + Locale, [](const FakeRestServer::Request& request) {
        // A client holding this revision already gets an empty list.
        const std::string held = Field(request, "revision");
        // With revision 1, a client that sends nothing or "0" gets all the texts, and one that
        // sends "1" or more gets none. Text that does not start with a number counts as 0 for atoi
        // and so gets them all.
        const bool current = !held.empty() && std::atoi(held.c_str()) >= Revision;
        json list = json::array();
        if (!current)
            for (const auto& [key, content] : Texts) list.push_back({{"name", key}, {"content", content}});
        return FakeRestServer::Envelope(200, json{{"revision", Revision}, {"locale", Locale}, {"list", std::move(list)}});
    });

    // The balance is read when the request comes, so it includes the buys credited until then.
    route("GET", "credit/account", [this](const FakeRestServer::Request&) { return Credit(); });

    // Built once while routing and copied into the handler below, which therefore needs neither
    // this object nor its lock.
    json packs = json::array();
    for (const auto& pack : Packs)
        packs.push_back({{"id", pack.id},
                         {"credit", pack.credit},
                         {"price", pack.price},
                         {"currency", "EUR"},
                         {"image", "p.png"},
                         {"link", nullptr},
                         {"packageId", pack.packageId}});
    route("GET", "shop/item", [packs](const FakeRestServer::Request&) { return FakeRestServer::Envelope(200, packs); });
    // Each pack gets its own path, "/v1/shop/item/2/buy" for pack 2, and its handler captures the
    // id instead of parsing it from the request.
    for (const auto& pack : Packs)
        route("POST", "shop/item/" + std::to_string(pack.id) + "/buy", [this, id = pack.id](const FakeRestServer::Request& r) {
            return Buy(id, Field(r, "payload"), Field(r, "store"));
        });
}

// A flag, not a count: two calls before the next buy still expire only one.
void ShopWorld::ExpireSessionOnNextBuy() {
    const std::lock_guard lock(_mutex);
    _expireNextBuy = true;
}

// Works in a fixed order: expiry, checks, duplicate, credit. The lock is held throughout, so two
// requests with the same order id arriving together cannot both be credited.
FakeRestServer::Reply ShopWorld::Buy(int packId, const std::string& payload, const std::string& store) {
    const std::lock_guard lock(_mutex);
    // Reading the flag clears it. This comes before the receipt is looked at, so an expired buy
    // enters no list and its order id stays unused: the same receipt can be sent again and be
    // credited.
    if (std::exchange(_expireNextBuy, false)) return FakeRestServer::Envelope(600);
    const Pack* pack = PackOf(packId);
    // With exceptions turned off, a malformed payload becomes a discarded value, which is not an
    // object, instead of throwing inside the handler.
    const auto receipt = json::parse(payload, nullptr, false);
    const auto text = [&](const char* key) {
        // Looks a key up only in an object; a receipt of another kind, a missing key and a value
        // that is not a string all give "".
        const auto found = receipt.is_object() ? receipt.find(key) : receipt.end();
        return receipt.is_object() && found != receipt.end() && found->is_string() ? found->get<std::string>()
                                                                                   : std::string();
    };
    const std::string order = text("orderId");
    std::string why;
    // The first failed check sets the reason. The pack's null check has to stay ahead of the
    // product comparison, which dereferences it.
    if (!pack) why = "no pack " + std::to_string(packId);
    else if (store != ClientStore) why = "store " + store;
    else if (!receipt.is_object() || order.empty()) why = "unreadable receipt";
    else if (text("productId") != pack->packageId) why = "receipt of " + text("productId");
    // A refused order id is not remembered as credited, so a corrected request with the same id
    // can still succeed.
    if (!why.empty()) {
        _refused.push_back(why);
        return Refusal();
    }
    // A receipt is credited once. Sent again (its first answer lost, or a client resending after a
    // kill), it is answered as taken, so that the client's journal lets it go, and credits nothing.
    if (!_credited.insert(order).second) {
        // Listed with the refusals so that a test can see the repeat, although the client is
        // answered with 200.
        _refused.push_back("duplicate " + order);
        return FakeRestServer::Envelope(200);
    }
    // The record holds the balance after this buy, not the pack's size: pack 2 and then pack 1
    // give entries 5000 and 6000 above the starting balance.
    _chips += pack->credit;
    _verified.push_back({order, _chips});
    return FakeRestServer::Envelope(200);
}

// Takes the lock although it changes nothing, as a buy may be altering the balance on another
// thread.
FakeRestServer::Reply ShopWorld::Credit() const {
    const std::lock_guard lock(_mutex);
    return FakeRestServer::Envelope(200, json{{"credit", _chips}, {"isVip", false}});
}

// Hands over the buys credited since the last call, in the order they were credited. The order ids
// in _credited stay, so a receipt sent again later is still known as a duplicate.
std::vector<ShopWorld::Verified> ShopWorld::TakeVerified() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_verified, {});
}

// Hands over the reasons noted since the last call, repeats of credited orders among them; expired
// buys do not appear.
std::vector<std::string> ShopWorld::TakeRefused() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_refused, {});
}

} // namespace Testing
