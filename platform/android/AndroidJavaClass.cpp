/*
 * Finds Java classes by exact name in a fixed table and passes static calls and field reads to the
 * functions stored there. The constructor looks the name up once and throws if it is absent, so
 * CallStatic and GetStatic use m_info without a null check.
 */
#include "android/AndroidJavaClass.h"

#include "android/CInterface.h"
#include "android/CopyAssetDirectory.h"
#include "android/HashMap.h"
#include "android/InstallApk.h"
#include "android/StatFs.h"
#include "android/VornicPlayer.h"
#include "android/ZtPlatform.h"

namespace {

const std::map<std::string, AndroidJavaClass::ClassInfo, std::less<>>& Classes() {
    // Built at the first lookup and not changed afterwards, so the pointers Find returns stay
    // valid. The activity class has an empty entry: its name is found, but creating an instance or
    // naming a static member raises an exception.
    static const std::map<std::string, AndroidJavaClass::ClassInfo, std::less<>> s_classes = {
        {StatFs::ClassName, StatFs::Class()},
        {HashMap::ClassName, HashMap::Class()},
        {CopyAssetDirectory::ClassName, CopyAssetDirectory::Class()},
        {VornicPlayer::ClassName, VornicPlayer::Class()},
        {VornicPlayer::ActivityClassName, AndroidJavaClass::ClassInfo{}},
        {CInterface::ClassName, CInterface::Class()},
        {InstallApk::ClassName, InstallApk::Class()},
        {ZtPlatform::ClassName, ZtPlatform::Class()},
    };
    return s_classes;
}

}  // namespace

const AndroidJavaClass::ClassInfo* AndroidJavaClass::Find(std::string_view className) {
    const auto it = Classes().find(className);
    return it != Classes().end() ? &it->second : nullptr;
}

AndroidJavaClass::AndroidJavaClass(std::string className) : m_className(std::move(className)) {
    m_info = Find(m_className);
    if (m_info == nullptr) throw AndroidJavaException("java.lang.ClassNotFoundException: " + m_className);
}

JavaValue AndroidJavaClass::CallStatic(std::string_view method, const JavaArgs& args) const {
    const auto it = m_info->staticMethods.find(method);
    if (it == m_info->staticMethods.end()) {
        throw AndroidJavaException("java.lang.NoSuchMethodError: " + m_className + "." + std::string(method));
    }
    // The arguments are passed on unchecked; the registered function has to check their number and
    // types.
    return it->second(args);
}

JavaValue AndroidJavaClass::GetStatic(std::string_view field) const {
    const auto it = m_info->staticFields.find(field);
    if (it == m_info->staticFields.end()) {
        throw AndroidJavaException("java.lang.NoSuchFieldError: " + m_className + "." + std::string(field));
    }
    // A field is stored as a function, so its value is worked out at each read.
    return it->second();
}
