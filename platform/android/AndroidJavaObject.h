#pragma once
// An instance of a Java class behind the engine's Java bridge. Each class the client calls is a C++
// class here, with real effects where Linux has them.

#include <string>
#include <string_view>

#include "android/AndroidJavaException.h"
#include "android/JavaValue.h"
#include "system/Object.h"

class AndroidJavaObject : public System::Object {
    SYSTEM_TYPE(AndroidJavaObject, System::Object, "VornicEngine.AndroidJavaObject")
public:
    explicit AndroidJavaObject(std::string className) : m_className(std::move(className)) {}

    // A new instance of the class, made with the constructor that takes these arguments.
    static Ref<AndroidJavaObject> New(const std::string& className, const JavaArgs& args);

    const std::string& ClassName() const { return m_className; }
    // Calls an instance method; an unknown one raises java.lang.NoSuchMethodError.
    virtual JavaValue Call(std::string_view method, const JavaArgs& args);
    // Reads an instance field; an unknown one raises java.lang.NoSuchFieldError.
    virtual JavaValue Get(std::string_view field) const;

    // Argument helpers for the classes: the argument at `index` as the asked type, or
    // java.lang.IllegalArgumentException naming the method.
    template <typename T>
    static const T& Arg(const JavaArgs& args, std::size_t index, std::string_view method) {
        if (index >= args.size() || !std::holds_alternative<T>(args[index])) {
            throw AndroidJavaException("java.lang.IllegalArgumentException: bad argument " + std::to_string(index) +
                                       " of " + std::string(method));
        }
        return std::get<T>(args[index]);
    }

protected:
    [[noreturn]] void NoSuchMethod(std::string_view method) const;

private:
    std::string m_className;
};
