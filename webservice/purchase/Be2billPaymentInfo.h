#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Com::Ombrix::WebService::Be2bill {

// The form data for paying through the web payment provider instead of the mobile store, as the
// server made it: the client neither computes nor checks any of it. The "data" of the shop,
// promotion, piggy-bank and booster be2bill calls.
class Be2billPaymentInfo {
public:
    // Every key is required and read as text, a number as its decimal text; a null is unreadable.
    explicit Be2billPaymentInfo(const nlohmann::json& data);

    const std::string& Identifier() const { return _identifier; }
    const std::string& OperationType() const { return _operationType; }
    const std::string& ClientIdent() const { return _clientIdent; }
    const std::string& Description() const { return _description; }
    const std::string& OrderId() const { return _orderId; }
    const std::string& Amount() const { return _amount; }
    const std::string& Version() const { return _version; }
    const std::string& Hash() const { return _hash; }
    const std::string& ExtraData() const { return _extraData; }

private:
    std::string _identifier;
    std::string _operationType;
    std::string _clientIdent;
    std::string _description;
    std::string _orderId;
    std::string _amount;
    std::string _version;
    std::string _hash;
    std::string _extraData;
};

} // namespace Com::Ombrix::WebService::Be2bill
