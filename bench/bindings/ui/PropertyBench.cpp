// Script property access to the UI classes beside hand-written functions, with repetitions: for the
// widget, label, sprite and panel properties the demo's scripts set and read, a write in the property
// form (`w.width = v`, through the object metatable's __newindex) and a read (`w.width`, through its
// __index), each against a hand-written lua_CFunction called directly that does the same self check,
// conversion and call (a write that marks the widget changed calls the same setter, which marks it).
// Every write alternates two values, so each one changes the property.
#include <benchmark/benchmark.h>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "support/BoundScriptBenchVm.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"
#include "support/ScriptLoops.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/text/UILabel.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UISprite.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;

// Every hand-written function below goes through HandOn. The Ref obj is declared outside the
// HandSelf call and lives until body returns, so the raw pointer given to the body is used only
// while obj is still in scope; no body may keep it. The body's int is passed back as the count of
// Lua results: 0 for a setter, 1 for a getter that has pushed its value.
template <typename T, typename Body>
int HandOn(lua_State* L, Body body) {
    return bench_support::HandCall(L, [&] {
        Ref<System::Object> obj;
        return body(bench_support::HandSelf<T>(L, obj));
    });
}

// The receiver is at stack index 1, so the value is read from index 2. Lua's integer is narrowed
// to int32_t, which holds the 100 and 101 the loops write exactly.
int HandSetWidth(lua_State* L) {
    return HandOn<UIWidget>(L, [&](UIWidget* w) {
        w->Setwidth(static_cast<int32_t>(LuaDLL::lua_tointeger(L, 2)));
        return 0;
    });
}
int HandGetWidth(lua_State* L) {
    return HandOn<UIWidget>(L, [&](UIWidget* w) {
        LuaDLL::lua_pushinteger(L, w->width());
        return 1;
    });
}
// A value that yields no string still reaches Settext, as an empty text, so every call that gets
// past the self check pays for a setter call. The UTF-8 to UTF-16 conversion belongs to the
// measured work.
int HandSetText(lua_State* L) {
    return HandOn<UILabel>(L, [&](UILabel* l) {
        const std::optional<std::string> text = LuaDLL::lua_tostring(L, 2);
        l->Settext(text ? System::Text::Utf::ToUtf16(*text) : std::u16string());
        return 0;
    });
}
// The text is converted back to UTF-8 on every read, so the script's # operator counts bytes:
// 'Level 12' gives 8, and 1000 reads of it return 8000.
int HandGetText(lua_State* L) {
    return HandOn<UILabel>(L, [&](UILabel* l) {
        LuaDLL::lua_pushstring(L, System::Text::Utf::ToUtf8(l->text()));
        return 1;
    });
}
// The script's number is cast straight to the enum with no range test. The loops pass i % 2, so
// only 1 and 0 arrive here, in turn.
int HandSetType(lua_State* L) {
    return HandOn<UIBasicSprite>(L, [&](UIBasicSprite* s) {
        s->Settype(static_cast<UIBasicSprite::Type>(LuaDLL::lua_tointeger(L, 2)));
        return 0;
    });
}
int HandGetSpriteName(lua_State* L) {
    return HandOn<UISprite>(L, [&](UISprite* s) {
        const std::optional<std::string> name = s->scriptSpriteName();
        // A missing name is an error here and not a nil result, so the dereference below always
        // has a value.
        if (!name) throw System::InvalidOperationException("no sprite name");
        LuaDLL::lua_pushstring(L, *name);
        return 1;
    });
}
int HandSetAlpha(lua_State* L) {
    return HandOn<UIPanel>(L, [&](UIPanel* p) {
        // Lua's number is a double and the setter takes a float. The loops use 0.5 and 0, which
        // both types hold exactly, so the narrowing never makes two successive values equal.
        p->Setalpha(static_cast<float>(LuaDLL::lua_tonumber(L, 2)));
        return 0;
    });
}
int HandGetAlpha(lua_State* L) {
    return HandOn<UIPanel>(L, [&](UIPanel* p) {
        LuaDLL::lua_pushnumber(L, p->alpha());
        return 1;
    });
}

// One scene serves all the loops: a panel with a sprite and a label beneath it. Property values
// carry over from one loop to the next, since no loop restores what it wrote. After textWrite with
// an even n, for example, the label holds texts[1], 'Level 12', and that is what a following
// textRead measures.
struct Vm : bench_support::BoundScriptBenchVm {
    Vm() {
        panelGo = MakeRef<GameObject>("panel");
        auto* panel = panelGo->AddComponent<UIPanel>();
        spriteGo = MakeRef<GameObject>("sprite");
        // The sprite and the label are both placed under the panel, so the panel whose alpha the
        // loops write has widgets below it.
        spriteGo->transform()->SetParent(panelGo->transform(), false);
        auto* sprite = spriteGo->AddComponent<UISprite>();
        // handGetSpriteName throws when there is no name, so the sprite is given one before any
        // loop can read it.
        sprite->SetspriteName("white");
        labelGo = MakeRef<GameObject>("label");
        labelGo->transform()->SetParent(panelGo->transform(), false);
        auto* label = labelGo->AddComponent<UILabel>();
        // Storing the three components as System::Object* lets one loop bind them all. AddObj
        // leaves the script value on top of the stack and lua_setglobal pops it under the given
        // name, so the stack is level again after each pass.
        const std::pair<const char*, System::Object*> objects[] = {
            {"panel", panel}, {"sprite", sprite}, {"label", label}};
        for (const auto& [name, object] : objects) {
            Funcs::AddObj(L, object);
            LuaDLL::lua_setglobal(L, name);
        }
        // These names must match the ones in the script text below. The loops look the globals up
        // when they run, not when the text is loaded, so a misspelt name would pass DoString and
        // fail only as a call of nil inside its benchmark.
        const std::pair<const char*, lua_CFunction> hands[] = {
            {"handSetWidth", &HandSetWidth}, {"handGetWidth", &HandGetWidth}, {"handSetText", &HandSetText},
            {"handGetText", &HandGetText},   {"handSetType", &HandSetType},   {"handGetSpriteName", &HandGetSpriteName},
            {"handSetAlpha", &HandSetAlpha}, {"handGetAlpha", &HandGetAlpha},
        };
        for (const auto& [name, function] : hands) {
            LuaDLL::lua_pushcfunction(L, function);
            LuaDLL::lua_setglobal(L, name);
        }
        // The widget's property on the sprite (a UIWidget's), the label's, the sprite's, the panel's.
        state->DoString(
            "local texts = {'Level 12', 'Level 13'}\n"
            "function widthWrite(n) local w = sprite for i = 1, n do w.width = 100 + i % 2 end return n end\n"
            "function widthWriteHand(n) local w, f = sprite, handSetWidth for i = 1, n do f(w, 100 + i % 2) end "
            "return n end\n"
            "function widthRead(n) local w, s = sprite, 0 for i = 1, n do s = s + w.width end return s end\n"
            "function widthReadHand(n) local w, f, s = sprite, handGetWidth, 0 for i = 1, n do s = s + f(w) end "
            "return s end\n"
            "function textWrite(n) local l = label for i = 1, n do l.text = texts[i % 2 + 1] end return n end\n"
            "function textWriteHand(n) local l, f = label, handSetText for i = 1, n do f(l, texts[i % 2 + 1]) end "
            "return n end\n"
            "function textRead(n) local l, k = label, 0 for i = 1, n do k = k + #l.text end return k end\n"
            "function textReadHand(n) local l, f, k = label, handGetText, 0 for i = 1, n do k = k + #f(l) end "
            "return k end\n"
            "function typeWrite(n) local s = sprite for i = 1, n do s.type = i % 2 end return n end\n"
            "function typeWriteHand(n) local s, f = sprite, handSetType for i = 1, n do f(s, i % 2) end return n end\n"
            "function nameRead(n) local s, k = sprite, 0 for i = 1, n do k = k + #s.spriteName end return k end\n"
            "function nameReadHand(n) local s, f, k = sprite, handGetSpriteName, 0 for i = 1, n do k = k + #f(s) end "
            "return k end\n"
            "function alphaWrite(n) local p = panel for i = 1, n do p.alpha = (i % 2) * 0.5 end return n end\n"
            "function alphaWriteHand(n) local p, f = panel, handSetAlpha for i = 1, n do f(p, (i % 2) * 0.5) end "
            "return n end\n"
            "function alphaRead(n) local p, s = panel, 0 for i = 1, n do s = s + p.alpha end return s end\n"
            "function alphaReadHand(n) local p, f, s = panel, handGetAlpha, 0 for i = 1, n do s = s + f(p) end "
            "return s end",
            true);
    }
    // These Refs hold the scene for as long as the Vm exists; the constructor's component pointers
    // are plain and hold nothing. If a Vm is destroyed, C++ releases the members in reverse order,
    // label, sprite, then panel, and all of them before the base class.
    Ref<GameObject> panelGo;
    Ref<GameObject> spriteGo;
    Ref<GameObject> labelGo;
};

// An even count keeps the alternation going from one run of a loop to the next. With n = 1000,
// widthWrite starts by writing 101 and ends at i = 1000 with 100, so the next run's first write of
// 101 is again a change. An odd count would end on 101 and repeat it.
constexpr int kCalls = 1000;
constexpr int kRepetitions = 15;
// Each benchmark by name and the script loop it times (bench_support::RegisterScriptLoops).
[[maybe_unused]] const bool kLoopsRegistered = bench_support::RegisterScriptLoops<Vm, &bench_support::KeptVm<Vm>>(
    {
        {"BM_Property_WidgetWidthWrite", "widthWrite"},
        {"BM_Property_WidgetWidthWriteHand", "widthWriteHand"},
        {"BM_Property_WidgetWidthRead", "widthRead"},
        {"BM_Property_WidgetWidthReadHand", "widthReadHand"},
        {"BM_Property_LabelTextWrite", "textWrite"},
        {"BM_Property_LabelTextWriteHand", "textWriteHand"},
        {"BM_Property_LabelTextRead", "textRead"},
        {"BM_Property_LabelTextReadHand", "textReadHand"},
        {"BM_Property_SpriteTypeWrite", "typeWrite"},
        {"BM_Property_SpriteTypeWriteHand", "typeWriteHand"},
        {"BM_Property_SpriteNameRead", "nameRead"},
        {"BM_Property_SpriteNameReadHand", "nameReadHand"},
        {"BM_Property_PanelAlphaWrite", "alphaWrite"},
        {"BM_Property_PanelAlphaWriteHand", "alphaWriteHand"},
        {"BM_Property_PanelAlphaRead", "alphaRead"},
        {"BM_Property_PanelAlphaReadHand", "alphaReadHand"},
    },
    kRepetitions, kCalls);

// The first name is the measured side and the second its anchor: 90 ns against 50 ns is 1.8x,
// within the goal. Both are plain strings that must equal names in the table above, and the
// compiler can't check that, so rename them together.
BENCH_RATIO("BM_Property_WidgetWidthWrite", "BM_Property_WidgetWidthWriteHand", "(goal <= 2x)",
            "hand-written lua_CFunction called directly: the self check, the integer, Setwidth (which marks the "
            "widget changed)");
// The property form finds its getter by name on every read, while the hand loop has its function
// in a local before it starts. That look-up is part of this ratio.
BENCH_RATIO("BM_Property_WidgetWidthRead", "BM_Property_WidgetWidthReadHand", "(goal <= 2x)",
            "hand-written lua_CFunction called directly: the self check, width(), the integer pushed");
// Conversion and setter run on both sides, which draws the ratio towards 1. If the look-up costs
// 60 ns, 100 ns of shared work gives 1.6x, but 50 ns gives 2.2x. A faster setter can therefore
// raise this figure with no change in the binding.
BENCH_RATIO("BM_Property_LabelTextWrite", "BM_Property_LabelTextWriteHand", "(goal <= 2x)",
            "hand-written lua_CFunction called directly: the self check, UTF-8 to UTF-16, Settext (which marks "
            "the label changed)");
BENCH_RATIO("BM_Property_LabelTextRead", "BM_Property_LabelTextReadHand", "(goal <= 2x)",
            "hand-written lua_CFunction called directly: the self check, text() as UTF-8 pushed");
BENCH_RATIO("BM_Property_SpriteTypeWrite", "BM_Property_SpriteTypeWriteHand", "(goal <= 2x)",
            "hand-written lua_CFunction called directly: the self check, the integer, Settype (which marks the "
            "sprite changed)");
// The name has no write loop, so these reads see the name set in the constructor throughout.
BENCH_RATIO("BM_Property_SpriteNameRead", "BM_Property_SpriteNameReadHand", "(goal <= 2x)",
            "hand-written lua_CFunction called directly: the self check, the sprite name pushed");
BENCH_RATIO("BM_Property_PanelAlphaWrite", "BM_Property_PanelAlphaWriteHand", "(goal <= 2x)",
            "hand-written lua_CFunction called directly: the self check, the number, Setalpha (which marks the "
            "panel's widgets changed)");
// The read loops add up the values and return the sum, so each result is used by the script.
BENCH_RATIO("BM_Property_PanelAlphaRead", "BM_Property_PanelAlphaReadHand", "(goal <= 2x)",
            "hand-written lua_CFunction called directly: the self check, alpha(), the number pushed");

}  // namespace
