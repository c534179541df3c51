/*
 * Serves translations, the chip total and chip packs over REST, and checks purchase receipts.
 * Route registers handlers that refer back to this object and its data, so both must outlive the
 * server's use of them. Purchases and winnings change one chip total under one mutex, which also
 * guards the records of verified and refused receipts until the Take methods hand them out.
 */
#include "world/ShopWorld.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <utility>

namespace World {

namespace {

using nlohmann::json;

// The texts change only when the world restarts: one revision, so a client holding it asks again
// and gets nothing new.
constexpr int Revision = 1;
// The store code the client sends for its own store.
constexpr const char* ClientStore = "1";

FakeRestServer::Reply Refusal() { return {400, "{\"code\":400}"}; }

} // namespace

void ShopWorld::Route(FakeRestServer& server, const Routed& routed) {
    // Reports each call and registers it under the same path, so that the two cannot drift apart.
    const auto route = [&](const std::string& method, const std::string& path, FakeRestServer::Handler handler) {
        routed(method + " /v1/" + path);
        server.Route(method, "/v1/" + path, std::move(handler));
    };

    // The handler keeps a reference to this entry, so the list of texts must not change once
    // routed.
    for (const auto& texts : _data.texts)
        route("GET", "translation/text/" + texts.locale, [&texts](const FakeRestServer::Request& request) {
            // A client holding this revision already gets an empty list.
            const std::string held = request.Field("revision");
            // atoi gives 0 for text that is no number, which is below the revision, so such a
            // client gets the full list.
            const bool current = !held.empty() && std::atoi(held.c_str()) >= Revision;
            json list = json::array();
            if (!current)
                for (const auto& [key, content] : texts.entries) list.push_back({{"name", key}, {"content", content}});
            return FakeRestServer::Envelope(200, json{{"revision", Revision}, {"locale", texts.locale}, {"list", std::move(list)}});
        });

    route("GET", "credit/account", [this](const FakeRestServer::Request&) { return Credit(); });

    // The list is built once and copied into its handler, as this local is gone when requests
    // arrive.
    json packs = json::array();
    for (const auto& pack : _data.packs)
        packs.push_back({{"id", pack.id},
                         {"credit", pack.credit},
                         {"price", pack.price},
                         {"currency", "EUR"},
                         {"image", PackPicture(pack)},
                         {"link", nullptr},
                         {"packageId", pack.productId}});
    route("GET", "shop/item", [packs](const FakeRestServer::Request&) { return FakeRestServer::Envelope(200, packs); });
    // Each pack has its own path, and the handler holds the id by value; Buy looks the pack up
    // again.
    for (const auto& pack : _data.packs)
        route("POST", "shop/item/" + std::to_string(pack.id) + "/buy", [this, id = pack.id](const FakeRestServer::Request& r) {
            return Buy(id, r.Field("payload"), r.Field("store"));
        });
}

std::string ShopWorld::PackPicture(const Pack& pack) { return "chips-" + std::to_string(pack.credit) + ".png"; }

// An unknown name gives nothing rather than None, so a caller can tell it from a fault.
std::optional<ShopWorld::BuyFault> ShopWorld::BuyFaultNamed(std::string_view name) {
    if (name == "buy-session-expired") return BuyFault::SessionExpired;
    if (name == "buy-maintenance") return BuyFault::Maintenance;
    if (name == "buy-cut") return BuyFault::Cut;
    if (name == "buy-answer-held") return BuyFault::AnswerHeld;
    return std::nullopt;
}

// Arms one fault for the next purchase; a second call before that purchase replaces it.
void ShopWorld::FailFirstBuy(BuyFault fault) {
    const std::lock_guard lock(_mutex);
    _firstBuyFault = fault;
}

// The lock is held from the fault to the credit, so two requests with the same order cannot both
// pass the duplicate check.
FakeRestServer::Reply ShopWorld::Buy(int packId, const std::string& payload, const std::string& store) {
    const std::lock_guard lock(_mutex);
    // The fault is spent before the receipt is looked at, so even a purchase that would be refused
    // uses it up.
    const BuyFault fault = std::exchange(_firstBuyFault, BuyFault::None);
    if (fault == BuyFault::SessionExpired) return FakeRestServer::Envelope(600);
    if (fault == BuyFault::Maintenance) return FakeRestServer::Envelope(640);
    // These faults return before the order is recorded, so the same receipt sent again can still
    // be credited.
    if (fault == BuyFault::Cut) {
        FakeRestServer::Reply cut = FakeRestServer::Envelope(200);
        cut.drop = true;
        return cut;
    }
    const Pack* pack = nullptr;
    for (const auto& candidate : _data.packs)
        if (candidate.id == packId) pack = &candidate;
    // With exceptions off, malformed text gives a discarded value, which is no object and is
    // refused below as unreadable.
    const auto receipt = json::parse(payload, nullptr, false);
    // A field that is missing or not a string reads as empty, so both are handled alike.
    const auto text = [&](const char* key) {
        const auto found = receipt.is_object() ? receipt.find(key) : receipt.end();
        return receipt.is_object() && found != receipt.end() && found->is_string() ? found->get<std::string>()
                                                                                   : std::string();
    };
    const std::string order = text("orderId");
    std::string why;
    // The first reason found is the one recorded. The missing pack must be tested first, as the
    // last case reads through the pointer.
    if (!pack) why = "no pack " + std::to_string(packId);
    else if (store != ClientStore) why = "store " + store;
    else if (!receipt.is_object() || order.empty()) why = "unreadable receipt";
    else if (text("productId") != pack->productId) why = "receipt of " + text("productId");
    if (!why.empty()) {
        _refused.push_back(why);
        return Refusal();
    }
    // A receipt is credited once. Sent again (its first answer lost, or a client resending after a
    // kill), it is answered as taken, so that the client's journal lets it go, and credits nothing.
    if (!_credited.insert(order).second) {
        _refused.push_back("duplicate " + order);
        return FakeRestServer::Envelope(200);
    }
    _chips += pack->credit;
    // Records the total just after this purchase: 1000 chips and a pack of 500 give 1500, whatever
    // is won later.
    _verified.push_back({order, _chips});
    FakeRestServer::Reply taken = FakeRestServer::Envelope(200);
    // Answered only when the world stops.
    if (fault == BuyFault::AnswerHeld) taken.delaySeconds = 24 * 3600;
    return taken;
}

FakeRestServer::Reply ShopWorld::Credit() const {
    const std::lock_guard lock(_mutex);
    return FakeRestServer::Envelope(200, json{{"credit", _chips}, {"isVip", false}});
}

// Returns the total from under the same lock, so it is the one this win made even if a purchase
// follows at once.
int ShopWorld::Win(int chips) {
    const std::lock_guard lock(_mutex);
    return _chips += chips;
}

std::vector<ShopWorld::Verified> ShopWorld::TakeVerified() {
    const std::lock_guard lock(_mutex);
    // Taking and emptying are one step under the lock, so no record is lost or handed out twice.
    return std::exchange(_verified, {});
}

std::vector<std::string> ShopWorld::TakeRefused() {
    const std::lock_guard lock(_mutex);
    return std::exchange(_refused, {});
}

} // namespace World
