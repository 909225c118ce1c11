/*
 * Makes a P-256 key and a certificate for it, writes both as PEM files into the given directory
 * and starts the demo collector on them. The files are closed before the collector gets their
 * paths, so it finds them complete.
 */
#include "TlsCollector.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace {

// A self-signed certificate for 127.0.0.1 (also its own authority), valid for a day.
X509* MakeCertificate(EVP_PKEY* key) {
    // The caller owns the returned certificate and still owns the key.
    X509* cert = X509_new();
    // Versions count from zero, so 2 means X.509 v3, which the extensions below need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starts a minute in the past, so that a slightly slow clock still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // Clients match an IP address against the subject alternative name; CA:TRUE lets the
    // certificate act as its own trust anchor.
    for (const auto& [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last, as the signature covers the fields and extensions set above.
    X509_sign(cert, key, EVP_sha256());
    return cert;
}

}  // namespace

TlsCollector::TlsCollector(const std::filesystem::path& dir) : m_certFile(dir / "collector.pem") {
    const std::filesystem::path keyFile = dir / "collector-key.pem";
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = MakeCertificate(key);
    if (FILE* f = std::fopen(m_certFile.c_str(), "w")) {
        PEM_write_X509(f, cert);
        std::fclose(f);
    }
    if (FILE* f = std::fopen(keyFile.c_str(), "w")) {
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    m_collector = std::make_unique<DemoServer::DemoCollector>(m_certFile.string(), keyFile.string());
    m_collector->Start(0);
}
