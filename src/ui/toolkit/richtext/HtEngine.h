#pragma once
// Kestrane::HtEngine: the rich-text engine's global settings, its device and its logger. Every
// message goes to the logger whatever `LogLevel` says. Main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "system/Format.h"
#include "system/Ref.h"
#include "ui/toolkit/richtext/HtColor.h"
#include "ui/toolkit/richtext/HtDevice.h"
#include "ui/toolkit/richtext/HtLogger.h"

namespace Kestrane {

class HtCompiler;

class HtEngine {
public:
    // Loads an atlas or font by its resource path; null when missing.
    using LoadResource = std::function<Ref<VornicEngine::Object>(const std::string& path)>;

    // The device (a diagnostic console device until another is registered).
    static HtDevice& Device();
    static HtLogger& Logger();
    // Calls the old device's OnRelease, then installs the new one (null restores the console device).
    static void RegisterDevice(Ref<HtDevice> device);
    static void RegisterLogger(Ref<HtLogger> logger);

    static void Log(HtLogLevel level, std::string_view message);
    template <typename... Args>
    static void Log(HtLogLevel level, std::string_view format, const Args&... args) {
        Log(level, std::string_view(System::Format::String(format, args...)));
    }

    // A layout compiler from its pool; Dispose gives it back.
    static Ref<HtCompiler> GetCompiler();

    static inline HtLogLevel LogLevel = HtLogLevel::Debug;
    static inline HtColor DefaultColor = HtColor::white();
    static inline HtColor LinkHoverColor = HtColor::blue();
    static inline float LinkPressedFactor = 0.6f;
    static inline std::string LinkFunctionName = "onLinkClicked";
    static inline std::u16string DefaultFontFace = u"default";
    static inline int32_t DefaultFontSize = 16;
    static inline HtColor DefaultLinkColor = HtColor::yellow();
    static inline LoadResource m_loadRes;

    // Back to the defaults above, with the console device and logger (for tests and shutdown).
    static void Reset();
};

}  // namespace Kestrane
