/*
 * Reads the purchase count and the amount spent from JSON, rounding the amount to a whole number.
 */
#include "webservice/purchase/TransactionStats.h"

#include "webservice/core/JsonRecord.h"

#include "platform/base/RecordError.h"
#include "platform/base/Rounding.h"

#include <limits>

namespace Com::Ombrix::WebService::Transaction {

namespace {

// Any number that rounds into a 32-bit int; null reads as 0.
int RoundedInt(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Base::RecordError::MissingKey(key);
    if (!found->is_number_float()) return JsonRecord::ToInt(*found, key);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = Base::RoundToEven(found->get<double>());
    // Written as a negated range so that a NaN, which fails both comparisons, is refused before
    // the cast.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        throw Base::RecordError::WrongKind(key, "a number within a 32-bit int");
    return static_cast<int>(rounded);
}

} // namespace

TransactionStats::TransactionStats(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    CountByApp = JsonRecord::Int(object, "count");
    // A spend of 12.6 is stored as 13.0: the float holds no fraction.
    SpendByApp = static_cast<float>(RoundedInt(object, "spend"));
}

} // namespace Com::Ombrix::WebService::Transaction
