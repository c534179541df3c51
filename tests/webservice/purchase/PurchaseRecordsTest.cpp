/*
 * Checks how two payment records are read from JSON: the transaction statistics, which need
 * numbers that fit, and the web payment form, whose fields are all held as text. Both throw a
 * RecordError on data they cannot read.
 */
#include "webservice/purchase/Be2billPaymentInfo.h"
#include "webservice/purchase/TransactionStats.h"

#include "platform/base/RecordError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Com::Ombrix::WebService::Be2bill::Be2billPaymentInfo;
using Com::Ombrix::WebService::Transaction::TransactionStats;
using json = nlohmann::json;

TEST(TransactionStatsTest, TheSpendIsHeldAsAWholeNumberRoundedHalfToEven) {
    // 12.5 and 13.5 lie halfway and go to the even neighbours 12 and 14. A null spend counts as 0.
    // In the last case a float cannot hold 2147483647, so both sides are really 2147483648.
    const struct {
        json spend;
        float held;
    } cases[] = {
        {12.6, 13.0f}, {12.5, 12.0f}, {13.5, 14.0f}, {-2.5, -2.0f}, {12.4999, 12.0f},
        {7, 7.0f},     {nullptr, 0.0f}, {2147483647.4, 2147483647.0f},
    };
    for (const auto& c : cases) {
        const TransactionStats stats(json{{"count", 3}, {"spend", c.spend}});
        EXPECT_EQ(stats.SpendByApp, c.held) << c.spend;
        EXPECT_EQ(stats.CountByApp, 3);
    }
}

// 2147483647.6 would round to 2147483648, one more than a 32-bit int can hold, whereas
// 2147483647.4 above still fits. The count must be whole.
TEST(TransactionStatsTest, AMissingKeyOrAnUnfitValueIsUnreadable) {
    for (const json& data : {json{{"count", 3}}, json{{"spend", 1.5}}, json{{"count", 3}, {"spend", 2147483647.6}},
                             json{{"count", 3}, {"spend", -3e12}}, json{{"count", 3}, {"spend", "12"}},
                             json{{"count", 1.5}, {"spend", 1}}, json::array()})
        EXPECT_THROW(TransactionStats{data}, Base::RecordError) << data;
}

// The client ident and the amount are numbers here on purpose, to be read as "1042" and "499".
json PaymentForm() {
    return {{"identifier", "SHOP"},   {"operationType", "payment"}, {"clientIdent", 1042},
            {"description", "Chips"}, {"orderId", "o-77"},          {"amount", 499},
            {"version", "2.0"},       {"hash", "ab12"},             {"extradata", ""}};
}

TEST(Be2billPaymentInfoTest, EveryFieldIsReadAsTextNumbersAsTheirDigits) {
    const Be2billPaymentInfo info(PaymentForm());
    EXPECT_EQ(info.Identifier(), "SHOP");
    EXPECT_EQ(info.OperationType(), "payment");
    EXPECT_EQ(info.ClientIdent(), "1042");
    EXPECT_EQ(info.Description(), "Chips");
    EXPECT_EQ(info.OrderId(), "o-77");
    EXPECT_EQ(info.Amount(), "499");
    EXPECT_EQ(info.Version(), "2.0");
    EXPECT_EQ(info.Hash(), "ab12");
    // Empty text is a valid value, unlike the null tested below.
    EXPECT_EQ(info.ExtraData(), "");
}

TEST(Be2billPaymentInfoTest, AMissingNullOrNonTextFieldIsUnreadable) {
    for (const char* key : {"identifier", "operationType", "clientIdent", "description", "orderId", "amount", "version",
                            "hash", "extradata"}) {
        // A fresh form for each variant keeps exactly one key wrong at a time.
        json missing = PaymentForm();
        missing.erase(key);
        EXPECT_THROW(Be2billPaymentInfo{missing}, Base::RecordError) << key;
        json null = PaymentForm();
        null[key] = nullptr;
        EXPECT_THROW(Be2billPaymentInfo{null}, Base::RecordError) << key;
        json flag = PaymentForm();
        flag[key] = true;
        EXPECT_THROW(Be2billPaymentInfo{flag}, Base::RecordError) << key;
    }
}

} // namespace
