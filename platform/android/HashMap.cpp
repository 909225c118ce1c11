/*
 * Answers "put" from a flat list of pairs, searched from the front on each call.
 */
#include "android/HashMap.h"

AndroidJavaClass::ClassInfo HashMap::Class() {
    AndroidJavaClass::ClassInfo info;
    info.constructor = [](const JavaArgs&) -> Ref<AndroidJavaObject> { return MakeRef<HashMap>(); };
    return info;
}

JavaValue HashMap::Call(std::string_view method, const JavaArgs& args) {
    if (method != "put") NoSuchMethod(method);
    const std::string& key = Arg<std::string>(args, 0, "HashMap.put");
    const std::string& value = Arg<std::string>(args, 1, "HashMap.put");
    for (auto& [k, v] : m_entries) {
        if (k == key) {
            // std::exchange stores the new text and yields the old one as the result; a key seen
            // for the first time answers std::monostate, Java's null.
            std::string previous = std::exchange(v, value);
            return previous;
        }
    }
    m_entries.emplace_back(key, value);
    return std::monostate{};
}
