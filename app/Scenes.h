#pragma once

namespace Dornvale::App {

// The scene the client starts in: it makes the persistent systems and goes on to the home scene.
inline constexpr const char* BootScene = "Boot";

// Registers every scene and prefab the client can load, and logs each scene load; the one place
// later screens add theirs.
void RegisterScenes();

} // namespace Dornvale::App
