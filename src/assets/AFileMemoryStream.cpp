#include "assets/AFileMemoryStream.h"

#include "engine/core/Debug.h"

AFileWrapper::AFileMemoryStream::AFileMemoryStream(uint8_t* pBuffer, int32_t length)
    : UnmanagedMemoryStream(pBuffer, length), m_pBuffer(pBuffer) {}

AFileWrapper::AFileMemoryStream::~AFileMemoryStream() {
    try {
        ReleaseBuffer();
    } catch (const std::exception& e) {
        // A destructor must not throw; the only failure is a native library without the entry point.
        VornicEngine::Debug::LogException(e);
    }
}

void AFileWrapper::AFileMemoryStream::ReleaseBuffer() {
    if (disposed) return;
    disposed = true;
    uint8_t* buffer = m_pBuffer;
    m_pBuffer = nullptr;
    AFileWrapper::exp_af_ReleaseFileBuffer(buffer);
}

void AFileWrapper::AFileMemoryStream::Dispose(bool disposing) {
    ReleaseBuffer();
    UnmanagedMemoryStream::Dispose(disposing);
}
