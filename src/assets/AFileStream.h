#pragma once
// AFileStream: a read-only, seekable stream over one file of the pack system, whatever its storage:
// a window of the pack file for a stored file (read in place, never copied), the whole ordinary file
// for a loose file, or the native buffer for a compressed file. Positions and lengths are the file's
// own, never the pack's, and no read returns a byte outside the file's window.

#include <optional>
#include <string>
#include <string_view>

#include "system/IO/Stream.h"
#include "system/Ref.h"

class AFileStream : public System::IO::Stream {
    SYSTEM_TYPE(AFileStream, System::IO::Stream, "AFileStream")
public:
    using System::IO::Stream::Dispose;
    // Opens `path` (relative to the layers, '/'-separated). Throws System::IO::IOException
    // "failed to call exp_af_GetFileInfoInRealPckFile: <path>" when the file cannot be located, and
    // the platform's I/O errors when it cannot be read or opened.
    static Ref<AFileStream> Open(std::string_view path);

    bool isCompressed() const { return m_isCompressed; }
    bool isSepFile() const { return m_isSepFile; }
    // The ordinary file the bytes come from (the pack or the loose file); nullopt when compressed.
    const std::optional<std::string>& FileName() const { return m_strFileName; }
    // Where the file's first byte lies in FileName() (0 for loose and compressed files).
    int64_t FileOffset() const { return m_FileOffset; }

    bool CanRead() const override { return true; }
    bool CanSeek() const override { return true; }
    bool CanWrite() const override { return false; }
    bool CanTimeout() const override { return false; }
    int64_t Length() override { return m_StreamLen; }
    int64_t Position() override { return m_position; }
    void SetPosition(int64_t value) override { Seek(value, System::IO::SeekOrigin::Begin); }
    int32_t ReadByte() override;
    // A target past the end is not clipped (reads there return nothing); one before the start throws
    // System::IO::IOException and leaves the position as it was.
    int64_t Seek(int64_t offset, System::IO::SeekOrigin origin) override;
    void SetLength(int64_t value) override;
    void Flush() override;

    AFileStream(Ref<System::IO::Stream> stream, bool isCompressed, bool isSepFile, std::optional<std::string> fileName,
                int64_t fileOffset, int64_t streamLen);

protected:
    int32_t ReadCore(std::span<uint8_t> buffer) override;
    void WriteCore(std::span<const uint8_t> buffer) override;
    void Dispose(bool disposing) override;

private:
    Ref<System::IO::Stream> m_stream;
    bool m_isCompressed;
    bool m_isSepFile;
    std::optional<std::string> m_strFileName;
    int64_t m_FileOffset;
    int64_t m_StreamLen;
    // The file position, kept in step with m_stream (which only this stream moves), so a read costs
    // one call into the inner stream and no position query.
    int64_t m_position = 0;
};
