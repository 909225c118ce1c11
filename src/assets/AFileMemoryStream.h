#pragma once
// AFileWrapper.AFileMemoryStream: a read-only, seekable memory stream over one native file buffer.
// It owns the buffer: disposing the stream (or destroying it undisposed) gives the buffer back
// through exp_af_ReleaseFileBuffer once; a second dispose releases nothing.

#include "assets/AFileWrapper.h"
#include "system/IO/UnmanagedMemoryStream.h"

class AFileWrapper::AFileMemoryStream : public System::IO::UnmanagedMemoryStream {
    SYSTEM_TYPE(AFileMemoryStream, System::IO::UnmanagedMemoryStream, "AFileWrapper+AFileMemoryStream")
public:
    using System::IO::UnmanagedMemoryStream::Dispose;
    AFileMemoryStream(uint8_t* pBuffer, int32_t length);
    ~AFileMemoryStream() override;

    bool IsDisposed() const { return disposed; }

protected:
    void Dispose(bool disposing) override;

private:
    void ReleaseBuffer();

    bool disposed = false;
    uint8_t* m_pBuffer;
};
