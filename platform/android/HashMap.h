#pragma once
// java.util.HashMap of texts, keeping the order of insertion for inspection.

#include <string>
#include <utility>
#include <vector>

#include "android/AndroidJavaClass.h"

class HashMap : public AndroidJavaObject {
    SYSTEM_TYPE(HashMap, AndroidJavaObject, "java.util.HashMap")
public:
    static inline const std::string ClassName = "java.util.HashMap";
    static AndroidJavaClass::ClassInfo Class();

    HashMap() : AndroidJavaObject(ClassName) {}

    // put(key, value): replaces the value of an existing key.
    JavaValue Call(std::string_view method, const JavaArgs& args) override;
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return m_entries; }

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
};
