#pragma once
// Kestrane::HtConsoleDevice: the engine's default device, for diagnostics. Its fonts count every
// character half the font size wide and one size high; drawing writes a line per call to the
// engine's logger at level Debug. Nothing is shown.

#include "ui/toolkit/richtext/HtDevice.h"

namespace Kestrane {

class HtConsoleDevice final : public HtDevice {
    SYSTEM_TYPE(HtConsoleDevice, HtDevice, "Kestrane.HtConsoleDevice")
public:
    Ref<HtFont> LoadFont(std::u16string_view face, int32_t size, bool bold, bool italic, int32_t spacingX,
                         int32_t spacingY) override;
    Ref<HtImage> LoadImage(std::u16string_view src, int32_t fps) override;
    Ref<HtImage> LoadImageEx(std::u16string_view src, int32_t fps, bool snap, int32_t width, int32_t height) override;
    Ref<HtGameObject> LoadGameObject(std::u16string_view command, bool hasBoxCollider,
                                     std::u16string_view componentName, std::u16string_view param) override;
    void FillRect(const HtRect& rect, const HtColor& color, System::Object* userData) override;
};

}  // namespace Kestrane
