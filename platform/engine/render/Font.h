#pragma once
// VornicEngine::Font: a dynamic font rasterised by FreeType from faces found in the system font
// folders. Glyphs are rendered on request, at a size and style, into one Alpha8 texture (a shelf
// packer places them); a character the first face lacks comes from the next named face. A style the
// family has no face for is synthesised from the nearest face (emboldened, slanted). When the
// texture is full it is rebuilt twice as large with every glyph repacked (at the largest side, only
// the glyphs of the current round are kept: the request's and those its rebuilt event's listeners
// asked for), and `textureRebuilt` is raised once the request is complete: its listeners ask again
// for what they print, as the UVs have moved. The font's material draws the glyph texture.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/CharacterInfo.h"
#include "engine/core/Event.h"
#include "engine/render/FontStyle.h"
#include "engine/render/Material.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "system/Ref.h"

namespace VornicEngine {

class Font : public Object {
    SYSTEM_TYPE(Font, Object, "VornicEngine.Font")
public:
    // Glyph sizes in pixels a request may ask for; others are refused with a warning.
    static constexpr int32_t kMinSize = 1;
    static constexpr int32_t kMaxSize = 512;
    // The glyph texture's first and largest side.
    static constexpr int32_t kFirstSide = 256;
    static constexpr int32_t kMaxSide = 2048;

    // Raised after a request that rebuilt a font's texture, with that font.
    static Event<Font*>& textureRebuilt();

    // A font over the faces of the named families (e.g. "DejaVu Sans", then "WenQuanYi Micro Hei"
    // for eastern text), searched in the system font folders; `size` is its nominal size (clamped to
    // kMinSize..kMaxSize). Null, with an error logged, when none of the families is installed.
    static Ref<Font> CreateDynamicFontFromOSFont(std::vector<std::string> fontNames, int32_t size);
    // The family names of every face in the system font folders, sorted, without repeats.
    static std::vector<std::string> GetOSInstalledFontNames();

    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The families asked for, in order; the first is the font's name.
    const std::vector<std::string>& fontNames() const { return m_fontNames; }
    bool dynamic() const { return true; }
    int32_t fontSize() const { return m_fontSize; }
    // The first face's line spacing at the nominal size, in whole pixels.
    int32_t lineHeight() const { return m_lineHeight; }
    // The glyph texture (replaced by a larger one on a rebuild).
    Texture2D* texture() const { return m_texture.Get(); }
    // The font's own material: the built-in text shader ("GUI/Text Shader", registered when the
    // registry lacks it) over the glyph texture, which it follows through rebuilds.
    Material* material() const { return m_material.Get(); }
    // True when one of the faces has a glyph for the character.
    bool HasCharacter(char32_t ch) const;

    // Renders the characters of `characters` (UTF-16, pairs decoded) that are not in the texture yet
    // at that size and style. Characters no face has are passed over. A size outside
    // kMinSize..kMaxSize or a style outside FontStyle is refused with a warning and does nothing.
    void RequestCharactersInTexture(std::u16string_view characters, int32_t size, FontStyle style);
    // The glyph of `ch` at that size and style, when a request put it into the texture.
    bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int32_t size, FontStyle style) const;
    // Changes whenever a request adds glyphs (which may move or drop others); never the same for two
    // fonts. What GetCharacterInfo gave, found or not, holds while it stays the same.
    uint64_t glyphsVersion() const { return m_glyphsVersion; }

private:
    struct Faces;
    Font(std::vector<std::string> fontNames, int32_t size, std::unique_ptr<Faces> faces);
    void OnDestroyObject() override;

    std::vector<std::string> m_fontNames;
    int32_t m_fontSize = 0;
    int32_t m_lineHeight = 0;
    uint64_t m_glyphsVersion = 0;
    std::unique_ptr<Faces> m_faces;
    Ref<Texture2D> m_texture;
    Ref<Material> m_material;
};

}  // namespace VornicEngine
