/*
 * Checks how received parameter objects become typed records and how a seat's record changes under
 * the operations of a game. Helpers build parameter objects under the short keys that the messages
 * read; a test constructs a message from one, then often alters the object and constructs another
 * to show the effect of a single key. The seat tests follow one record through several steps, so
 * the order of their lines matters. A missing or mistyped required key has to end in a
 * RecordError, while a missing optional key gives a default.
 */
#include "realtime/game/common/BasePlayerInfo.h"
#include "realtime/game/common/GameMessages.h"
#include "realtime/game/dornvale/DornvaleMessages.h"
#include "realtime/game/dornvale/DornvalePlayerInfo.h"

#include "platform/base/RecordError.h"
#include "platform/engine/Application.h"
#include "realtime/table/TableMessages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Com::Ombrix::Smartfox::Game;
using namespace Com::Ombrix::Smartfox::Game::Dornvale;
using Com::Ombrix::Smartfox::Table::PlayerMessage;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using testing::ElementsAre;
using testing::IsEmpty;

using Cards = std::vector<std::string>;

// Each call makes a new list, so two lists with equal cards are still different pointers. The
// tests below rely on this where they compare by pointer.
CardList List(Cards cards) { return std::make_shared<const Cards>(std::move(cards)); }

// The presence of na makes the player a bot. The account id is fixed at 77, which is where that
// number in the expectations comes from.
ParamObjectPtr PlayerParams(int id, const std::string& name, std::optional<int> npcAvatar) {
    auto params = ParamObject::NewInstance();
    params->PutByte("p", static_cast<std::uint8_t>(id));
    params->PutInt("i", 77);
    params->PutUtfString("n", name);
    if (npcAvatar) params->PutInt("na", *npcAvatar);
    return params;
}

// Leaves out the optional keys r and f, so that a test can add them itself. The id is stored as an
// unsigned byte, so 200 fits.
ParamObjectPtr PlayAction(int id, Cards cards) {
    auto params = ParamObject::NewInstance();
    params->PutByte("p", static_cast<std::uint8_t>(id));
    params->PutUtfStringArray("c", std::move(cards));
    params->PutBool("e", false);
    params->PutByte("a", 1);
    return params;
}

TEST(BasePlayerInfoTest, APlayerMessageTellsBotsFromHumans) {
    BasePlayerInfo seat;
    seat.Parse(PlayerMessage(*PlayerParams(3, "Robo", 5)));
    EXPECT_TRUE(seat.HasData);
    EXPECT_TRUE(seat.IsNPC);
    EXPECT_EQ(seat.NPCAvatar, 5);
    EXPECT_EQ(seat.PlayerId, 3);
    EXPECT_EQ(seat.AccountId, 77);
    ASSERT_TRUE(seat.UserInfoData);
    EXPECT_EQ(seat.UserInfoData->Name, "Robo");
    // No gender was put into the parameters, so 0 is the value without one.
    EXPECT_EQ(seat.UserInfoData->Gender, 0);

    // Emptying keeps the bot flag until the seat is parsed again.
    seat.SetLocalId(2);
    seat.Reset();
    EXPECT_FALSE(seat.HasData);
    EXPECT_TRUE(seat.IsNPC);
    // After Reset, -1 stands for no avatar and no account.
    EXPECT_EQ(seat.NPCAvatar, -1);
    EXPECT_EQ(seat.AccountId, -1);
    EXPECT_EQ(seat.Name, "");
    EXPECT_FALSE(seat.UserInfoData);
    // Both ids survive the emptying: the player id 3 from the message and the local id 2 set just
    // before.
    EXPECT_EQ(seat.PlayerId, 3);
    EXPECT_EQ(seat.LocalId, 2);

    seat.Parse(PlayerMessage(*PlayerParams(1, "Dana", std::nullopt)));
    EXPECT_FALSE(seat.IsNPC);
    // A human's seat gets 0 here, not the -1 that Reset leaves, so the bot flag and not the avatar
    // number tells the two kinds of player apart.
    EXPECT_EQ(seat.NPCAvatar, 0);
}

TEST(BasePlayerInfoTest, AGuestWithoutANameGetsTheGuestNameOfItsAccount) {
    BasePlayerInfo seat;
    // The name key is present but empty, and that counts as having no name. The fallback is
    // GUEST_NAME followed by the account id 77, and it reaches both the seat and its user data.
    seat.Parse(PlayerMessage(*PlayerParams(0, "", std::nullopt)));
    EXPECT_EQ(seat.Name, "GUEST_NAME77");
    EXPECT_EQ(seat.UserInfoData->Name, "GUEST_NAME77");
}

TEST(DornvalePlayerInfoTest, HandOperationsChangeOnlyWhatTheyMay) {
    // AddCards takes all or nothing: with 4H held, adding 3H and 4H leaves 3H out too. RemoveCards
    // takes one copy for each card listed, the first one found, so 4H 5S 4H becomes 5S 4H.
    // GetBackCards makes no such check and can leave 4H in the hand twice. Cards that are not held
    // are passed over without an error.
    const struct {
        const char* name;
        Cards hand;
        std::function<void(DornvalePlayerInfo&)> operation;
        Cards after;
    } cases[] = {
        {"add new cards in order", {"4H"}, [](auto& s) { s.AddCards({"3H", "5S"}); }, {"4H", "3H", "5S"}},
        {"add with one already held adds none", {"4H"}, [](auto& s) { s.AddCards({"3H", "4H"}); }, {"4H"}},
        {"remove a card not held", {"4H"}, [](auto& s) { s.RemoveCards({"KD"}); }, {"4H"}},
        {"remove the first copy only", {"4H", "5S", "4H"}, [](auto& s) { s.RemoveCards({"4H"}); }, {"5S", "4H"}},
        {"get back without a duplicate check", {"4H"}, [](auto& s) { s.GetBackCards({"4H", "0H"}); }, {"4H", "4H", "0H"}},
        {"play leaves the hand", {"4H", "5S", "AS"}, [](auto& s) { s.Play(List({"AS", "4H"})); }, {"5S"}},
        {"play of cards not held", {"4H"}, [](auto& s) { s.Play(List({"KD"})); }, {"4H"}},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, since all rows share the same expectation.
        SCOPED_TRACE(c.name);
        DornvalePlayerInfo seat;
        seat.Cards = c.hand;
        c.operation(seat);
        // Compares the order as well as the cards, so an operation that sorted the hand would
        // fail.
        EXPECT_EQ(seat.Cards, c.after);
    }
}

TEST(DornvalePlayerInfoTest, APlayBecomesTheLastPlayAndCountsItsCards) {
    DornvalePlayerInfo seat;
    seat.Cards = {"3H", "3S", "9D"};
    // A null list and an empty one are treated alike: neither becomes the last play nor raises the
    // count.
    for (const CardList& nothing : {CardList(), List({})}) {
        seat.Play(nothing);
        EXPECT_EQ(seat.CurrentCard(), nullptr);
        EXPECT_EQ(seat.playedCard, 0);
    }
    const auto pair = List({"3H", "3S"});
    seat.Play(pair);
    // Compares pointers and not cards, so the seat must keep the very list it was given; a copy
    // with equal cards would fail.
    EXPECT_EQ(seat.CurrentCard(), pair);
    // Counts the cards of the last play, not the hand, which holds only 9D by now.
    EXPECT_EQ(seat.CardNum(), 2);
    EXPECT_EQ(seat.playedCard, 2);
    EXPECT_FALSE(seat.IsClearAllCard());

    // Set to a real title first, so that the check for UNSET shows the reset at work.
    seat.Title = DornvalePlayerRewardTitle::VICE_DORNVALE;
    seat.ResetGameData();
    EXPECT_THAT(seat.Cards, IsEmpty());
    EXPECT_EQ(seat.CurrentCard(), nullptr);
    EXPECT_EQ(seat.playedCard, 0);
    EXPECT_EQ(seat.Title, DornvalePlayerRewardTitle::UNSET);
}

TEST(DornvalePlayerInfoTest, AReportedPlayIsAppliedOncePerMessage) {
    // The hand stays empty throughout, and the reported cards still count: playedCard follows the
    // message and not what leaves the hand.
    DornvalePlayerInfo seat;
    const DornvalePlayerActionMessage first(*PlayAction(1, {"7C"}));
    // Equal in content to the first message but with a card list of its own. The seat tells a
    // repeat by the list and not by its cards, so the count goes from 1 to 2 here, while parsing
    // the first message twice leaves it at 1.
    const DornvalePlayerActionMessage again(*PlayAction(1, {"7C"}));
    EXPECT_TRUE(seat.ParsePlayerActionMessage(first));
    EXPECT_FALSE(seat.ParsePlayerActionMessage(first)) << "the very same list";
    EXPECT_EQ(seat.playedCard, 1);
    EXPECT_TRUE(seat.ParsePlayerActionMessage(again)) << "equal cards in another message";
    EXPECT_EQ(seat.playedCard, 2);
}

TEST(DornvalePlayerInfoTest, ContainsCardsOnlyWhenEveryOneIsHeld) {
    DornvalePlayerInfo seat;
    seat.Cards = {"2H", "AS"};
    // Asking for no cards is met by any hand. Order plays no part, and one card that is missing,
    // KD, is enough for false although AS is held.
    EXPECT_TRUE(seat.ContainCards({}));
    EXPECT_TRUE(seat.ContainCards({"AS", "2H"}));
    EXPECT_FALSE(seat.ContainCards({"AS", "KD"}));
}

TEST(DornvalePlayerInfoTest, GetBackWritesTheCardsAndTheHandToTheLog) {
    std::vector<std::string> logged;
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&logged](const void*, const Engine::LogMessageArgs& args) { logged.push_back(args.message); });
    DornvalePlayerInfo seat;
    seat.Cards = {"5D"};
    seat.GetBackCards({"3H", "4S"});
    // The handler refers to a local vector, so it must be removed before the test returns.
    Engine::Application::LogMessageReceived.Remove(token);
    // The first line joins the cards taken back; the second lists the hand after they were
    // appended, with a bar before every card. The texts are compared to the letter, so a change of
    // wording in GetBackCards shows up here.
    EXPECT_THAT(logged, ElementsAre("GetBackCards3H|4S", "cardsss |5D|3H|4S"));
}

TEST(DornvaleMessagesTest, OptionalKeysTakeTheirDefaults) {
    auto action = PlayAction(200, {});
    const DornvalePlayerActionMessage bare(*action);
    EXPECT_EQ(bare.PlayerId, 200) << "bytes read unsigned";
    EXPECT_EQ(bare.PlayerTitleReward, DornvalePlayerRewardTitle::UNSET);
    EXPECT_FALSE(bare.FirstPlayerEnd);
    // A message reads its values when it is constructed, so the one above keeps its defaults and a
    // second one is needed to see r and f.
    action->PutByte("r", 4);
    action->PutBool("f", true);
    const DornvalePlayerActionMessage full(*action);
    EXPECT_EQ(full.PlayerTitleReward, DornvalePlayerRewardTitle::ASSHOLE);
    EXPECT_TRUE(full.FirstPlayerEnd);
    EXPECT_EQ(full.PlayedAction, DornvalePlayCardAction::Play);

    auto swap = ParamObject::NewInstance();
    swap->PutUtfStringArray("m", {"3C"});
    swap->PutByte("t", 3);
    const DornvaleSwapCardMessage given(*swap);
    EXPECT_EQ(given.ToPlayerId, 3);
    // No sender was put in. The default is -1 because 0 is a valid player id.
    EXPECT_EQ(given.FromPlayerId, -1);

    auto active = ParamObject::NewInstance();
    active->PutByte("p", 1);
    active->PutBool("n", true);
    const DornvalePlayerActiveMessage turn(*active);
    // Neither a nor c was put in, and each gives an empty list instead of an error.
    EXPECT_THAT(turn.PlayableAction, IsEmpty());
    EXPECT_THAT(turn.Cards, IsEmpty());
    // The numbers map to actions one by one and in order: 0 is Pass and 1 is Play.
    active->PutIntArray("a", {0, 1});
    EXPECT_THAT(DornvalePlayerActiveMessage(*active).PlayableAction,
                ElementsAre(DornvalePlayCardAction::Pass, DornvalePlayCardAction::Play));

    auto roundEnd = ParamObject::NewInstance();
    roundEnd->PutIntArray("rp", {1, 2, 3, 4});
    roundEnd->PutIntArray("gp", {5, 6, 7, 8});
    EXPECT_THAT(DornvaleRoundEndMessage(*roundEnd).PlayerTitleRewards, IsEmpty());
    // Zero is a real title here and not a sign of none. The list is taken as it came, two entries
    // long beside the four in rp and gp.
    roundEnd->PutIntArray("rr", {4, 0});
    EXPECT_THAT(DornvaleRoundEndMessage(*roundEnd).PlayerTitleRewards,
                ElementsAre(DornvalePlayerRewardTitle::ASSHOLE, DornvalePlayerRewardTitle::DORNVALE));

    auto trick = ParamObject::NewInstance();
    trick->PutByte("p", 2);
    EXPECT_THAT(DornvaleTrickEndMessage(*trick).PlayerTitleRewards, IsEmpty());

    auto deal = ParamObject::NewInstance();
    deal->PutUtfStringArray("c", {"3H"});
    deal->PutByte("p", 200);
    // The byte 200 that gives player id 200 in the action message gives 200 - 256 = -56 here, so
    // the two fields agree only up to 127.
    EXPECT_EQ(DealCardMessage(*deal).StartPosition, -56) << "kept as a signed byte";
}

TEST(DornvaleMessagesTest, AMissingOrMistypedRequiredKeyMakesTheMessageUnreadable) {
    using Read = std::function<void(const ParamObject&)>;
    const auto make = [](std::function<void(ParamObject&)> fill) {
        auto p = ParamObject::NewInstance();
        fill(*p);
        return p;
    };
    const auto action = make([](ParamObject& p) {
        p.PutByte("p", 1);
        p.PutUtfStringArray("c", {"3H"});
        p.PutBool("e", false);
        p.PutByte("a", 1);
    });
    const auto active = make([](ParamObject& p) {
        p.PutByte("p", 1);
        p.PutBool("n", false);
        p.PutUtfStringArray("c", {"3H"});
    });
    const auto swap = make([](ParamObject& p) {
        p.PutUtfStringArray("m", {"3H"});
        p.PutByte("t", 3);
    });
    const auto revolution = make([](ParamObject& p) {
        p.PutInt("p", 1);
        p.PutBool("r", true);
    });
    const auto getBack = make([](ParamObject& p) {
        p.PutInt("a", 0);
        p.PutUtfStringArray("l", {"3H"});
    });
    const struct {
        // Serves only as a label in the failure message; the reader is chosen by the lambda.
        const char* record;
        // Several rows share one object, so a row must not change it.
        ParamObjectPtr complete;
        Read read;
        const char* key;
        // True puts a string under the key, false removes the key.
        bool mistype;
    } cases[] = {
        {"104", action, [](const ParamObject& p) { (void)DornvalePlayerActionMessage(p); }, "c", false},
        {"104", action, [](const ParamObject& p) { (void)DornvalePlayerActionMessage(p); }, "p", true},
        {"104", action, [](const ParamObject& p) { (void)DornvalePlayerActionMessage(p); }, "r", true},
        {"103", active, [](const ParamObject& p) { (void)DornvalePlayerActiveMessage(p); }, "n", false},
        {"103", active, [](const ParamObject& p) { (void)DornvalePlayerActiveMessage(p); }, "c", true},
        {"102", swap, [](const ParamObject& p) { (void)DornvaleSwapCardMessage(p); }, "m", false},
        {"102", swap, [](const ParamObject& p) { (void)DornvaleSwapCardMessage(p); }, "t", true},
        {"106", revolution, [](const ParamObject& p) { (void)DornvaleRevolutiontMessage(p); }, "p", true},
        {"106", revolution, [](const ParamObject& p) { (void)DornvaleRevolutiontMessage(p); }, "r", false},
        {"25", getBack, [](const ParamObject& p) { (void)DornvaleGetBackMessage(p); }, "l", false},
        {"7", make([](ParamObject& p) { p.PutInt("r", 2); }),
         [](const ParamObject& p) { (void)DornvaleRoundStartMessage(p); }, "r", false},
        {"100", make([](ParamObject& p) {
             p.PutUtfStringArray("c", {"3H"});
             p.PutByte("p", 0);
         }),
         [](const ParamObject& p) { (void)DealCardMessage(p); }, "p", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " " + c.key + (c.mistype ? " mistyped" : " missing"));
        // The complete object has to be readable first; otherwise the throw below could have a
        // cause other than the altered key.
        EXPECT_NO_THROW(c.read(*c.complete));
        // Works on a copy of the entries, because removing c from the shared action object would
        // also spoil the rows after it.
        auto broken = make([&c](ParamObject& p) {
            for (const auto& entry : c.complete->Entries()) p.Put(entry.key, entry.value);
        });
        // The action object has no r, so for that row the string is added and not replaced. It
        // shows that an optional key may be absent but must have the right type once it is there.
        if (c.mistype) broken->PutUtfString(c.key, "wrong");
        else broken->RemoveElement(c.key);
        EXPECT_THROW(c.read(*broken), Base::RecordError);
    }
}

TEST(DornvaleMessagesTest, TheGameEndReadsItsResultsOnlyFromTheObjectsThatCame) {
    auto match = ParamObject::NewInstance();
    match->PutIntArray("w", {0, 2});
    auto params = ParamObject::NewInstance();
    // The object is held by pointer and not copied, so later changes to match show through params.
    // The steps below depend on this.
    params->PutParamObject("m", match);

    const DornvaleGameEndMessage plain(*params);
    EXPECT_THAT(plain.Winners, ElementsAre(0, 2));
    EXPECT_EQ(plain.GameData, nullptr);
    EXPECT_EQ(plain.ArenaData, nullptr);
    EXPECT_FALSE(plain.PlayersInfo);
    // Zero is also what a message without a data object gives, so only GameData being null tells
    // that case from a real change of zero.
    EXPECT_EQ(plain.CreditsChange, 0);
    EXPECT_EQ(plain.Streak, 0);

    auto data = ParamObject::NewInstance();
    data->PutInt("c", -250);
    data->PutIntArray("p", {10, 20, 30, 40});
    data->PutInt("or", 1200);
    data->PutInt("nr", 1185);
    auto arena = ParamObject::NewInstance();
    arena->PutInt("i", 3);
    arena->PutInt("s", 4);
    params->PutParamObject("d", data);
    params->PutParamObject("a", arena);
    match->PutParamObjectArray("p", {PlayerParams(2, "Eve", std::nullopt)});
    const DornvaleGameEndMessage full(*params);
    EXPECT_EQ(full.CreditsChange, -250);
    EXPECT_THAT(full.Points, ElementsAre(10, 20, 30, 40));
    // 1185 - 1200 = -15, a drop in rank value read from nr and or.
    EXPECT_EQ(full.NewRank - full.OldRank, -15);
    EXPECT_EQ(full.ArenaId, 3);
    EXPECT_EQ(full.Streak, 4);
    ASSERT_TRUE(full.PlayersInfo);
    ASSERT_EQ(full.PlayersInfo->size(), 1u);
    EXPECT_EQ(full.PlayersInfo->front().Name, "Eve");

    // The data object may be missing as a whole, as in the plain message, but not in part.
    data->RemoveElement("nr");
    EXPECT_THROW(DornvaleGameEndMessage{*params}, Base::RecordError) << "a game data object must be whole";
    // The removals are not undone, so each check from here on runs on an object that also lacks
    // the keys taken out before. A new check that needs the complete object belongs above this
    // point.
    match->RemoveElement("w");
    EXPECT_THROW(Common::GameEndMessage{*params}, Base::RecordError);
    params->RemoveElement("m");
    EXPECT_THROW(Common::GameEndMessage{*params}, Base::RecordError);
}

} // namespace
