#pragma once
// VASK::Common::Octets: a growable byte buffer. Its content is the first `count` bytes of the backing
// storage `_buffer`, whose length is the capacity. Every byte the network library sends, receives,
// filters or decodes lives in one.

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/Object.h"
#include "system/Text/Encoding.h"

namespace VASK::Common {

class Octets : public System::Object {
    SYSTEM_TYPE(Octets, System::Object, "VASK.Common.Octets")
public:
    static constexpr int32_t DEFAULT_SIZE = 128;
    // The largest storage a buffer may have.
    static constexpr int32_t MAX_CAPACITY = 1 << 30;

    // Empty, capacity DEFAULT_SIZE.
    Octets();
    // Empty, capacity by the rounding rule for `size` (the size is not content).
    explicit Octets(int32_t size);
    // A copy of the used bytes.
    Octets(const Octets& rhs);
    Octets(Octets&& rhs) noexcept;
    Octets& operator=(const Octets& rhs);
    Octets& operator=(Octets&& rhs) noexcept;
    // A copy of the whole array.
    explicit Octets(std::span<const uint8_t> rhs);
    // A copy of `size` bytes of the array from `pos`.
    Octets(std::span<const uint8_t> rhs, int32_t pos, int32_t size);
    // A copy of `size` bytes of `rhs`'s storage from `pos`.
    Octets(const Octets& rhs, int32_t pos, int32_t size);
    // The bytes of the text in DEFAULT_CHARSET, or in the given encoding.
    explicit Octets(std::string_view str);
    Octets(std::string_view str, const System::Text::Encoding& encoding);
    // Adopts the array itself as storage, without copying; `count` = `length`.
    Octets(std::vector<uint8_t>&& bytes, int32_t length);

    static Octets wrap(std::vector<uint8_t>&& bytes, int32_t length);
    static Octets wrap(std::vector<uint8_t>&& bytes);
    // Encodes the text in the named encoding and adopts the result; unknown names raise ArgumentException.
    static Octets wrap(std::string_view str, std::string_view encoding);

    // The smallest power of two that is at least 16 and not below `size`.
    static int32_t roundup(int32_t size) {
        if (size <= 16) return 16;
        if (size > MAX_CAPACITY) ThrowTooLarge(size);
        return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(size)));
    }

    // Content.
    Octets& reserve(int32_t size);
    Octets& replace(std::span<const uint8_t> data, int32_t pos, int32_t size);
    Octets& replace(std::span<const uint8_t> data);
    Octets& replace(const Octets& data);
    Octets& replace(const Octets& data, int32_t pos, int32_t size);
    Octets& resize(int32_t size);
    int32_t size() const { return count; }
    int32_t capacity() const { return static_cast<int32_t>(_buffer.size()); }
    Octets& clear() {
        count = 0;
        return *this;
    }
    Octets& swap(Octets& rhs) noexcept;
    Octets& push_back(uint8_t b);
    Octets& erase(int32_t from, int32_t to);
    Octets& insert(int32_t from, std::span<const uint8_t> data, int32_t pos, int32_t size);
    Octets& insert(int32_t from, std::span<const uint8_t> data);
    Octets& insert(int32_t from, const Octets& data);
    Octets& insert(int32_t from, const Octets& data, int32_t pos, int32_t size);
    // Appends raw bytes at the end (the fast path under every marshal write).
    Octets& append(const uint8_t* data, size_t size);

    std::vector<uint8_t> getBytes() const { return array(); }
    std::vector<uint8_t> array() const;
    // `len` bytes from `offset`; a negative `len` means count - offset.
    std::vector<uint8_t> array(int32_t offset, int32_t len) const;
    // The storage itself: its length is the capacity.
    std::vector<uint8_t>& buffer() { return _buffer; }
    const std::vector<uint8_t>& buffer() const { return _buffer; }
    // The used bytes as a view (valid until the next change of storage).
    std::span<const uint8_t> bytes() const { return {_buffer.data(), static_cast<size_t>(count)}; }
    uint8_t* data() { return _buffer.data(); }
    const uint8_t* data() const { return _buffer.data(); }
    // One byte of the storage; the index is checked against the capacity, not against `count`.
    uint8_t getByte(int32_t pos) const;
    void setByte(int32_t pos, uint8_t value);

    // Text.
    std::string getString() const;
    std::string getString(int32_t pos, int32_t len) const;
    std::string getString(int32_t pos, int32_t len, const System::Text::Encoding& encoding) const;
    std::string getString(int32_t pos, int32_t len, std::string_view encodingName) const;
    std::string getString(const System::Text::Encoding& encoding) const;
    std::string getString(std::string_view encodingName) const;
    std::string getStringUTF8() const;
    std::string getStringUnicode() const;
    std::string getStringUnicodeFromPage936() const;
    void setString(std::string_view str);
    void setStringUnicode(std::string_view str);
    static void setDefaultCharset(std::string_view name);
    // UTF-8 unless changed by setDefaultCharset.
    static const System::Text::Encoding& DEFAULT_CHARSET();
    // Each used byte as a decimal number and a space, then an empty line, on standard output.
    void dump() const;

    // Comparison and copy.
    Octets Clone() const { return Octets(*this); }
    int32_t CompareTo(const Octets& rhs) const;
    bool Equals(const System::Object* other) const override;
    int32_t GetHashCode() const override;
    std::string ToString() const override { return getString(); }
    friend bool operator==(const Octets& a, const Octets& b) { return a.CompareTo(b) == 0; }

protected:
    struct AdoptStorage {};
    // Empty, on the given storage (its size is the capacity).
    Octets(AdoptStorage, std::vector<uint8_t>&& storage) noexcept : _buffer(std::move(storage)) {}

    std::vector<uint8_t> _buffer;
    int32_t count = 0;

private:
    void Grow(int64_t size);
    [[noreturn]] static void ThrowTooLarge(int32_t size);
};

}  // namespace VASK::Common
