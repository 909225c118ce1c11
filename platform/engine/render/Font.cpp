#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/math/Color32.h"
#include "engine/core/Debug.h"
#include "engine/render/Shader.h"

namespace VornicEngine {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kPadding = 1;  // empty pixels right of and below each glyph, against bleeding

// The process's FreeType instance, made on first use and kept (faces are opened from it).
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) made = nullptr;
        return made;
    }();
    return library;
}

// A scalable face's outlines are drawn on its em square of units_per_EM font units, which the glyph
// size in pixels is: a face whose outlines span many more units than its em (a header that claims
// too few units per em) scales every glyph to many times the requested size, and one request would
// render bitmaps far larger than any texture. Such a face is never used. FreeType itself opens no
// face of fewer than 16 units per em; the fewest it opens still give glyphs of 100 times the size.
constexpr FT_Pos kMaxOutlineEms = 16;

bool TooFewUnitsPerEm(FT_Face face) {
    if (!FT_IS_SCALABLE(face)) return false;
    const FT_Pos em = face->units_per_EM;
    return em <= 0 || face->bbox.xMax - face->bbox.xMin > kMaxOutlineEms * em ||
           face->bbox.yMax - face->bbox.yMin > kMaxOutlineEms * em;
}

// One face in a font file of the system font folders.
struct SystemFace {
    std::string family;
    std::string styleName;
    int32_t styleFlags = 0;  // FontStyle bits the face itself has
    std::string path;
    long index = 0;
    // Too few units per em to use (TooFewUnitsPerEm): such a face is listed only to say why it is
    // not used.
    bool refused = false;
    int32_t unitsPerEm = 0;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

bool IsFontFile(const fs::path& path) {
    const std::string ext = Lower(path.extension().string());
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

std::vector<fs::path> FontFolders() {
    std::vector<fs::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folders.push_back(fs::path(home) / ".local/share/fonts");
        folders.push_back(fs::path(home) / ".fonts");
    }
    return folders;
}

// Every face of the system font folders, read once, in path order so the choice among equal
// faces is the same on every run.
const std::vector<SystemFace>& SystemFaces() {
    static std::once_flag once;
    static std::vector<SystemFace> faces;
    std::call_once(once, [] {
        FT_Library library = Library();
        if (library == nullptr) return;
        std::vector<fs::path> files;
        for (const fs::path& folder : FontFolders()) {
            std::error_code ec;
            for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
                 !ec && it != end; it.increment(ec)) {
                if (it->is_regular_file(ec) && IsFontFile(it->path())) files.push_back(it->path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            long count = 1;
            for (long i = 0; i < count; ++i) {
                FT_Face face = nullptr;
                if (const FT_Error error = FT_New_Face(library, file.c_str(), i, &face); error != 0) {
                    Debug::LogError("Font: the font file " + file.string() + " cannot be read (face " +
                                    std::to_string(i) + ", FreeType error " + std::to_string(error) +
                                    ") and is not used");
                    break;
                }
                count = face->num_faces;
                if (face->family_name != nullptr) {
                    int32_t flags = 0;
                    if ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) flags |= 1;
                    if ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0) flags |= 2;
                    faces.push_back({face->family_name, face->style_name != nullptr ? face->style_name : "", flags,
                                     file.string(), i, TooFewUnitsPerEm(face), face->units_per_EM});
                }
                FT_Done_Face(face);
            }
        }
    });
    return faces;
}

// A face whose style name is one of the plain names (not "ExtraLight", "Condensed", ...) is the
// family's main face for its style.
bool PlainStyleName(const std::string& name) {
    static const char* const kPlain[] = {"regular", "book",    "normal",      "bold",
                                         "italic",  "oblique", "bold italic", "bold oblique"};
    const std::string lower = Lower(name);
    return std::any_of(std::begin(kPlain), std::end(kPlain), [&](const char* p) { return lower == p; });
}

// The family's face for `style`: the one with the most of the asked style bits and no others,
// plain style names first. Null when the family is not installed.
const SystemFace* FindFace(const std::string& family, int32_t style) {
    const std::string wanted = Lower(family);
    const SystemFace* best = nullptr;
    int32_t bestScore = -1;
    for (const SystemFace& face : SystemFaces()) {
        if (face.refused || Lower(face.family) != wanted || (face.styleFlags & ~style) != 0) continue;
        const int32_t bits = (face.styleFlags & 1) + ((face.styleFlags >> 1) & 1);
        const int32_t score = bits * 2 + (PlainStyleName(face.styleName) ? 1 : 0);
        if (score > bestScore) {
            best = &face;
            bestScore = score;
        }
    }
    return best;
}

uint64_t GlyphKey(char32_t ch, int32_t size, int32_t style) {
    return (static_cast<uint64_t>(ch) << 32) | (static_cast<uint64_t>(size) << 8) | static_cast<uint64_t>(style);
}

// The next value of a font's glyphs version, from one counter for every font, so a font made where
// a destroyed one was never starts with a value a reader of the old one kept.
uint64_t NextGlyphsVersion() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Places rectangles in rows ("shelves") from the top of a square texture.
class ShelfPacker {
public:
    explicit ShelfPacker(int32_t side) : m_side(side) {}
    int32_t side() const { return m_side; }
    // The top-left corner for a w x h rectangle, or false when the texture is full.
    bool Place(int32_t w, int32_t h, int32_t& x, int32_t& y) {
        const int32_t pw = w + kPadding;
        const int32_t ph = h + kPadding;
        if (pw > m_side || ph > m_side) return false;
        Shelf* best = nullptr;
        for (Shelf& shelf : m_shelves) {
            if (shelf.height >= ph && shelf.x + pw <= m_side && (best == nullptr || shelf.height < best->height))
                best = &shelf;
        }
        if (best == nullptr) {
            if (m_nextY + ph > m_side) return false;
            m_shelves.push_back({m_nextY, ph, 0});
            m_nextY += ph;
            best = &m_shelves.back();
        }
        x = best->x;
        y = best->y;
        best->x += pw;
        return true;
    }

private:
    struct Shelf {
        int32_t y;
        int32_t height;
        int32_t x;
    };
    int32_t m_side;
    int32_t m_nextY = 0;
    std::vector<Shelf> m_shelves;
};

}  // namespace

// What the font owns besides its names: the opened faces, the glyphs and the texture's pixels.
struct Font::Faces {
    struct Opened {
        FT_Face face = nullptr;
        int32_t synthesise = 0;  // FontStyle bits made by FreeType's synthesis
    };
    struct Glyph {
        CharacterInfo info;
        uint64_t round = 0;  // the last round of requests that asked for it
        int32_t x = 0, y = 0, width = 0, height = 0;
        std::vector<uint8_t> pixels;  // width x height coverage, top row first
    };

    std::string name;  // for the log
    std::vector<std::string> families;
    // Opened faces by file and index, shared by the styles that use them.
    std::map<std::pair<std::string, long>, FT_Face> files;
    // Per style, the faces in family order (a family that is not installed has none).
    std::vector<Opened> styles[4];
    bool styleResolved[4] = {false, false, false, false};

    std::unordered_map<uint64_t, Glyph> glyphs;
    // Glyphs that did not fit the largest texture beside the rest of their request: later requests
    // skip them (so a listener asking again for the same text rebuilds nothing), until a rebuild
    // that leaves nothing out.
    std::unordered_set<uint64_t> leftOut;
    // A request made outside the rebuilt event starts a round; the requests its listeners make (each
    // asking again for what it prints) belong to it. At the largest side a round's glyphs stay, so a
    // listener never pushes out what another listener, or the request, has just asked for.
    uint64_t round = 0;
    int32_t notifying = 0;  // rebuilt events in progress
    ShelfPacker packer{kFirstSide};
    std::vector<uint8_t> atlas = std::vector<uint8_t>(size_t(kFirstSide) * kFirstSide, 0);

    // The stored glyphs of the code points below kPaged at the few sizes and styles used last, found
    // by index instead of by hashing: a label laid out again asks for the same few dozen glyphs,
    // several times a layout. A slot is filled from `glyphs` when a look-up finds the glyph there
    // (null: not looked for, or not stored); the glyphs' nodes stay where they are when others are
    // added, so only dropping a glyph empties the pages. Per style, the code points no face of that
    // style has (the faces never change once resolved).
    static constexpr char32_t kPaged = 256;
    struct Page {
        int32_t size = 0;
        int32_t style = -1;  // none: the page is free
        std::array<Glyph*, kPaged> slots{};
    };
    std::array<Page, 4> pages;
    size_t nextPage = 0;
    std::bitset<kPaged> noFace[4];

    Page& PageFor(int32_t size, int32_t style) {
        for (Page& page : pages) {
            if (page.size == size && page.style == style) return page;
        }
        Page& page = pages[nextPage];
        nextPage = (nextPage + 1) % pages.size();
        page.size = size;
        page.style = style;
        page.slots.fill(nullptr);
        return page;
    }
    void ForgetPages() {
        for (Page& page : pages) page.style = -1;
    }
    // The stored glyph of ch at the page's size and style, or null.
    Glyph* Find(Page& page, char32_t ch) {
        if (ch < kPaged) {
            if (Glyph* glyph = page.slots[ch]) return glyph;
        }
        const auto it = glyphs.find(GlyphKey(ch, page.size, page.style));
        if (it == glyphs.end()) return nullptr;
        if (ch < kPaged) page.slots[ch] = &it->second;
        return &it->second;
    }

    ~Faces() {
        for (auto& [key, face] : files) FT_Done_Face(face);
    }

    FT_Face Open(const SystemFace& found) {
        const auto key = std::make_pair(found.path, found.index);
        if (auto it = files.find(key); it != files.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(Library(), found.path.c_str(), found.index, &face) != 0) {
            Debug::LogError("Font " + name + ": cannot open face " + found.family + " " + found.styleName + " in " +
                            found.path);
            face = nullptr;
        } else {
            Debug::Log("Font " + name + ": loaded face " + found.family + " " + found.styleName + " from " +
                       found.path);
        }
        files[key] = face;
        return face;
    }

    const std::vector<Opened>& ForStyle(int32_t style) {
        if (!styleResolved[style]) {
            styleResolved[style] = true;
            for (const std::string& family : families) {
                const SystemFace* found = FindFace(family, style);
                if (found == nullptr) continue;
                if (FT_Face face = Open(*found); face != nullptr)
                    styles[style].push_back({face, style & ~found->styleFlags});
            }
        }
        return styles[style];
    }

    // Renders one glyph; false when no face has the character or FreeType fails.
    bool Render(char32_t ch, int32_t size, int32_t style, Glyph& out) {
        for (const Opened& opened : ForStyle(style)) {
            const FT_UInt index = FT_Get_Char_Index(opened.face, ch);
            if (index == 0) continue;
            if (FT_Set_Pixel_Sizes(opened.face, 0, static_cast<FT_UInt>(size)) != 0) return false;
            if (FT_Load_Glyph(opened.face, index, FT_LOAD_DEFAULT) != 0) return false;
            FT_GlyphSlot slot = opened.face->glyph;
            if ((opened.synthesise & 1) != 0) FT_GlyphSlot_Embolden(slot);
            if ((opened.synthesise & 2) != 0) FT_GlyphSlot_Oblique(slot);
            // A glyph wider or taller than the largest texture could never be placed: its bitmap is
            // not made (a damaged face may give any outline box).
            if (slot->metrics.width > FT_Pos{kMaxSide} * 64 || slot->metrics.height > FT_Pos{kMaxSide} * 64)
                return false;
            if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
                return false;
            FT_Bitmap gray;
            FT_Bitmap_Init(&gray);
            if (FT_Bitmap_Convert(Library(), &slot->bitmap, &gray, 1) != 0) {
                FT_Bitmap_Done(Library(), &gray);
                return false;
            }
            const int32_t levels = gray.num_grays > 1 ? gray.num_grays - 1 : 1;
            out.width = static_cast<int32_t>(gray.width);
            out.height = static_cast<int32_t>(gray.rows);
            out.pixels.assign(size_t(out.width) * out.height, 0);
            for (int32_t r = 0; r < out.height; ++r) {
                const unsigned char* row = gray.buffer + static_cast<ptrdiff_t>(r) * gray.pitch;
                for (int32_t c = 0; c < out.width; ++c)
                    out.pixels[size_t(r) * out.width + c] = static_cast<uint8_t>(row[c] * 255 / levels);
            }
            FT_Bitmap_Done(Library(), &gray);
            CharacterInfo& info = out.info;
            info.index = static_cast<int32_t>(ch);
            info.size = size;
            info.style = static_cast<FontStyle>(style);
            info.advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
            info.minX = slot->bitmap_left;
            info.maxX = slot->bitmap_left + out.width;
            info.maxY = slot->bitmap_top;
            info.minY = slot->bitmap_top - out.height;
            return true;
        }
        return false;
    }

    void SetUV(Glyph& glyph) const {
        const float side = static_cast<float>(packer.side());
        const float u0 = static_cast<float>(glyph.x) / side;
        const float u1 = static_cast<float>(glyph.x + glyph.width) / side;
        const float vTop = 1.0f - static_cast<float>(glyph.y) / side;
        const float vBottom = 1.0f - static_cast<float>(glyph.y + glyph.height) / side;
        glyph.info.uvTopLeft = {u0, vTop};
        glyph.info.uvTopRight = {u1, vTop};
        glyph.info.uvBottomLeft = {u0, vBottom};
        glyph.info.uvBottomRight = {u1, vBottom};
    }

    void Blit(const Glyph& glyph) {
        const int32_t side = packer.side();
        for (int32_t r = 0; r < glyph.height; ++r) {
            std::copy_n(glyph.pixels.begin() + static_cast<ptrdiff_t>(r) * glyph.width, glyph.width,
                        atlas.begin() + static_cast<ptrdiff_t>(glyph.y + r) * side + glyph.x);
        }
    }

    // Places a glyph in the current texture; an empty one takes no room.
    bool Place(Glyph& glyph) {
        if (glyph.width == 0 || glyph.height == 0) {
            glyph.x = glyph.y = 0;
            return true;
        }
        return packer.Place(glyph.width, glyph.height, glyph.x, glyph.y);
    }

    // Packs every glyph anew into a texture of `side`, tallest first; false (nothing changed) when
    // they do not all fit.
    bool Repack(int32_t side, std::vector<Glyph*> all) {
        std::sort(all.begin(), all.end(), [](const Glyph* a, const Glyph* b) {
            return a->height != b->height ? a->height > b->height : a->info.index < b->info.index;
        });
        ShelfPacker trial(side);
        std::vector<std::pair<int32_t, int32_t>> places;
        places.reserve(all.size());
        for (const Glyph* glyph : all) {
            int32_t x = 0, y = 0;
            if (glyph->width > 0 && glyph->height > 0 && !trial.Place(glyph->width, glyph->height, x, y)) return false;
            places.emplace_back(x, y);
        }
        packer = trial;
        atlas.assign(size_t(side) * side, 0);
        for (size_t i = 0; i < all.size(); ++i) {
            all[i]->x = places[i].first;
            all[i]->y = places[i].second;
            Blit(*all[i]);
        }
        for (auto& [key, glyph] : glyphs) SetUV(glyph);
        return true;
    }
};

Event<Font*>& Font::textureRebuilt() {
    static Event<Font*> event;
    return event;
}

Font::Font(std::vector<std::string> fontNames, int32_t size, std::unique_ptr<Faces> faces)
    : Object(fontNames.empty() ? std::string() : fontNames.front()),
      m_fontNames(std::move(fontNames)),
      m_fontSize(size),
      m_glyphsVersion(NextGlyphsVersion()),
      m_faces(std::move(faces)),
      m_texture(MakeRef<Texture2D>(kFirstSide, kFirstSide, TextureFormat::Alpha8, false)) {
    m_texture->Setname("Font Texture");
    // The engine's built-in text shader, registered on first use as the engine would have it.
    Shader* text = Shader::Find("GUI/Text Shader");
    m_material = MakeRef<Material>(text != nullptr ? text : Shader::Add("GUI/Text Shader"));
    m_material->Setname("Font Material");
    m_material->SetmainTexture(m_texture);
    const auto& regular = m_faces->ForStyle(0);
    if (!regular.empty() && FT_Set_Pixel_Sizes(regular.front().face, 0, static_cast<FT_UInt>(size)) == 0)
        m_lineHeight = static_cast<int32_t>((regular.front().face->size->metrics.height + 32) >> 6);
}

Font::~Font() = default;

void Font::OnDestroyObject() {
    if (m_material) Object::DestroyImmediate(m_material);
    if (m_texture) Object::DestroyImmediate(m_texture);
}

Ref<Font> Font::CreateDynamicFontFromOSFont(std::vector<std::string> fontNames, int32_t size) {
    // A face of these families that cannot be used is named, so that a broken font file in the font
    // folders is found.
    for (const SystemFace& face : SystemFaces()) {
        if (!face.refused) continue;
        const std::string family = Lower(face.family);
        if (std::none_of(fontNames.begin(), fontNames.end(), [&](const std::string& n) { return Lower(n) == family; }))
            continue;
        Debug::LogError("Font: the face " + face.family + " " + face.styleName + " in " + face.path +
                        " is refused: its outlines span more than " + std::to_string(kMaxOutlineEms) + " times its " +
                        std::to_string(face.unitsPerEm) + " units per em");
    }
    std::string joined;
    bool any = false;
    for (const std::string& name : fontNames) {
        joined += (joined.empty() ? "" : ", ") + name;
        any = any || FindFace(name, 0) != nullptr;
    }
    if (!any) {
        Debug::LogError("Font: none of the families " + (joined.empty() ? std::string("(none)") : joined) +
                        " is installed in the system font folders");
        return {};
    }
    auto faces = std::make_unique<Faces>();
    faces->name = fontNames.front();
    faces->families = fontNames;
    return Ref<Font>(new Font(std::move(fontNames), std::clamp(size, kMinSize, kMaxSize), std::move(faces)));
}

std::vector<std::string> Font::GetOSInstalledFontNames() {
    std::vector<std::string> names;
    for (const SystemFace& face : SystemFaces())
        if (!face.refused) names.push_back(face.family);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool Font::HasCharacter(char32_t ch) const {
    for (const Faces::Opened& opened : m_faces->ForStyle(0)) {
        if (FT_Get_Char_Index(opened.face, ch) != 0) return true;
    }
    return false;
}

namespace {

bool AcceptedRequest(int32_t size, FontStyle style) {
    const auto s = static_cast<int32_t>(style);
    return size >= Font::kMinSize && size <= Font::kMaxSize && s >= 0 && s <= 3;
}

// Calls `f` with each code point of UTF-16 text, in order, until it answers false; an unpaired
// surrogate is passed over. Answers whether every call answered true.
template <typename F>
bool EachCodePoint(std::u16string_view text, F f) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            if (!f(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00))) return false;
            ++i;
        } else if (c < 0xD800 || c > 0xDFFF) {
            if (!f(char32_t(c))) return false;
        }
    }
    return true;
}

// The code points of UTF-16 text; an unpaired surrogate is passed over.
std::vector<char32_t> CodePoints(std::u16string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    EachCodePoint(text, [&](char32_t ch) {
        out.push_back(ch);
        return true;
    });
    return out;
}

}  // namespace

void Font::RequestCharactersInTexture(std::u16string_view characters, int32_t size, FontStyle style) {
    if (!AcceptedRequest(size, style)) {
        Debug::LogWarning("Font " + name() + ": refused a request at size " + std::to_string(size) + ", style " +
                          std::to_string(static_cast<int32_t>(style)));
        return;
    }
    const auto s = static_cast<int32_t>(style);
    Faces& faces = *m_faces;
    if (faces.notifying == 0) ++faces.round;
    // Text whose every glyph is in the texture already, was left out before or is a character no face
    // has (a line break), as a label laid out again asks for: its glyphs are marked as this round's
    // and nothing is rendered, allocated or uploaded (the full request below would find each of them,
    // pass the others over and add nothing either).
    Faces::Page& page = faces.PageFor(size, s);
    // The code units below the paged range first, each a whole code point, while each is a glyph the
    // page holds or one no face has; the rest of the text is looked at one code point at a time.
    const uint64_t round = faces.round;
    const std::bitset<Faces::kPaged>& noFace = faces.noFace[s];
    size_t paged = 0;
    for (; paged < characters.size(); ++paged) {
        const char16_t c = characters[paged];
        if (c >= Faces::kPaged) break;
        if (Faces::Glyph* glyph = page.slots[c]) {
            glyph->round = round;
        } else if (!noFace[c]) {
            break;
        }
    }
    const bool present = EachCodePoint(characters.substr(paged), [&](char32_t ch) {
        if (Faces::Glyph* glyph = faces.Find(page, ch)) {
            glyph->round = faces.round;
            return true;
        }
        if (ch < Faces::kPaged && faces.noFace[s][ch]) return true;
        if (faces.leftOut.count(GlyphKey(ch, size, s)) != 0) return true;
        for (const Faces::Opened& opened : faces.ForStyle(s)) {
            if (FT_Get_Char_Index(opened.face, ch) != 0) return false;
        }
        if (ch < Faces::kPaged) faces.noFace[s][ch] = true;
        return true;
    });
    if (present) return;
    std::unordered_set<uint64_t> requested;
    std::vector<uint64_t> added;
    bool full = false;
    // The pixels of the glyphs rendered for this request. Once they are more than the largest texture
    // holds, the rest of the request could not be kept beside them: those characters are left out
    // without being rendered, so a request of any length costs at most one texture's worth of glyphs.
    uint64_t renderedArea = 0;
    constexpr uint64_t kMaxArea = uint64_t{kMaxSide} * kMaxSide;
    size_t notRendered = 0;
    for (const char32_t ch : CodePoints(characters)) {
        const uint64_t key = GlyphKey(ch, size, s);
        if (!requested.insert(key).second) continue;
        if (const auto it = faces.glyphs.find(key); it != faces.glyphs.end()) {
            it->second.round = faces.round;
            continue;
        }
        if (faces.leftOut.count(key) != 0) continue;
        if (renderedArea > kMaxArea) {
            faces.leftOut.insert(key);
            ++notRendered;
            continue;
        }
        Faces::Glyph glyph;
        if (!faces.Render(ch, size, s, glyph)) continue;
        glyph.round = faces.round;
        if (glyph.width > 0 && glyph.height > 0)
            renderedArea += uint64_t(glyph.width + kPadding) * uint64_t(glyph.height + kPadding);
        Faces::Glyph& stored = faces.glyphs.emplace(key, std::move(glyph)).first->second;
        added.push_back(key);
        if (!full && faces.Place(stored)) {
            faces.SetUV(stored);
            faces.Blit(stored);
        } else {
            full = true;
        }
    }
    if (added.empty()) return;
    m_glyphsVersion = NextGlyphsVersion();

    if (full) {
        // Twice as large with every glyph, up to the largest side; there, only this round's.
        std::vector<Faces::Glyph*> all;
        for (auto& [key, glyph] : faces.glyphs) all.push_back(&glyph);
        bool packed = false;
        for (int32_t side = faces.packer.side() * 2; side <= kMaxSide && !packed; side *= 2)
            packed = faces.Repack(side, all);
        if (!packed) {
            // Glyphs are dropped below: the pages' slots of them would dangle.
            faces.ForgetPages();
            const uint64_t round = faces.round;
            std::erase_if(faces.glyphs, [round](const auto& entry) { return entry.second.round != round; });
            const auto collect = [&] {
                all.clear();
                for (auto& [key, glyph] : faces.glyphs) all.push_back(&glyph);
            };
            collect();
            size_t leftOut = notRendered;
            while (!faces.Repack(kMaxSide, all)) {
                if (!added.empty()) {
                    // The round's glyphs do not fit together: the last this request added are left out.
                    faces.glyphs.erase(added.back());
                    faces.leftOut.insert(added.back());
                    added.pop_back();
                    ++leftOut;
                } else {
                    // What was there before does not pack again on its own (packing a part of a
                    // texture may take more room than the whole did): the others make room.
                    const auto other = std::find_if(faces.glyphs.begin(), faces.glyphs.end(), [&](const auto& entry) {
                        return requested.count(entry.first) == 0;
                    });
                    faces.glyphs.erase(other != faces.glyphs.end() ? other : faces.glyphs.begin());
                }
                collect();
            }
            if (leftOut > 0) {
                Debug::LogWarning("Font " + name() + ": " + std::to_string(leftOut) + " glyph(s) at size " +
                                  std::to_string(size) + " do not fit the largest texture and are left out");
            } else {
                faces.leftOut.clear();
            }
        } else {
            faces.leftOut.clear();
        }
        if (m_texture) Object::DestroyImmediate(m_texture);
        m_texture = MakeRef<Texture2D>(faces.packer.side(), faces.packer.side(), TextureFormat::Alpha8, false);
        m_texture->Setname("Font Texture");
        m_material->SetmainTexture(m_texture);
        Debug::Log("Font " + name() + ": glyph texture rebuilt at " + std::to_string(faces.packer.side()) + "x" +
                   std::to_string(faces.packer.side()) + " with " + std::to_string(faces.glyphs.size()) + " glyphs");
    }

    std::vector<Color32> pixels(faces.atlas.size());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = Color32(255, 255, 255, faces.atlas[i]);
    m_texture->SetPixels32(pixels);
    m_texture->Apply();

    if (full) {
        // Listeners may destroy the font or request again: it stays alive until they are done.
        Ref<Font> keep(this);
        struct Notifying {
            Faces& faces;
            explicit Notifying(Faces& f) : faces(f) { ++faces.notifying; }
            ~Notifying() { --faces.notifying; }
        } notifying(faces);
        textureRebuilt().Invoke(this);
    }
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int32_t size, FontStyle style) const {
    if (!AcceptedRequest(size, style)) return false;
    Faces& faces = *m_faces;
    const Faces::Glyph* glyph = faces.Find(faces.PageFor(size, static_cast<int32_t>(style)), ch);
    if (glyph == nullptr) return false;
    info = glyph->info;
    return true;
}

}  // namespace VornicEngine
