#include "platform/net/TrustStore.h"

#include "platform/engine/Debug.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509_vfy.h>

#include <mutex>
#include <thread>
#include <utility>

namespace Engine::Net {

namespace {

struct Built {
    TrustStore::Store store;
    std::string problem;  // what could not be read, for the log; the rest of the store stands
};

void AddProblem(std::string& problems, const std::string& problem) {
    problems += (problems.empty() ? "" : "; ") + problem;
}

// Where libcurl itself would have read the system's certificates, as it was built to.
void LoadSystemCertificates(X509_STORE* store, std::string& problems) {
    const char* file = nullptr;
    const char* folder = nullptr;
    CURL* handle = curl_easy_init();
    if (handle) {
        curl_easy_getinfo(handle, CURLINFO_CAINFO, &file);
        curl_easy_getinfo(handle, CURLINFO_CAPATH, &folder);
    }
    if (!file && !folder) {
        if (X509_STORE_set_default_paths(store) != 1) AddProblem(problems, "the system's certificates cannot be read");
    }
    if (file && X509_STORE_load_file(store, file) != 1) AddProblem(problems, std::string(file) + " cannot be read");
    if (folder && X509_STORE_load_path(store, folder) != 1) AddProblem(problems, std::string(folder) + " cannot be read");
    curl_easy_cleanup(handle);
}

Built Build(const std::string& extraCaFile) {
    Built built;
    X509_STORE* store = X509_STORE_new();
    if (!store) return built;
    built.store.reset(store, X509_STORE_free);
    LoadSystemCertificates(store, built.problem);
    if (!extraCaFile.empty() && X509_STORE_load_file(store, extraCaFile.c_str()) != 1)
        AddProblem(built.problem, extraCaFile + " cannot be read");
    // The flags libcurl sets on the store it would have made, so verification is exactly as strict.
    X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    ERR_clear_error();
    return built;
}

// The store in use and the one under way. The builder thread only ever writes `built`.
class Builder {
public:
    static Builder& Instance() {
        static Builder builder;
        return builder;
    }

    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;
    ~Builder() { Join(); }

    void SetExtraCaFile(const std::string& path) {
        if (path == _extraCaFile) return;
        _extraCaFile = path;
        if (_current || _thread.joinable()) Start();
    }

    void Prepare() {
        if (!_current && !_thread.joinable()) Start();
    }

    std::optional<TrustStore::Store> Ready() {
        {
            const std::lock_guard lock(_mutex);
            if (_built) {
                if (!_built->store) Debug::LogError("No certificate store could be made: HTTPS cannot be verified");
                else if (!_built->problem.empty()) Debug::LogWarning("Certificate store: " + _built->problem);
                _current = std::move(_built);
                _built.reset();
            }
        }
        if (_current && _thread.joinable()) _thread.join();  // finished: returns at once
        if (!_current) return std::nullopt;
        return _current->store;
    }

    std::size_t Builds() const { return _builds; }

private:
    Builder() = default;

    // A store under way for another file is waited for first; that happens only as the client is
    // set up, never while it runs frames.
    void Start() {
        Join();
        _current.reset();
        ++_builds;
        _thread = std::thread([this, path = _extraCaFile] {
            Built built = Build(path);
            const std::lock_guard lock(_mutex);
            _built = std::move(built);
        });
    }

    void Join() {
        if (_thread.joinable()) _thread.join();
        const std::lock_guard lock(_mutex);
        _built.reset();
    }

    std::string _extraCaFile;
    std::optional<Built> _current;
    std::size_t _builds = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::optional<Built> _built;  // under _mutex
};

} // namespace

std::optional<std::string> TrustStore::CheckCaFile(const std::string& path) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(path.c_str(), "r"), BIO_free);
    if (!file) {
        ERR_clear_error();
        return "cannot be read";
    }
    int certificates = 0;
    while (X509* certificate = PEM_read_bio_X509(file.get(), nullptr, nullptr, nullptr)) {
        X509_free(certificate);
        ++certificates;
    }
    // Reading ends at the first block that is no certificate: only the end of the file is a clean end.
    const unsigned long last = ERR_peek_last_error();
    ERR_clear_error();
    const bool atEnd = ERR_GET_LIB(last) == ERR_LIB_PEM && ERR_GET_REASON(last) == PEM_R_NO_START_LINE;
    if (!atEnd || certificates == 0) return "is not a file of PEM certificates";
    return std::nullopt;
}

void TrustStore::SetExtraCaFile(const std::string& path) { Builder::Instance().SetExtraCaFile(path); }

void TrustStore::Prepare() { Builder::Instance().Prepare(); }

std::optional<TrustStore::Store> TrustStore::Ready() { return Builder::Instance().Ready(); }

std::size_t TrustStore::Builds() { return Builder::Instance().Builds(); }

} // namespace Engine::Net
