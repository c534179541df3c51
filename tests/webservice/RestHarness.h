#pragma once

#include "webservice/http/Loader.h"

#include "core/task/TaskExecutor.h"
#include "core/task/TaskList.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Loop.h"
#include "world/server/FakeRestServer.h"
#include "tests/support/Pump.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

using World::FakeRestServer;

// A stepped engine with the task executor running the frame's task list, a fake REST server, the
// HTTP queue stepped by that list, and a fresh data folder.
class RestHarness : public ::testing::Test {
protected:
    RestHarness() {
        std::filesystem::create_directories(_folder);
        Engine::Application::SetDataPath(_folder.string());
        auto* executor = Engine::GameObject::Create("TaskExecutor")->AddComponent<Com::Ombrix::Core::TaskExecutor>();
        executor->Execute(tasks);
        AddTask(loader->Process());
    }
    ~RestHarness() override { std::filesystem::remove_all(_folder); }

    void AddTask(Base::Enumerator task) { tasks->Add(std::move(task).Share()); }

    // Transfers run over a loopback socket, so this waits on the wall clock (boundedly), running
    // frames of no game time.
    bool PumpUntil(const std::function<bool()>& done) {
        return Testing::PumpUntil(done, [this] { loop.Step(0); });
    }

    // Frames of a tenth of a second of real time, so that a retry waits out its back-off; a short
    // one against the attempts' five-second time-out, which a loopback reply comes well within.
    bool PumpRetriesUntil(const std::function<bool()>& done) {
        return Testing::PumpUntil(done, [this] { loop.Step(0.1); });
    }

    // Frames of no game time until every call under way has ended, so that game time stepped next
    // never runs out a reply's attempt while it is still on the wire.
    bool Idle() {
        return PumpUntil([this] { return loader->ActiveCount() == 0 && loader->WaitingCount() == 0; });
    }

    // Frames for a while, for things that must not happen.
    void Settle() {
        for (int i = 0; i < 30; ++i) {
            loop.Step(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    // The requests the server received for one path.
    std::vector<FakeRestServer::Request> RequestsTo(const std::string& path) const {
        std::vector<FakeRestServer::Request> found;
        for (auto& request : server.Requests())
            if (request.path == path) found.push_back(std::move(request));
        return found;
    }

    Engine::SteppedLoop loop;
    FakeRestServer server;
    std::shared_ptr<Com::Ombrix::Core::TaskList> tasks = std::make_shared<Com::Ombrix::Core::TaskList>();
    std::shared_ptr<Com::Ombrix::WebService::Loader> loader = std::make_shared<Com::Ombrix::WebService::Loader>();

private:
    std::filesystem::path _folder = std::filesystem::temp_directory_path() /
                                    ("dornvale-ws-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

} // namespace Testing
