#pragma once
// System::Type: the run-time description of a reference class, as the script bridge sees it.
//
// A class declares its type with one line in its body:
//     SYSTEM_TYPE(GameObject, VornicEngine::Object, "VornicEngine.GameObject")
// The full name is spelled as the bridge spells it: namespaces joined by '.', nested classes joined
// by '+' ("AFileWrapper+AFileMemoryStream"). The short name is the last segment, the dotted name
// turns every '+' into '.'.

#include <string>
#include <string_view>
#include <vector>

namespace System {

class Type {
public:
    Type(std::string_view fullName, const Type* baseType);
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    // "GameObject"
    const std::string& Name() const { return m_name; }
    // "VornicEngine.GameObject", "AFileWrapper+AFileMemoryStream"
    const std::string& FullName() const { return m_fullName; }
    // "AFileWrapper.AFileMemoryStream"
    const std::string& DottedName() const { return m_dottedName; }
    // Null only for System.Object.
    const Type* BaseType() const { return m_base; }

    // True when this type is `other` or derives from it.
    bool IsSubclassOrSame(const Type& other) const;
    bool IsSubclassOf(const Type& other) const { return this != &other && IsSubclassOrSame(other); }
    bool IsAssignableFrom(const Type& derived) const { return derived.IsSubclassOrSame(*this); }

    // Every type whose StaticType() has been reached, looked up by full name; null when unknown.
    static const Type* FindByFullName(std::string_view fullName);
    static std::vector<const Type*> AllTypes();

private:
    std::string m_name;
    std::string m_fullName;
    std::string m_dottedName;
    const Type* m_base;
};

}  // namespace System

// Declares the run-time type of a class derived from System::Object. Place it first in the class body.
#define SYSTEM_TYPE(Self, Base, FullNameText)                                  \
public:                                                                        \
    static const ::System::Type& StaticType() {                                \
        static const ::System::Type s_type(FullNameText, &Base::StaticType()); \
        return s_type;                                                         \
    }                                                                          \
    const ::System::Type& GetType() const override { return StaticType(); }    \
                                                                               \
private:
