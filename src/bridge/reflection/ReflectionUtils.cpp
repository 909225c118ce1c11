/*
 * Finds registered members by name and calls them with script values. A look-up returns a small
 * wrapper that points into the ReflectedType it was given, so that record must outlive the wrapper
 * and keep its member lists unchanged. Invoke and SetValue first pass the values through Convert,
 * because scripts deliver numbers as doubles while the registered calls expect the exact type.
 * Method results travel back in an array that is sized at look-up and refilled by later calls.
 */
#include "bridge/reflection/ReflectionUtils.h"

#include <cfenv>
#include <cmath>

#include "system/Exception.h"

namespace LuaInterface::LuaReflection {

namespace {

// Names accepted in a signature although no members need be registered for them.
const char* const kBuiltInTypes[] = {
    "System.Int32",  "System.Single", "System.Double",  "System.Boolean",
    "System.String", "System.Object", "System.Int32[]", "System.Collections.Generic.List`1[System.Int32]",
};

std::string ShortName(const ReflectedType& t) { return t.type != nullptr ? t.type->Name() : std::string(); }

bool IsByRef(const std::string& type) { return !type.empty() && type.back() == '&'; }
std::string Referenced(const std::string& type) { return IsByRef(type) ? type.substr(0, type.size() - 1) : type; }

// A parameter type name resolved among the application's registered types, then the built-in ones.
bool Resolves(const std::string& name) {
    // The "&" is dropped first, so "System.Int32&" is checked as "System.Int32".
    const std::string base = Referenced(name);
    if (TypeRegistry::Find(base) != nullptr) return true;
    for (const char* t : kBuiltInTypes)
        if (base == t) return true;
    return false;
}

// Run before a signature is compared, so a misspelt type name is reported as an invalid parameter
// type and not as a missing member.
void ResolveAll(const std::vector<std::string>& types) {
    for (const std::string& t : types)
        if (!Resolves(t)) throw System::Exception("Invalid parameter type: " + t);
}

void ConvertInPlace(std::vector<Value>* parameters, const std::vector<std::string>& types, const char* what,
                    const std::string& name) {
    // A null list counts as zero arguments, which suits members without parameters.
    const size_t given = parameters != nullptr ? parameters->size() : 0;
    // The count is checked before the first conversion, so a mismatch leaves the caller's values
    // untouched.
    if (given != types.size())
        throw System::Exception(std::string("The number of parameters does not match, ") + what + ": " + name +
                                ", need: " + std::to_string(types.size()) + ", provided: " + std::to_string(given));
    // The caller's own list is overwritten. If a later value fails to convert, the earlier ones
    // stay converted.
    for (size_t i = 0; i < given; ++i) (*parameters)[i] = ReflectionUtils::Convert((*parameters)[i], types[i]);
}

std::string Join(const std::vector<std::string>* types) {
    std::string out;
    if (types == nullptr) return out;
    for (size_t i = 0; i < types->size(); ++i) out += (i ? "," : "") + (*types)[i];
    return out;
}

}  // namespace

Value ReflectionUtils::Convert(const Value& obj, const std::string& dstType) {
    const double* d = std::get_if<double>(&obj);
    // An int32_t given for a System.Single parameter is therefore not widened; the registered call
    // receives it as an int32_t.
    if (d == nullptr) return obj;  // null and every other value pass unchanged
    const std::string type = Referenced(dstType);
    if (type == "System.Double" || type == "System.Object") return *d;
    if (type == "System.Single") return static_cast<float>(*d);
    if (type == "System.Boolean") return *d != 0.0;
    if (type == "System.Int32") {
        // Round half to even, as the general conversion does.
        const double r = std::nearbyint(*d);
        // The range is tested after rounding: 2147483647.4 becomes 2147483647 and passes, while
        // 2147483647.5 rounds to 2147483648 and is refused. NaN needs its own test because its
        // comparisons are false.
        if (std::isnan(r) || r < -2147483648.0 || r > 2147483647.0)
            throw System::OverflowException("Value was either too large or too small for an Int32.");
        return static_cast<int32_t>(r);
    }
    throw System::InvalidCastException("a number cannot become " + type);
}

// Fields are searched first, so a field hides a property of the same name. Exactly one of the two
// pointers is set on return.
LuaValueInfo ReflectionUtils::GetValueInfo(const ReflectedType& t, const std::string& name) {
    LuaValueInfo info;
    for (const ValueEntry& f : t.fields)
        if (f.name == name) {
            info.fieldInfo = &f;
            return info;
        }
    for (const ValueEntry& p : t.properties)
        if (p.name == name) {
            info.propertyInfo = &p;
            return info;
        }
    throw System::Exception("Can not find field or property: " + name);
}

LuaMethodInfo ReflectionUtils::GetMethodInfo(const ReflectedType& type, const std::string& name,
                                             const std::vector<std::string>* types) {
    const MethodEntry* found = nullptr;
    // A type list must match exactly, "&" included, which is how overloads are told apart. Without
    // a list, a second method of the same name is an error and not a silent choice.
    if (types != nullptr) {
        ResolveAll(*types);
        for (const MethodEntry& m : type.methods)
            if (m.name == name && m.parameterTypes == *types) found = &m;
    } else {
        for (const MethodEntry& m : type.methods) {
            if (m.name != name) continue;
            if (found != nullptr) throw System::Exception("Ambiguous match found: " + name);
            found = &m;
        }
    }
    if (found == nullptr) throw System::Exception("Can not find method: " + name);

    LuaMethodInfo info;
    info.methodInfo = found;
    info.parameterTypes = found->parameterTypes;
    // For a method that returns a value and has one by-reference parameter this gives 1 + 1 = 2
    // slots; a void method without such parameters gets no array, and Invoke then returns null.
    size_t slots = found->returnsVoid ? 0 : 1;
    for (const std::string& t : found->parameterTypes) slots += IsByRef(t) ? 1 : 0;
    // The array is shared: copies of this wrapper write to the same one, and a new call overwrites
    // the results of the last.
    if (slots > 0) info.returnValues = std::make_shared<std::vector<Value>>(slots);
    return info;
}

LuaConstructorInfo ReflectionUtils::GetConstructorInfo(const ReflectedType& t, const std::vector<std::string>* types) {
    // A null list means the constructor without parameters, unlike GetMethodInfo, where null means
    // any signature.
    const std::vector<std::string> wanted = types != nullptr ? *types : std::vector<std::string>{};
    ResolveAll(wanted);
    for (const ConstructorEntry& c : t.constructors)
        if (c.parameterTypes == wanted) return LuaConstructorInfo{c.parameterTypes, &c, &t};
    throw System::Exception("Can not find constructor: " + ShortName(t) + "(" + Join(types) + ")");
}

std::shared_ptr<std::vector<Value>> LuaMethodInfo::Invoke(void* obj, std::vector<Value>* parameters) {
    if (methodInfo == nullptr) throw System::NullReferenceException("the method wrapper holds no method");
    ConvertInPlace(parameters, parameterTypes, "method", methodInfo->name);
    std::vector<Value> empty;
    std::vector<Value>& args = parameters != nullptr ? *parameters : empty;
    // A static method gets a null object whatever the caller passed.
    Value result = methodInfo->call(methodInfo->isStatic ? nullptr : obj, args);
    if (returnValues) {
        size_t slot = 0;
        // The result takes slot 0 and by-reference values follow in parameter order; a void method
        // starts them at slot 0. The order of filling must agree with the slot count made in
        // GetMethodInfo.
        if (!methodInfo->returnsVoid) (*returnValues)[slot++] = std::move(result);
        // The call has written its by-reference results into `args`, so they are read only after
        // it. They also remain in the caller's list.
        for (size_t i = 0; i < parameterTypes.size(); ++i)
            if (IsByRef(parameterTypes[i])) (*returnValues)[slot++] = args[i];
    }
    return returnValues;
}

void* LuaConstructorInfo::Invoke(std::vector<Value>* parameters) {
    if (constructorInfo == nullptr)
        throw System::NullReferenceException("the constructor wrapper holds no constructor");
    ConvertInPlace(parameters, parameterTypes, "constructor", owner != nullptr ? ShortName(*owner) : std::string());
    std::vector<Value> empty;
    // The new object comes back as a raw pointer that the wrapper does not keep, so its lifetime
    // is the caller's concern.
    return constructorInfo->construct(parameters != nullptr ? *parameters : empty);
}

Value LuaValueInfo::GetValue(void* obj) const {
    if (fieldInfo != nullptr) return fieldInfo->get(obj);
    if (propertyInfo == nullptr) throw System::NullReferenceException("the value wrapper holds no member");
    // An empty getter marks a write-only property, and calling it would raise
    // std::bad_function_call without this message.
    if (!propertyInfo->get) throw System::Exception("Can not get write-only property: " + propertyInfo->name);
    return propertyInfo->get(obj);
}

void LuaValueInfo::SetValue(void* obj, const Value& val) const {
    const ValueEntry* entry = fieldInfo != nullptr ? fieldInfo : propertyInfo;
    if (entry == nullptr) throw System::NullReferenceException("the value wrapper holds no member");
    if (!entry->set) throw System::Exception("Can not set read-only property: " + entry->name);
    // The setter sees the member's own type: 5.0 set on a System.Int32 member arrives as the
    // integer 5.
    entry->set(obj, ReflectionUtils::Convert(val, entry->type));
}

}  // namespace LuaInterface::LuaReflection
