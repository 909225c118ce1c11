/*
 * Binds the class's static members: reading "currentActivity" runs a getter, and "gc" raises an
 * atomic counter.
 */
#include "android/VornicPlayer.h"

#include "android/VornicPlayerActivity.h"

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
    // Created on the first read and kept, so each caller gets the same activity object.
    static const Ref<AndroidJavaObject> s_activity = MakeRef<VornicPlayerActivity>();
    return s_activity;
}
