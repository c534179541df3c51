/*
 * Exercises the registry that queues and dispatches realtime messages, and the request side next
 * to it, without a network. Texts made of a prefix, a full stop and a number are queued by
 * InternalExtensionResponse and reach the modules when Process runs. The fixture's pause flag goes
 * along with that call, and a handler can flip it in the middle of a drain. The fixture's modules
 * write into one log, which is how order across modules is checked. The last tests build requests
 * directly and send them through a connection stub.
 */
#include "realtime/module/SfsModuleManager.h"
#include "realtime/request/SfsRequestFactory.h"
#include "realtime/request/SfsRequestManager.h"
#include "tests/realtime/RecordingModule.h"

#include "platform/base/RecordError.h"
#include "platform/engine/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Com::Ombrix::Smartfox::ISfsModule;
using Com::Ombrix::Smartfox::SfsModuleManager;
using Platform::Realtime::ParamObject;
using Platform::Realtime::ParamObjectPtr;
using Testing::RecordingModule;
using testing::ElementsAre;
using namespace Com::Ombrix::Smartfox::Request;

// Two module types that share the prefix "t", as the game history and the table do.
class HistoryModule final : public RecordingModule {
public:
    using RecordingModule::RecordingModule;
    std::string Name() const override { return "history"; }
};

// No object is registered as exactly this type, so a lookup by it has to find the subclass.
class TableModuleBase : public RecordingModule {
public:
    using RecordingModule::RecordingModule;
};

class ProductTableModule final : public TableModuleBase {
public:
    using TableModuleBase::TableModuleBase;
    std::string Name() const override { return "table"; }
};

// The manager's list holds no object of this type, so looking it up must give null.
class UnregisteredModule final : public RecordingModule {
public:
    using RecordingModule::RecordingModule;
};

// Receives only, as the push modules do.
class ReceiveOnlyModule final : public ISfsModule {
public:
    std::string Prefix() const override { return "cr"; }
    void OnReceivedMessage(const Com::Ombrix::Smartfox::ISfsRspCommand&,
                           const Com::Ombrix::Smartfox::ISfsRspParams&) override {}
    void Initialize() override {}
    void Dispose() override {}
};

ParamObjectPtr Params(const std::string& key, std::int32_t value) {
    auto params = ParamObject::NewInstance();
    params->PutInt(key, value);
    return params;
}

class SfsModuleManagerTest : public testing::Test {
protected:
    // Declared before the modules, which keep its address from construction on; it is therefore
    // also destroyed after them.
    std::vector<std::string> log;
    std::shared_ptr<HistoryModule> history = std::make_shared<HistoryModule>("t", &log);
    std::shared_ptr<RecordingModule> game = std::make_shared<RecordingModule>("g", &log);
    std::shared_ptr<ProductTableModule> table = std::make_shared<ProductTableModule>("t", &log);
    // The list order decides who gets a message first when a prefix is shared. The null entry
    // checks that gaps in the list are skipped.
    SfsModuleManager manager{{history, game, nullptr, table}};
    bool isPause = false;
};

TEST_F(SfsModuleManagerTest, ModulesOfOnePrefixReceiveEachMessageInListOrder) {
    manager.InternalExtensionResponse("t.31", Params("x", 1));
    manager.InternalExtensionResponse("g.6", nullptr);
    manager.Process(isPause);

    // Dispatch goes message by message, not module by module: both modules with prefix "t" get
    // t.31, history first as the earlier in the list, before g.6 is handed out.
    EXPECT_THAT(log, ElementsAre("history t.31", "table t.31", "recorder g.6"));
    ASSERT_EQ(table->received.size(), 1u);
    EXPECT_EQ(table->received[0].params->GetInt("x"), 1);
    // This compares pointers: modules of one prefix are given the same object, so a change made by
    // one would be seen by the next.
    EXPECT_EQ(history->received[0].params, table->received[0].params);
}

TEST_F(SfsModuleManagerTest, AMessageWithoutParamsCarriesAnEmptyObject) {
    manager.InternalExtensionResponse("t.7", nullptr);
    manager.Process(isPause);
    ASSERT_EQ(table->received.size(), 1u);
    ASSERT_NE(table->received[0].params, nullptr);
    EXPECT_EQ(table->received[0].params->Size(), 0u);
}

TEST_F(SfsModuleManagerTest, UnreadableCommandTextsAreDroppedAndDispatchGoesOn) {
    // Each text fails in its own way: no full stop, a letter for the number, an empty number, a
    // number too large for an int, a prefix that no module has, and an empty text.
    for (const char* cmd : {"g", "g.x", "g.", "g.99999999999", "zz.1", ""}) manager.InternalExtensionResponse(cmd, nullptr);
    // The text is cut at the second full stop, so g.5.9 is delivered as command 5.
    manager.InternalExtensionResponse("g.5.9", nullptr);
    manager.Process(isPause);
    EXPECT_THAT(log, ElementsAre("recorder g.5"));
}

TEST_F(SfsModuleManagerTest, AHandlerThatPausesStopsTheDrainAfterItsOwnMessage) {
    // The flag changes while Process is running, so Process has to look at it again after each
    // message; a value read once at the start would let g.2 and g.3 through.
    game->onMessage = [this](int, const ParamObject&) { isPause = true; };
    manager.InternalExtensionResponse("g.1", nullptr);
    manager.InternalExtensionResponse("g.2", nullptr);
    manager.InternalExtensionResponse("g.3", nullptr);
    manager.Process(isPause);
    EXPECT_THAT(log, ElementsAre("recorder g.1"));

    manager.Process(isPause);
    EXPECT_EQ(log.size(), 1u) << "nothing is delivered while paused";

    game->onMessage = nullptr;
    isPause = false;
    manager.Process(isPause);
    EXPECT_THAT(log, ElementsAre("recorder g.1", "recorder g.2", "recorder g.3"));
}

TEST_F(SfsModuleManagerTest, AnUnreadableMessageIsDroppedByItsModuleOnly) {
    // By the time this throws, history has already logged t.7. The table shares the prefix and
    // comes later in the list, so it shows whether the failure stays with one module.
    history->onMessage = [](int, const ParamObject&) { throw Base::RecordError::MissingKey("r"); };
    std::vector<std::string> errors;
    // The handler refers to the local vector, so it is removed by its token before the test ends.
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&errors](const void*, const Engine::LogMessageArgs& args) { errors.push_back(args.message); });

    manager.InternalExtensionResponse("t.7", nullptr);
    manager.InternalExtensionResponse("g.1", nullptr);
    EXPECT_NO_THROW(manager.Process(isPause));
    Engine::Application::LogMessageReceived.Remove(token);

    EXPECT_THAT(log, ElementsAre("history t.7", "table t.7", "recorder g.1"));
    ASSERT_EQ(errors.size(), 1u);
    // The single error has to name both the command and the missing key, the key in quotation
    // marks.
    EXPECT_THAT(errors[0], testing::HasSubstr("t.7"));
    EXPECT_THAT(errors[0], testing::HasSubstr("\"r\""));
}

TEST_F(SfsModuleManagerTest, LookupFindsTheRegisteredSubclassOfABaseAndNothingForOthers) {
    EXPECT_EQ(manager.Get<ProductTableModule>(), table);
    EXPECT_EQ(manager.Get<TableModuleBase>(), table);
    // The same question is put twice, here and for the unregistered type below, because a repeated
    // lookup must give the same answer as the first, null included.
    EXPECT_EQ(manager.Get<TableModuleBase>(), table);
    // History also derives from this type and stands earlier in the list, so an exact type match
    // has to win over list order.
    EXPECT_EQ(manager.Get<RecordingModule>(), game) << "registered as exactly that type";
    EXPECT_EQ(manager.Get<Com::Ombrix::Smartfox::SfsRequestableModule>(), history) << "the first of the list that is one";
    EXPECT_EQ(manager.Get<UnregisteredModule>(), nullptr);
    EXPECT_EQ(manager.Get<UnregisteredModule>(), nullptr);
}

TEST_F(SfsModuleManagerTest, InitializeAndDisposeReachEveryModuleAndKeepTheQueue) {
    manager.InternalExtensionResponse("g.1", nullptr);
    for (int i = 0; i < 2; ++i) {
        manager.Initialize();
        manager.Dispose();
    }
    EXPECT_EQ(game->initialized, 2);
    EXPECT_EQ(table->disposed, 2);
    manager.Process(isPause);
    EXPECT_THAT(log, ElementsAre("recorder g.1"));
}

TEST(SfsRequestFactoryTest, BuildsPrefixFullStopNumberAndSharesOneEmptyObject) {
    const auto request = SfsRequestFactory::Build("t", 42, nullptr);
    EXPECT_EQ(request.Command().Value(), "t.42");
    EXPECT_EQ(SfsRequestFactory::Build("g", 1, nullptr).Command().Value(), "g.1");
    // Two separate calls without params give the same pointer. That object is shared between
    // requests, so nobody may fill it.
    EXPECT_EQ(SfsRequestFactory::Build("app", 0, nullptr).Params().Value(), request.Params().Value());
    EXPECT_EQ(request.Params().Value()->Size(), 0u);

    const auto params = Params("bi", 3);
    EXPECT_EQ(SfsRequestFactory::Build("t", 10, params).Params().Value(), params);
}

class RecordingConnection final : public IConnection {
public:
    // The command is recorded before the state is reported, so a refused request shows up in the
    // list too.
    bool Send(const IRequest& request) override {
        // A cast to a reference throws when the request is of another kind, which would fail the
        // test instead of recording nothing.
        const auto& sfsRequest = dynamic_cast<const ISfsRequest&>(request);
        sent.push_back(sfsRequest.Command().Value());
        return connected;
    }
    bool connected = false;
    std::vector<std::string> sent;
};

TEST(SfsRequestManagerTest, GivesListedRequestableModulesASenderThatGoesToTheConnection) {
    auto listed = std::make_shared<RecordingModule>("t");
    RecordingModule outside("i");
    RecordingConnection connection;
    // The receive-only module and the null entry must both be passed over when senders are handed
    // out.
    const SfsRequestManager manager({std::make_shared<ReceiveOnlyModule>(), nullptr, listed}, connection);

    EXPECT_FALSE(listed->Send(10)) << "disconnected";
    connection.connected = true;
    EXPECT_TRUE(listed->Send(5, Params("bi", 1)));
    EXPECT_FALSE(outside.Send(1)) << "a module outside the list has no sender";
    // The refused t.10 is listed as well: it is the connection that turns it down, not the module.
    // The request of the outside module never got that far.
    EXPECT_THAT(connection.sent, ElementsAre("t.10", "t.5"));
}

} // namespace
