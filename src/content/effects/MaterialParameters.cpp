/*
 * Maps shader property names to the colour and float fields of the component, so that callers can
 * list, read and write them by string. The getters and setters go through two private lookups,
 * which return a pointer to the member or null for a name of the other kind or an unknown one. The
 * name lists are separate from those lookups, so a new property needs an entry in both; otherwise
 * it is listed but has no field behind it, or the reverse.
 */
#include "content/effects/MaterialParameters.h"

#include <algorithm>

SYSTEM_TYPE_CREATABLE(MaterialParameters);

const std::vector<std::string>& MaterialParameters::ColorNames() {
    static const std::vector<std::string> names = {"_colDiffuse",       "_colAmbient2", "_colMtlSpecular",
                                                   "_RimColor",         "_colAniso",    "_SelfIlluminateColor",
                                                   "_colDiffuseFactor", "_Color",       "_EmissionColor"};
    return names;
}

const std::vector<std::string>& MaterialParameters::FloatNames() {
    static const std::vector<std::string> names = {"_fDiffusePower",  "_SpecularMultiple", "_RimSpecular",
                                                   "_RimDiffuse",     "_Roughness",        "_AnisoMultiple",
                                                   "_SelfIlluminated"};
    return names;
}

// The match is exact and case-sensitive. The pointer leads into this component, so a write through
// it changes the field itself, and it must not outlive the component.
MaterialParameters::Color* MaterialParameters::ColorField(std::string_view name) {
    if (name == "_colDiffuse") return &_colDiffuse;
    if (name == "_colAmbient2") return &_colAmbient2;
    if (name == "_colMtlSpecular") return &_colMtlSpecular;
    if (name == "_RimColor") return &_RimColor;
    if (name == "_colAniso") return &_colAniso;
    if (name == "_SelfIlluminateColor") return &_SelfIlluminateColor;
    if (name == "_colDiffuseFactor") return &_colDiffuseFactor;
    if (name == "_Color") return &_Color;
    if (name == "_EmissionColor") return &_EmissionColor;
    return nullptr;
}

float* MaterialParameters::FloatField(std::string_view name) {
    if (name == "_fDiffusePower") return &_fDiffusePower;
    if (name == "_SpecularMultiple") return &_SpecularMultiple;
    if (name == "_RimSpecular") return &_RimSpecular;
    if (name == "_RimDiffuse") return &_RimDiffuse;
    if (name == "_Roughness") return &_Roughness;
    if (name == "_AnisoMultiple") return &_AnisoMultiple;
    if (name == "_SelfIlluminated") return &_SelfIlluminated;
    return nullptr;
}

MaterialParameters::Color MaterialParameters::GetColor(std::string_view name) const {
    // The lookup is shared with the setters and so is not const; the cast is only used to read the
    // field.
    const Color* field = const_cast<MaterialParameters*>(this)->ColorField(name);
    return field != nullptr ? *field : Color(1.0f, 0.0f, 1.0f, 1.0f);
}

float MaterialParameters::GetValue(std::string_view name) const {
    const float* field = const_cast<MaterialParameters*>(this)->FloatField(name);
    return field != nullptr ? *field : 0.0f;
}

bool MaterialParameters::IsColorProperity(std::string_view name) {
    const auto& names = ColorNames();
    // Answers from the name list, not from ColorField, so the two must hold the same names.
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool MaterialParameters::SetColor(std::string_view name, const Color& value) {
    Color* field = ColorField(name);
    // An unknown name, or that of a float property, changes nothing and returns false.
    if (field != nullptr) *field = value;
    return field != nullptr;
}

bool MaterialParameters::SetValue(std::string_view name, float value) {
    float* field = FloatField(name);
    if (field != nullptr) *field = value;
    return field != nullptr;
}
