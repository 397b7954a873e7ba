#pragma once

#include <filesystem>
#include <string>

namespace hexapop {

// Where a throwaway certificate and its private key were written.
struct CertFiles {
    std::filesystem::path certificate;
    std::filesystem::path privateKey;
};

// Makes a throwaway self-signed certificate for a local HTTPS server: an EC P-256 key, valid for
// one day, subjectAltName DNS:localhost and IP:127.0.0.1, usable as its own CA file by a client.
// Writes "cert.pem" and "key.pem" into `folder` (which must exist); on failure returns false and
// says why in `error`.
bool WriteSelfSignedCert(const std::filesystem::path& folder, CertFiles& files, std::string& error);

// Creates a new private temporary folder (mode 0700) whose name starts with `prefix`.
bool MakeTempFolder(const std::string& prefix, std::filesystem::path& folder, std::string& error);

}  // namespace hexapop
