/*
 * Implements a reference made of a component and a member name, plus the conversions between boxed
 * basic values. The conversion overloads without a value or without a source type both end in the
 * three-argument Convert, which picks a branch by the wanted type and replaces the box only once a
 * result exists. Reading and writing through the reference end in a log entry. Types are compared
 * by address throughout, so each type must exist as a single object.
 */
#include "ui/toolkit/tweens/PropertyReference.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "bridge/BoxedKinds.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "system/Boxed.h"
#include "system/Format.h"

SYSTEM_TYPE_CREATABLE(PropertyReference);

using System::Boxed;

namespace {

constexpr const char* kNoReflection = "Reflection is not supported on this platform";

// The type object shared by all boxes of T, used as an identity to compare against.
template <typename T>
const System::Type& TypeOf() {
    return Boxed<T>::StaticType();
}

// The text between surrounding white space, with one leading '+' dropped (from_chars refuses it).
std::string_view Number(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // A '+' before '-' is kept, so "+-5" is refused instead of being read as -5; "+5" becomes "5".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

// Succeeds only when the whole trimmed text is one number in range: " 42 " gives 42, while "12abc"
// stops early and fails. Since from_chars ignores the locale, the decimal sign is always a point.
template <typename T>
bool Parse(const std::string& text, T& out) {
    const std::string_view n = Number(text);
    if (n.empty()) return false;
    const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), out);
    return ec == std::errc() && end == n.data() + n.size();
}

// The value's own text: numbers as the platform prints them, flags as "True"/"False".
std::string TextOf(const System::Object& value) {
    if (const auto* s = System::As<Boxed<std::string>>(&value)) return s->Value;
    if (const auto* i = System::As<Boxed<int32_t>>(&value)) return std::to_string(i->Value);
    if (const auto* f = System::As<Boxed<float>>(&value)) return System::Format::Single(f->Value);
    if (const auto* d = System::As<Boxed<double>>(&value)) return System::Format::Double(d->Value);
    if (const auto* b = System::As<Boxed<bool>>(&value)) return b->Value ? "True" : "False";
    return value.ToString();
}

// Halves to even, and out of range or not a number refused (the platform would throw).
bool RoundToInt(double v, int32_t& out) {
    // Infinity and NaN must go first: NaN would pass both range comparisons below and reach the
    // cast.
    if (!std::isfinite(v)) return false;
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding, so 2147483647.4 still fits and 2147483647.5 does not.
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(r);
    return true;
}

}  // namespace

PropertyReference::PropertyReference(VornicEngine::Component* target, std::optional<std::string> fieldName)
    : mTarget(target), mName(std::move(fieldName)) {}

bool PropertyReference::isValid() const { return VornicEngine::IsAlive(mTarget.Get()) && mName && !mName->empty(); }

bool PropertyReference::isEnabled() const {
    if (!VornicEngine::IsAlive(mTarget.Get())) return false;
    // Only behaviours carry an enabled flag, so the cast tells them from other components, which
    // count as enabled.
    const auto* behaviour = dynamic_cast<const VornicEngine::Behaviour*>(mTarget.Get());
    return behaviour == nullptr || behaviour->enabled();
}

void PropertyReference::Set(VornicEngine::Component* target, std::optional<std::string> name) {
    mTarget = Ref<VornicEngine::Component>(target);
    mName = std::move(name);
}

void PropertyReference::Clear() {
    mTarget = nullptr;
    mName.reset();
}

Ref<System::Object> PropertyReference::Get() const {
    VornicEngine::Debug::LogError(kNoReflection);
    return nullptr;
}

bool PropertyReference::Set(const Ref<System::Object>& /*value*/) {
    VornicEngine::Debug::LogError(kNoReflection);
    return false;
}

// One static object, so every reference returns the same address and two property types always
// compare equal in a two-way PropertyBinding.
const System::Type& PropertyReference::VoidType() {
    static const System::Type s_void("System.Void", &System::ValueType::StaticType());
    return s_void;
}

const System::Type& PropertyReference::GetPropertyType() const { return VoidType(); }

std::optional<std::string> PropertyReference::ToString(const VornicEngine::Component* comp,
                                                       const std::optional<std::string>& property) {
    if (!VornicEngine::IsAlive(comp)) return std::nullopt;
    std::string type = comp->GetType().FullName();
    const size_t dot = type.rfind('.');
    // "Game.UI.Label" becomes "Label"; a name whose only dot comes first is kept whole.
    if (dot != std::string::npos && dot > 0) type = type.substr(dot + 1);
    return type + (property && !property->empty() ? "." + *property : ".[property]");
}

bool PropertyReference::Equals(const System::Object* other) const {
    // An invalid reference equals null, whether its target or its name is lacking.
    if (other == nullptr) return !isValid();
    const auto* ref = System::As<PropertyReference>(other);
    // Names compare as optionals, so an unset name differs from an empty one.
    if (ref == nullptr || ref->mName != mName) return false;
    // Targets compare as the engine compares objects: two missing or destroyed targets are equal.
    const auto live = [](const Ref<VornicEngine::Component>& t) {
        return VornicEngine::IsAlive(t) ? t.Get() : nullptr;
    };
    return live(ref->mTarget) == live(mTarget);
}

// Being the same for all references, the hash agrees with Equals even when a target or name
// changes or a target is destroyed. The price is that all references used as keys in a hash table
// collide.
int32_t PropertyReference::GetHashCode() const {
    // The text hash of "PropertyBinding", computed once and shared by every reference.
    static const int32_t hash = [] {
        // Unsigned, so that the multiplication wraps instead of overflowing.
        uint32_t h = 2166136261u;
        for (char c : std::string("PropertyBinding")) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        return static_cast<int32_t>(h);
    }();
    return hash;
}

// Asks with a null value, so the answer is true only for equal types or for text as the wanted
// type. Int to float gives false here, although a boxed int does convert.
bool PropertyReference::Convert(const System::Type& from, const System::Type& to) {
    Ref<System::Object> none;
    return Convert(none, from, to);
}

// A null value passes `to` as both types and so succeeds at once and stays null, even when text is
// wanted.
bool PropertyReference::Convert(Ref<System::Object>& value, const System::Type& to) {
    return Convert(value, value ? value->GetType() : to, to);
}

bool PropertyReference::Convert(Ref<System::Object>& value, const System::Type& from, const System::Type& to) {
    // Nothing but the two types is looked at here; the value keeps its box.
    if (&from == &to) return true;
    // Text accepts everything, null included, which becomes the word "null". This must come before
    // the null check below.
    if (&to == &TypeOf<std::string>()) {
        value = System::Box(value ? TextOf(*value) : std::string("null"));
        return true;
    }
    if (!value) return false;
    // At most one of these is set, as a box holds one type. The branches go by the box itself, not
    // by `from`.
    const auto* text = System::As<Boxed<std::string>>(value.Get());
    const auto* i = System::As<Boxed<int32_t>>(value.Get());
    const auto* f = System::As<Boxed<float>>(value.Get());
    const auto* d = System::As<Boxed<double>>(value.Get());
    if (&to == &TypeOf<int32_t>()) {
        int32_t out = 0;
        // The empty bodies are intended: the conditions fill `out` as they run, and only the last
        // branch fails.
        if (text != nullptr && Parse(text->Value, out)) {
        } else if (f != nullptr && RoundToInt(f->Value, out)) {
        } else if (d != nullptr && RoundToInt(d->Value, out)) {
        } else {
            return false;
        }
        value = System::Box(out);
        return true;
    }
    if (&to == &TypeOf<float>()) {
        float out = 0.0f;
        if (text != nullptr) {
            if (!Parse(text->Value, out)) return false;
        } else if (i != nullptr) {
            // A float holds integers exactly only up to 16777216, so 16777217 becomes 16777216.
            out = static_cast<float>(i->Value);
        } else if (d != nullptr) {
            out = static_cast<float>(d->Value);
        } else {
            return false;
        }
        value = System::Box(out);
        return true;
    }
    if (&to == &TypeOf<double>()) {
        double out = 0.0;
        if (text != nullptr) {
            if (!Parse(text->Value, out)) return false;
        } else if (f != nullptr) {
            out = f->Value;
        } else if (i != nullptr) {
            out = i->Value;
        } else {
            return false;
        }
        value = System::Box(out);
        return true;
    }
    // Any other wanted type, flags among them, is refused.
    return false;
}
