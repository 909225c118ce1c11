// The binding of VornicEngine.Screen: size, density, full screen, orientation, auto-rotation,
// cursor lock, sleep timeout and the resolutions, all static.
#include "bindings/engine/EngineBindings.h"

#include "engine/render/Screen.h"

namespace LuaGenerated::LuaVornicEngine {
namespace {

using VornicEngine::Screen;

// Screen is no script object: only its static members are bound.
const System::Type& ScreenType() {
    // The type is built on the first call, after System::Object's own type, which the initializer
    // asks for as the base. A function-local static avoids depending on the order in which global
    // objects of different files are constructed.
    static const System::Type s_type("VornicEngine.Screen", &System::Object::StaticType());
    // The reference stays valid after return because s_type has static storage.
    return s_type;
}

// Width, height, density and the two resolution readers have no setter here, so a script changes
// the size through SetResolution. For that entry Pick spells out the signature (two int32_t, a
// bool, an int32_t), which settles the form to bind when the function's name alone would not.
constexpr LuaFunctionEntry kScreenFunctions[] = {
    {"get_autorotateToLandscapeLeft", &WrapStatic<&Screen::autorotateToLandscapeLeft>},
    {"set_autorotateToLandscapeLeft", &WrapStatic<&Screen::SetautorotateToLandscapeLeft>},
    {"get_autorotateToLandscapeRight", &WrapStatic<&Screen::autorotateToLandscapeRight>},
    {"set_autorotateToLandscapeRight", &WrapStatic<&Screen::SetautorotateToLandscapeRight>},
    {"get_autorotateToPortrait", &WrapStatic<&Screen::autorotateToPortrait>},
    {"set_autorotateToPortrait", &WrapStatic<&Screen::SetautorotateToPortrait>},
    {"get_autorotateToPortraitUpsideDown", &WrapStatic<&Screen::autorotateToPortraitUpsideDown>},
    {"set_autorotateToPortraitUpsideDown", &WrapStatic<&Screen::SetautorotateToPortraitUpsideDown>},
    {"get_currentResolution", &WrapStatic<&Screen::currentResolution>},
    {"get_dpi", &WrapStatic<&Screen::dpi>},
    {"get_fullScreen", &WrapStatic<&Screen::fullScreen>},
    {"set_fullScreen", &WrapStatic<&Screen::SetfullScreen>},
    {"get_height", &WrapStatic<&Screen::height>},
    {"get_lockCursor", &WrapStatic<&Screen::lockCursor>},
    {"set_lockCursor", &WrapStatic<&Screen::SetlockCursor>},
    {"get_orientation", &WrapStatic<&Screen::orientation>},
    {"set_orientation", &WrapStatic<&Screen::Setorientation>},
    {"get_resolutions", &WrapStatic<&Screen::resolutions>},
    {"get_sleepTimeout", &WrapStatic<&Screen::sleepTimeout>},
    {"set_sleepTimeout", &WrapStatic<&Screen::SetsleepTimeout>},
    {"get_width", &WrapStatic<&Screen::width>},
    {"SetResolution", &WrapStatic<Pick<void(int32_t, int32_t, bool, int32_t)>(&Screen::SetResolution)>},
};

}  // namespace

const LuaClassBinding& LuaScreen::Binding() {
    // The type is passed as a function, not as an object, so making the binding does not by itself
    // build the type. Metamethods and the no-argument-call mode are left at their defaults.
    static const LuaClassBinding s_binding{&ScreenType, "VornicEngine.Screen", kScreenFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicEngine
