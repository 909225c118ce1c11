/*
 * Gives one packed file its own positions, counted from 0, on top of an inner stream that may hold
 * more. Open asks the pack system where the bytes lie and picks the inner stream: a native buffer
 * for compressed data, otherwise a file stream. Reads are cut at the window's end and Seek adds
 * the file offset, so m_position and the inner position must move together.
 */
#include "assets/AFileStream.h"

#include <algorithm>

#include "assets/AFileMemoryStream.h"
#include "assets/AFileWrapper.h"
#include "system/Exception.h"
#include "system/IO/FileStream.h"

using System::IO::SeekOrigin;

AFileStream::AFileStream(Ref<System::IO::Stream> stream, bool isCompressed, bool isSepFile,
                         std::optional<std::string> fileName, int64_t fileOffset, int64_t streamLen)
    : m_stream(std::move(stream)),
      m_isCompressed(isCompressed),
      m_isSepFile(isSepFile),
      m_strFileName(std::move(fileName)),
      m_FileOffset(fileOffset),
      m_StreamLen(streamLen) {}

Ref<AFileStream> AFileStream::Open(std::string_view path) {
    std::optional<std::string> fileName;
    int64_t offset = 0;
    int64_t length = 0;
    bool compressed = false;
    if (!AFileWrapper::exp_af_GetFileInfoInRealPckFile(path, fileName, offset, length, compressed) || !fileName) {
        throw System::IO::IOException("failed to call exp_af_GetFileInfoInRealPckFile: " + std::string(path));
    }
    if (compressed) {
        Ref<AFileWrapper::AFileMemoryStream> memory = AFileWrapper::af_OpenRead(path);
        // Read before the move below, which empties memory.
        const int64_t size = memory->Length();
        return MakeRef<AFileStream>(std::move(memory), true, false, std::nullopt, 0, size);
    }
    Ref<System::IO::FileStream> file = MakeRef<System::IO::FileStream>(*fileName);
    // A negative length marks a loose file, which starts at 0 and takes its size from the file
    // itself.
    const bool isSepFile = length < 0;
    const int64_t size = isSepFile ? file->Length() : length;
    Ref<AFileStream> stream =
        MakeRef<AFileStream>(std::move(file), false, isSepFile, std::move(fileName), isSepFile ? 0 : offset, size);
    // The file stream starts at the pack's first byte; this moves it to m_FileOffset.
    stream->SetPosition(0);
    return stream;
}

int32_t AFileStream::ReadCore(std::span<uint8_t> buffer) {
    const int64_t left = m_StreamLen - m_position;
    if (left <= 0 || buffer.empty()) return 0;
    // With length 100, position 90 and a 64-byte buffer this asks for 10 bytes, so the next file
    // of the pack is never read.
    const size_t count = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(buffer.size())));
    const int32_t got = m_stream->Read(buffer.first(count));
    m_position += got;
    return got;
}

int32_t AFileStream::ReadByte() {
    if (m_position + 1 > m_StreamLen) return -1;
    const int32_t byte = m_stream->ReadByte();
    if (byte >= 0) ++m_position;
    return byte;
}

int64_t AFileStream::Seek(int64_t offset, SeekOrigin origin) {
    int64_t base = 0;
    switch (origin) {
        case SeekOrigin::Begin:
            base = 0;
            break;
        case SeekOrigin::Current:
            base = m_position;
            break;
        case SeekOrigin::End:
            base = m_StreamLen;
            break;
        default:
            throw System::IO::IOException("SeekOrigin wrong");
    }
    // A target before the file's first byte would move the inner stream into the bytes in front of
    // the file (the previous file of the pack), so it is refused and the position stays. One past the
    // end stands, as reads there return nothing.
    int64_t target = 0;
    int64_t inner = 0;
    // Seek(-10, End) in a 100-byte file at offset 4096 gives target 90 and inner 4186. Both sums
    // are checked, since the offset can overflow a target that fits.
    if (__builtin_add_overflow(base, offset, &target) || __builtin_add_overflow(target, m_FileOffset, &inner)) {
        throw System::IO::IOException("The seek target lies outside the range of a stream position.");
    }
    if (target < 0) {
        throw System::IO::IOException("An attempt was made to move the position before the beginning of the stream.");
    }
    // The inner stream moves first: if it throws, m_position keeps its old value.
    m_stream->Seek(inner, SeekOrigin::Begin);
    m_position = target;
    return target;
}

void AFileStream::SetLength(int64_t) {
    throw System::NotImplementedException("The method or operation is not implemented.");
}

void AFileStream::Flush() { throw System::NotImplementedException("The method or operation is not implemented."); }

void AFileStream::WriteCore(std::span<const uint8_t>) {
    throw System::NotImplementedException("The method or operation is not implemented.");
}

void AFileStream::Dispose(bool disposing) {
    if (disposing && m_stream) m_stream->Dispose();
    Stream::Dispose(disposing);
}
