#pragma once
// Kestrane::Fesk::FeskGameObject: an embedded object of the markup (`gameobj`): a new scene object
// sized to its box, with an optional trigger collider and click message, and an optional allowed
// component with its parameter. Not cached: made on each draw and destroyed on the next update.

#include <string>

#include "ui/toolkit/richtext/HtDevice.h"

namespace Kestrane::Fesk {

class FeskGameObject final : public HtGameObject {
    SYSTEM_TYPE(FeskGameObject, HtGameObject, "Kestrane.Fesk.FeskGameObject")
public:
    FeskGameObject(std::string command, bool hasBoxCollider, std::string componentName, std::string param)
        : _command(std::move(command)),
          _hasboxcollider(hasBoxCollider),
          _componentname(std::move(componentName)),
          _param(std::move(param)) {}

    std::string _command;
    bool _hasboxcollider = false;
    std::string _componentname;
    std::string _param;

    void Draw(std::u16string_view id, const HtRect& rect, System::Object* userData) override;
};

}  // namespace Kestrane::Fesk
