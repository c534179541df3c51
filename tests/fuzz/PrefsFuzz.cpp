#include "platform/engine/Debug.h"
#include "platform/engine/Prefs.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// The store's log goes nowhere here: the target links the store's own sources only.
namespace Engine {
void Debug::LogWarning(std::string_view) {}
void Debug::LogError(std::string_view) {}
} // namespace Engine

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // In memory where the system has it: the store syncs every write.
        std::error_code none;
        const auto base = std::filesystem::is_directory("/dev/shm", none) ? std::filesystem::path("/dev/shm")
                                                                           : std::filesystem::temp_directory_path();
        std::string pattern = (base / "fuzz-prefs-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

} // namespace

// The input is a preferences file as a damaged disk or another program could leave it. Opening it
// either reads it or moves it aside; every stored value then reads as one of the three types or as
// absent, and the store takes a write.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    std::filesystem::create_directories(Folder(), ignored);
    std::ofstream(Folder() / "prefs.sqlite", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));

    {
        Engine::PrefsFile store("prefs.sqlite", Engine::PrefsFile::Access::Default);
        store.Open(Folder().string());
        for (const char* key : {"", "key", "Locale", "AccountId", "GamePlayed", "lang.en_US.revision"}) {
            if (const auto value = store.Read(key); value && value->valueless_by_exception()) __builtin_trap();
        }
        store.Write("key", 1);
        store.Delete("key");
    }
    std::filesystem::remove_all(Folder(), ignored);
    return 0;
}
