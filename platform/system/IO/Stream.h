#pragma once
// System::IO::Stream: the abstract byte stream of the class library. Derived streams implement the
// *Core operations; the public Read and Write check their arguments once, here.
//
// Dispose() releases what the stream holds; a stream that is destroyed without being disposed
// releases it in its own destructor.

#include <cstdint>
#include <span>
#include <vector>

#include "system/Object.h"

namespace System::IO {

enum class SeekOrigin : int32_t { Begin = 0, Current = 1, End = 2 };

class Stream : public System::Object {
    SYSTEM_TYPE(Stream, System::Object, "System.IO.Stream")
public:
    virtual bool CanRead() const = 0;
    virtual bool CanSeek() const = 0;
    virtual bool CanWrite() const = 0;
    virtual bool CanTimeout() const { return false; }
    virtual int64_t Length() = 0;
    virtual int64_t Position() = 0;
    virtual void SetPosition(int64_t value) = 0;

    // Reads at most `count` bytes into `buffer` at `offset`; returns how many (0 at the end).
    // Throws ArgumentException when the range does not lie inside `buffer`.
    int32_t Read(std::vector<uint8_t>& buffer, int32_t offset, int32_t count);
    int32_t Read(std::span<uint8_t> buffer) { return ReadCore(buffer); }
    // The next byte, or -1 at the end.
    virtual int32_t ReadByte();
    void Write(const std::vector<uint8_t>& buffer, int32_t offset, int32_t count);
    void Write(std::span<const uint8_t> buffer) { WriteCore(buffer); }

    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
    virtual void SetLength(int64_t value) = 0;
    virtual void Flush() = 0;

    void Dispose() { Dispose(true); }
    void Close() { Dispose(); }

protected:
    virtual int32_t ReadCore(std::span<uint8_t> buffer) = 0;
    virtual void WriteCore(std::span<const uint8_t> buffer) = 0;
    // `disposing` is true for an explicit Dispose; derived classes release their resources and then
    // call the base.
    virtual void Dispose(bool disposing) { (void)disposing; }
};

}  // namespace System::IO
