/*
 * Checks how the payload is taken out of a purchase receipt, by building receipts in JSON and
 * comparing the result with the expected text, one table row per receipt shape.
 */
#include "core/purchase/PaymentHelper.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using Com::Ombrix::Helper::PaymentHelper;
using json = nlohmann::json;

// The payload goes in as a JSON value, so a string that itself holds JSON is escaped a second
// time, and nullptr becomes a JSON null.
std::string Receipt(const json& payload) { return json{{"Store", "Play"}, {"Payload", payload}}.dump(); }

TEST(PaymentHelperTest, TakesTheOrderUnderJsonElseThePayloadText) {
    const std::string order = json{{"orderId", "o-1"}, {"productId", "chips.a"}}.dump();
    const std::string withJson = json{{"json", order}, {"signature", "s"}}.dump();
    const std::string withoutJson = json{{"signature", "s"}}.dump();
    // A "json" member that is an object comes back as its compact dump.
    const struct {
        std::string receipt;
        std::string payload;
    } cases[] = {
        {Receipt(withJson), order},
        {Receipt(withoutJson), withoutJson},
        {Receipt("plain receipt text"), "plain receipt text"},
        {Receipt("[1,2]"), "[1,2]"},
        {Receipt(json{{"json", {{"orderId", "o-2"}}}}.dump()), R"({"orderId":"o-2"})"},
        {json{{"Store", "Play"}}.dump(), ""},
        {Receipt(nullptr), ""},
        {"not a receipt", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaymentHelper::RetrievePayload({"chips.a", true, c.receipt, {}}), c.payload) << c.receipt;
}

} // namespace
