#pragma once
// ANativeRuntime: sets the native library up once at start (the data path, the two log callbacks and
// the script-error callbacks of the bridge) and holds the conversion functions native code may call.
// The script-error text lives with the bridge's error transport (LuaInterface::LuaErrorTransport::lua_errMsg).

#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "system/Object.h"
#include "system/Ref.h"

class ANativeRuntime {
public:
    static constexpr const char* IMPORT_NAME = "Velmora";

    using LogCallback = void (*)(int32_t logType, const char* log);
    using ExceptionCallback = void (*)(const char* log);

    // The set-up the bootstrap runs once, before anything else uses the native library.
    static void Init();
    static void setupAssetFILEWrapper(std::string_view strPath);
    // Hands the message and exception callbacks to the native library (each made once and kept).
    static void InitEncodingConvertor();
    static void exp_set_is_debugbuild(bool isDebug);
    static void exp_mainThreadTaskInit();

    // The message callback: type 2 a warning, 3 a plain message, 0, 1 and 4 an error, any other type
    // nothing; a null text is logged as "<log is null>". Never throws.
    static void VornicLog(int32_t logType, const char* log);
    // The exception callback: the text as an error. Never throws.
    static void VornicException(const char* log);

    // Keeps `obj` alive for the life of the process (something handed to native code); returns it.
    static Ref<System::Object> addRef(Ref<System::Object> obj);

    // UTF-16 to bytes of `codePage` (936 is served by UTF-8). With a null outBuffer: the size the
    // result needs. With outSize smaller than the result: -1 and nothing written. Else the result's
    // size after copying it. An unknown code page gives -1.
    static int32_t WcsToMbsConverter(int32_t codePage, const char16_t* inStr, int32_t inLen, uint8_t* outBuffer,
                                     int32_t outSize);
    // Bytes of `codePage` to UTF-16 units, with the same rules (sizes in UTF-16 units).
    static int32_t MbsToWcsConverter(int32_t codePage, const uint8_t* inStr, int32_t inLen, char16_t* outBuffer,
                                     int32_t outSize);

    static LogCallback CachedLogCallback() { return s_logCallback; }
    static ExceptionCallback CachedExceptionCallback() { return s_exceptionCallback; }

private:
    static inline std::mutex m_refLock;
    static inline std::vector<Ref<System::Object>> m_refHolder;
    static inline LogCallback s_logCallback = nullptr;
    static inline ExceptionCallback s_exceptionCallback = nullptr;
};
