/*
 * Builds a self-signed P-256 certificate and its key with OpenSSL, as PEM text in memory, and can
 * put both into a temporary folder for libraries that take file names. A failed step becomes an
 * exception, and owning pointers free what was built up to then. The fields and extensions are
 * filled in first and the signature comes last, since it covers them.
 */
#include "world/server/TestCertificate.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace World {

namespace {

struct Free {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
    void operator()(BIO* bio) const { BIO_free(bio); }
};

void Check(bool ok, const char* step) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + step + " failed");
}

// Subject and issuer are the same certificate, as it signs itself. Its public key must already be
// set for the key identifiers. X509_add_ext stores a copy, so the extension is freed here.
void AddExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, Free> extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str()));
    Check(extension && X509_add_ext(certificate, extension.get(), -1) == 1, "extension");
}

template <class Write>
std::string Pem(Write write) {
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    Check(bio && write(bio.get()) == 1, "PEM encoding");
    char* data = nullptr;
    // The data belongs to the BIO, so it is copied before the BIO is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

// Builds OpenSSL's list form: the DNS names "a" and "b" give "DNS:a,DNS:b". A value must hold no
// comma, which would split it.
std::string AltNames(const std::vector<std::string>& dnsNames, const std::vector<std::string>& ipAddresses) {
    std::string names;
    auto append = [&names](const char* kind, const std::string& value) {
        names += (names.empty() ? "" : ",") + std::string(kind) + value;
    };
    for (const auto& name : dnsNames) append("DNS:", name);
    for (const auto& address : ipAddresses) append("IP:", address);
    return names;
}

} // namespace

TestCertificate TestCertificate::Make(const std::vector<std::string>& dnsNames,
                                      const std::vector<std::string>& ipAddresses) {
    std::unique_ptr<EVP_PKEY, Free> key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    std::unique_ptr<X509, Free> certificate(X509_new());
    Check(certificate != nullptr, "certificate allocation");
    X509* cert = certificate.get();

    // A fresh serial each time, so two certificates of one run are never mistaken for each other.
    unsigned char serial[8];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // Clears the top bit, so that 0xff becomes 0x7f and the serial's DER form needs no extra
    // leading zero byte.
    serial[0] &= 0x7f;
    std::unique_ptr<BIGNUM, decltype(&BN_free)> serialNumber(BN_bin2bn(serial, sizeof serial, nullptr), &BN_free);
    Check(serialNumber && BN_to_ASN1_INTEGER(serialNumber.get(), X509_get_serialNumber(cert)) != nullptr, "serial");

    Check(X509_set_version(cert, X509_VERSION_3) == 1, "version");
    // Starts a minute ago, so that a slightly slow clock still accepts it, and ends in 24 hours.
    Check(X509_gmtime_adj(X509_getm_notBefore(cert), -60) && X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600),
          "validity");
    Check(X509_set_pubkey(cert, key.get()) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert);
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                     reinterpret_cast<const unsigned char*>("Dornvale test server"), -1, -1, 0) == 1,
          "subject");
    Check(X509_set_issuer_name(cert, name) == 1, "issuer");

    // This and the key usage below let a client that adds the certificate as a CA verify it by its
    // own signature.
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(cert, NID_subject_key_identifier, "hash");
    // Takes the issuer's subject key identifier, here the certificate's own, so the line above has
    // to run first.
    AddExtension(cert, NID_authority_key_identifier, "keyid:always");
    const std::string altNames = AltNames(dnsNames, ipAddresses);
    if (!altNames.empty()) AddExtension(cert, NID_subject_alt_name, altNames);
    Check(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signing");

    return TestCertificate{
        Pem([cert](BIO* bio) { return PEM_write_bio_X509(bio, cert); }),
        Pem([&key](BIO* bio) {
            return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        }),
    };
}

TestCertificateFiles::TestCertificateFiles(const TestCertificate& certificate) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dornvale-tls-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern holds the real folder name afterwards.
    Check(mkdtemp(pattern.data()) != nullptr, "temporary folder");
    _folder = pattern;
    _certificateFile = _folder / "cert.pem";
    _keyFile = _folder / "key.pem";
    // The temporary streams close at the end of their statements, so the contents are flushed
    // before a path is handed out.
    std::ofstream(_certificateFile, std::ios::binary) << certificate.certificatePem;
    std::ofstream(_keyFile, std::ios::binary) << certificate.privateKeyPem;
}

TestCertificateFiles::~TestCertificateFiles() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_folder, ignored);
}

} // namespace World
