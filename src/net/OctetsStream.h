#pragma once
// VASK::Common::OctetsStream: an Octets with a read position and a transaction mark. Writes append at the
// end in network order (big-endian); reads take values from the position and advance it. A read that runs
// past the used bytes raises MarshalException saying what was read, at which position, and how many bytes
// were needed and left.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/ByteOrder.h"
#include "net/BlockPool.h"
#include "net/Marshal.h"
#include "net/MarshalException.h"
#include "net/Octets.h"
#include "net/StoragePool.h"
#include "system/Ref.h"

namespace VASK::Common {

class OctetsStream : public Octets {
    SYSTEM_TYPE(OctetsStream, Octets, "VASK.Common.OctetsStream")
public:
    // Commit discards consumed bytes only once this many have piled up.
    static constexpr int32_t MAXSPARE = 16384;

    // A stream made on the heap (a received message's body) takes its memory from a pool; kinds derived
    // from it, of another size, from the allocator.
    static void* operator new(std::size_t size) {
        return size == sizeof(OctetsStream) ? BlockPool<sizeof(OctetsStream)>::Take() : ::operator new(size);
    }
    static void operator delete(void* p, std::size_t size) {
        if (size == sizeof(OctetsStream)) {
            BlockPool<sizeof(OctetsStream)>::Give(p);
        } else {
            ::operator delete(p);
        }
    }

    OctetsStream() = default;
    explicit OctetsStream(int32_t size) : Octets(size) {}
    // The next `size` bytes as a received message's body, at its position 0: its storage (by the rounding
    // rule) comes from the storage pool and goes back there at its end.
    Ref<OctetsStream> TakeBody(int32_t size) { return Ref<OctetsStream>(new OctetsStream(BodyOf{}, *this, size)); }
    ~OctetsStream() override {
        if (m_recycle) StoragePool::Give(_buffer);
    }
    explicit OctetsStream(const Octets& o) : Octets(o) {}
    // Takes over the buffer's storage and content.
    explicit OctetsStream(Octets&& o) noexcept : Octets(std::move(o)) {}
    OctetsStream(const OctetsStream& o) : Octets(o), pos(o.pos), tranpos(o.pos) {}
    OctetsStream& operator=(const OctetsStream& o);
    // Moving takes the storage and the positions; the source is left empty at position 0.
    OctetsStream(OctetsStream&& o) noexcept : Octets(std::move(o)), pos(o.pos), tranpos(o.tranpos) {
        o.pos = o.tranpos = 0;
    }
    OctetsStream& operator=(OctetsStream&& o) noexcept {
        if (this == &o) return *this;
        Octets::operator=(std::move(o));
        pos = o.pos;
        tranpos = o.tranpos;
        o.pos = o.tranpos = 0;
        return *this;
    }

    // A new stream that takes over `o`'s storage and count; `o` is left empty with a fresh 128-byte storage.
    static OctetsStream wrap(Octets& o);
    // A copy of the used bytes, `pos` copied and `tranpos` set to it.
    OctetsStream Clone() const { return OctetsStream(*this); }

    bool eos() const { return pos == count; }
    int32_t position() const { return pos; }
    int32_t position(int32_t p);
    int32_t remain() const { return count - pos; }

    OctetsStream& Begin() {
        tranpos = pos;
        return *this;
    }
    OctetsStream& Rollback() {
        pos = tranpos;
        return *this;
    }
    OctetsStream& Commit() {
        if (pos >= MAXSPARE) DiscardConsumed();
        return *this;
    }

    // Writing.
    OctetsStream& marshal(uint8_t v) { return Put(v); }
    OctetsStream& marshal(int8_t v) { return Put(static_cast<uint8_t>(v)); }
    OctetsStream& marshal(bool v) { return Put(static_cast<uint8_t>(v ? 1 : 0)); }
    OctetsStream& marshal(int16_t v) { return Put(static_cast<uint16_t>(v)); }
    OctetsStream& marshal(uint16_t v) { return Put(v); }
    OctetsStream& marshal(int32_t v) { return Put(static_cast<uint32_t>(v)); }
    OctetsStream& marshal(uint32_t v) { return Put(v); }
    OctetsStream& marshal(int64_t v) { return Put(static_cast<uint64_t>(v)); }
    OctetsStream& marshal(uint64_t v) { return Put(v); }
    OctetsStream& marshal(float v) { return Put(std::bit_cast<uint32_t>(v)); }
    OctetsStream& marshal(double v) { return Put(std::bit_cast<uint64_t>(v)); }
    // compact_sint32(count), then the used bytes.
    OctetsStream& marshal(const Octets& o);
    // compact_sint32(length), then the bytes.
    OctetsStream& marshal(std::span<const uint8_t> bytes);
    // The text's bytes in the named character set, written as a byte array.
    OctetsStream& marshal(std::string_view str, std::string_view charset);
    OctetsStream& marshal(std::string_view str);
    // Keeps a literal from choosing the bool overload.
    OctetsStream& marshal(const char* str) { return marshal(std::string_view(str)); }
    OctetsStream& marshal(const Marshal& m) { return m.marshal(*this); }
    OctetsStream& compact_uint32(uint32_t x);
    OctetsStream& compact_sint32(int32_t x);
    // Writes the signed compact form of `x` to `out` (room for 5 bytes); returns the number of bytes.
    static int32_t EncodeCompactSint32(int32_t x, uint8_t* out);
    OctetsStream& push_bytes(std::span<const uint8_t> bytes) {
        append(bytes.data(), bytes.size());
        return *this;
    }
    OctetsStream& push_bytes(std::span<const uint8_t> bytes, int32_t len);

    // The same writes without a result, under the names the scripts use.
    void marshal_byte(uint8_t v) { marshal(v); }
    void marshal_sbyte(int8_t v) { marshal(v); }
    void marshal_boolean(bool v) { marshal(v); }
    void marshal_short(int16_t v) { marshal(v); }
    void marshal_ushort(uint16_t v) { marshal(v); }
    void marshal_int(int32_t v) { marshal(v); }
    void marshal_uint(uint32_t v) { marshal(v); }
    void marshal_long(int64_t v) { marshal(v); }
    void marshal_ulong(uint64_t v) { marshal(v); }
    void marshal_float(float v) { marshal(v); }
    void marshal_double(double v) { marshal(v); }
    void lua_compact_uint32(uint32_t v) { compact_uint32(v); }
    void lua_compact_sint32(int32_t v) { compact_sint32(v); }
    // Writes nothing for a null buffer.
    void marshal_Octets(const Octets* o) {
        if (o != nullptr) marshal(*o);
    }

    // Reading.
    uint8_t unmarshal_byte() { return Take<uint8_t>("byte"); }
    int8_t unmarshal_sbyte() { return static_cast<int8_t>(Take<uint8_t>("sbyte")); }
    bool unmarshal_boolean() { return Take<uint8_t>("boolean") == 1; }
    int16_t unmarshal_short() { return static_cast<int16_t>(Take<uint16_t>("short")); }
    uint16_t unmarshal_ushort() { return Take<uint16_t>("ushort"); }
    int32_t unmarshal_int() { return static_cast<int32_t>(Take<uint32_t>("int")); }
    uint32_t unmarshal_uint() { return Take<uint32_t>("uint"); }
    int64_t unmarshal_long() { return static_cast<int64_t>(Take<uint64_t>("long")); }
    uint64_t unmarshal_ulong() { return Take<uint64_t>("ulong"); }
    float unmarshal_float() { return std::bit_cast<float>(Take<uint32_t>("float")); }
    double unmarshal_double() { return std::bit_cast<double>(Take<uint64_t>("double")); }
    // A one-byte value (nearly every frame header field) is read here; longer forms out of line.
    uint32_t uncompact_uint32() {
        if (pos < count && _buffer[static_cast<size_t>(pos)] < 0x80) return _buffer[static_cast<size_t>(pos++)];
        return UncompactLongForm();
    }
    int32_t uncompact_sint32();

    Octets unmarshal_Octets();
    OctetsStream unmarshal_OctetsStream();
    std::vector<uint8_t> unmarshal_bytes();
    // A length-prefixed byte string into `os`, replacing its content.
    OctetsStream& unmarshal(Octets& os);
    // `size` raw bytes, no length, into `os`.
    OctetsStream& unmarshal(Octets& os, int32_t size);
    std::string unmarshal_String(std::string_view charset);
    std::string unmarshal_String();
    OctetsStream& unmarshal(Marshal& m) { return m.unmarshal(*this); }

    // Reads into typed fields, for messages written as a list of fields.
    OctetsStream& unmarshal(uint8_t& v) {
        v = unmarshal_byte();
        return *this;
    }
    OctetsStream& unmarshal(int8_t& v) {
        v = unmarshal_sbyte();
        return *this;
    }
    OctetsStream& unmarshal(int16_t& v) {
        v = unmarshal_short();
        return *this;
    }
    OctetsStream& unmarshal(uint16_t& v) {
        v = unmarshal_ushort();
        return *this;
    }
    OctetsStream& unmarshal(int32_t& v) {
        v = unmarshal_int();
        return *this;
    }
    OctetsStream& unmarshal(uint32_t& v) {
        v = unmarshal_uint();
        return *this;
    }
    OctetsStream& unmarshal(int64_t& v) {
        v = unmarshal_long();
        return *this;
    }
    OctetsStream& unmarshal(uint64_t& v) {
        v = unmarshal_ulong();
        return *this;
    }

protected:
    struct BodyOf {};
    // The next `size` bytes of `from` (its position moves past them) as a received message's body, at its
    // position 0, on storage from the storage pool (by the rounding rule) that goes back there at its end. Fewer
    // bytes than `size` left raise MarshalException and leave `from` as it was.
    OctetsStream(BodyOf, OctetsStream& from, int32_t size)
        : Octets(AdoptStorage{}, StoragePool::TakeFilled(static_cast<std::size_t>(roundup(from.CheckBody(size))),
                                                         from._buffer.data() + from.pos, size)),
          m_recycle(true) {
        count = size;
        from.pos += size;
    }

    // A body kept for reuse between messages: parked, its storage is poisoned (under AddressSanitizer a read
    // through a dropped message's body is reported); refilled, it is as the body constructor makes it, on the
    // same storage when that has the size the rounding rule asks for, and `from` moves past the bytes. A failed
    // refill leaves it parked and `from` as it was.
    void ParkBody() noexcept { GC_STORAGE_POISON(_buffer.data(), _buffer.size()); }
    void RefillBody(OctetsStream& from, int32_t size) {
        const auto capacity = static_cast<std::size_t>(roundup(from.CheckBody(size)));
        const uint8_t* bytes = from._buffer.data() + from.pos;
        if (_buffer.size() == capacity) {
            GC_STORAGE_UNPOISON(_buffer.data(), _buffer.size());
            if (size > 0) std::memcpy(_buffer.data(), bytes, static_cast<std::size_t>(size));
            std::memset(_buffer.data() + size, 0, capacity - static_cast<std::size_t>(size));
        } else {
            StoragePool::Storage storage = StoragePool::TakeFilled(capacity, bytes, size);
            StoragePool::Give(_buffer);
            _buffer = std::move(storage);
        }
        count = size;
        pos = tranpos = 0;
        from.pos += size;
    }

    int32_t pos = 0;
    int32_t tranpos = 0;

private:
    // `size`, when that many bytes are left for a body; raises MarshalException otherwise.
    int32_t CheckBody(int32_t size) const {
        if (size < 0 || size > count - pos) ThrowShortRead("a message body", size);
        return size;
    }

    // The storage goes back to the pool at the end (set for a received body only; never copied or moved).
    bool m_recycle = false;

private:
    template <typename T>
    OctetsStream& Put(T v) {
        if constexpr (sizeof(T) == 1) {
            if (static_cast<size_t>(count) < _buffer.size()) {
                _buffer[static_cast<size_t>(count++)] = v;
                return *this;
            }
            append(&v, 1);
        } else {
            T be = BigEndian(v);
            append(reinterpret_cast<const uint8_t*>(&be), sizeof(T));
        }
        return *this;
    }

    // Checks once that the whole value is there; a failing read leaves `pos` unchanged and names the
    // value (`what`) in its error.
    template <typename T>
    T Take(const char* what) {
        if (pos > count - static_cast<int32_t>(sizeof(T))) ThrowShortRead(what, static_cast<int32_t>(sizeof(T)));
        T v;
        std::memcpy(&v, _buffer.data() + pos, sizeof(T));
        pos += static_cast<int32_t>(sizeof(T));
        return BigEndian(v);
    }

    template <typename T>
    static T BigEndian(T v) {
        if constexpr (sizeof(T) == 1)
            return v;
        else if constexpr (sizeof(T) == 2)
            return ByteOrder::byteorder_16(v);
        else if constexpr (sizeof(T) == 4)
            return ByteOrder::byteorder_32(v);
        else
            return ByteOrder::byteorder_64(v);
    }

    uint32_t UncompactLongForm();
    // Drops the bytes before the read position (the position becomes 0).
    void DiscardConsumed();
    // Reads a length prefix and checks that the bytes are there; `who` names the reader in the warnings
    // (null for the readers that raise without a warning).
    int32_t TakeLength(const char* who);
    // The error of a read of `what` that needs `size` bytes at `pos` where fewer are left.
    [[noreturn]] void ThrowShortRead(const std::string& what, int64_t size) const;
    // Decodes in `encoding`, or in the encoding named `charset` when it is null; decoder failures become
    // System::SystemException with the decoder's message.
    static std::string DecodeText(std::span<const uint8_t> bytes, const System::Text::Encoding* encoding,
                                  std::string_view charset);
};

}  // namespace VASK::Common
