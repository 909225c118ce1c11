#pragma once
// ECChatEntry: the chat side's set-up of the rich-text engine, done once by the start routine.
#include <string>

// What the chat set-up gave the rich-text engine.
struct ChatRichTextSetup {
    bool initialised = false;
    std::string linkColor;
    float linkPressFactor = 0.0f;
    std::string linkEventName;
    bool loggerRegistered = false;
    bool uiDeviceRegistered = false;
    bool resourceLoaderRegistered = false;
};

class ECChatEntry {
public:
    using RichTextSetup = ChatRichTextSetup;

    // Link colour "#FF4444", press factor 0.5, link event "onLinkClicked", with the logger, the UI
    // device and the asset manager's loader registered.
    static void Init();
    static const RichTextSetup& Setup() { return s_setup; }

private:
    static inline RichTextSetup s_setup;
};
