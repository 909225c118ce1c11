#pragma once
// LuaHashtable: the host hash table of objects that a script key-value table converts to. Keys
// compare by the objects' own equality; adding an equal key twice is an error, as it is for the class
// library's hash table. Entries keep their insertion order. Boxed values hash by identity, so equal
// keys are found by a scan of the (small) table rather than by hash code.

#include <cstddef>
#include <utility>
#include <vector>

#include "system/Exception.h"
#include "system/Object.h"
#include "system/Ref.h"

namespace LuaInterface {

class LuaHashtable : public System::Object {
    SYSTEM_TYPE(LuaHashtable, System::Object, "System.Collections.Hashtable")
public:
    using Entry = std::pair<Ref<System::Object>, Ref<System::Object>>;

    // Throws System::ArgumentNullException for a null key and System::ArgumentException for a key
    // equal to one already present.
    void Add(Ref<System::Object> key, Ref<System::Object> value);
    // The value of an equal key, or null.
    Ref<System::Object> Get(const System::Object* key) const;
    bool ContainsKey(const System::Object* key) const { return Find(key) != nullptr; }
    size_t Count() const { return m_entries.size(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    const Entry* Find(const System::Object* key) const;

    std::vector<Entry> m_entries;
};

}  // namespace LuaInterface
