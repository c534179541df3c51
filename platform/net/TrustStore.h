#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

struct x509_store_st;  // OpenSSL's X509_STORE

namespace Engine::Net {

// The certificates HTTPS is verified against: the system's (where libcurl looks for them), and a
// PEM file of CAs the client is told to trust for its own servers. Reading the system's bundle
// takes tens of milliseconds, so the store is built once, on a thread of its own, and shared by
// every connection after; a transfer that needs it before it is built waits for it in the
// background, never in a frame.
class TrustStore {
public:
    using Store = std::shared_ptr<x509_store_st>;

    // Why `path` cannot serve as a CA file (it cannot be read, or is not a file of PEM
    // certificates), or nothing.
    static std::optional<std::string> CheckCaFile(const std::string& path);

    // The extra CA file, empty for none. A store built or under way is built again with it.
    static void SetExtraCaFile(const std::string& path);
    // Starts building the store unless it is built or under way; never waits.
    static void Prepare();

    // The store once built: null when it could not be made (nothing can be verified then).
    // Nothing while it is under way. From the frame thread.
    static std::optional<Store> Ready();

    // How many stores have been built since the start.
    static std::size_t Builds();
};

} // namespace Engine::Net
