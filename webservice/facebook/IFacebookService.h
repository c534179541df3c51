#pragma once

#include "webservice/core/WSManager.h"

#include <string>
#include <vector>

namespace Com::Ombrix::WebService::Facebook {

// The REST calls of the social-account link.
class IFacebookService {
public:
    virtual ~IFacebookService() = default;

    // Code 620 (AccountExist): the social account belongs to another game account; a forced link
    // moves it. The reply forwards the access token.
    virtual void LinkFacebookAccount(const std::string& accessToken, bool isForced, WSManager::Action callback) = 0;
    virtual void UnlinkFacebookAccount(WSManager::Action callback) = 0;
    // The own link: a FacebookAccount.
    virtual void LoadFacebookAccount(WSManager::Action callback) = 0;
    // The links of those accounts: a FacebookAccountList.
    virtual void LoadFacebookId(const std::vector<int>& accountIds, WSManager::Action callback) = 0;
};

} // namespace Com::Ombrix::WebService::Facebook
