/*
 * Builds a table of filter templates on first use and makes filters by finding a template and
 * cloning it. A stateful filter's clone copies the template's state, so templates must stay
 * unkeyed and unfed.
 */
#include "net/security/Security.h"

#include "net/security/ARCFourSecurity.h"
#include "net/security/CompressARCFourSecurity.h"
#include "net/security/DecompressARCFourSecurity.h"
#include "net/security/DecompressSecurity.h"
#include "net/security/HMAC_MD5Hash.h"
#include "net/security/MD5Hash.h"
#include "net/security/NullSecurity.h"
#include "net/security/Random.h"

namespace VASK::Common::Security {
namespace {

using Registry = std::map<std::string, Ref<Security>, std::less<>>;

Registry MakeRegistry() {
    Registry registry;
    auto add = [&registry](const char* name, Ref<Security> filter) {
        // The digit is read before `filter` is moved away below. MD5Hash, with type 3, is found
        // under both "3" and "MD5HASH"; emplace keeps the earlier entry if a key repeats.
        registry.emplace(std::to_string(filter->type), filter);
        registry.emplace(name, std::move(filter));
    };
    add("RANDOM", MakeRef<Random>());
    add("NULLSECURITY", MakeRef<NullSecurity>());
    add("ARCFOURSECURITY", MakeRef<ARCFourSecurity>());
    add("MD5HASH", MakeRef<MD5Hash>());
    add("HMAC_MD5HASH", MakeRef<HMAC_MD5Hash>());
    add("COMPRESSARCFOURSECURITY", MakeRef<CompressARCFourSecurity>());
    add("DECOMPRESSARCFOURSECURITY", MakeRef<DecompressARCFourSecurity>());
    add("DECOMPRESSSECURITY", MakeRef<DecompressSecurity>());
    return registry;
}

}  // namespace

const std::map<std::string, Ref<Security>, std::less<>>& Security::map() {
    static const Registry s_registry = MakeRegistry();
    return s_registry;
}

Ref<Security> Security::Create(std::string_view name) {
    std::string upper(name);
    for (char& c : upper) {
        // Only ASCII letters change, so digits pass through and names in the table must be upper
        // case.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    auto it = map().find(upper);
    if (it == map().end()) return MakeRef<NullSecurity>();
    return it->second->Clone();
}

// Type 5 becomes "5", which finds the CompressARCFourSecurity template.
Ref<Security> Security::Create(int32_t type) { return Create(std::to_string(type)); }

}  // namespace VASK::Common::Security
