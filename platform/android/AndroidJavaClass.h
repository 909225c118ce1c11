#pragma once
// A Java class by name, for its static methods and fields, and the registry of the classes the
// client calls. An unknown class raises java.lang.ClassNotFoundException.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "android/AndroidJavaObject.h"

class AndroidJavaClass {
public:
    using StaticMethod = std::function<JavaValue(const JavaArgs&)>;
    using Constructor = std::function<Ref<AndroidJavaObject>(const JavaArgs&)>;

    struct ClassInfo {
        Constructor constructor;  // null: the class cannot be instantiated
        std::map<std::string, StaticMethod, std::less<>> staticMethods;
        std::map<std::string, std::function<JavaValue()>, std::less<>> staticFields;
    };

    explicit AndroidJavaClass(std::string className);

    const std::string& ClassName() const { return m_className; }
    JavaValue CallStatic(std::string_view method, const JavaArgs& args = {}) const;
    JavaValue GetStatic(std::string_view field) const;

    // The class, or null when the Java side has no such class.
    static const ClassInfo* Find(std::string_view className);

private:
    std::string m_className;
    const ClassInfo* m_info;
};
