#pragma once

#include "platform/services/Store.h"

#include <string>

namespace Com::Ombrix::Helper {

class PaymentHelper {
public:
    // What the REST buy endpoints receive for a purchased product: the order text under "json" of the
    // receipt's "Payload" when the payload is an object holding it, else the payload text itself;
    // empty when the receipt has no "Payload" or is not a JSON object.
    static std::string RetrievePayload(const Platform::StoreProduct& product);
    // The store's own id of the purchase: the product's transaction id, else the receipt's "OrderId"
    // text; empty when neither gives one.
    static std::string RetrieveStoreTransactionId(const Platform::StoreProduct& product);
};

} // namespace Com::Ombrix::Helper
