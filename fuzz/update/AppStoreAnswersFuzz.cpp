// Any bytes as one answer of the app-store channel's SDK: the first byte picks which of the five
// answer handlers reads the rest as its XML text. An answer either reaches the handler with its
// values, which the progress display then formats, or raises the class library's exception; nothing
// else escapes, crashes or hangs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "system/Exception.h"
#include "update/ProgramUpdateKWQ.h"

namespace {

// Formats what an answer carried as the progress display would, and checks it stays printable.
void Show(int64_t received, int64_t total) {
    const std::string size = ProgramUpdateKWQ::FormatFileSize(total);
    const std::string progress = ProgramUpdateKWQ::FormatProgressSize(received, total);
    if (size.empty() || progress.empty()) __builtin_trap();
}

ProgramUpdateKWQ& Channel() {
    static ProgramUpdateKWQ* kwq = [] {
        VornicEngine::Debug::SetEchoToStandardError(false);
        ProgramUpdateKWQ* k = ProgramUpdateKWQ::Instance();
        k->m_OnCheckNeedUpdateInfoEvent = [](int64_t apk, const std::string&, int64_t patch, int32_t,
                                             const std::string&, int32_t) { Show(patch, apk); };
        k->m_OnDownloadAppProgressChangedEvent = [](int64_t received, int64_t total) { Show(received, total); };
        k->m_OnDownloadAppStateChangedEvent = [](int32_t, int32_t, const std::string&) {};
        k->m_OnDownloadKWQProgressChangedEvent = [](const std::string&, int64_t received, int64_t total) {
            Show(received, total);
        };
        k->m_OnDownloadKWQStateChangedEvent = [](const std::string&, int32_t, int32_t, const std::string&) {};
        return k;
    }();
    return *kwq;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    ProgramUpdateKWQ& kwq = Channel();
    const std::string xml(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        switch (data[0] % 5) {
            case 0:
                kwq.OnCheckNeedUpdateInfo(xml);
                break;
            case 1:
                kwq.OnDownloadAppProgressChanged(xml);
                break;
            case 2:
                kwq.OnDownloadAppStateChanged(xml);
                break;
            case 3:
                kwq.OnDownloadKWQProgressChanged(xml);
                break;
            default:
                kwq.OnDownloadKWQStateChanged(xml);
                break;
        }
    } catch (const System::Exception&) {
        // A refused answer: no handler ran.
    }
    return 0;
}
