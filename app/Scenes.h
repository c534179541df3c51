#pragma once

namespace Dornvale::App {

// The scene the client starts in.
inline constexpr const char* BootScene = "Boot";

// Registers every scene and prefab the client can load; the one place later screens add theirs.
void RegisterScenes();

} // namespace Dornvale::App
