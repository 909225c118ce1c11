#include "net/security/HMAC_MD5Hash.h"

namespace VASK::Common::Security {

void HMAC_MD5Hash::SetParameter(const Octets& key) {
    // A key longer than the block is replaced by its digest; a key of exactly 64 bytes is used as it is.
    Octets k = key.size() > BLOCK_SIZE ? MD5Hash::Digest(key) : key;
    Octets k_ipad(BLOCK_SIZE);
    k_ipad.resize(BLOCK_SIZE);
    k_opad.resize(BLOCK_SIZE);
    for (int32_t i = 0; i < BLOCK_SIZE; ++i) {
        uint8_t b = i < k.size() ? k.data()[i] : 0;
        k_ipad.data()[i] = static_cast<uint8_t>(b ^ 0x36);
        k_opad.data()[i] = static_cast<uint8_t>(b ^ 0x5C);
    }
    md5hash.context.clear();
    md5hash.Update(k_ipad);
}

Octets& HMAC_MD5Hash::Final(Octets& digest) {
    md5hash.Final(digest);
    MD5Hash outer;
    outer.Update(k_opad);
    outer.Update(digest);
    return outer.Final(digest);
}

}  // namespace VASK::Common::Security
