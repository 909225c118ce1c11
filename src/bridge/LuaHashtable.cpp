/*
 * Keeps entries in a plain vector; Add and the lookups share one linear scan, so their cost grows
 * with the entry count.
 */
#include "bridge/LuaHashtable.h"

namespace LuaInterface {

const LuaHashtable::Entry* LuaHashtable::Find(const System::Object* key) const {
    if (key == nullptr) return nullptr;
    for (const Entry& entry : m_entries) {
        // The stored key is dereferenced without a null test, which holds because Add rejects null
        // keys.
        if (entry.first.Get() == key || entry.first->Equals(key)) return &entry;
    }
    return nullptr;
}

void LuaHashtable::Add(Ref<System::Object> key, Ref<System::Object> value) {
    if (!key) throw System::ArgumentNullException("Key cannot be null.\nParameter name: key");
    if (Find(key.Get()) != nullptr) {
        throw System::ArgumentException("Item has already been added. Key in dictionary: '" + key->ToString() +
                                        "'  Key being added: '" + key->ToString() + "'");
    }
    // Appending may reallocate the vector, so an Entry pointer obtained from Find must not be kept
    // across an Add.
    m_entries.emplace_back(std::move(key), std::move(value));
}

Ref<System::Object> LuaHashtable::Get(const System::Object* key) const {
    const Entry* entry = Find(key);
    return entry != nullptr ? entry->second : nullptr;
}

}  // namespace LuaInterface
