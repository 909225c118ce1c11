#pragma once
// PropertyReference: names a property of a component (the component and a member name) and
// converts values between the basic types (text, int, float, double). Members cannot be reached by
// name on this platform: Get and Set(value) only log "Reflection is not supported on this
// platform", so a reference can be configured, compared and printed, never read or written.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "system/Object.h"
#include "system/Ref.h"
#include "system/Type.h"

class PropertyReference : public System::Object {
    SYSTEM_TYPE(PropertyReference, System::Object, "PropertyReference")
public:
    PropertyReference() = default;
    PropertyReference(VornicEngine::Component* target, std::optional<std::string> fieldName);

    VornicEngine::Component* target() const { return mTarget.Get(); }
    void Settarget(VornicEngine::Component* value) { mTarget = Ref<VornicEngine::Component>(value); }
    // No name until one is set, and none again after Clear: unset differs from the empty name.
    const std::optional<std::string>& name() const { return mName; }
    void Setname(std::optional<std::string> value) { mName = std::move(value); }

    // A live target and a name that is set and not empty.
    bool isValid() const;
    // False without a target; a behaviour's enabled flag; true for any other component.
    bool isEnabled() const;
    void Set(VornicEngine::Component* target, std::optional<std::string> name);
    // The target and the name become unset.
    void Clear();
    void Reset() {}

    // Logs the reflection error; yields null.
    Ref<System::Object> Get() const;
    // Logs the reflection error; yields false.
    bool Set(const Ref<System::Object>& value);
    // The void type: no member type is known without reflection.
    const System::Type& GetPropertyType() const;

    // The text form; empty without a live target (Text() tells that case apart).
    std::string ToString() const override { return Text().value_or(std::string()); }
    std::optional<std::string> Text() const { return ToString(mTarget.Get(), mName); }
    // "Type.property" with the type name after its last dot; "Type.[property]" for an unset or empty
    // name; none without a live component.
    static std::optional<std::string> ToString(const VornicEngine::Component* comp,
                                               const std::optional<std::string>& property);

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
    std::optional<std::string> mName;
};
