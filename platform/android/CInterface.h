#pragma once
// com.marrowick.sdk.CInterface.CInterface: the maker's SDK interface. Its static field
// "currentCInterface" is the one instance; its method "action"(name, map) runs a named request
// with a java.util.HashMap of parameters and returns a text.
//
// The one request the client makes is "getChannelId", the distribution channel. On the phone the
// channel is built into the installed package; here it is a setting: the environment variable
// VORNIC_CHANNEL_ID when it is set and not empty, else "vornic_default" (a channel that is not in
// any of the client's channel lists). An unknown request raises
// java.lang.UnsupportedOperationException naming it.

#include <string>

#include "android/AndroidJavaClass.h"

class CInterface : public AndroidJavaObject {
    SYSTEM_TYPE(CInterface, AndroidJavaObject, "com.marrowick.sdk.CInterface.CInterface")
public:
    static inline const std::string ClassName = "com.marrowick.sdk.CInterface.CInterface";
    static inline const char* const ChannelIdVariable = "VORNIC_CHANNEL_ID";
    static inline const std::string DefaultChannelId = "vornic_default";
    static AndroidJavaClass::ClassInfo Class();

    CInterface() : AndroidJavaObject(ClassName) {}

    static Ref<AndroidJavaObject> currentCInterface();
    // The channel id "getChannelId" answers, read from the setting at each call.
    static std::string ChannelId();

    JavaValue Call(std::string_view method, const JavaArgs& args) override;
};
