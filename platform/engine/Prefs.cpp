#include "platform/engine/Prefs.h"

#include "platform/engine/Debug.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>

namespace Engine {

namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Leaves a statement ready for its next use, its bound text (a secret, perhaps) released.
struct StatementUse {
    sqlite3_stmt* statement;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// A write that meets the scrubber's checkpoint waits for it rather than fail.
constexpr int BusyMilliseconds = 10000;

bool IsCorrupt(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Bound without a copy: the caller's text outlives the statement's use.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, int index, const PrefsFile::Value& value) {
    struct Binder {
        sqlite3_stmt* statement;
        int index;
        int operator()(int number) const { return sqlite3_bind_int(statement, index, number); }
        int operator()(float number) const { return sqlite3_bind_double(statement, index, number); }
        int operator()(const std::string& text) const { return BindText(statement, index, text); }
    };
    return std::visit(Binder{statement, index}, value);
}

std::optional<PrefsFile::Value> ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(statement, column);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    case SQLITE_FLOAT:
        return static_cast<float>(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_NULL:
        // SQLite stores a NaN as NULL, and nothing else is ever written as NULL.
        return std::numeric_limits<float>::quiet_NaN();
    default:
        return std::nullopt;
    }
}

// Creates the file owner-only, and takes back what looser permissions an existing file or a journal
// left by a crash may have; SQLite gives its journals the database file's permissions.
bool RestrictToOwner(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    const bool restricted = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::error_code missing;
        std::filesystem::permissions(path + journal,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, missing);
    }
    return restricted;
}

constexpr const char* FileAndJournals[] = {"", "-wal", "-shm", "-journal"};

// The first of "<path>.corrupt", "<path>.corrupt.2", ... that no file (or journal) of its set holds.
std::string FreeAsideName(const std::string& path) {
    for (int number = 1;; ++number) {
        std::string aside = path + ".corrupt" + (number == 1 ? "" : "." + std::to_string(number));
        bool taken = false;
        for (const char* suffix : FileAndJournals) {
            std::error_code ignored;
            taken = taken || std::filesystem::symlink_status(aside + suffix, ignored).type() !=
                                 std::filesystem::file_type::not_found;
        }
        if (!taken) return aside;
    }
}

// The database and its journals go together, so a stale journal never meets the fresh file.
void MoveAside(const std::string& path, const std::string& aside) {
    for (const char* suffix : FileAndJournals) {
        std::error_code ignored;
        std::filesystem::rename(path + suffix, aside + suffix, ignored);
    }
}

void LogFailure(const std::string& fileName, sqlite3_stmt* statement, const char* action) {
    Debug::LogError(fileName + ": cannot " + action + ": " + sqlite3_errmsg(sqlite3_db_handle(statement)));
}

// Runs a bound change; outside a transaction, it is committed when the step returns.
void Commit(const std::string& fileName, sqlite3_stmt* statement, bool bound, const char* action) {
    const StatementUse use{statement};
    if (!bound || sqlite3_step(statement) != SQLITE_DONE) {
        LogFailure(fileName, statement, action);
    }
}

bool IntegrityOk(sqlite3* db, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    const Statement check(raw);
    if (code != SQLITE_OK) {
        return false;
    }
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        return false;
    }
    const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (result == nullptr || std::string(result) != "ok") {
        code = SQLITE_CORRUPT;
        return false;
    }
    code = SQLITE_OK;
    return true;
}

} // namespace

struct PrefsFile::Connection {
    Database db;
    Statement write;
    Statement read;
    Statement remove;
    Statement removeAll;

    // Null with the failing code when the file cannot be used.
    static std::unique_ptr<Connection> Open(const std::string& path, int& code) {
        auto connection = std::make_unique<Connection>();
        sqlite3* db = nullptr;
        code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        connection->db.reset(db);
        if (code != SQLITE_OK) {
            return nullptr;
        }
        sqlite3_busy_timeout(db, BusyMilliseconds);
        // WAL with a normal sync: a committed write is in the log when the call returns, so a killed
        // process loses nothing, and the main thread never waits for a sync per key; only a power cut
        // can take back the last writes before a checkpoint.
        code = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK || !IntegrityOk(db, code)) {
            return nullptr;
        }
        // The value column has no declared type, so each value keeps the type it was written with.
        code = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                            nullptr, nullptr, nullptr);
        const bool prepared =
            code == SQLITE_OK &&
            Prepare(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?, ?)", connection->write, code) &&
            Prepare(db, "SELECT value FROM prefs WHERE key = ?", connection->read, code) &&
            Prepare(db, "DELETE FROM prefs WHERE key = ?", connection->remove, code) &&
            Prepare(db, "DELETE FROM prefs", connection->removeAll, code);
        if (!prepared) {
            return nullptr;
        }
        return connection;
    }

    static bool Prepare(sqlite3* db, const char* sql, Statement& statement, int& code) {
        sqlite3_stmt* raw = nullptr;
        code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return code == SQLITE_OK;
    }
};

// Empties a Secret file's journal on its own connection and thread: the checkpoint syncs the file,
// milliseconds the main thread should not wait, while the change it follows is committed already.
// It waits for a quiet moment, so the writes of one burst share one checkpoint. Its failures are
// handed to the main thread to log, since logging is main-thread only; one at exit goes unlogged.
class PrefsFile::Scrubber {
public:
    // The connection is made here, on the caller's thread, so that no file of the store is created
    // later behind the owner's back (a folder being removed, say).
    Scrubber(const std::string& path, std::string fileName) : _fileName(std::move(fileName)) {
        sqlite3* raw = nullptr;
        _opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        _db.reset(raw);
        if (_opened == SQLITE_OK) {
            sqlite3_busy_timeout(raw, BusyMilliseconds);
            // A connection finds the file's journal on its first read; a checkpoint before it does nothing.
            sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        }
        _thread = std::thread([this] { Run(); });
    }
    ~Scrubber() {
        {
            const std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _changed.notify_all();
        _thread.join();
    }
    Scrubber(const Scrubber&) = delete;
    Scrubber& operator=(const Scrubber&) = delete;

    void Request() {
        {
            const std::lock_guard lock(_mutex);
            _requested = true;
            _lastRequest = Clock::now();
        }
        _changed.notify_all();
        LogFailure();
    }

    void Wait() {
        std::unique_lock lock(_mutex);
        _urgent = _requested;
        _changed.notify_all();
        _changed.wait(lock, [this] { return !_requested && !_running; });
        lock.unlock();
        LogFailure();
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto Quiet = std::chrono::milliseconds(100);

    void Run() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _changed.wait(lock, [this] { return _requested || _stopping; });
            if (!_requested) return;
            while (!_stopping && !_urgent && Clock::now() < _lastRequest + Quiet)
                _changed.wait_until(lock, _lastRequest + Quiet);
            _requested = false;
            _urgent = false;
            _running = true;
            lock.unlock();
            std::string failure;
            if (_opened != SQLITE_OK)
                failure = sqlite3_errstr(_opened);
            else
                failure = Checkpoint(_db.get());
            lock.lock();
            _running = false;
            if (!failure.empty()) _failure = std::move(failure);
            _changed.notify_all();
        }
    }

    // What went wrong, or nothing.
    static std::string Checkpoint(sqlite3* db) {
        int logFrames = 0;
        if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(db);
        return logFrames < 0 ? "the file has no write-ahead log" : "";
    }

    void LogFailure() {
        std::string failure;
        {
            const std::lock_guard lock(_mutex);
            failure.swap(_failure);
        }
        if (!failure.empty()) Debug::LogError(_fileName + ": cannot empty the journal: " + failure);
    }

    const std::string _fileName;
    Database _db;
    int _opened = SQLITE_OK;
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _requested = false;
    bool _urgent = false;
    bool _running = false;
    bool _stopping = false;
    Clock::time_point _lastRequest;
    std::string _failure;
    std::thread _thread;
};

PrefsFile::PrefsFile(std::string fileName, Access access) : _fileName(std::move(fileName)), _access(access) {
    int code = SQLITE_OK;
    _connection = Connection::Open(":memory:", code);
    if (_connection == nullptr) {
        Debug::LogError(_fileName + ": cannot start a store in memory: " + sqlite3_errstr(code));
    }
}

PrefsFile::~PrefsFile() = default;

void PrefsFile::Open(const std::string& folder) {
    WaitForScrub();
    _scrubber.reset();
    _connection.reset();
    const std::string path = (std::filesystem::path(folder) / _fileName).string();
    int code = SQLITE_OK;
    _connection = OpenFile(path, code);
    if (_connection == nullptr && IsCorrupt(code)) {
        const std::string aside = FreeAsideName(path);
        Debug::LogWarning(path + " is unreadable (" + sqlite3_errstr(code) + "); moved aside to " + aside +
                          ", starting afresh");
        MoveAside(path, aside);
        _connection = OpenFile(path, code);
    }
    if (_connection == nullptr) {
        Debug::LogError(path + " cannot be opened (" + sqlite3_errstr(code) + "); values are kept in memory only");
        _connection = Connection::Open(":memory:", code);
    } else if (_access == Access::Secret) {
        _scrubber = std::make_unique<Scrubber>(path, _fileName);
    }
}

std::unique_ptr<PrefsFile::Connection> PrefsFile::OpenFile(const std::string& path, int& code) const {
    const auto folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 ignored);
    if (!RestrictToOwner(path)) {
        code = SQLITE_CANTOPEN;
        return nullptr;
    }
    auto connection = Connection::Open(path, code);
    if (connection && _access == Access::Secret) {
        code = sqlite3_exec(connection->db.get(), "PRAGMA secure_delete=ON", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return nullptr;
    }
    return connection;
}

void PrefsFile::Write(const std::string& key, const Value& value) {
    if (_connection == nullptr) {
        return;
    }
    sqlite3_stmt* statement = _connection->write.get();
    Commit(_fileName, statement,
           BindText(statement, 1, key) == SQLITE_OK && BindValue(statement, 2, value) == SQLITE_OK, "write");
    Scrub();
}

// The journal keeps every page as it was written until a checkpoint: emptied, it holds no value
// that the file itself no longer has.
void PrefsFile::Scrub() {
    if (_scrubber) _scrubber->Request();
}

void PrefsFile::WaitForScrub() {
    if (_scrubber) _scrubber->Wait();
}

std::optional<PrefsFile::Value> PrefsFile::Read(const std::string& key) {
    if (_connection == nullptr) {
        return std::nullopt;
    }
    sqlite3_stmt* statement = _connection->read.get();
    const StatementUse use{statement};
    if (BindText(statement, 1, key) == SQLITE_OK) {
        const int code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            return ColumnValue(statement, 0);
        }
        if (code == SQLITE_DONE) {
            return std::nullopt;
        }
    }
    LogFailure(_fileName, statement, "read");
    return std::nullopt;
}

void PrefsFile::Delete(const std::string& key) {
    if (_connection == nullptr) {
        return;
    }
    sqlite3_stmt* statement = _connection->remove.get();
    Commit(_fileName, statement, BindText(statement, 1, key) == SQLITE_OK, "delete");
    Scrub();
}

void PrefsFile::DeleteAll() {
    if (_connection != nullptr) {
        Commit(_fileName, _connection->removeAll.get(), true, "delete all");
        Scrub();
    }
}

namespace {

PrefsFile& PrefsStore() {
    static PrefsFile store("prefs.sqlite", PrefsFile::Access::Default);
    return store;
}

template <typename T>
T ReadAs(const std::string& key, T defaultValue) {
    const std::optional<PrefsFile::Value> value = PrefsStore().Read(key);
    const T* typed = value ? std::get_if<T>(&*value) : nullptr;
    return typed != nullptr ? *typed : defaultValue;
}

} // namespace

void Prefs::SetFolder(const std::string& folder) { PrefsStore().Open(folder); }

void Prefs::SetInt(const std::string& key, int value) { PrefsStore().Write(key, value); }
int Prefs::GetInt(const std::string& key, int defaultValue) { return ReadAs(key, defaultValue); }
void Prefs::SetFloat(const std::string& key, float value) { PrefsStore().Write(key, value); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return ReadAs(key, defaultValue); }
void Prefs::SetString(const std::string& key, const std::string& value) { PrefsStore().Write(key, value); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return ReadAs(key, defaultValue);
}

bool Prefs::HasKey(const std::string& key) { return PrefsStore().Read(key).has_value(); }
void Prefs::DeleteKey(const std::string& key) { PrefsStore().Delete(key); }
void Prefs::DeleteAll() { PrefsStore().DeleteAll(); }

void Prefs::Save() {}

} // namespace Engine
