#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

// One SQLite file of typed values by key, every write committed at once: the storage under Prefs
// and ProtectedStore. It starts in memory and moves to its file when opened in a folder. Nothing it
// logs carries a key or a value.
class PrefsFile {
public:
    using Value = std::variant<int, float, std::string>;
    // Every file, and the folder it is made in, is owner-only. A Secret file also leaves nothing of
    // a changed or removed value behind: its freed content is zeroed and its journal emptied.
    enum class Access { Default, Secret };

    PrefsFile(std::string fileName, Access access);
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // A corrupt file is moved aside as "<name>.corrupt" ("<name>.corrupt.2", ".3", ... when that is
    // taken, so no earlier copy is lost) and a fresh one started; a file that cannot be opened at
    // all leaves the values in memory. Either way it is logged.
    void Open(const std::string& folder);

    void Write(const std::string& key, const Value& value);
    std::optional<Value> Read(const std::string& key);
    void Delete(const std::string& key);
    void DeleteAll();

    // A Secret file's journal is emptied on a worker shortly after each change, since that syncs
    // the file to disk; this waits until nothing of a change is left in it.
    void WaitForScrub();

private:
    struct Connection;
    class Scrubber;

    std::unique_ptr<Connection> OpenFile(const std::string& path, int& code) const;
    void Scrub();

    std::string _fileName;
    Access _access;
    // Declared after the connection it follows, so it stops (and finishes its work) first.
    std::unique_ptr<Connection> _connection;
    std::unique_ptr<Scrubber> _scrubber;
};

// The engine's key-value preferences: ints, floats and strings by key, each value keeping its type,
// so reading a key as another type gives the default. Every write is committed at once to
// "prefs.sqlite" in the data folder, so a crash loses nothing. Until SetFolder is called the values
// live in memory only. Main thread only.
class Prefs {
public:
    // Opens (or creates) the store in this folder; values written before are not carried over.
    static void SetFolder(const std::string& folder);

    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Every write is already committed; kept for callers that save explicitly.
    static void Save();
};

} // namespace Engine
