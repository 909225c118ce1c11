// The bindings of the cinematic bloom effect and of its settings record (a boxed value).
#include "bindings/render/RenderBindings.h"

#include "content/render/PimbrelBloom.h"

namespace LuaGenerated::LuaVornicStandardAssets::LuaCinematicEffects {
namespace {

using VornicStandardAssets::CinematicEffects::PimbrelBloom;
using Settings = PimbrelBloom::Settings;

// A record is copied in whole; nil stores the all-zero record, any other value than a record is refused.
template <Settings PimbrelBloom::*Field>
void SetSettings(PimbrelBloom& self, const System::Boxed<Settings>* value) {
    // Nil stores AllZero() and not defaultSettings(), so a script that wants the defaults has to
    // fetch them with get_defaultSettings and assign them. The assignment copies the record: if a
    // script sets settingsA and then changes its own record, the effect keeps the earlier values
    // until set_settingsA is called again.
    self.*Field = value != nullptr ? value->Value : Settings::AllZero();
}

// The second look-up texture: only a 2D texture, or none.
void SetLutTexture2(PimbrelBloom& self, VornicEngine::Texture2D* texture) {
    // The parameter type does the narrowing, while the reference is built for the base type
    // Texture. A null texture gives an empty reference, which clears the field.
    self.lutTexture2 = Ref<VornicEngine::Texture>(texture);
}

// maxBufferCount is a static variable, so this function gives WrapStatic something to call; it
// returns the current value as a copy.
int32_t MaxBufferCount() { return PimbrelBloom::maxBufferCount; }
// There is one count for the whole class, so a write through this function applies to all
// PimbrelBloom objects. The number is stored unchanged.
void SetMaxBufferCount(int32_t count) { PimbrelBloom::maxBufferCount = count; }

// The kind of wrapper shows how a row works. Wrap calls a method, and cam, shader and material
// have no set_ row, so scripts can only read them here. WrapGet and WrapSet use a field directly.
// WrapSelf leads to the helpers above, which the three records and lutTexture2 need for their nil
// and type rules. WrapStatic serves maxBufferCount, which needs no object.
constexpr LuaFunctionEntry kPimbrelBloomFunctions[] = {
    {"get_cam", &Wrap<&PimbrelBloom::cam>},
    {"get_shader", &Wrap<&PimbrelBloom::shader>},
    {"get_material", &Wrap<&PimbrelBloom::material>},
    {"get_currentSettings", &WrapGet<&PimbrelBloom::currentSettings>},
    {"set_currentSettings", &WrapSelf<&SetSettings<&PimbrelBloom::currentSettings>>},
    {"get_settingsA", &WrapGet<&PimbrelBloom::settingsA>},
    {"set_settingsA", &WrapSelf<&SetSettings<&PimbrelBloom::settingsA>>},
    {"get_settingsB", &WrapGet<&PimbrelBloom::settingsB>},
    {"set_settingsB", &WrapSelf<&SetSettings<&PimbrelBloom::settingsB>>},
    {"get_sunLight", &WrapGet<&PimbrelBloom::sunLight>},
    {"set_sunLight", &WrapSet<&PimbrelBloom::sunLight>},
    {"get_lutTexture2", &WrapGet<&PimbrelBloom::lutTexture2>},
    {"set_lutTexture2", &WrapSelf<&SetLutTexture2>},
    {"get_lutBlend", &WrapGet<&PimbrelBloom::lutBlend>},
    {"set_lutBlend", &WrapSet<&PimbrelBloom::lutBlend>},
    {"get_rtFormat", &WrapGet<&PimbrelBloom::rtFormat>},
    {"set_rtFormat", &WrapSet<&PimbrelBloom::rtFormat>},
    {"get_showDebugParameters", &WrapGet<&PimbrelBloom::showDebugParameters>},
    {"set_showDebugParameters", &WrapSet<&PimbrelBloom::showDebugParameters>},
    {"get_debugPass", &WrapGet<&PimbrelBloom::debugPass>},
    {"set_debugPass", &WrapSet<&PimbrelBloom::debugPass>},
    {"get_stopIndex", &WrapGet<&PimbrelBloom::stopIndex>},
    {"set_stopIndex", &WrapSet<&PimbrelBloom::stopIndex>},
    {"get_shaderPath", &WrapGet<&PimbrelBloom::shaderPath>},
    {"set_shaderPath", &WrapSet<&PimbrelBloom::shaderPath>},
    {"get_maxBufferCount", &WrapStatic<&MaxBufferCount>},
    {"set_maxBufferCount", &WrapStatic<&SetMaxBufferCount>},
    {"Blend", &Wrap<&PimbrelBloom::Blend>},
};

// Scripts hold the record in a box, so its binding is tied to the type of Boxed<Settings>, the
// same box that SetSettings accepts, and not to the bare struct.
const System::Type& SettingsType() { return System::Boxed<Settings>::StaticType(); }

// The record's members: reads copy nothing back; writes put the changed copy back into the userdata.
constexpr LuaFunctionEntry kSettingsFunctions[] = {
    {"get_defaultSettings", &WrapStatic<&Settings::defaultSettings>},
    {"get_enableColorCC", &WrapGet<&Settings::enableColorCC>},
    {"set_enableColorCC", &WrapSet<&Settings::enableColorCC>},
    {"get_enableBloom", &WrapGet<&Settings::enableBloom>},
    {"set_enableBloom", &WrapSet<&Settings::enableBloom>},
    {"get_lutTexture", &WrapGet<&Settings::lutTexture>},
    {"set_lutTexture", &Wrap<&Settings::SetlutTexture>},
    {"get_lutAmount", &WrapGet<&Settings::lutAmount>},
    {"set_lutAmount", &WrapSet<&Settings::lutAmount>},
    {"get_sunRate", &WrapGet<&Settings::sunRate>},
    {"set_sunRate", &WrapSet<&Settings::sunRate>},
    {"get_sunIntensity", &WrapGet<&Settings::sunIntensity>},
    {"set_sunIntensity", &WrapSet<&Settings::sunIntensity>},
    {"get_sunThresholdLinear", &WrapGet<&Settings::sunThresholdLinear>},
    {"set_sunThresholdLinear", &WrapSet<&Settings::sunThresholdLinear>},
    {"get_sunSoftKnee", &WrapGet<&Settings::sunSoftKnee>},
    {"set_sunSoftKnee", &WrapSet<&Settings::sunSoftKnee>},
    {"get_sunRangeThresholdLow", &WrapGet<&Settings::sunRangeThresholdLow>},
    {"set_sunRangeThresholdLow", &WrapSet<&Settings::sunRangeThresholdLow>},
    {"get_sunRangeThresholdHi", &WrapGet<&Settings::sunRangeThresholdHi>},
    {"set_sunRangeThresholdHi", &WrapSet<&Settings::sunRangeThresholdHi>},
    {"get_bloomIntensity", &WrapGet<&Settings::bloomIntensity>},
    {"set_bloomIntensity", &WrapSet<&Settings::bloomIntensity>},
    {"get_bloomThresholdLinear", &WrapGet<&Settings::bloomThresholdLinear>},
    {"set_bloomThresholdLinear", &WrapSet<&Settings::bloomThresholdLinear>},
    {"get_bloomSoftKnee", &WrapGet<&Settings::bloomSoftKnee>},
    {"set_bloomSoftKnee", &WrapSet<&Settings::bloomSoftKnee>},
    {"get_blurPixel", &WrapGet<&Settings::blurPixel>},
    {"set_blurPixel", &WrapSet<&Settings::blurPixel>},
    {"get_edgeFadeWidth", &WrapGet<&Settings::edgeFadeWidth>},
    {"set_edgeFadeWidth", &WrapSet<&Settings::edgeFadeWidth>},
    {"get_blurStepA", &WrapGet<&Settings::blurStepA>},
    {"set_blurStepA", &WrapSet<&Settings::blurStepA>},
    {"get_blurStepB", &WrapGet<&Settings::blurStepB>},
    {"set_blurStepB", &WrapSet<&Settings::blurStepB>},
};

}  // namespace

const LuaClassBinding& LuaPimbrelBloom::Binding() {
    // Covers the effect itself; the record has a separate binding, because its functions work on a
    // Settings value and not on a PimbrelBloom object.
    static const LuaClassBinding s_binding{
        &PimbrelBloom::StaticType, "VornicStandardAssets.CinematicEffects.PimbrelBloom", kPimbrelBloomFunctions};
    return s_binding;
}

const LuaClassBinding& LuaPimbrelBloom::LuaSettings::Binding() {
    // The name extends the effect's name with .Settings, so renaming the effect means changing
    // both strings. In the table passed here, set_lutTexture is the one setter that goes through a
    // method, SetlutTexture, and get_defaultSettings is the one row that needs no record to start
    // from.
    static const LuaClassBinding s_binding{&SettingsType, "VornicStandardAssets.CinematicEffects.PimbrelBloom.Settings",
                                           kSettingsFunctions};
    return s_binding;
}

}  // namespace LuaGenerated::LuaVornicStandardAssets::LuaCinematicEffects
