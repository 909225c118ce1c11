#pragma once
// VornicEngine::Sprite: a region of a texture as the engine describes it, all in texture pixels
// with y upwards: the full rectangle (`rect`), the part that holds pixels after trimming
// (`textureRect`) and where that part sits inside the full rectangle (`textureRectOffset`).

#include <string>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector2.h"
#include "system/Ref.h"

namespace VornicEngine {

class Sprite : public Object {
    SYSTEM_TYPE(Sprite, Object, "VornicEngine.Sprite")
public:
    // An untrimmed sprite over `rect` of the texture.
    static Ref<Sprite> Create(Texture2D* texture, const Rect& rect) { return Create(texture, rect, rect, {0, 0}); }
    // A trimmed one: the pixels lie in textureRect, at textureRectOffset inside rect.
    static Ref<Sprite> Create(Texture2D* texture, const Rect& rect, const Rect& textureRect,
                              const Vector2& textureRectOffset) {
        auto sprite = MakeRef<Sprite>();
        sprite->m_texture = Ref<Texture2D>(texture);
        sprite->m_rect = rect;
        sprite->m_textureRect = textureRect;
        sprite->m_textureRectOffset = textureRectOffset;
        return sprite;
    }

    Texture2D* texture() const { return IsAlive(m_texture) ? m_texture.Get() : nullptr; }
    const Rect& rect() const { return m_rect; }
    const Rect& textureRect() const { return m_textureRect; }
    const Vector2& textureRectOffset() const { return m_textureRectOffset; }

private:
    Ref<Texture2D> m_texture;
    Rect m_rect;
    Rect m_textureRect;
    Vector2 m_textureRectOffset{0, 0};
};

}  // namespace VornicEngine
