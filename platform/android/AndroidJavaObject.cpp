/*
 * Creates instances through the class table and supplies the default for instance calls and field
 * reads, which is to throw. A subclass overrides Call or Get for the members it has and can hand
 * unknown method names to NoSuchMethod.
 */
#include "android/AndroidJavaObject.h"

#include "android/AndroidJavaClass.h"

Ref<AndroidJavaObject> AndroidJavaObject::New(const std::string& className, const JavaArgs& args) {
    const AndroidJavaClass::ClassInfo* info = AndroidJavaClass::Find(className);
    if (info == nullptr) throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
    // The name is known here, but its entry has no constructor, hence a different exception.
    if (!info->constructor) throw AndroidJavaException("java.lang.InstantiationException: " + className);
    return info->constructor(args);
}

JavaValue AndroidJavaObject::Call(std::string_view method, const JavaArgs& /*args*/) { NoSuchMethod(method); }

JavaValue AndroidJavaObject::Get(std::string_view field) const {
    throw AndroidJavaException("java.lang.NoSuchFieldError: " + m_className + "." + std::string(field));
}

void AndroidJavaObject::NoSuchMethod(std::string_view method) const {
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + m_className + "." + std::string(method));
}
