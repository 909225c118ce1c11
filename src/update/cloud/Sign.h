#pragma once
// Harnfeld::JubApi::Common::Sign: the request signatures of the cloud storage service. The signed
// text is "a=<appId>&k=<secretId>&e=<expiry>&t=<now>&r=<nonce>&f=<fileId>&b=<bucket>"; the signature
// is Base64 of HMAC-SHA1(secretKey, text) followed by the text. The nonce comes from the operating
// system's random source, the time from the UTC clock. The key is never logged or kept.

#include <cstdint>
#include <string>

namespace Harnfeld::JubApi::Common {

class Sign {
public:
    // Multi-use, valid until `expired` (Unix seconds).
    static std::string Signature(int32_t appId, const std::string& secretId, const std::string& secretKey,
                                 int64_t expired, const std::string& bucketName);
    static std::string Signature(int32_t appId, const std::string& secretId, const std::string& secretKey,
                                 int64_t expired, const std::string& fileId, const std::string& bucketName);
    // One use, for the file remotePath of the bucket: expiry 0, file id "/<appId>/<bucket><encoded path>".
    static std::string SignatureOnce(int32_t appId, const std::string& secretId, const std::string& secretKey,
                                     const std::string& remotePath, const std::string& bucketName);

    // The signature for a given time and nonce ("-1" for an empty key id or key).
    static std::string SignatureAt(int32_t appId, const std::string& secretId, const std::string& secretKey,
                                   int64_t expired, int64_t now, int32_t nonce, const std::string& fileId,
                                   const std::string& bucketName);
    // A nonce from 0 to 2147483646 out of the operating system's random source.
    static int32_t Nonce();
    static std::string Base64(const std::string& bytes);
};

}  // namespace Harnfeld::JubApi::Common
