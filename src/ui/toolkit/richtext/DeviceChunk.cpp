/*
 * Measures and draws the pieces of a laid-out text and resets them for reuse. MeasureSize fills
 * the size in Rect from the font, image or nested layout, Draw reads the whole Rect, and OnRelease
 * clears the fields so that the next user of a pooled chunk starts afresh. Both text kinds end in
 * DrawText. Draw may change the chunk's text or a nested layout, and m_decorated and offsetApplied
 * keep those changes from being repeated.
 */
#include "ui/toolkit/richtext/DeviceChunk.h"

#include "ui/toolkit/richtext/HtCompiler.h"
#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/richtext/HtmlLink.h"

namespace Kestrane {

void DeviceChunkDrawText::MeasureSize() {
    if (!Font) return;
    const HtSize size = Font->Measure(Text);
    Rect.Width = size.Width;
    Rect.Height = size.Height;
}

void DeviceChunkDrawText::DrawText(HtmlLink* link, System::Object* userData, DrawTextEffect effect,
                                   const HtColor& effectColor, int32_t effectAmount) {
    if (!Font) return;
    // Text is edited in place, so without the flag each redraw would add another pair of tags.
    if (HasDeco(Deco, DrawTextDeco::Underline) && !m_decorated) {
        Text.insert(0, u"[u]");
        Text.append(u"[/u]");
        m_decorated = true;
    }
    if (HasDeco(Deco, DrawTextDeco::Strike)) {
        // The line is one unit high at mid-height: with a Height of 15 it sits at Y + 8. It runs
        // on through ExtraSpace to meet the next struck chunk, unless DecoStop ends it at the
        // text's own width.
        HtEngine::Device().FillRect(
            {Rect.X, Rect.Y + Rect.Height - Rect.Height / 2, Rect.Width + (DecoStop ? 0 : ExtraSpace), 1}, Color,
            userData);
    }
    // The font may outlive a device change; keep it for the call.
    Ref<HtFont> font = Font;
    font->Draw(Span.Get(), Id, Rect, Color, Text, false, effect, effectColor, effectAmount, link, userData);
}

void DeviceChunkDrawText::Draw(float, HtmlLink* link, System::Object* userData) {
    DrawText(link, userData, DrawTextEffect::None, HtColor::white(), 0);
}

void DeviceChunkDrawText::OnRelease() {
    DeviceChunk::OnRelease();
    Deco = DrawTextDeco::None;
    DecoStop = false;
    Color = {};
    Text.clear();
    Span.Reset();
    Id.clear();
    PrevIsWord = false;
    // Reset together with Text; left true, it would keep the next underlined run from getting its
    // tags.
    m_decorated = false;
}

void DeviceChunkDrawTextEffect::Draw(float, HtmlLink* link, System::Object* userData) {
    // Any single code unit up to 32 counts, so tabs and line breaks are included. Such a chunk
    // still goes through DrawText below.
    const bool singleWhitespace = Text.size() == 1 && Text[0] <= 32;
    if (Font && !singleWhitespace) {
        Ref<HtFont> font = Font;
        const int32_t a = EffectAmount;
        auto pass = [&](int32_t dx, int32_t dy) {
            const HtRect moved{Rect.X + dx, Rect.Y + dy, Rect.Width, Rect.Height};
            // The copies carry no id and no link; only the final DrawText passes them on. With an
            // amount of 2 an outline is drawn at (-2, 0), (2, 0), (0, -2) and (0, 2).
            font->Draw(Span.Get(), {}, moved, EffectColor, Text, true, Effect, EffectColor, a, nullptr, userData);
        };
        if (Effect == DrawTextEffect::Outline) {
            pass(-a, 0);
            pass(a, 0);
            pass(0, -a);
            pass(0, a);
        } else if (Effect == DrawTextEffect::Shadow) {
            pass(a, a);
        }
    }
    DrawText(link, userData, Effect, EffectColor, EffectAmount);
}

void DeviceChunkDrawTextEffect::OnRelease() {
    DeviceChunkDrawText::OnRelease();
    Effect = DrawTextEffect::None;
    EffectColor = {};
    EffectAmount = 0;
}

void DeviceChunkDrawImage::Draw(float, HtmlLink* link, System::Object* userData) {
    // The local reference holds the image for the call, even if drawing it clears the chunk's own
    // field.
    Ref<HtImage> image = Image;
    if (image) image->Draw(Id, Rect, Color, link, userData);
}

void DeviceChunkDrawImage::MeasureSize() {
    if (!Image) return;
    Rect.Width = Image->Width();
    Rect.Height = Image->Height();
}

void DeviceChunkDrawImage::OnRelease() {
    DeviceChunk::OnRelease();
    Image.Reset();
    Color = HtColor::white();
    Id.clear();
}

void DeviceChunkDrawGameObject::Draw(float, HtmlLink*, System::Object* userData) {
    Ref<HtGameObject> object = gameobject;
    if (object) object->Draw(Id, Rect, userData);
}

void DeviceChunkDrawGameObject::OnRelease() {
    DeviceChunk::OnRelease();
    gameobject.Reset();
    Id.clear();
}

void DeviceChunkDrawCompiled::Draw(float deltaTime, HtmlLink*, System::Object* userData) {
    Ref<HtCompiler> nested = compiled;
    if (!nested) return;
    // Offset moves the nested layout itself, so repeating it would add up. Rect must be final
    // before the first draw, as later changes to it no longer move the nested layout.
    if (!offsetApplied) {
        nested->Offset(Rect.X, Rect.Y);
        offsetApplied = true;
    }
    nested->Draw(deltaTime, userData);
}

void DeviceChunkDrawCompiled::MeasureSize() {
    if (!compiled) return;
    Rect.Width = compiled->CompiledWidth;
    Rect.Height = compiled->CompiledHeight;
}

void DeviceChunkDrawCompiled::OnAcquire() { compiled = HtEngine::GetCompiler(); }

void DeviceChunkDrawCompiled::OnRelease() {
    DeviceChunk::OnRelease();
    // Dispose has to come before Reset, which gives up the reference. The next OnAcquire takes
    // another compiler.
    if (compiled) compiled->Dispose();
    compiled.Reset();
    offsetApplied = false;
}

}  // namespace Kestrane
