#pragma once
// Kestrane::Fesk::FeskHtmlComponent: the base of the components the markup may attach to links and
// embedded objects; `param` carries the parameter text the markup gave the object. Only kinds
// derived from it, and registered with the device (FeskDevice::AllowComponentType), are attached.

#include <string>

#include "engine/core/MonoBehaviour.h"

namespace Kestrane::Fesk {

class FeskHtmlComponent : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FeskHtmlComponent, VornicEngine::MonoBehaviour, "Kestrane.Fesk.FeskHtmlComponent")
    COMPONENT_COPY(FeskHtmlComponent)
public:
    const std::string& param() const { return m_param; }
    void Setparam(std::string value) { m_param = std::move(value); }

private:
    std::string m_param;
};

}  // namespace Kestrane::Fesk
