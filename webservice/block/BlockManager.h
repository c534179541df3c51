#pragma once

#include "webservice/block/BlockAccount.h"
#include "webservice/core/IWSModule.h"

#include "platform/base/DateTime.h"
#include "platform/base/Event.h"

#include <vector>

namespace Com::Ombrix::WebService::Block {

// The accounts the player has muted on this device, each for 24 hours; the chat drops their
// messages while the block holds. No server call: the list lives in the settings store under
// BlockAccount, and every change is stored before its listeners run. Expired blocks are dropped
// only when the list is read at Initialize.
class BlockManager final : public IWSModule {
public:
    // Raised with the module as sender and the account id, after Add and after a Remove that
    // unblocked.
    Base::Event<int> BlockUserHander;
    Base::Event<int> UnblockUserHander;

    // Reads the stored list, drops the expired blocks and stores what remains.
    void Initialize() override;
    // Storage is left as it is.
    void Dispose() override;

    bool HasBlocked(int accountId) const;
    // Does not look for an earlier block of the account: unblock instead when HasBlocked.
    void Add(int accountId);
    void Remove(int accountId);

    // Now (UTC) plus 24 hours.
    static Base::DateTime GetBlockTime();

private:
    void Save() const;

    std::vector<int> _accountIds;
    std::vector<BlockAccount> _blockedAccount;
};

} // namespace Com::Ombrix::WebService::Block
