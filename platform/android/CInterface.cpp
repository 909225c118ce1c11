/*
 * Answers the client's SDK requests through one shared instance, which is reached by the static
 * field and takes requests through Call. The channel id comes from the environment, with a
 * built-in default.
 */
#include "android/CInterface.h"

#include <cstdlib>

#include "android/HashMap.h"

AndroidJavaClass::ClassInfo CInterface::Class() {
    AndroidJavaClass::ClassInfo info;
    info.staticFields["currentCInterface"] = [] { return JavaValue(currentCInterface()); };
    return info;
}

Ref<AndroidJavaObject> CInterface::currentCInterface() {
    // The static reference keeps the instance alive between calls, so each read of the field gives
    // the same object.
    static const Ref<AndroidJavaObject> s_instance = MakeRef<CInterface>();
    return s_instance;
}

std::string CInterface::ChannelId() {
    const char* value = std::getenv(ChannelIdVariable);
    return value != nullptr && *value != '\0' ? std::string(value) : DefaultChannelId;
}

JavaValue CInterface::Call(std::string_view method, const JavaArgs& args) {
    if (method != "action") NoSuchMethod(method);
    const std::string& name = Arg<std::string>(args, 0, "CInterface.action");
    const auto& parameters = Arg<Ref<AndroidJavaObject>>(args, 1, "CInterface.action");
    // The map is required even for getChannelId, which takes nothing from it; a null reference is
    // refused too.
    if (!parameters || !parameters->Is<HashMap>()) {
        throw AndroidJavaException("java.lang.IllegalArgumentException: CInterface.action needs a java.util.HashMap");
    }
    if (name == "getChannelId") return ChannelId();
    throw AndroidJavaException("java.lang.UnsupportedOperationException: CInterface.action \"" + name + "\"");
}
