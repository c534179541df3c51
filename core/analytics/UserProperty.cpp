/*
 * Sends the account id and the integer properties as decimal text; an id of -1 stands for no
 * account, and Send then returns before reaching its owner.
 */
#include "core/analytics/UserProperty.h"

#include "core/analytics/AnalyticsHelper.h"
#include "platform/services/Attribution.h"

namespace Com::Ombrix::Helper {

void UserProperty::SetId(int id) {
    _id = id;
    const std::string text = std::to_string(id);
    _owner.AnalyticsSetUserId(text);
    Platform::Attribution::Instance().SetCustomerUserId(text);
}

void UserProperty::Send(const std::string& name, int value) {
    if (_id == -1) return;
    _owner.AnalyticsSetUserProperty(name, std::to_string(value));
}

} // namespace Com::Ombrix::Helper
