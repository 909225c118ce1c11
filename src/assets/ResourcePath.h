#pragma once
// AssetUtility::ResourcePath: the unified form of a resource path, the form the asset manager keys its
// records by: ASCII letters in lower case and every backslash a forward slash. Bundle headers hold
// their dependency paths in this form once read, and the bundle tool writes them so.
#include <string>
#include <string_view>

namespace AssetUtility {

struct ResourcePath {
    static std::string Unify(std::string_view path) {
        std::string unified(path);
        for (char& c : unified) {
            if (c == '\\') {
                c = '/';
            } else if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return unified;
    }
};

}  // namespace AssetUtility
