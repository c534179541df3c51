#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace World {

// A self-signed certificate and its private key, both PEM, made in memory for a loopback TLS
// server. The certificate is its own CA: a client that trusts it (as an extra CA file) accepts the
// server, one that trusts only the system's certificates refuses it.
struct TestCertificate {
    std::string certificatePem;
    std::string privateKeyPem;

    // Valid for a day from now for "localhost" and 127.0.0.1 unless told otherwise; an EC P-256 key.
    static TestCertificate Make(const std::vector<std::string>& dnsNames = {"localhost"},
                                const std::vector<std::string>& ipAddresses = {"127.0.0.1"});
};

// A temporary folder holding "cert.pem" and "key.pem", removed with the object.
class TestCertificateFiles {
public:
    explicit TestCertificateFiles(const TestCertificate& certificate);
    TestCertificateFiles(const TestCertificateFiles&) = delete;
    TestCertificateFiles& operator=(const TestCertificateFiles&) = delete;
    ~TestCertificateFiles();

    const std::filesystem::path& CertificateFile() const { return _certificateFile; }
    const std::filesystem::path& KeyFile() const { return _keyFile; }

private:
    std::filesystem::path _folder;
    std::filesystem::path _certificateFile;
    std::filesystem::path _keyFile;
};

} // namespace World
