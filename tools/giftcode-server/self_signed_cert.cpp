/*
 * Builds a certificate in memory with OpenSSL, signs it with its own new key and writes both as
 * PEM files; it also makes the temporary folder they can go in. Each step that fails puts a text
 * in `error` and returns at once, while smart pointers release the key, certificate and open
 * files. Both files are created only if absent, so a second call on the same folder fails instead
 * of overwriting them.
 */
#include "tools/giftcode-server/self_signed_cert.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace hexapop {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
// unique_ptr calls its deleter only for a non-null pointer, so fclose does not receive null.
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Parses `value` in OpenSSL's configuration syntax, where a leading "critical," marks the
// extension as critical. X509_add_ext stores a copy, so the local extension is freed whether or
// not adding worked.
bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed as both issuer and subject because it signs itself. The "hash" key
    // identifier is computed from the subject's public key, so that key must be set before.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// Opens `path` for writing with owner-only permissions (the key must not be world-readable).
std::unique_ptr<std::FILE, FileClose> OpenPrivate(const std::filesystem::path& path) {
    // O_EXCL fails on an existing file or symbolic link. Giving the mode at creation leaves no
    // moment in which the file has wider permissions.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "w");
    // A failed fdopen does not take over the descriptor, so it is closed here. On success the FILE
    // owns it and fclose closes it.
    if (file == nullptr) close(fd);
    return std::unique_ptr<std::FILE, FileClose>(file);
}

}  // namespace

bool WriteSelfSignedCert(const std::filesystem::path& folder, CertFiles& files,
                         std::string& error) {
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertFree> cert(X509_new());
    if (!key || !cert) {
        error = "could not create a key";
        return false;
    }
    unsigned char serialBytes[16];
    if (RAND_bytes(serialBytes, sizeof serialBytes) != 1) {
        error = "no random serial number";
        return false;
    }
    // A first byte of 0xC5 becomes 0x45. With the top bit set, the encoded integer would need an
    // extra leading zero byte.
    serialBytes[0] &= 0x7F;  // a positive serial
    BIGNUM* serial = BN_bin2bn(serialBytes, sizeof serialBytes, nullptr);
    const bool serialOk =
        serial != nullptr && BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert.get()));
    // The value was copied into the certificate's own serial field, so the number is freed on
    // either outcome; BN_free accepts null.
    BN_free(serial);

    // Points into the certificate, so it is not freed here and changes to it alter the subject
    // directly.
    X509_NAME* name = X509_get_subject_name(cert.get());
    // The chain runs in order and stops at the first failure. The name is filled before it is
    // copied as issuer, the key is set before its hash is taken, and signing comes last because it
    // covers everything else. Version 2 means X.509 v3, as the field counts from zero, and
    // extensions need v3. Starting one hour back allows for a client clock that runs slow.
    // X509_sign returns the signature's size, hence the test for more than 0.
    bool ok = serialOk && X509_set_version(cert.get(), 2) == 1 &&
              X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) != nullptr &&
              X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600) != nullptr &&
              X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>("localhost"), -1,
                                         -1, 0) == 1 &&
              X509_set_issuer_name(cert.get(), name) == 1 &&
              X509_set_pubkey(cert.get(), key.get()) == 1 &&
              AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") &&
              AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") &&
              AddExtension(cert.get(), NID_ext_key_usage, "serverAuth") &&
              AddExtension(cert.get(), NID_subject_key_identifier, "hash") &&
              AddExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") &&
              X509_sign(cert.get(), key.get(), EVP_sha256()) > 0;
    if (!ok) {
        error = "could not build the certificate";
        return false;
    }

    files.certificate = folder / "cert.pem";
    files.privateKey = folder / "key.pem";
    auto keyFile = OpenPrivate(files.privateKey);
    if (!keyFile || PEM_write_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr,
                                         nullptr) != 1) {
        error = "could not write " + files.privateKey.string();
        return false;
    }
    // The "x" makes fopen fail on an existing file, as O_EXCL does for the key. The certificate is
    // public, so it gets default permissions.
    std::unique_ptr<std::FILE, FileClose> certFile(std::fopen(files.certificate.c_str(), "wx"));
    if (!certFile || PEM_write_X509(certFile.get(), cert.get()) != 1) {
        error = "could not write " + files.certificate.string();
        return false;
    }
    // The PEM text may still be in the stdio buffers, so a full disk may show only now. The
    // deleter drops the result of fclose, so the check has to happen here.
    if (std::fflush(certFile.get()) != 0 || std::fflush(keyFile.get()) != 0) {
        error = "could not write the certificate files";
        return false;
    }
    return true;
}

bool MakeTempFolder(const std::string& prefix, std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary folder: " + ec.message();
        return false;
    }
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer that ends in a
    // null character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        error = "could not create a temporary folder: " + std::string(std::strerror(errno));
        return false;
    }
    folder = buffer.data();
    return true;
}

}  // namespace hexapop
