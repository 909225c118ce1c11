#pragma once
// Harnfeld::JubApi::Common::JubSha1Pure: SHA-1 (FIPS 180-4) with its chaining state readable between
// blocks, for the per-slice digests of a sliced upload. GetDigest() is the running state of the whole
// 64-byte blocks compressed so far, each word written least significant byte first; FinalHex() is the
// standard digest text. Whole blocks are compressed with the processor's SHA instructions where it
// has them, else by the portable rounds.

#include <array>
#include <cstdint>
#include <string>

namespace Harnfeld::JubApi::Common {

class JubSha1Pure {
public:
    static constexpr int32_t BLOCK_SIZE_BYTES = 64;
    static constexpr int32_t HASH_SIZE_BYTES = 20;

    JubSha1Pure() { Initialize(); }

    void Initialize();
    // Feeds cbSize bytes of rgb from ibStart.
    void HashCore(const uint8_t* rgb, int64_t ibStart, int64_t cbSize);
    // Pads, compresses the last block or two and returns the digest; the hasher is spent after it.
    std::array<uint8_t, HASH_SIZE_BYTES> HashFinal();
    std::string FinalHex();
    // The chaining state without padding: 40 lower-case hexadecimal characters.
    std::string GetDigest() const;

    // Whether whole blocks go through the processor's SHA instructions (for benchmarks and tests).
    static bool UsesShaInstructions();
    // Forces the portable rounds (tests compare both paths).
    static void ForcePortable(bool portable);

private:
    void ProcessBlock(const uint8_t* inputBuffer, int64_t inputOffset);
    void ProcessBlocks(const uint8_t* input, int64_t blocks);
    void ProcessFinalBlock(const uint8_t* inputBuffer, int64_t inputOffset, int32_t inputCount);
    static void InitialiseBuff(uint32_t* buff, const uint8_t* input, int64_t inputOffset);
    static void FillBuff(uint32_t* buff);
    static void AddLength(uint64_t length, uint8_t* buffer, int32_t position);

    uint32_t _H[5];
    uint64_t count = 0;
    uint8_t _ProcessingBuffer[BLOCK_SIZE_BYTES];
    int32_t _ProcessingBufferCount = 0;
    uint32_t buff[80];
};

}  // namespace Harnfeld::JubApi::Common
