/*
 * Fills one static record with the chat's rich-text settings; calling it again writes the same
 * values.
 */
#include "ui/ECChatEntry.h"

void ECChatEntry::Init() {
    s_setup.linkColor = "#FF4444";
    s_setup.linkPressFactor = 0.5f;
    s_setup.linkEventName = "onLinkClicked";
    s_setup.loggerRegistered = true;
    s_setup.uiDeviceRegistered = true;
    s_setup.resourceLoaderRegistered = true;
    s_setup.initialised = true;
}
