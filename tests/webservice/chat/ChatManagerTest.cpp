/*
 * Covers the way chat sentences and the mute flag take from a JSON reply into the module, first
 * with single records and then through the real service on a fake server. Sign-in starts two loads
 * with separate answers, so the fixture's Load has to know that both are done before a test looks
 * at the result. The constructor sets replies that succeed, and a test replaces a route before the
 * load that should see the change. The server's mute notice takes another path: it is a direct
 * call on the module and, unlike a load, raises an event.
 */
#include "webservice/chat/ChatManager.h"

#include "tests/webservice/WSHarness.h"

#include "webservice/chat/ChatService.h"

#include "platform/base/RecordError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::WebService::ContentType;
using Com::Ombrix::WebService::Response;
using Com::Ombrix::WebService::WSManager;
using Com::Ombrix::WebService::Chat::ChatManager;
using Com::Ombrix::WebService::Chat::ChatService;
using Com::Ombrix::WebService::Chat::IChatService;
using Com::Ombrix::WebService::Chat::MuteChatArgs;
using Com::Ombrix::WebService::Chat::Sentence;
using World::FakeRestServer;
using testing::ElementsAre;
using testing::IsEmpty;
using json = nlohmann::json;

TEST(SentenceRecordTest, IdAndContentAreRequiredAndTheContentMustNotBeNull) {
    const Sentence number(json{{"id", 3}, {"content", 42}});
    EXPECT_EQ(number.Id, 3);
    EXPECT_EQ(number.Content, "42") << "the value's text form";
    // A null id reads as 0, while a missing id is refused below.
    EXPECT_EQ(Sentence(json{{"id", nullptr}, {"content", "Hi"}}).Id, 0);
    // In turn: no id, no content, null content, an id that is text, and data that is not an
    // object.
    for (const json& data : {json{{"content", "Hi"}}, json{{"id", 1}}, json{{"id", 1}, {"content", nullptr}},
                             json{{"id", "one"}, {"content", "Hi"}}, json::array()})
        EXPECT_THROW(Sentence{data}, Base::RecordError) << data.dump();
}

// The chat-data module on the real chat service, against the fake REST server.
class ChatManagerTest : public Testing::WSHarness {
protected:
    ChatManagerTest() {
        container->Bind<WSManager>().AsInstance(wsManager);
        container->Bind<IChatService>().AsSingle<ChatService>();
        container->Inject(chat);
        wsManager->InitializeModule({chat});
        // Id 1 comes twice with different texts, which shows which of the two a lookup returns.
        server.Route("GET", "/v1/chat/sentence",
                     FakeRestServer::Envelope(200, json::array({{{"id", 1}, {"content", "Hello"}},
                                                                {{"id", 2}, {"content", "Well played"}},
                                                                {{"id", 1}, {"content", "Hi again"}}})));
        server.Route("GET", "/v1/chat/account", FakeRestServer::Envelope(200, json{{"isMuted", true}}));
        // Only Load asks for this path, as a marker that the two real loads are over.
        server.Route("GET", "/v1/probe", FakeRestServer::Envelope(200));
    }

    // Signs in and waits until both loads have been answered: a call made once they are on the
    // wire starts only after their batch has ended.
    bool Load() {
        // Counting from here lets Load be called again in one test: after 3 earlier requests it
        // waits for 5.
        const auto before = server.RequestCount();
        chat->Initialize();
        if (!PumpUntil([this, before] { return server.RequestCount() >= before + 2; })) return false;
        bool answered = false;
        // Seeing two requests at the server does not mean their answers were handled, so the
        // answer to this later call is what ends the wait.
        wsManager->Load([&answered](const Response&) { answered = true; }, ContentType::Text(), "probe");
        return PumpUntil([&answered] { return answered; });
    }

    // Keeps order and duplicates, so a reordered or merged list would show.
    std::vector<int> SentenceIds() const {
        std::vector<int> ids;
        for (const auto& sentence : chat->Sentences()) ids.push_back(sentence.Id);
        return ids;
    }

    std::shared_ptr<ChatManager> chat = std::make_shared<ChatManager>();
};

TEST_F(ChatManagerTest, SignInLoadsTheSentencesAndTheMuteFlag) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(RequestsTo("/v1/chat/sentence").at(0).method, "GET");
    EXPECT_THAT(SentenceIds(), ElementsAre(1, 2, 1));
    EXPECT_EQ(chat->GetContent(2), "Well played");
    EXPECT_EQ(chat->GetContent(1), "Hello") << "the first sentence with the id";
    EXPECT_EQ(chat->GetContent(9), "");
    EXPECT_TRUE(chat->IsMuted());

    auto copy = chat->Sentences();
    copy.clear();
    EXPECT_EQ(chat->Sentences().size(), 3u);
}

TEST_F(ChatManagerTest, AFailedSentenceLoadKeepsTheSentencesAndAFailedMuteLoadClearsTheFlag) {
    ASSERT_TRUE(Load());
    server.Route("GET", "/v1/chat/sentence", FakeRestServer::Envelope(404));
    server.Route("GET", "/v1/chat/account", FakeRestServer::Envelope(404));
    // No Dispose comes before this second sign-in, so the module still holds the first load's data
    // when both loads fail.
    ASSERT_TRUE(Load());
    EXPECT_THAT(SentenceIds(), ElementsAre(1, 2, 1));
    EXPECT_FALSE(chat->IsMuted());

    chat->Dispose();
    EXPECT_THAT(SentenceIds(), IsEmpty());
    EXPECT_EQ(chat->GetContent(2), "");
    // The sentence route still answers 404. The list stays empty because Dispose cleared it, not
    // because a failed load does.
    ASSERT_TRUE(Load());
    EXPECT_THAT(SentenceIds(), IsEmpty()) << "none after Dispose while the load fails";
}

TEST_F(ChatManagerTest, ASentenceWithNullContentMakesTheWholeReplyUnreadable) {
    ASSERT_TRUE(Load());
    server.Route("GET", "/v1/chat/sentence",
                 FakeRestServer::Envelope(200, json::array({{{"id", 5}, {"content", "Ok"}}, {{"id", 6}, {"content", nullptr}}})));
    // Starts the sentence load alone, so the error message can only come from that reply.
    chat->InitializeSentence();
    ASSERT_TRUE(PumpUntil([] { return ServiceErrorShown(); }));
    // Sentence 5 was readable but is not taken either: the old list stays whole until a complete
    // reply replaces it.
    EXPECT_THAT(SentenceIds(), ElementsAre(1, 2, 1));
}

TEST_F(ChatManagerTest, TheServersMuteNoticeSetsTheFlagAndTellsTheListeners) {
    std::vector<bool> raised;
    (void)chat->MutePlayerHandler.Add([&](const void* sender, const MuteChatArgs& args) {
        EXPECT_EQ(sender, chat.get());
        raised.push_back(args.IsMuted);
    });
    // No request is involved; the flag and the event both change within the call.
    chat->Mute(true);
    EXPECT_TRUE(chat->IsMuted());
    chat->Dispose();
    EXPECT_TRUE(chat->IsMuted()) << "Dispose keeps the flag";
    chat->Mute(false);
    EXPECT_FALSE(chat->IsMuted());
    EXPECT_THAT(raised, ElementsAre(true, false));

    server.Route("GET", "/v1/chat/account", FakeRestServer::Envelope(200, json{{"isMuted", false}}));
    // Sets the flag against the route's false, so the load has something to change. This call adds
    // the third entry to the raised list, and the load adds none.
    chat->Mute(true);
    ASSERT_TRUE(Load());
    EXPECT_FALSE(chat->IsMuted()) << "the next sign-in's load sets it back";
    EXPECT_THAT(raised, ElementsAre(true, false, true)) << "a load raises nothing";
}

} // namespace
