#pragma once
// Kestrane::DeviceChunk and its kinds: the positioned pieces of a laid-out text (text runs, text with
// a shadow or outline, images, embedded objects, nested blocks), each drawn through the device. All
// are pooled; releasing one drops what it holds and keeps its text storage.

#include <cstdint>
#include <string>

#include "system/Ref.h"
#include "ui/toolkit/richtext/HtColor.h"
#include "ui/toolkit/richtext/HtDevice.h"
#include "ui/toolkit/richtext/HtEnums.h"
#include "ui/toolkit/richtext/HtRect.h"
#include "ui/toolkit/richtext/HtSpan.h"
#include "ui/toolkit/richtext/OP_Base.h"

namespace Kestrane {

class HtCompiler;
class HtmlLink;

class DeviceChunk : public PoolableObject {
    SYSTEM_TYPE(DeviceChunk, PoolableObject, "Kestrane.DeviceChunk")
public:
    enum class Kind : int32_t { Text, TextEffect, Image, GameObject, Compiled };

    HtRect Rect;
    Ref<HtFont> Font;
    // The space that follows the chunk on its line.
    int32_t ExtraSpace = 0;
    // The link the chunk was registered under (owned by the layout), or null.
    HtmlLink* m_link = nullptr;

    virtual Kind kind() const = 0;
    virtual void Draw(float deltaTime, HtmlLink* link, System::Object* userData) = 0;
    virtual void MeasureSize() = 0;

    int32_t TotalWidth() const { return Rect.Width + ExtraSpace; }
    int32_t TotalHeight() const { return Rect.Height; }
    bool Contains(int32_t x, int32_t y) const {
        return Rect.X <= x && x < Rect.X + Rect.Width + ExtraSpace && Rect.Y <= y && y < Rect.Y + Rect.Height;
    }
    // The width of a space in the chunk's font (0 without one).
    int32_t FontWhiteSize() const { return Font ? Font->WhiteSize() : 0; }

    void OnAcquire() override {}
    void OnRelease() override {
        Rect = {};
        Font.Reset();
        ExtraSpace = 0;
        m_link = nullptr;
    }
};

class DeviceChunkDrawText : public DeviceChunk {
    SYSTEM_TYPE(DeviceChunkDrawText, DeviceChunk, "Kestrane.DeviceChunkDrawText")
public:
    DrawTextDeco Deco = DrawTextDeco::None;
    bool DecoStop = false;
    HtColor Color;
    std::u16string Text;
    Ref<HtSpan> Span;
    std::u16string Id;
    bool PrevIsWord = false;

    // Room for a usual run, so that reuse in another role rarely grows it.
    DeviceChunkDrawText() { Text.reserve(32); }

    Kind kind() const override { return Kind::Text; }
    // Underlined text is wrapped in the label markup "[u]...[/u]" (once); struck text gets a line
    // filled through the device; then the font draws it.
    void Draw(float deltaTime, HtmlLink* link, System::Object* userData) override;
    void MeasureSize() override;
    void OnRelease() override;

protected:
    void DrawText(HtmlLink* link, System::Object* userData, DrawTextEffect effect, const HtColor& effectColor,
                  int32_t effectAmount);

private:
    bool m_decorated = false;
};

class DeviceChunkDrawTextEffect final : public DeviceChunkDrawText {
    SYSTEM_TYPE(DeviceChunkDrawTextEffect, DeviceChunkDrawText, "Kestrane.DeviceChunkDrawTextEffect")
public:
    DrawTextEffect Effect = DrawTextEffect::None;
    HtColor EffectColor;
    int32_t EffectAmount = 0;

    Kind kind() const override { return Kind::TextEffect; }
    // The effect passes first (four offsets for an outline, one for a shadow), unless the text is a
    // single whitespace character; then the text itself with the effect settings.
    void Draw(float deltaTime, HtmlLink* link, System::Object* userData) override;
    void OnRelease() override;
};

class DeviceChunkDrawImage final : public DeviceChunk {
    SYSTEM_TYPE(DeviceChunkDrawImage, DeviceChunk, "Kestrane.DeviceChunkDrawImage")
public:
    Ref<HtImage> Image;
    HtColor Color = HtColor::white();
    std::u16string Id;

    Kind kind() const override { return Kind::Image; }
    void Draw(float deltaTime, HtmlLink* link, System::Object* userData) override;
    void MeasureSize() override;
    void OnRelease() override;
};

class DeviceChunkDrawGameObject final : public DeviceChunk {
    SYSTEM_TYPE(DeviceChunkDrawGameObject, DeviceChunk, "Kestrane.DeviceChunkDrawGameObject")
public:
    Ref<HtGameObject> gameobject;
    std::u16string Id;

    Kind kind() const override { return Kind::GameObject; }
    void Draw(float deltaTime, HtmlLink* link, System::Object* userData) override;
    // The layout sets the size.
    void MeasureSize() override {}
    void OnRelease() override;
};

class DeviceChunkDrawCompiled final : public DeviceChunk {
    SYSTEM_TYPE(DeviceChunkDrawCompiled, DeviceChunk, "Kestrane.DeviceChunkDrawCompiled")
public:
    Ref<HtCompiler> compiled;
    bool offsetApplied = false;

    Kind kind() const override { return Kind::Compiled; }
    // On the first draw the nested layout moves by this chunk's position, once.
    void Draw(float deltaTime, HtmlLink* link, System::Object* userData) override;
    void MeasureSize() override;
    void OnAcquire() override;
    void OnRelease() override;
};

using OP_DeviceChunkDrawText = OP_Of<DeviceChunkDrawText>;
using OP_DeviceChunkDrawTextEffect = OP_Of<DeviceChunkDrawTextEffect>;
using OP_DeviceChunkDrawImage = OP_Of<DeviceChunkDrawImage>;
using OP_DeviceChunkDrawGameObject = OP_Of<DeviceChunkDrawGameObject>;
using OP_DeviceChunkDrawCompiled = OP_Of<DeviceChunkDrawCompiled>;

}  // namespace Kestrane
