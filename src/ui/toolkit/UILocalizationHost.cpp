// The localization tables' host: "OnLocalize" reaches every UI root and what lies below it, and the
// key variants follow the input camera's control scheme. Installed while the program starts, as
// every library is linked whole.

#include "ui/toolkit/input/UICamera.h"
#include "ui/toolkit/localization/Localization.h"
#include "ui/toolkit/root/UIRoot.h"

namespace {

class UILocalizationHost final : public LocalizationHost {
public:
    void Broadcast(const char* message) const override { UIRoot::Broadcast(message); }
    Scheme currentScheme() const override {
        switch (UICamera::currentScheme()) {
            case UICamera::ControlScheme::Touch:
                return Scheme::Touch;
            case UICamera::ControlScheme::Controller:
                return Scheme::Controller;
            default:
                return Scheme::Mouse;
        }
    }
};

const UILocalizationHost s_host;
const bool s_installed = (Localization::SetHost(&s_host), true);

}  // namespace
