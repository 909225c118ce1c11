/*
 * Keeps a process-wide index of Type objects by full and by short name. Constructing a Type enters
 * it, and the lookups then read the same two maps under one mutex. The maps hold bare pointers and
 * nothing removes them, so a registered Type must outlive every lookup.
 */
#include "system/Type.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace System {
namespace {

struct TypeRegistry {
    std::mutex lock;
    std::map<std::string, const Type*, std::less<>> byFullName;
    std::multimap<std::string, const Type*, std::less<>> byShortName;
};

TypeRegistry& Registry() {
    // Built on first use, so types constructed during static initialization find it ready in
    // whatever order their files are initialized.
    static TypeRegistry registry;
    return registry;
}

}  // namespace

Type::Type(std::string_view fullName, const Type* baseType) : m_fullName(fullName), m_base(baseType) {
    // "A.Outer+Inner" gives the short name "Inner" and the dotted name "A.Outer.Inner".
    const auto cut = m_fullName.find_last_of(".+");
    m_name = cut == std::string::npos ? m_fullName : m_fullName.substr(cut + 1);
    m_dottedName = m_fullName;
    std::replace(m_dottedName.begin(), m_dottedName.end(), '+', '.');
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    // The first type with a full name wins; a later duplicate enters neither map, which keeps both
    // in step.
    if (registry.byFullName.emplace(m_fullName, this).second) registry.byShortName.emplace(m_name, this);
}

void Type::SetCreate(CreateFunction create) const {
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    m_create = create;
}

void Type::SetBinding(const ScriptBinding* binding, std::string_view scriptName) const {
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    m_binding = binding;
    m_scriptName = binding != nullptr ? std::string(scriptName) : std::string();
}

namespace detail {

TypeRegistration::TypeRegistration(const Type& (*staticType)()) { staticType(); }

TypeRegistration::TypeRegistration(const Type& (*staticType)(), Type::CreateFunction create) {
    // The type is obtained before SetCreate takes the lock; the mutex is not recursive.
    staticType().SetCreate(create);
}

}  // namespace detail

bool Type::IsSubclassOrSame(const Type& other) const {
    // Starts at this type, so a type matches itself; identity is by address.
    for (const Type* t = this; t != nullptr; t = t->m_base) {
        if (t == &other) return true;
    }
    return false;
}

const Type* Type::FindByFullName(std::string_view fullName) {
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    auto it = registry.byFullName.find(fullName);
    return it == registry.byFullName.end() ? nullptr : it->second;
}

std::vector<const Type*> Type::FindByShortName(std::string_view name) {
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    std::vector<const Type*> types;
    // "A.Item" and "B.Item" both answer to "Item"; no match gives an empty vector.
    auto [first, last] = registry.byShortName.equal_range(name);
    for (auto it = first; it != last; ++it) types.push_back(it->second);
    return types;
}

std::vector<const Type*> Type::AllTypes() {
    auto& registry = Registry();
    std::lock_guard guard(registry.lock);
    std::vector<const Type*> types;
    types.reserve(registry.byFullName.size());
    for (const auto& entry : registry.byFullName) types.push_back(entry.second);
    return types;
}

}  // namespace System
