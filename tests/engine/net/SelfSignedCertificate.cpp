/*
 * Makes a throwaway P-256 key and a short-lived certificate for the loopback address with OpenSSL,
 * throwing if a checked step fails.
 */
#include "SelfSignedCertificate.h"

#include <openssl/x509v3.h>
#include <stdexcept>

namespace engine::test {

namespace {

void AddExtension(X509* certificate, int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // Subject and issuer are the same certificate, as it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    const bool added = extension != nullptr && X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so the extension is freed on success and failure alike; freeing
    // null does nothing.
    X509_EXTENSION_free(extension);
    if (!added) {
        throw std::runtime_error("could not add a certificate extension");
    }
}

} // namespace

SelfSignedCertificate::SelfSignedCertificate() {
    key.reset(EVP_EC_gen("P-256"));
    certificate.reset(X509_new());
    if (!key || !certificate) {
        throw std::runtime_error("could not create a test key");
    }
    X509* cert = certificate.get();
    // The field counts from zero: 2 means version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago to an hour ahead, which tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    // Must come before signing, because the signature covers the extensions.
    AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
    if (X509_sign(cert, key.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("could not sign the test certificate");
    }
}

} // namespace engine::test
