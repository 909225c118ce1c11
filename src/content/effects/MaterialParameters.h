#pragma once
// MaterialParameters: the shader values a material effect animates. An effect's animation clip
// drives these fields, and the material-effect player copies the driven ones into the model's working
// materials every frame; each field is named after the shader property it feeds.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/core/MonoBehaviour.h"

class MaterialParameters : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(MaterialParameters, VornicEngine::MonoBehaviour, "MaterialParameters")
    COMPONENT_COPY(MaterialParameters)
public:
    using Color = VornicEngine::Color;

    // The colour and the float properties, in declared order.
    static const std::vector<std::string>& ColorNames();
    static const std::vector<std::string>& FloatNames();

    Color _colDiffuse;
    Color _colAmbient2;
    float _fDiffusePower = 0.0f;
    float _SpecularMultiple = 0.0f;
    Color _colMtlSpecular;
    Color _RimColor;
    float _RimSpecular = 0.0f;
    float _RimDiffuse = 0.0f;
    float _Roughness = 0.0f;
    Color _colAniso;
    float _AnisoMultiple = 0.0f;
    Color _SelfIlluminateColor;
    float _SelfIlluminated = 0.0f;
    Color _colDiffuseFactor;
    Color _Color;
    Color _EmissionColor;

    // The colour field of that name; magenta for any other name.
    Color GetColor(std::string_view name) const;
    // The float field of that name; 0 for any other name.
    float GetValue(std::string_view name) const;
    // Whether the name is one of the colour properties.
    static bool IsColorProperity(std::string_view name);
    // The field of that name, for the animation that drives it; false for another name.
    bool SetColor(std::string_view name, const Color& value);
    bool SetValue(std::string_view name, float value);

private:
    Color* ColorField(std::string_view name);
    float* FloatField(std::string_view name);
};
