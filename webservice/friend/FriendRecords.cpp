/*
 * Turns friend payloads, REST JSON or a game server notice, into records. The three list payloads
 * pass through List and build their elements in reply order, and numeric and boolean fields go
 * through the two lenient readers, which accept several JSON kinds. A value that cannot be
 * converted throws from the constructor, so a caller gets a complete record or none. Names are
 * stored as received and checked only when Name is called.
 */
#include "webservice/friend/FriendRecords.h"

#include "webservice/core/JsonRecord.h"

#include "core/utils/NameUtils.h"
#include "core/utils/ParseInteger.h"
#include "platform/base/RecordError.h"
#include "platform/base/Rounding.h"
#include "platform/base/StringUtil.h"
#include "platform/realtime/ParamRead.h"

#include <limits>
#include <utility>

namespace Com::Ombrix::WebService::Friend {

using Platform::Realtime::ParamType;

namespace {

// A number, or text holding a decimal integer; a fraction is rounded half to even.
int LenientInt(const nlohmann::json& value, const char* key) {
    // A branch whose range test fails falls through to the throw at the end, so a number that does
    // not fit an int is an error and is never cut down. Booleans, lists and objects end there too.
    constexpr auto Max = std::numeric_limits<int>::max();
    constexpr auto Min = std::numeric_limits<int>::min();
    if (value.is_null()) return 0;
    // Tested before is_number_integer, which is also true for unsigned values: read as a signed
    // 64-bit number, 18446744073709551615 would become -1 and pass the range test.
    if (value.is_number_unsigned()) {
        if (const auto number = value.get<std::uint64_t>(); number <= Max) return static_cast<int>(number);
    } else if (value.is_number_integer()) {
        if (const auto number = value.get<std::int64_t>(); number >= Min && number <= Max) return static_cast<int>(number);
    } else if (value.is_number_float()) {
        // Rounded before the range test: 2.5 gives 2, 3.5 gives 4, and 2147483647.4 still fits.
        if (const double number = Base::RoundToEven(value.get<double>()); number >= Min && number <= Max)
            return static_cast<int>(number);
    } else if (value.is_string()) {
        if (const auto number = Utils::Detail::ParseInt64(value.get<std::string>()); number && *number >= Min && *number <= Max)
            return static_cast<int>(*number);
    }
    throw Base::RecordError::WrongKind(key, "an int");
}

// A boolean, a number (anything but 0 is true), or the text "true" or "false" in any case.
bool LenientBool(const nlohmann::json& value, const char* key) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    // Compared as a double, so 0.5 is true and not cut to 0.
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        const std::string text = Base::Trim(value.get<std::string>());
        if (Base::EqualsIgnoreCase(text, "true")) return true;
        if (Base::EqualsIgnoreCase(text, "false")) return false;
    }
    // Text other than the two words ends here, so "1" is refused although the number 1 is true.
    throw Base::RecordError::WrongKind(key, "a bool");
}

// Without this test nlohmann would iterate null as an empty list and an object as its values, and
// a wrong payload would pass unnoticed.
const nlohmann::json& List(const nlohmann::json& data) {
    if (!data.is_array()) throw Base::RecordError("the payload is not a list");
    return data;
}

} // namespace

Friend::Friend(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    AccountId = LenientInt(JsonRecord::Required(object, "accountId"), "accountId");
    // The name may be missing, which leaves it empty, but null is refused here.
    if (const auto name = object.find("name"); name != object.end()) {
        if (name->is_null()) throw Base::RecordError::WrongKind("name", "a text");
        _name = JsonRecord::ToText(*name, "name");
    }
    Avatar = JsonRecord::ToText(JsonRecord::Required(object, "avatar"), "avatar");
    Gender = LenientInt(JsonRecord::Required(object, "gender"), "gender");
    FacebookId = JsonRecord::ToText(JsonRecord::Required(object, "facebookId"), "facebookId");
    IsOnline = LenientBool(JsonRecord::Required(object, "online"), "online");
    if (const auto offlineTime = object.find("offlineTime"); offlineTime != object.end())
        OfflineTime = LenientInt(*offlineTime, "offlineTime");
}

std::string Friend::Name() const { return Utils::NameUtils::CheckName(_name, AccountId); }

FriendRequest::FriendRequest(const nlohmann::json& data) {
    const auto& object = JsonRecord::Object(data);
    AccountId = LenientInt(JsonRecord::Required(object, "accountId"), "accountId");
    _name = JsonRecord::ToText(JsonRecord::Required(object, "name"), "name");
}

// Both keys are checked for presence and type before either is read.
FriendRequest::FriendRequest(const Platform::Realtime::ParamObject& data) {
    Smartfox::RequireKey(data, "a", ParamType::Int);
    Smartfox::RequireKey(data, "n", ParamType::UtfString);
    AccountId = data.GetInt("a");
    _name = data.GetUtfString("n");
}

std::string FriendRequest::Name() const { return Utils::NameUtils::CheckName(_name, AccountId); }

FriendList::FriendList(const nlohmann::json& data) {
    for (const auto& element : List(data)) Friends.push_back(std::make_shared<Friend>(element));
}

FriendRequestList::FriendRequestList(const nlohmann::json& data) {
    for (const auto& element : List(data)) Requests.emplace_back(element);
}

FriendRequestIds::FriendRequestIds(const nlohmann::json& data) {
    // The elements are bare numbers without a key, so an error names "data". A null element
    // becomes id 0.
    for (const auto& element : List(data)) Ids.push_back(LenientInt(element, "data"));
}

} // namespace Com::Ombrix::WebService::Friend
