#pragma once

namespace Com::Ombrix::Helper {

// The stored switch between the production and the test environment. It changes only between
// runs: the environment switch clears the settings, writes the flag and quits.
class TestHelper {
public:
    // Told the flag at each read (written: false) and each write (written: true). The shell's
    // test-mode overlay sets itself here, so the configuration below it need not know it.
    using ModeFollower = void (*)(bool isTest, bool written);

    static bool IsTest();
    static void SetIsTest(bool isTest);
    static void SetModeFollower(ModeFollower follower);
};

} // namespace Com::Ombrix::Helper
