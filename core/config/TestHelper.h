#pragma once

namespace Com::Ombrix::Helper {

// The stored switch between the production and the test environment. It changes only between
// runs: the environment switch clears the settings, writes the flag and quits.
class TestHelper {
public:
    static bool IsTest();
    static void SetIsTest(bool isTest);
};

} // namespace Com::Ombrix::Helper
