#pragma once
// PropertyReference: names a property of a component (the component and a member name) and
// converts values between the basic types (text, int, float, double). Members cannot be reached by
// name on this platform: Get and Set(value) only log "Reflection is not supported on this
// platform", so a reference can be configured, compared and printed, never read or written.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "system/Object.h"
#include "system/Ref.h"
#include "system/Type.h"

class PropertyReference : public System::Object {
    SYSTEM_TYPE(PropertyReference, System::Object, "PropertyReference")
public:
    PropertyReference() = default;
    PropertyReference(VornicEngine::Component* target, std::string fieldName);

    VornicEngine::Component* target() const { return mTarget.Get(); }
    void Settarget(VornicEngine::Component* value) { mTarget = Ref<VornicEngine::Component>(value); }
    const std::string& name() const { return mName; }
    void Setname(std::string value) { mName = std::move(value); }

    // A live target and a non-empty name.
    bool isValid() const;
    // False without a target; a behaviour's enabled flag; true for any other component.
    bool isEnabled() const;
    void Set(VornicEngine::Component* target, std::string name);
    void Clear();
    void Reset() {}

    // Logs the reflection error; yields null.
    Ref<System::Object> Get() const;
    // Logs the reflection error; yields false.
    bool Set(const Ref<System::Object>& value);
    // The void type: no member type is known without reflection.
    const System::Type& GetPropertyType() const;

    std::string ToString() const override { return ToString(mTarget.Get(), mName); }
    // "Type.property" with the type name after its last dot; "Type.[property]" for an empty name;
    // empty without a component.
    static std::string ToString(const VornicEngine::Component* comp, const std::string& property);

    bool Equals(const System::Object* other) const override;
    // One hash for every reference.
    int32_t GetHashCode() const override;

    static const System::Type& VoidType();
    // Converts in place; true when the value now has type `to`. A failed conversion leaves it.
    static bool Convert(Ref<System::Object>& value, const System::Type& from, const System::Type& to);
    // With a null value the source type is `to` itself.
    static bool Convert(Ref<System::Object>& value, const System::Type& to);
    static bool Convert(const System::Type& from, const System::Type& to);

private:
    Ref<VornicEngine::Component> mTarget;
    std::string mName;
};
