#pragma once
// A failure on the Java side: an unknown class, method or field, wrong arguments, or what the Java
// method itself raised. The message starts with the Java exception's class name.

#include "system/Exception.h"

class AndroidJavaException : public System::Exception {
public:
    using System::Exception::Exception;
    const char* KindName() const noexcept override { return "VornicEngine.AndroidJavaException"; }
};
