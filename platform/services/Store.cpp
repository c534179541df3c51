/*
 * Sells consumables from memory and keeps the unfinished purchases on disk. A purchase is queued,
 * given an order id, added to the pending list, saved, and only then handed to the listener. It
 * leaves the list through Finish(), reached when the listener answers Complete or later confirms
 * the order. Since pending purchases are delivered again after an initialisation, one order can
 * reach the listener more than once, and its transaction id tells the repeats apart. Initialize()
 * has to be answered first, as a product missing from the catalogue cannot be bought.
 */
#include "platform/services/Store.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Platform {

namespace {

constexpr const char* FileName = "store-purchases.json";
constexpr const char* SettingsName = "store-settings.json";

} // namespace

template <> std::shared_ptr<Store> Service<Store>::MakeDefault() {
    return std::make_shared<InMemoryStore>(Engine::Application::DataPath());
}

const char* Name(StoreInitializationFailure reason) {
    switch (reason) {
    case StoreInitializationFailure::StoreUnavailable: return "StoreUnavailable";
    case StoreInitializationFailure::NoProducts: return "NoProducts";
    case StoreInitializationFailure::AppUnknown: return "AppUnknown";
    }
    return "Unknown";
}

// An empty folder leaves _file empty, which turns Save() off.
InMemoryStore::InMemoryStore(std::string folder) {
    if (folder.empty()) return;
    _file = Engine::Files::Combine(folder, FileName);
    Load();
    LoadSettings(folder);
}

void InMemoryStore::LoadSettings(const std::string& folder) {
    const auto text = Engine::Files::ReadAllText(Engine::Files::Combine(folder, SettingsName));
    if (!text) return;
    // The false turns exceptions off: broken text gives a discarded value, which is no object and
    // so takes the warning branch.
    const auto settings = nlohmann::json::parse(*text, nullptr, false);
    if (!settings.is_object()) {
        Engine::Debug::LogWarning("InMemoryStore: unreadable settings, none used");
        return;
    }
    // A missing key or a value of another type counts as false: {"holdDeliveries": 1} holds
    // nothing.
    const auto flag = [&](const char* key) {
        const auto found = settings.find(key);
        return found != settings.end() && found->is_boolean() && found->get<bool>();
    };
    _holdDeliveries = flag("holdDeliveries");
    _holdAcknowledgements = flag("holdAcknowledgements");
}

void InMemoryStore::Load() {
    const auto text = Engine::Files::ReadAllText(_file);
    if (!text) return;
    const auto stored = nlohmann::json::parse(*text, nullptr, false);
    if (!stored.is_object()) {
        Engine::Debug::LogWarning("InMemoryStore: unreadable purchase file, starting empty");
        return;
    }
    // Read before the list is checked, so a file without a usable list still continues the order
    // numbers.
    if (const auto last = stored.find("lastOrder"); last != stored.end() && last->is_number_integer())
        _lastOrder = last->get<int>();
    const auto pending = stored.find("pending");
    if (pending == stored.end() || !pending->is_array()) return;
    for (const auto& one : *pending) {
        if (!one.is_object()) continue;
        const auto field = [&](const char* key) {
            const auto found = one.find(key);
            return found != one.end() && found->is_string() ? found->get<std::string>() : std::string();
        };
        StoreProduct product{field("id"), true, field("receipt"), field("transactionId")};
        // An entry needs both ids to be delivered and finished; a missing receipt passes as empty
        // text.
        if (!product.Id.empty() && !product.TransactionId.empty()) _pending.push_back(std::move(product));
    }
}

void InMemoryStore::Save() const {
    if (_file.empty()) return;
    auto pending = nlohmann::json::array();
    for (const auto& product : _pending)
        pending.push_back({{"id", product.Id}, {"transactionId", product.TransactionId}, {"receipt", product.Receipt}});
    const nlohmann::json stored = {{"lastOrder", _lastOrder}, {"pending", std::move(pending)}};
    // Written aside and moved over, so that a kill mid-write leaves the earlier file whole.
    const std::string written = _file + ".new";
    std::error_code error;
    // The rename runs only after a successful write. The comma then tests error, which rename sets
    // instead of throwing.
    if (!Engine::Files::WriteAllText(written, stored.dump()) ||
        (std::filesystem::rename(written, _file, error), error))
        Engine::Debug::LogWarning("InMemoryStore: the purchase file could not be written");
}

void InMemoryStore::Initialize(std::weak_ptr<StoreListener> listener, const StoreConfiguration& configuration) {
    _listener = std::move(listener);
    _configurations.push_back(configuration);
    _completions.Post([this, ids = configuration.ConsumableIds, failure = _initFailure] {
        const auto owner = _listener.lock();
        if (!owner) return;
        // A failure leaves the earlier catalogue and controller as they were.
        if (failure) {
            owner->OnInitializeFailed(*failure);
            return;
        }
        _products.clear();
        for (const auto& id : ids) _products[id] = {id, !_unavailable.contains(id), "", ""};
        // The controller goes out before the redeliveries, because the listener needs it to
        // confirm them.
        owner->OnInitialized(shared_from_this());
        // A copy, since Deliver() can erase from _pending through Finish() while the loop runs.
        const auto unfinished = _pending;
        for (const auto& product : unfinished) Deliver(product);
    });
}

const StoreProduct* InMemoryStore::FindProduct(const std::string& id) const {
    const auto it = _products.find(id);
    return it == _products.end() ? nullptr : &it->second;
}

void InMemoryStore::InitiatePurchase(const std::string& productId) {
    _purchases.push_back(productId);
    _completions.Post([this, productId, chosenFailure = _purchaseFailure, receipt = _receipt] {
        const StoreProduct* found = FindProduct(productId);
        // Works on a copy, so the catalogue entry keeps its empty receipt and transaction id.
        StoreProduct product = found ? *found : StoreProduct{productId, false, "", ""};
        // Availability outranks the chosen failure: with Declined set, a product off sale still
        // reports ProductUnavailable. An empty optional means success.
        const auto failure = product.AvailableToPurchase ? chosenFailure : StorePurchaseFailure::ProductUnavailable;
        if (!failure) {
            // With _lastOrder at 4 this gives "order-5"; Save() below stores the 5 together with
            // the purchase.
            product.TransactionId = "order-" + std::to_string(++_lastOrder);
            product.Receipt = receipt ? *receipt : DefaultReceipt(productId, product.TransactionId);
            // Charged: from here the purchase survives a kill until it is finished.
            _pending.push_back(product);
            Save();
            Deliver(product);
        } else if (const auto listener = _listener.lock()) {
            listener->OnPurchaseFailed(product, *failure);
        }
    });
}

// True only when the purchase has left the list. An unknown or already finished id gives false and
// writes nothing, so a second confirm changes nothing.
bool InMemoryStore::Finish(const std::string& transactionId) {
    const auto it = std::find_if(_pending.begin(), _pending.end(),
                                 [&](const StoreProduct& product) { return product.TransactionId == transactionId; });
    if (it == _pending.end()) return false;
    if (_holdAcknowledgements) {
        Engine::Debug::Log("InMemoryStore: the acknowledgement of " + transactionId + " is held");
        return false;
    }
    _consumed.push_back(it->Id);
    _pending.erase(it);
    Save();
    return true;
}

void InMemoryStore::ConfirmPendingPurchase(const std::string& transactionId) { Finish(transactionId); }

void InMemoryStore::SetProductAvailable(const std::string& id, bool available) {
    if (available) _unavailable.erase(id);
    else _unavailable.insert(id);
    // A product not in the catalogue is not added; _unavailable carries the choice to the next
    // initialisation.
    if (const auto it = _products.find(id); it != _products.end()) it->second.AvailableToPurchase = available;
}

std::vector<std::string> InMemoryStore::Pending() const {
    std::vector<std::string> ids;
    for (const auto& product : _pending) ids.push_back(product.Id);
    return ids;
}

// Pass a copy, not an element of _pending: a listener that confirms inside ProcessPurchase()
// erases that element, while the id is still needed afterwards. If it then answers Complete, the
// second Finish() finds nothing.
void InMemoryStore::Deliver(const StoreProduct& product) {
    if (_holdDeliveries) {
        Engine::Debug::Log("InMemoryStore: the delivery of " + product.TransactionId + " is held");
        return;
    }
    const auto listener = _listener.lock();
    if (listener && listener->ProcessPurchase(product) == PurchaseProcessing::Complete) Finish(product.TransactionId);
}

std::string InMemoryStore::DefaultReceipt(const std::string& productId, const std::string& order) {
    // JSON is nested as text twice: the receipt's "Payload" is a string holding an object, whose
    // "json" is again a string. Reaching orderId therefore takes three parses.
    const nlohmann::json payload = {{"json", nlohmann::json{{"orderId", order}, {"productId", productId}}.dump()}};
    return nlohmann::json{{"OrderId", order}, {"Payload", payload.dump()}}.dump();
}

} // namespace Platform
