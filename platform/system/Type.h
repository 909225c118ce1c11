#pragma once
// System::Type: the one record of a reference class. Every view of the classes (scripts' type names,
// type descriptors, scene look-ups by type name, components named in bundles) reads it from here.
//
// A class declares its type with one line in its body:
//     SYSTEM_TYPE(GameObject, VornicEngine::Object, "VornicEngine.GameObject")
// The full name is spelled as the bridge spells it: namespaces joined by '.', nested classes joined
// by '+' ("AFileWrapper+AFileMemoryStream"). The short name is the last segment, the dotted name
// turns every '+' into '.'.
//
// The line also registers the type before main runs (an initialiser in every file that sees the
// class), so a look-up by name finds a class whether or not any code has touched it yet. The
// libraries are linked whole (cmake/GameClient.cmake), so no registration is dropped by the linker.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace System {

class Object;
// The scripts' face of a class (its table of script functions). An opaque record at this layer: the
// script bindings, above it, define and fill it; the type record only carries it.
struct ScriptBinding;

class Type {
public:
    // Makes a default-constructed instance, not yet held by any Ref.
    using CreateFunction = Object* (*)();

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

    // A class declared SYSTEM_TYPE_CREATABLE (concrete, with a public default constructor) can be made
    // by type alone, as a component named in a bundle is. CreateInstance returns a new object with no
    // Ref on it yet; null when the class cannot be made that way.
    bool CanCreate() const { return m_create != nullptr; }
    Object* CreateInstance() const { return m_create != nullptr ? m_create() : nullptr; }

    // The script binding of the class (its table of script functions) and the name the scripts
    // load it by (the package key, "System.Type"); null and empty while the class is not bound.
    const ScriptBinding* Binding() const { return m_binding; }
    const std::string& ScriptName() const { return m_scriptName; }
    void SetCreate(CreateFunction create) const;
    // Attaches the binding; set once per class, before main, by the list of binding classes.
    void SetBinding(const ScriptBinding* binding, std::string_view scriptName) const;

    // Registered types by full name; null when unknown.
    static const Type* FindByFullName(std::string_view fullName);
    // Every registered type whose short name is `name`, in full-name order.
    static std::vector<const Type*> FindByShortName(std::string_view name);
    // Every registered type, in full-name order.
    static std::vector<const Type*> AllTypes();

private:
    std::string m_name;
    std::string m_fullName;
    std::string m_dottedName;
    const Type* m_base;
    mutable CreateFunction m_create = nullptr;
    mutable const ScriptBinding* m_binding = nullptr;
    mutable std::string m_scriptName;
};

namespace detail {

template <typename T>
Object* CreateDefault() {
    static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>,
                  "SYSTEM_TYPE_CREATABLE needs a concrete class with a public default constructor");
    return new T();
}

// Reaches a class's StaticType() while the program starts, which records the type; with a creation
// function, attaches it to the record. Defined out of line: every file that sees a class starts up
// with a call here, not with its own inlined copy of the class's StaticType() (the copies made the
// start-up code a fifth of the program, all of it resident).
struct TypeRegistration {
    explicit TypeRegistration(const Type& (*staticType)());
    TypeRegistration(const Type& (*staticType)(), Type::CreateFunction create);
};

}  // namespace detail

}  // namespace System

// Declares the run-time type of a class derived from System::Object. Place it first in the class body.
#define SYSTEM_TYPE(Self, Base, FullNameText)                                                           \
public:                                                                                                 \
    static const ::System::Type& StaticType() {                                                         \
        static const ::System::Type s_type(FullNameText, &Base::StaticType());                          \
        return s_type;                                                                                  \
    }                                                                                                   \
    const ::System::Type& GetType() const override { return StaticType(); }                             \
                                                                                                        \
private:                                                                                                \
    static inline const ::System::detail::TypeRegistration s_systemTypeRegistration{&Self::StaticType}; \
                                                                                                        \
private:

// Lets the type be made by type alone (System::Type::CreateInstance). Place it in the class's .cpp, at
// namespace scope, where every member's type is complete: SYSTEM_TYPE_CREATABLE(VornicEngine::AudioSource).
#define SYSTEM_TYPE_CREATABLE_JOIN2(a, b) a##b
#define SYSTEM_TYPE_CREATABLE_JOIN(a, b) SYSTEM_TYPE_CREATABLE_JOIN2(a, b)
#define SYSTEM_TYPE_CREATABLE(Class)                                                                                   \
    [[maybe_unused]] static const ::System::detail::TypeRegistration SYSTEM_TYPE_CREATABLE_JOIN(s_systemTypeCreatable, \
                                                                                                __COUNTER__) {         \
        &Class::StaticType, &::System::detail::CreateDefault<Class>                                                    \
    }
