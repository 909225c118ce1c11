#include "android/VornicPlayer.h"

AndroidJavaClass::ClassInfo VornicPlayer::Class() {
    AndroidJavaClass::ClassInfo info;
    info.staticFields["currentActivity"] = [] { return JavaValue(CurrentActivity()); };
    info.staticMethods["gc"] = [](const JavaArgs&) {
        ++s_gcCount;
        return JavaValue();
    };
    return info;
}

Ref<AndroidJavaObject> VornicPlayer::CurrentActivity() {
    static const Ref<AndroidJavaObject> s_activity = MakeRef<AndroidJavaObject>(ActivityClassName);
    return s_activity;
}
