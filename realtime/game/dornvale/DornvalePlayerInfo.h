#pragma once

#include "realtime/game/common/BasePlayerInfo.h"
#include "realtime/game/dornvale/DornvaleGameTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Com::Ombrix::Smartfox::Game::Dornvale {

struct DornvalePlayerActionMessage;

// A list of card names shared by the records that hold it: a play is known by the list it came in.
using CardList = std::shared_ptr<const std::vector<std::string>>;

// A seat of the card game; only the player's own seat holds a hand.
class DornvalePlayerInfo : public BasePlayerInfo {
public:
    DornvalePlayerInfo() = default;

    // Cards this seat has played in the round.
    int playedCard = 0;
    std::vector<std::string> Cards;
    // Set by the table screens from the titles the server reports.
    DornvalePlayerRewardTitle Title = DornvalePlayerRewardTitle::UNSET;

    void ResetGameData() override;

    // Nothing is added when any of the cards is already in the hand.
    void AddCards(const std::vector<std::string>& newCards);
    // The first copy of each card that is in the hand.
    void RemoveCards(const std::vector<std::string>& cards);
    // Becomes the last play; nothing for no cards.
    void Play(const CardList& cards);
    // False when that very list is already the last play.
    bool ParsePlayerActionMessage(const DornvalePlayerActionMessage& data);
    // Appended without a duplicate check.
    void GetBackCards(const std::vector<std::string>& cards);
    // True for no cards.
    bool ContainCards(const std::vector<std::string>& cards) const;
    void SetTitle(DornvalePlayerRewardTitle title) { Title = title; }

    void ResetCurrentCard() { _currentCard.reset(); }
    const CardList& CurrentCard() const { return _currentCard; }
    // The size of the last play; 0 without one.
    int CardNum() const;
    bool IsEndRound() const { return playedCard == 8; }
    bool IsClearAllCard() const { return Cards.empty(); }

private:
    CardList _currentCard;
};

} // namespace Com::Ombrix::Smartfox::Game::Dornvale
