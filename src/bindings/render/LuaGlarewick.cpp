// The binding of Glarewick.
#include "bindings/render/RenderBindings.h"

#include <optional>
#include <vector>

#include "content/render/Glarewick.h"
#include "system/Exception.h"

namespace LuaGenerated {
namespace {

// Lets scripts read and write the fields of Glarewick. Most fields pass straight through WrapGet
// and WrapSet, but the four optional arrays need more work: LevelsOf finds the element type from
// the member pointer, GetLevels hands out a copy of the array and SetLevels stores a new one. The
// table ties these functions to their Lua names, and Binding() joins the table to the type and the
// class name.
template <typename T>
struct LevelsOf;
// Matches only a pointer to a Glarewick member that is an optional vector, and takes E from it:
// for a std::optional<std::vector<float>> member, Element is float. The general template is
// declared but has no body, so using GetLevels or SetLevels with another kind of field stops the
// build.
template <typename E>
struct LevelsOf<std::optional<std::vector<E>> Glarewick::*> {
    using Element = E;
};

// An array field crosses as a new sequence table; one that holds no array fails the read.
template <auto Field>
std::vector<typename LevelsOf<decltype(Field)>::Element> GetLevels(Glarewick& self) {
    // Having no array differs from having an array of length zero: the second passes this test and
    // comes back as an empty vector. The test must stay ahead of the return, since dereferencing
    // an empty optional is undefined behaviour.
    if (!(self.*Field)) throw System::NullReferenceException("Object reference not set to an instance of an object.");
    return *(self.*Field);
}

// Every element is read before the field is replaced, so a refused element leaves the old array.
template <auto Field>
void SetLevels(Glarewick& self, const std::vector<typename LevelsOf<decltype(Field)>::Element>& levels) {
    // The assignment copies the elements and leaves the optional filled, so after it GetLevels no
    // longer throws for this field, even if the vector was empty. The old length is not kept: 3
    // levels stored over 6 leave 3. The other arrays stay as they are, so a script that changes
    // the number of levels has to set each of them itself.
    self.*Field = levels;
}

// The array rows use WrapSelf because GetLevels and SetLevels are free functions that take the
// object as their first parameter; a new optional array field needs the same pair, or its read
// would not go through the check in GetLevels. Script names repeat the field names exactly, with
// the m_ prefix and the double h of m_BloomThreshhold.
constexpr LuaFunctionEntry kGlarewickFunctions[] = {
    {"get_m_SamplingMinHeight", &WrapGet<&Glarewick::m_SamplingMinHeight>},
    {"set_m_SamplingMinHeight", &WrapSet<&Glarewick::m_SamplingMinHeight>},
    {"get_m_ResSamplingPixelCount", &WrapSelf<&GetLevels<&Glarewick::m_ResSamplingPixelCount>>},
    {"set_m_ResSamplingPixelCount", &WrapSelf<&SetLevels<&Glarewick::m_ResSamplingPixelCount>>},
    {"get_m_SamplingMode", &WrapGet<&Glarewick::m_SamplingMode>},
    {"set_m_SamplingMode", &WrapSet<&Glarewick::m_SamplingMode>},
    {"get_m_BlendMode", &WrapGet<&Glarewick::m_BlendMode>},
    {"set_m_BlendMode", &WrapSet<&Glarewick::m_BlendMode>},
    {"get_m_ScreenMaxIntensity", &WrapGet<&Glarewick::m_ScreenMaxIntensity>},
    {"set_m_ScreenMaxIntensity", &WrapSet<&Glarewick::m_ScreenMaxIntensity>},
    {"get_m_QualityPreset", &WrapGet<&Glarewick::m_QualityPreset>},
    {"set_m_QualityPreset", &WrapSet<&Glarewick::m_QualityPreset>},
    {"get_m_HDR", &WrapGet<&Glarewick::m_HDR>},
    {"set_m_HDR", &WrapSet<&Glarewick::m_HDR>},
    {"get_m_ScreenBlendMode", &WrapGet<&Glarewick::m_ScreenBlendMode>},
    {"set_m_ScreenBlendMode", &WrapSet<&Glarewick::m_ScreenBlendMode>},
    {"get_m_BloomIntensity", &WrapGet<&Glarewick::m_BloomIntensity>},
    {"set_m_BloomIntensity", &WrapSet<&Glarewick::m_BloomIntensity>},
    {"get_m_BloomThreshhold", &WrapGet<&Glarewick::m_BloomThreshhold>},
    {"set_m_BloomThreshhold", &WrapSet<&Glarewick::m_BloomThreshhold>},
    {"get_m_BloomThreshholdColor", &WrapGet<&Glarewick::m_BloomThreshholdColor>},
    {"set_m_BloomThreshholdColor", &WrapSet<&Glarewick::m_BloomThreshholdColor>},
    {"get_m_DownscaleCount", &WrapGet<&Glarewick::m_DownscaleCount>},
    {"set_m_DownscaleCount", &WrapSet<&Glarewick::m_DownscaleCount>},
    {"get_m_IntensityManagement", &WrapGet<&Glarewick::m_IntensityManagement>},
    {"set_m_IntensityManagement", &WrapSet<&Glarewick::m_IntensityManagement>},
    {"get_m_BloomIntensities", &WrapSelf<&GetLevels<&Glarewick::m_BloomIntensities>>},
    {"set_m_BloomIntensities", &WrapSelf<&SetLevels<&Glarewick::m_BloomIntensities>>},
    {"get_m_BloomColors", &WrapSelf<&GetLevels<&Glarewick::m_BloomColors>>},
    {"set_m_BloomColors", &WrapSelf<&SetLevels<&Glarewick::m_BloomColors>>},
    {"get_m_BloomUsages", &WrapSelf<&GetLevels<&Glarewick::m_BloomUsages>>},
    {"set_m_BloomUsages", &WrapSelf<&SetLevels<&Glarewick::m_BloomUsages>>},
    {"get_m_BloomCurve", &WrapGet<&Glarewick::m_BloomCurve>},
    {"set_m_BloomCurve", &WrapSet<&Glarewick::m_BloomCurve>},
    {"get_m_DownsamplingQuality", &WrapGet<&Glarewick::m_DownsamplingQuality>},
    {"set_m_DownsamplingQuality", &WrapSet<&Glarewick::m_DownsamplingQuality>},
    {"get_m_UpsamplingQuality", &WrapGet<&Glarewick::m_UpsamplingQuality>},
    {"set_m_UpsamplingQuality", &WrapSet<&Glarewick::m_UpsamplingQuality>},
    {"get_m_TemporalStableDownsampling", &WrapGet<&Glarewick::m_TemporalStableDownsampling>},
    {"set_m_TemporalStableDownsampling", &WrapSet<&Glarewick::m_TemporalStableDownsampling>},
    {"get_m_InvertImage", &WrapGet<&Glarewick::m_InvertImage>},
    {"set_m_InvertImage", &WrapSet<&Glarewick::m_InvertImage>},
    {"get_m_DirectDownSample", &WrapGet<&Glarewick::m_DirectDownSample>},
    {"set_m_DirectDownSample", &WrapSet<&Glarewick::m_DirectDownSample>},
    {"get_m_DirectUpsample", &WrapGet<&Glarewick::m_DirectUpsample>},
    {"set_m_DirectUpsample", &WrapSet<&Glarewick::m_DirectUpsample>},
    {"get_m_UiShowBloomScales", &WrapGet<&Glarewick::m_UiShowBloomScales>},
    {"set_m_UiShowBloomScales", &WrapSet<&Glarewick::m_UiShowBloomScales>},
    {"get_m_UiShowAnamorphicBloomScales", &WrapGet<&Glarewick::m_UiShowAnamorphicBloomScales>},
    {"set_m_UiShowAnamorphicBloomScales", &WrapSet<&Glarewick::m_UiShowAnamorphicBloomScales>},
    {"get_m_UiShowStarBloomScales", &WrapGet<&Glarewick::m_UiShowStarBloomScales>},
    {"set_m_UiShowStarBloomScales", &WrapSet<&Glarewick::m_UiShowStarBloomScales>},
    {"get_m_UiShowHeightSampling", &WrapGet<&Glarewick::m_UiShowHeightSampling>},
    {"set_m_UiShowHeightSampling", &WrapSet<&Glarewick::m_UiShowHeightSampling>},
    {"get_m_UiShowBloomSettings", &WrapGet<&Glarewick::m_UiShowBloomSettings>},
    {"set_m_UiShowBloomSettings", &WrapSet<&Glarewick::m_UiShowBloomSettings>},
    {"get_m_UiShowSampling", &WrapGet<&Glarewick::m_UiShowSampling>},
    {"set_m_UiShowSampling", &WrapSet<&Glarewick::m_UiShowSampling>},
    {"get_m_UiShowIntensity", &WrapGet<&Glarewick::m_UiShowIntensity>},
    {"set_m_UiShowIntensity", &WrapSet<&Glarewick::m_UiShowIntensity>},
    {"get_m_UiShowOptimizations", &WrapGet<&Glarewick::m_UiShowOptimizations>},
    {"set_m_UiShowOptimizations", &WrapSet<&Glarewick::m_UiShowOptimizations>},
};

}  // namespace

const LuaClassBinding& LuaGlarewick::Binding() {
    // Built on the first call only; C++ makes concurrent first calls wait for that one
    // construction.
    static const LuaClassBinding s_binding{&Glarewick::StaticType, "Glarewick", kGlarewickFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
