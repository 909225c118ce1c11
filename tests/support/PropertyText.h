#pragma once
// PropertyText: the properties of one instance as one text ("name=value;" each), so that a copy
// compares with its original in one line and a failure shows which property differs. An object
// reads as its text and, for an engine object, its instance id (the same object, not a look-alike).

#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector4.h"
#include "system/Object.h"

class PropertyText {
public:
    template <typename T>
    PropertyText& operator()(const char* name, const T& value) {
        m_out << name << '=' << value << ';';
        return *this;
    }
    PropertyText& operator()(const char* name, const System::Object* value) {
        m_out << name << '=';
        if (value == nullptr) {
            m_out << "null";
        } else {
            m_out << value->ToString();
            if (const auto* engine = dynamic_cast<const VornicEngine::Object*>(value)) {
                m_out << '#' << engine->GetInstanceID();
            }
        }
        m_out << ';';
        return *this;
    }
    // No text reads apart from the empty text.
    PropertyText& operator()(const char* name, const std::optional<std::string>& text) {
        m_out << name << '=' << (text ? '"' + *text + '"' : std::string("none")) << ';';
        return *this;
    }
    PropertyText& operator()(const char* name, const VornicEngine::Vector4& v) {
        m_out << name << "=(" << v.x << ',' << v.y << ',' << v.z << ',' << v.w << ");";
        return *this;
    }
    std::string str() const { return m_out.str(); }

private:
    std::ostringstream m_out;
};
