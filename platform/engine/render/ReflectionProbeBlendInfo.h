#pragma once
// VornicEngine::Rendering::ReflectionProbeBlendInfo: one reflection probe that lights a surface and
// its share of the blend, as the engine's probe queries hand it out (a copy; the probe reads null
// once destroyed).

#include "engine/render/ReflectionProbe.h"
#include "system/Boxed.h"
#include "system/Ref.h"

namespace VornicEngine::Rendering {

struct ReflectionProbeBlendInfo {
    Ref<ReflectionProbe> m_probe;
    float weight = 0.0f;

    ReflectionProbe* probe() const { return IsAlive(m_probe) ? m_probe.Get() : nullptr; }
};

}  // namespace VornicEngine::Rendering

namespace VornicEngine {
using Rendering::ReflectionProbeBlendInfo;
}  // namespace VornicEngine

SYSTEM_VALUE_TYPE(VornicEngine::Rendering::ReflectionProbeBlendInfo, "VornicEngine.Rendering.ReflectionProbeBlendInfo");
