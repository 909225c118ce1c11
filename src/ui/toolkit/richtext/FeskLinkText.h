#pragma once
// Kestrane::Fesk::FeskLinkText: names the link of a clicked label or sprite: the link text (the part
// of the href before the first "#") and the span it was drawn in.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "system/Ref.h"
#include "ui/toolkit/richtext/HtSpan.h"

namespace Kestrane::Fesk {

class FeskLinkText final : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(FeskLinkText, VornicEngine::MonoBehaviour, "Kestrane.Fesk.FeskLinkText")
    COMPONENT_COPY(FeskLinkText)
public:
    std::string linkText;
    Ref<HtSpan> span;
};

}  // namespace Kestrane::Fesk
