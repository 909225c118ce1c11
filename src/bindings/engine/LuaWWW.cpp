// The binding of VornicEngine.WWW's two static URL functions: escape and unescape over UTF-8.
#include "bindings/engine/EngineBindings.h"

#include <optional>
#include <string>

#include "engine/assets/WWW.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::WWW;

// A value that is no text stays missing, so its push ends in the error pair rather than in nil.
std::optional<std::string> EscapeURL(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return WWW::EscapeURL(*text);
}
std::optional<std::string> UnEscapeURL(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return WWW::UnEscapeURL(*text);
}

constexpr LuaFunctionEntry kWWWFunctions[] = {
    {"EscapeURL", &WrapStatic<&EscapeURL>},
    {"UnEscapeURL", &WrapStatic<&UnEscapeURL>},
};

}  // namespace

const LuaClassBinding& LuaWWW::Binding() {
    static const LuaClassBinding s_binding{&WWW::StaticType, "VornicEngine.WWW", kWWWFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
