/*
 * Checks that setting a debug variant logs its name while the preferences keep the raw number
 * under "variant".
 */
#include "app/shell/debug/Debuggg.h"

#include "platform/engine/Application.h"
#include "platform/engine/Loop.h"
#include "platform/engine/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Com::Ombrix::Debug::Debuggg;

TEST(DebugggTest, AVariantIsLoggedByNameAndKeptUnderTheRawKey) {
    Engine::SteppedLoop loop;
    // Emptied first, so the 0 expected below is the answer for a variant that was never stored.
    Engine::Prefs::DeleteAll();
    std::vector<std::string> logged;
    const auto token = Engine::Application::LogMessageReceived.Add(
        [&logged](const void*, const Engine::LogMessageArgs& e) { logged.push_back(e.message); });
    EXPECT_EQ(Debuggg::GetVariant(), 0);
    Debuggg::SetVariant(1);
    Debuggg::SetVariant(2);
    Engine::Application::LogMessageReceived.Remove(token);
    EXPECT_THAT(logged, testing::ElementsAre("SetVariant REVOLUTION", "SetVariant EQUALZING"));
    // The fallback of -1 tells a missing key from a stored number.
    EXPECT_EQ(Engine::Prefs::GetInt("variant", -1), 2);
    EXPECT_EQ(Debuggg::GetVariant(), 2);
}

} // namespace
