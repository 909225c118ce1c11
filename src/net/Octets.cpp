/*
 * Implements a growable byte buffer in which _buffer.size() is the capacity and count the number
 * of bytes in use; the bytes between the two are spare. Writers such as append, insert and resize
 * first secure room through reserve or Grow, which may replace the storage, and then set count, so
 * a pointer into the buffer must not be kept across a growing write. The overloads for ranges,
 * strings and encodings lead into a few core methods. Text is converted with a given encoding or
 * with a process-wide default that setDefaultCharset switches.
 */
#include "net/Octets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <atomic>

#include "net/NetLog.h"
#include "system/Exception.h"

namespace VASK::Common {
namespace {

using System::Text::Encoding;

// The pointer does not own its encoding, which must stay alive for as long as it is the default.
// Atomic access lets one thread switch it while others read.
std::atomic<const Encoding*>& DefaultCharset() {
    static std::atomic<const Encoding*> s_charset{&Encoding::Default()};
    return s_charset;
}

// The 64-bit parameters keep pos + size from overflowing for int32_t arguments: 2147483647 + 1
// stays 2147483648 and is compared correctly. An empty range at pos == limit passes.
void CheckRange(int64_t pos, int64_t size, int64_t limit, const char* what) {
    if (pos < 0 || size < 0 || pos + size > limit) {
        throw System::ArgumentOutOfRangeException(std::string(what) + ": range " + std::to_string(pos) + "+" +
                                                  std::to_string(size) + " outside " + std::to_string(limit));
    }
}

// Callers pass the whole storage, so the limit is the capacity rather than count and a slice may
// reach into the spare bytes.
std::span<const uint8_t> Slice(const std::vector<uint8_t>& storage, int32_t pos, int32_t size, const char* what) {
    CheckRange(pos, size, static_cast<int64_t>(storage.size()), what);
    return {storage.data() + pos, static_cast<size_t>(size)};
}

}  // namespace

void Octets::ThrowTooLarge(int32_t size) {
    throw System::ArgumentOutOfRangeException("Octets: capacity " + std::to_string(size) +
                                              " exceeds the largest buffer of 2^30 bytes");
}

Octets::Octets() : _buffer(DEFAULT_SIZE) {}

Octets::Octets(int32_t size) : _buffer(static_cast<size_t>(roundup(size))) {}

// The new storage is sized from the used bytes, so spare capacity in the source is not carried
// over.
Octets::Octets(const Octets& rhs) : Object(rhs), _buffer(static_cast<size_t>(roundup(rhs.count))), count(rhs.count) {
    if (count > 0) std::memcpy(_buffer.data(), rhs._buffer.data(), static_cast<size_t>(count));
}

// A moved-from buffer is empty and has no storage; it grows again on the next write.
Octets::Octets(Octets&& rhs) noexcept : _buffer(std::move(rhs._buffer)), count(rhs.count) {
    rhs._buffer.clear();
    rhs.count = 0;
}

Octets& Octets::operator=(const Octets& rhs) {
    if (this != &rhs) replace(rhs);
    return *this;
}

Octets& Octets::operator=(Octets&& rhs) noexcept {
    if (this != &rhs) {
        // After the swap rhs holds this buffer's former storage, which it can fill again without
        // allocating; zeroing its count makes those old bytes spare.
        _buffer.swap(rhs._buffer);
        std::swap(count, rhs.count);
        rhs.count = 0;
    }
    return *this;
}

// The size is clamped to one above the maximum before it is narrowed, so a huge span cannot wrap
// into a small or negative int32_t and still counts as too large.
Octets::Octets(std::span<const uint8_t> rhs)
    : Octets(static_cast<int32_t>(std::min<size_t>(rhs.size(), MAX_CAPACITY + 1u))) {
    append(rhs.data(), rhs.size());
}

Octets::Octets(std::span<const uint8_t> rhs, int32_t pos, int32_t size) : Octets(0) { replace(rhs, pos, size); }

Octets::Octets(const Octets& rhs, int32_t pos, int32_t size) : Octets(0) { replace(rhs, pos, size); }

Octets::Octets(std::string_view str) : Octets(str, DEFAULT_CHARSET()) {}

Octets::Octets(std::string_view str, const Encoding& encoding) : Octets(0) {
    std::vector<uint8_t> bytes = encoding.GetBytes(str);
    append(bytes.data(), bytes.size());
}

// Adopts the vector as storage without copying. With 16 bytes and a length of 10, the last 6 are
// spare and can be appended into before the buffer has to grow.
Octets::Octets(std::vector<uint8_t>&& bytes, int32_t length) : _buffer(std::move(bytes)) {
    CheckRange(0, length, static_cast<int64_t>(_buffer.size()), "Octets");
    count = length;
}

Octets Octets::wrap(std::vector<uint8_t>&& bytes, int32_t length) { return Octets(std::move(bytes), length); }

Octets Octets::wrap(std::vector<uint8_t>&& bytes) {
    int32_t length = static_cast<int32_t>(bytes.size());
    return Octets(std::move(bytes), length);
}

Octets Octets::wrap(std::string_view str, std::string_view encoding) {
    return wrap(Encoding::GetEncoding(encoding).GetBytes(str));
}

// Takes 64 bits so that the limit is tested before the size is narrowed. The new storage is
// allocated and filled before the swap, so a failed allocation leaves the buffer as it was. Only
// the used bytes move over.
void Octets::Grow(int64_t size) {
    if (size > MAX_CAPACITY) {
        throw System::ArgumentOutOfRangeException("Octets: capacity " + std::to_string(size) +
                                                  " exceeds the largest buffer of 2^30 bytes");
    }
    std::vector<uint8_t> storage(static_cast<size_t>(roundup(static_cast<int32_t>(size))));
    if (count > 0) std::memcpy(storage.data(), _buffer.data(), static_cast<size_t>(count));
    _buffer.swap(storage);
}

Octets& Octets::reserve(int32_t size) {
    // A negative size counts as 0 and does nothing; a size below the current capacity never
    // shrinks the storage.
    if (static_cast<size_t>(std::max(size, 0)) > _buffer.size()) Grow(size);
    return *this;
}

// The source must lie outside this buffer, because Grow releases the old storage before the bytes
// are copied. count changes last, so an exception from Grow leaves the contents intact.
Octets& Octets::append(const uint8_t* data, size_t size) {
    int64_t needed = static_cast<int64_t>(count) + static_cast<int64_t>(size);
    if (static_cast<size_t>(needed) > _buffer.size()) Grow(needed);
    if (size > 0) std::memcpy(_buffer.data() + count, data, size);
    count = static_cast<int32_t>(needed);
    return *this;
}

Octets& Octets::replace(std::span<const uint8_t> data, int32_t pos, int32_t size) {
    if (pos < 0 || size < 0 || static_cast<int64_t>(pos) + size > static_cast<int64_t>(data.size())) {
        // The offending bytes are not listed: a buffer may hold a login secret.
        NetLog::Warning("Octets.replace: Exception! pos = " + std::to_string(pos) + " size = " + std::to_string(size));
        NetLog::Warning("Octets.replace: source holds " + std::to_string(data.size()) + " bytes");
        // Repeats the test that led here, so it always throws and the code below sees a valid
        // range.
        CheckRange(pos, size, static_cast<int64_t>(data.size()), "Octets.replace");
    }
    // The range was checked against data, which lies inside the storage, so it fits without a
    // reserve. With pos 4 and size 3, bytes 4 to 6 move to 0 to 2 and count becomes 3; memmove
    // allows the two ranges to overlap.
    if (data.data() >= _buffer.data() && data.data() < _buffer.data() + _buffer.size()) {
        // Replacing with a range of this buffer's own storage: move within the storage.
        std::memmove(_buffer.data(), data.data() + pos, static_cast<size_t>(size));
        count = size;
        return *this;
    }
    reserve(size);
    // An empty source may have a null pointer, which memcpy must not be given even for zero bytes.
    if (size > 0) std::memcpy(_buffer.data(), data.data() + pos, static_cast<size_t>(size));
    count = size;
    return *this;
}

Octets& Octets::replace(std::span<const uint8_t> data) { return replace(data, 0, static_cast<int32_t>(data.size())); }

Octets& Octets::replace(const Octets& data) { return replace(data.bytes()); }

// The range is checked against the whole storage of data, spare bytes included, whereas the
// overload without a range takes its used bytes.
Octets& Octets::replace(const Octets& data, int32_t pos, int32_t size) {
    return replace(std::span<const uint8_t>(data._buffer.data(), data._buffer.size()), pos, size);
}

Octets& Octets::resize(int32_t size) {
    if (size < 0) throw System::ArgumentOutOfRangeException("Octets.resize: negative size");
    reserve(size);
    // Growing does not clear the bytes it brings into use: after 1 2 3 4, resize(2) and then
    // resize(4) show 3 4 again. Callers that need zeros must write them.
    count = size;
    return *this;
}

Octets& Octets::swap(Octets& rhs) noexcept {
    _buffer.swap(rhs._buffer);
    std::swap(count, rhs.count);
    return *this;
}

Octets& Octets::push_back(uint8_t b) { return append(&b, 1); }

Octets& Octets::erase(int32_t from, int32_t to) {
    if (from < 0 || to < from || to > count) {
        throw System::ArgumentOutOfRangeException("Octets.erase: range " + std::to_string(from) + " to " +
                                                  std::to_string(to) + " outside " + std::to_string(count));
    }
    // Removes from up to but not including to. In a b c d e, erase(1, 3) moves d e down to index 1
    // and leaves count at 3.
    std::memmove(_buffer.data() + from, _buffer.data() + to, static_cast<size_t>(count - to));
    count -= to - from;
    return *this;
}

Octets& Octets::insert(int32_t from, std::span<const uint8_t> data, int32_t pos, int32_t size) {
    if (from < 0 || from > count) {
        throw System::ArgumentOutOfRangeException("Octets.insert: position " + std::to_string(from) + " outside " +
                                                  std::to_string(count));
    }
    CheckRange(pos, size, static_cast<int64_t>(data.size()), "Octets.insert");
    const uint8_t* src = data.data() + pos;
    std::vector<uint8_t> copy;
    if (src >= _buffer.data() && src < _buffer.data() + _buffer.size()) {
        // The source lives in this buffer's storage, which reserve may replace and the move shifts: copy it first.
        copy.assign(src, src + size);
        src = copy.data();
    }
    reserve(count + size);
    // The tail has to move before the gap is filled. Inserting 2 bytes at 1 into a b c d shifts b
    // c d to index 3, then the source fills 1 and 2.
    std::memmove(_buffer.data() + from + size, _buffer.data() + from, static_cast<size_t>(count - from));
    if (size > 0) std::memcpy(_buffer.data() + from, src, static_cast<size_t>(size));
    count += size;
    return *this;
}

Octets& Octets::insert(int32_t from, std::span<const uint8_t> data) {
    return insert(from, data, 0, static_cast<int32_t>(data.size()));
}

Octets& Octets::insert(int32_t from, const Octets& data) { return insert(from, data.bytes()); }

Octets& Octets::insert(int32_t from, const Octets& data, int32_t pos, int32_t size) {
    return insert(from, std::span<const uint8_t>(data._buffer.data(), data._buffer.size()), pos, size);
}

std::vector<uint8_t> Octets::array() const { return std::vector<uint8_t>(_buffer.begin(), _buffer.begin() + count); }

std::vector<uint8_t> Octets::array(int32_t offset, int32_t len) const {
    // A negative len means up to the end of the used bytes: count 10 and offset 4 give 6. An
    // offset of 12 gives -2, which Slice rejects.
    if (len < 0) len = count - offset;
    auto slice = Slice(_buffer, offset, len, "Octets.array");
    return std::vector<uint8_t>(slice.begin(), slice.end());
}

// The index is bounded by the capacity, not by count, so spare bytes can be read too.
uint8_t Octets::getByte(int32_t pos) const {
    if (pos < 0 || static_cast<size_t>(pos) >= _buffer.size()) {
        throw System::IndexOutOfRangeException("Octets.getByte: index " + std::to_string(pos) + " outside capacity " +
                                               std::to_string(_buffer.size()));
    }
    return _buffer[static_cast<size_t>(pos)];
}

// Bounded by the capacity like getByte. Writing past count does not extend the used bytes; resize
// does that.
void Octets::setByte(int32_t pos, uint8_t value) {
    if (pos < 0 || static_cast<size_t>(pos) >= _buffer.size()) {
        throw System::IndexOutOfRangeException("Octets.setByte: index " + std::to_string(pos) + " outside capacity " +
                                               std::to_string(_buffer.size()));
    }
    _buffer[static_cast<size_t>(pos)] = value;
}

const Encoding& Octets::DEFAULT_CHARSET() { return *DefaultCharset().load(std::memory_order_acquire); }

void Octets::setDefaultCharset(std::string_view name) {
    // The name is looked up before the store, so a lookup that throws leaves the previous default
    // in place.
    DefaultCharset().store(&Encoding::GetEncoding(name), std::memory_order_release);
}

// Calls the encoding directly, so a decoder's exception arrives with its own type, unlike in the
// overloads that take a range or an encoding.
std::string Octets::getString() const { return DEFAULT_CHARSET().GetString(bytes()); }

std::string Octets::getString(int32_t pos, int32_t len) const { return getString(pos, len, DEFAULT_CHARSET()); }

// A failure of the decoder is raised again as the platform's system error carrying only its message.
std::string Octets::getString(int32_t pos, int32_t len, const Encoding& encoding) const {
    // Kept outside the try so that a bad range still reaches the caller as
    // ArgumentOutOfRangeException.
    auto slice = Slice(_buffer, pos, len, "Octets.getString");
    try {
        return encoding.GetString(slice);
    } catch (const System::Exception& e) {
        throw System::SystemException(e.Message());
    }
}

std::string Octets::getString(int32_t pos, int32_t len, std::string_view encodingName) const {
    return getString(pos, len, Encoding::GetEncoding(encodingName));
}

std::string Octets::getString(const Encoding& encoding) const { return getString(0, count, encoding); }

std::string Octets::getString(std::string_view encodingName) const {
    return getString(Encoding::GetEncoding(encodingName));
}

// Uses the fixed Encoding::Default(), so setDefaultCharset has no effect here.
std::string Octets::getStringUTF8() const { return Encoding::Default().GetString(bytes()); }

std::string Octets::getStringUnicode() const { return Encoding::Unicode().GetString(bytes()); }

std::string Octets::getStringUnicodeFromPage936() const { return Encoding::GetEncoding(936).GetString(bytes()); }

// The text is fully encoded before the old storage is given up, so an encoding failure leaves the
// buffer unchanged. The new capacity is exactly the encoded size.
void Octets::setString(std::string_view str) { *this = wrap(DEFAULT_CHARSET().GetBytes(str)); }

void Octets::setStringUnicode(std::string_view str) { *this = wrap(Encoding::Unicode().GetBytes(str)); }

void Octets::dump() const {
    std::string line;
    for (int32_t i = 0; i < count; ++i) line += std::to_string(_buffer[static_cast<size_t>(i)]) + " ";
    std::printf("%s\n\n", line.c_str());
    std::fflush(stdout);
}

int32_t Octets::CompareTo(const Octets& rhs) const {
    // Length decides first, so this is not dictionary order: the single byte 9 sorts before 1 1,
    // with the result 1 - 2 = -1. Contents matter only between equal lengths.
    if (count != rhs.count) return count - rhs.count;
    for (int32_t i = 0; i < count; ++i) {
        int a = _buffer[static_cast<size_t>(i)];
        int b = rhs._buffer[static_cast<size_t>(i)];
        if (a != b) return a - b;
    }
    return 0;
}

bool Octets::Equals(const System::Object* other) const {
    if (other == this) return true;
    const Octets* that = System::As<Octets>(other);
    return that != nullptr && CompareTo(*that) == 0;
}

int32_t Octets::GetHashCode() const {
    if (_buffer.empty()) return 0;
    uint32_t h = 1;
    // Unsigned arithmetic makes the overflow wrap in a defined way. The bytes 1 2 give 31 * 1 + 1
    // = 32, then 31 * 32 + 2 = 994; spare bytes do not take part.
    for (int32_t i = 0; i < count; ++i) h = 31u * h + _buffer[static_cast<size_t>(i)];
    return static_cast<int32_t>(h);
}

}  // namespace VASK::Common
