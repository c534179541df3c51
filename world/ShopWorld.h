#pragma once

// The world's texts and chip shop: the texts of each locale, the account's chip total, the chip
// packs and the check of a purchase's store receipt, as the REST service has them. A purchase the check takes raises the total by its pack; the game server then pushes the
// new total, as the real one does.

#include "world/WorldData.h"
#include "world/server/FakeRestServer.h"

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace World {

class ShopWorld {
public:
    // A verified purchase: the store's order and the chip total it made.
    struct Verified {
        std::string order;
        int total = 0;
    };
    // Called with "METHOD /v1/path" for each call the world answers.
    using Routed = std::function<void(const std::string& call)>;

    // The name of a pack's picture: its credit tells the image host how high to stack its chips.
    static std::string PackPicture(const Pack& pack);

    // The data must outlive the routes.
    explicit ShopWorld(const WorldData& data) : _data(data), _chips(data.chips) {}

    void Route(FakeRestServer& server, const Routed& routed);

    // The purchases verified since the last call, oldest first.
    std::vector<Verified> TakeVerified();
    // The receipts refused since the last call, each with why; a receipt credited before is refused
    // as "duplicate <order>" (answered 200, crediting nothing).
    std::vector<std::string> TakeRefused();

    // How the first purchase fails: answered as from an expired session (600) or as maintenance
    // (640), crediting nothing; its connection cut before the answer, crediting nothing; or credited
    // with its answer held until the world stops.
    enum class BuyFault { None, SessionExpired, Maintenance, Cut, AnswerHeld };
    // The fault a "--fault" name gives, for the names of the purchase's faults.
    static std::optional<BuyFault> BuyFaultNamed(std::string_view name);

    // What the server answers a purchase of the pack with this receipt payload and store code.
    FakeRestServer::Reply Buy(int packId, const std::string& payload, const std::string& store);
    void FailFirstBuy(BuyFault fault);
    FakeRestServer::Reply Credit() const;
    // Chips won at the table join the account; the new total.
    int Win(int chips);

private:
    const WorldData& _data;
    mutable std::mutex _mutex;
    int _chips;
    std::vector<Verified> _verified;
    BuyFault _firstBuyFault = BuyFault::None;
    // The orders credited, each once.
    std::set<std::string> _credited;
    std::vector<std::string> _refused;
};

} // namespace World
