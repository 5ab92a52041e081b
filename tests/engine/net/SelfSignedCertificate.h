#pragma once

#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace engine::test {

// A fresh EC key and a certificate for 127.0.0.1 signed by itself, which no trust store accepts.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();

    X509* Certificate() const { return certificate.get(); }
    EVP_PKEY* Key() const { return key.get(); }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, &EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> certificate{nullptr, &X509_free};
};

} // namespace engine::test
