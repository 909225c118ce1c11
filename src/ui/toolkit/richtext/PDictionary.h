#pragma once
// Kestrane::PDictionary<K, V>: a pooled map. Acquiring does nothing; releasing empties it. Reading a
// missing key gives the value type's default; writing inserts or replaces.
// PIgnoreCaseDictionary<V> is the same map keyed by text; despite its name its keys compare exactly,
// as the engine has always used it.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/toolkit/richtext/OP_Base.h"

namespace Kestrane {

template <typename K, typename V>
class PDictionary : public PoolableObject {
public:
    static const System::Type& StaticType() {
        static const System::Type s_type("Kestrane.PDictionary", &PoolableObject::StaticType());
        return s_type;
    }
    const System::Type& GetType() const override { return StaticType(); }

    std::unordered_map<K, V> dict;

    void Clear() { dict.clear(); }
    std::size_t Count() const { return dict.size(); }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(dict.size());
        for (const auto& entry : dict) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(dict.size());
        for (const auto& entry : dict) values.push_back(entry.second);
        return values;
    }
    V Get(const K& key) const {
        auto it = dict.find(key);
        return it == dict.end() ? V{} : it->second;
    }
    void Set(const K& key, V value) { dict[key] = std::move(value); }

    void OnAcquire() override {}
    void OnRelease() override { dict.clear(); }
};

template <typename V>
class PIgnoreCaseDictionary : public PDictionary<std::u16string, V> {};

}  // namespace Kestrane
