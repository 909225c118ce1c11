/*
 * Start-up hands the native library the data path, the log and exception callbacks and the
 * script-error callbacks, all from Init. Later calls arrive from the native side: both message
 * callbacks end in VornicLog, which picks a Debug level by type, and the two converters share
 * Deliver for their size and copy rules. Exceptions derived from std::exception are caught before
 * they can reach the native caller. The callback pointers and the list of kept references are
 * static state of the class.
 */
#include "assets/ANativeRuntime.h"

#include <cstring>
#include <string>

#include "bridge/LuaErrorTransport.h"
#include "system/NativeLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "system/Text/Encoding.h"

namespace {

const NativeEntry<void (*)(const char*)> s_setupAssetFILEWrapper{"setupAssetFILEWrapper"};
const NativeEntry<void (*)(ANativeRuntime::LogCallback)> s_initVornicLog{"exp_init_VornicLog"};
const NativeEntry<void (*)(ANativeRuntime::ExceptionCallback)> s_initVornicException{"exp_init_VornicException"};
const NativeEntry<void (*)(int32_t)> s_setIsDebugBuild{"exp_set_is_debugbuild"};
const NativeEntry<void (*)()> s_mainThreadTaskInit{"exp_mainThreadTaskInit"};

// Native code calls these through C function pointers: nothing may escape them.
void LogCallbackEntry(int32_t logType, const char* log) { ANativeRuntime::VornicLog(logType, log); }
void ExceptionCallbackEntry(const char* log) { ANativeRuntime::VornicException(log); }

// Code page 936 takes the default encoding and never reaches the lookup by number.
const System::Text::Encoding& EncodingOf(int32_t codePage) {
    return codePage == 936 ? System::Text::Encoding::Default() : System::Text::Encoding::GetEncoding(codePage);
}

// Copies `result` (of `count` units) into `out` under the rules of the two converters.
template <typename Unit>
int32_t Deliver(const Unit* result, size_t count, Unit* out, int32_t outSize) {
    // Sizes are returned as int32_t, so a larger count cannot be reported. For a 5-unit result, a
    // null `out` gives 5, an outSize of 4 gives -1 with nothing written, and an outSize of 8
    // copies 5 units and gives 5. No terminator is added.
    if (count > 0x7FFFFFFF) return -1;
    const auto size = static_cast<int32_t>(count);
    if (out == nullptr) return size;
    if (outSize < size) return -1;
    // An empty result may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (count > 0) std::memcpy(out, result, count * sizeof(Unit));
    return size;
}

}  // namespace

void ANativeRuntime::Init() {
    setupAssetFILEWrapper(VornicEngine::Application::dataPath());
    InitEncodingConvertor();
    // The throw and try-catch callbacks of the script-error transport; they are plain functions
    // with static lifetime, so nothing more is needed to keep them alive.
    LuaInterface::LuaErrorTransport::Register();
}

void ANativeRuntime::setupAssetFILEWrapper(std::string_view strPath) {
    // A string_view need not end in a zero byte, so the C call gets a terminated copy.
    const std::string path(strPath);
    s_setupAssetFILEWrapper(path.c_str());
}

void ANativeRuntime::InitEncodingConvertor() {
    // The pointer is set on the first call only, so a repeated call registers the same one again.
    if (s_logCallback == nullptr) s_logCallback = &LogCallbackEntry;
    s_initVornicLog(s_logCallback);
    if (s_exceptionCallback == nullptr) s_exceptionCallback = &ExceptionCallbackEntry;
    s_initVornicException(s_exceptionCallback);
}

void ANativeRuntime::exp_set_is_debugbuild(bool isDebug) { s_setIsDebugBuild(isDebug ? 1 : 0); }

void ANativeRuntime::exp_mainThreadTaskInit() { s_mainThreadTaskInit(); }

void ANativeRuntime::VornicLog(int32_t logType, const char* log) {
    try {
        // Building a string_view from a null pointer is undefined, hence the substitute text.
        const std::string_view text = log != nullptr ? std::string_view(log) : std::string_view("<log is null>");
        switch (logType) {
            case 2:
                VornicEngine::Debug::LogWarning(text);
                break;
            case 3:
                VornicEngine::Debug::Log(text);
                break;
            case 0:
            case 1:
            case 4:
                VornicEngine::Debug::LogError(text);
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        // A log handler failed; the native caller cannot take an exception, and there is nowhere else to report it.
    }
}

// Type 0 selects the error branch, and the catch in VornicLog covers this path too.
void ANativeRuntime::VornicException(const char* log) { VornicLog(0, log); }

// The list only grows, and the lock lets several threads add to it.
Ref<System::Object> ANativeRuntime::addRef(Ref<System::Object> obj) {
    std::lock_guard guard(m_refLock);
    m_refHolder.push_back(obj);
    return obj;
}

int32_t ANativeRuntime::WcsToMbsConverter(int32_t codePage, const char16_t* inStr, int32_t inLen, uint8_t* outBuffer,
                                          int32_t outSize) {
    try {
        // A negative length would turn into a huge size_t below. Null input with length 0 is
        // accepted as empty text.
        if (inLen < 0 || (inStr == nullptr && inLen > 0)) return -1;
        const std::vector<uint8_t> bytes =
            EncodingOf(codePage).GetBytes(std::u16string_view(inStr, static_cast<size_t>(inLen)));
        return Deliver(bytes.data(), bytes.size(), outBuffer, outSize);
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t ANativeRuntime::MbsToWcsConverter(int32_t codePage, const uint8_t* inStr, int32_t inLen, char16_t* outBuffer,
                                          int32_t outSize) {
    try {
        if (inLen < 0 || (inStr == nullptr && inLen > 0)) return -1;
        const std::u16string units =
            EncodingOf(codePage).GetChars(std::span<const uint8_t>(inStr, static_cast<size_t>(inLen)));
        return Deliver(units.data(), units.size(), outBuffer, outSize);
    } catch (const std::exception&) {
        return -1;
    }
}
