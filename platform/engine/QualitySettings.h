#pragma once

namespace Engine {

// Render quality. Headless, the level is only kept, so a test can read what the game asked for.
class QualitySettings {
public:
    // Multisample anti-aliasing: 0 (off), 2, 4 or 8 samples.
    static int AntiAliasing() { return _antiAliasing; }
    static void SetAntiAliasing(int samples) { _antiAliasing = samples; }

private:
    static inline int _antiAliasing = 0;
};

} // namespace Engine
