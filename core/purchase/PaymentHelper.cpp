/*
 * Extracts the order text and the store's purchase id from a store product. Receipts are parsed
 * with exceptions off, so broken JSON is handled like a missing value.
 */
#include "core/purchase/PaymentHelper.h"

#include <nlohmann/json.hpp>

namespace Com::Ombrix::Helper {

std::string PaymentHelper::RetrievePayload(const Platform::StoreProduct& product) {
    const auto receipt = nlohmann::json::parse(product.Receipt, nullptr, false);
    if (!receipt.is_object()) return {};
    const auto found = receipt.find("Payload");
    if (found == receipt.end() || found->is_null()) return {};
    const std::string payload = found->is_string() ? found->get<std::string>() : found->dump();

    // The payload may itself be JSON held as text, hence the second parse. The payload
    // {"json":"abc"} gives abc, while text that does not parse to an object is returned unchanged.
    const auto inner = nlohmann::json::parse(payload, nullptr, false);
    if (inner.is_object()) {
        if (const auto json = inner.find("json"); json != inner.end())
            return json->is_string() ? json->get<std::string>() : json->is_null() ? std::string() : json->dump();
    }
    return payload;
}

std::string PaymentHelper::RetrieveStoreTransactionId(const Platform::StoreProduct& product) {
    if (!product.TransactionId.empty()) return product.TransactionId;
    const auto receipt = nlohmann::json::parse(product.Receipt, nullptr, false);
    if (!receipt.is_object()) return {};
    // An "OrderId" that is not text counts as absent.
    const auto found = receipt.find("OrderId");
    return found != receipt.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace Com::Ombrix::Helper
