/*
 * Holds the rich-text engine's current device and logger and swaps them on request. Each sits in a
 * slot filled on first use with a console default. Registering null puts a fresh console one
 * there, so the accessors can dereference a slot without a check.
 */
#include "ui/toolkit/richtext/HtEngine.h"

#include "engine/core/Debug.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/richtext/HtConsoleDevice.h"

namespace Kestrane {

namespace {

// Allocated once and never deleted, so the slot is still usable during static destruction.
Ref<HtDevice>& DeviceSlot() {
    static Ref<HtDevice>* s_device = new Ref<HtDevice>(MakeRef<HtConsoleDevice>());
    return *s_device;
}

Ref<HtLogger>& LoggerSlot() {
    static Ref<HtLogger>* s_logger = new Ref<HtLogger>(MakeRef<HtConsoleLogger>());
    return *s_logger;
}

}  // namespace

const char* HtConsoleLogger::LevelName(HtLogLevel level) {
    switch (level) {
        case HtLogLevel::Debug:
            return "Debug";
        case HtLogLevel::Info:
            return "Info";
        case HtLogLevel::Warning:
            return "Warning";
        case HtLogLevel::Error:
            return "Error";
    }
    return "Unknown";
}

void HtConsoleLogger::Log(HtLogLevel level, std::string_view message) {
    VornicEngine::Debug::Log(System::Format::String("{0} : {1}", LevelName(level), message));
}

std::string HtFont::ToString() const {
    std::string text = System::Text::Utf::ToUtf8(Face) + std::to_string(Size);
    if (Bold) text += "b";
    if (Italic) text += "i";
    return text;
}

HtDevice& HtEngine::Device() { return *DeviceSlot(); }
HtLogger& HtEngine::Logger() { return *LoggerSlot(); }

void HtEngine::RegisterDevice(Ref<HtDevice> device) {
    // The old device stays alive through its release, whatever that does.
    Ref<HtDevice> old = DeviceSlot();
    // OnRelease runs with the old device still in the slot, so Device() called from it returns
    // that device.
    if (old) old->OnRelease();
    DeviceSlot() = device ? std::move(device) : Ref<HtDevice>(MakeRef<HtConsoleDevice>());
}

void HtEngine::RegisterLogger(Ref<HtLogger> logger) {
    LoggerSlot() = logger ? std::move(logger) : Ref<HtLogger>(MakeRef<HtConsoleLogger>());
}

void HtEngine::Log(HtLogLevel level, std::string_view message) {
    // The local reference keeps the logger alive even if its own Log registers another.
    Ref<HtLogger> logger = LoggerSlot();
    logger->Log(level, message);
}

void HtEngine::Reset() {
    // The device goes first, so its OnRelease can still log to the registered logger.
    RegisterDevice({});
    RegisterLogger({});
    // These values repeat the initialisers in HtEngine.h; change both together.
    LogLevel = HtLogLevel::Debug;
    DefaultColor = HtColor::white();
    LinkHoverColor = HtColor::blue();
    LinkPressedFactor = 0.6f;
    LinkFunctionName = "onLinkClicked";
    DefaultFontFace = u"default";
    DefaultFontSize = 16;
    DefaultLinkColor = HtColor::yellow();
    m_loadRes = nullptr;
}

}  // namespace Kestrane
