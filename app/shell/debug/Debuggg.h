#pragma once

#include "platform/gui/ImmediateGui.h"

#include <string>

namespace Com::Ombrix::Debug {

// On-screen test buttons a test scene may hold: a table with bots at a tap.
class Debuggg : public Engine::Gui::ImmediateGuiBehaviour {
public:
    // Logs the variant's name and keeps its number under the raw preference "variant".
    static void SetVariant(int variant);
    // 0 while none is kept.
    static int GetVariant();

protected:
    void OnGui() override;

private:
    // The in-game chat test field; not drawn by the pass.
    void _testChat();

    std::string _messText = " message";
};

} // namespace Com::Ombrix::Debug
