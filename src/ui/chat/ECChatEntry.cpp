/*
 * Sets up the rich-text engine's static settings for chat and forwards its log messages to the
 * engine log. The resource loader outlives a call in s_loader, so Init can be repeated without
 * passing it again.
 */
#include "ui/chat/ECChatEntry.h"

#include <string>

#include "engine/core/Debug.h"
#include "ui/chat/ECTextItemComponent.h"
#include "ui/toolkit/richtext/FeskDevice.h"
#include "ui/toolkit/richtext/HtColor.h"

using Kestrane::HtEngine;
using Kestrane::HtLogLevel;
using VornicEngine::Debug;

void ECChatEntry::ECVornicLogger::Log(HtLogLevel level, std::string_view message) {
    switch (level) {
        case HtLogLevel::Debug:
            Debug::Log("[DEBUG]" + std::string(message));
            break;
        case HtLogLevel::Info:
            Debug::Log("[INFO]" + std::string(message));
            break;
        case HtLogLevel::Warning:
            Debug::LogWarning("[WARN]" + std::string(message));
            break;
        case HtLogLevel::Error:
            Debug::LogError("[ERROR]" + std::string(message));
            break;
    }
}

void ECChatEntry::Init(HtEngine::LoadResource loader) {
    HtEngine::RegisterLogger(MakeRef<ECVornicLogger>());
    HtEngine::RegisterDevice(MakeRef<Kestrane::Fesk::FeskDevice>());
    HtEngine::LinkHoverColor = Kestrane::HtColor::Parse(u"#FF4444");
    HtEngine::LinkPressedFactor = 0.5f;
    HtEngine::LinkFunctionName = "onLinkClicked";
    // Only a non-empty loader is kept, so a first call without one still lets a later call supply
    // it; after that, further loaders are ignored.
    if (!s_loader && loader) s_loader = std::move(loader);
    // Assigned on every call, which leaves the engine's loader empty until one has been kept.
    HtEngine::m_loadRes = s_loader;
    // The one component kind chat markup may attach to links and embedded objects.
    Kestrane::Fesk::FeskDevice::AllowComponentType(ECTextItemComponent::StaticType());
}
