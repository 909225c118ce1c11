// The binding of VornicEngine.Color, a value the scripts hold boxed.
#include "bindings/engine/EngineBindings.h"

#include <string>

#include "bindings/engine/LuaHelperForms.h"
#include "engine/math/Color.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Color;

// The constructor reads 0 to 4 numbers with repetition, or copies a colour: no fixed signature.
int MakeColor(lua_State* L) {
    // The whole body runs as a lambda inside Handled, so the invalid-cast exception thrown below
    // passes through that helper before it could reach Lua.
    return LuaHelperForms::Handled(L, [L] {
        Color c;
        // lua_touserdata gives null for numbers and for an absent argument, so only a call whose
        // first argument is an object takes the copying branch.
        if (LuaDLL::lua_touserdata(L, 1) != nullptr) {
            System::Object* found = LuaInterface::LuaStatic::FindObj(L, 1);
            if (found == nullptr) LuaHelperForms::RaiseWithTraceback(L, "Lua traceback:");
            // As gives null when the object is no boxed colour, so the test must stand before
            // Value is read.
            auto* boxed = System::As<System::Boxed<Color>>(found);
            if (boxed == nullptr) detail::ThrowInvalidCast();
            c = boxed->Value;
        } else {
            const int32_t n = LuaDLL::lua_gettop(L);
            float parts[4] = {0, 0, 0, 0};
            for (int32_t i = 0; i < 4 && n >= 1; ++i) {
                // Each missing component repeats the one before it: a single 0.5 gives (0.5, 0.5,
                // 0.5, 0.5), and 0.2, 0.6 gives (0.2, 0.6, 0.6, 0.6). With no arguments the loop
                // does not run and all four stay 0; arguments after the fourth are ignored.
                parts[i] = i < n ? static_cast<float>(LuaDLL::lua_tonumber(L, i + 1)) : parts[i - 1];
            }
            // Three numbers mean an opaque colour. Without this line the loop's repetition would
            // copy blue into alpha, and 1, 0, 0 would give a fully transparent red.
            if (n == 3) parts[3] = 1.0f;
            c = Color(parts[0], parts[1], parts[2], parts[3]);
        }
        LuaResult<Color>::Push(L, c);
        return 1;
    });
}

// The components r, g, b and a can be read and written, whereas gamma, grayscale and linear are
// getters only. The 1 given to ShimCount matches the single result MakeColor returns.
constexpr LuaFunctionEntry kColorFunctions[] = {
    {"get_black", &WrapStatic<&Color::black>},
    {"get_blue", &WrapStatic<&Color::blue>},
    {"get_clear", &WrapStatic<&Color::clear>},
    {"get_cyan", &WrapStatic<&Color::cyan>},
    {"get_gray", &WrapStatic<&Color::gray>},
    {"get_green", &WrapStatic<&Color::green>},
    {"get_grey", &WrapStatic<&Color::grey>},
    {"get_magenta", &WrapStatic<&Color::magenta>},
    {"get_red", &WrapStatic<&Color::red>},
    {"get_white", &WrapStatic<&Color::white>},
    {"get_yellow", &WrapStatic<&Color::yellow>},
    {"get_a", &WrapGet<&Color::a>},
    {"set_a", &WrapSet<&Color::a>},
    {"get_r", &WrapGet<&Color::r>},
    {"set_r", &WrapSet<&Color::r>},
    {"get_g", &WrapGet<&Color::g>},
    {"set_g", &WrapSet<&Color::g>},
    {"get_b", &WrapGet<&Color::b>},
    {"set_b", &WrapSet<&Color::b>},
    {"get_gamma", &WrapRead<&Color::gamma>},
    {"get_grayscale", &WrapRead<&Color::grayscale>},
    {"get_linear", &WrapRead<&Color::linear>},
    {"ToString", &Wrap<&Color::ToString>},
    {"Color", &ShimCount<&MakeColor, 1>},
};

const System::Type& ColorType() { return System::Boxed<Color>::StaticType(); }

}  // namespace

const LuaClassBinding& LuaColor::Binding() {
    // Unlike Bounds, this binding passes no metamethods.
    static const LuaClassBinding s_binding{&ColorType, "VornicEngine.Color", kColorFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
