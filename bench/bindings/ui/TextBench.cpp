// The label binding beside its anchor, with repetitions: setting a two-line text (alternating with a
// colour-tagged one, so every call lays out again) and reading the printed size, through the
// wrappers and through hand-written lua_CFunctions doing the same self check and conversions (UTF-8
// to UTF-16 included).
#include <benchmark/benchmark.h>

#include "bindings/LuaBinder.h"
#include "bindings/Lua_Register.h"
#include "bridge/Funcs.h"
#include "bridge/LuaStatic.h"
#include "engine/core/GameObject.h"
#include "support/RatioReporter.h"
#include "support/ScriptBenchVm.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/text/UILabel.h"

namespace {

using namespace LuaInterface;
using VornicEngine::GameObject;

// Text that can't be read as a string is set as an empty text. The converted string is a temporary
// that lasts until Settext returns.
int HandSetText(lua_State* L) {
    try {
        Ref<System::Object> obj;
        UILabel* label = bench_support::HandSelf<UILabel>(L, obj);
        const std::optional<std::string> text = LuaDLL::lua_tostring(L, 2);
        label->Settext(text ? System::Text::Utf::ToUtf16(*text) : std::u16string());
        return 0;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

int HandPrintedSize(lua_State* L) {
    try {
        Ref<System::Object> obj;
        // The self check runs inside the argument, so obj has to be declared before this statement
        // to outlast the pointer. The size is pushed as one value with an x field, which the loops
        // add up.
        LuaStatic::WriteVector2ToLua(L, bench_support::HandSelf<UILabel>(L, obj)->printedSize());
        return 1;
    } catch (const std::exception& e) {
        return LuaDLL::wlua_error(L, e, nullptr);
    }
}

// The label needs a font before it can measure anything, so the constructor builds one in memory
// and loads no asset.
struct Vm : bench_support::ScriptBenchVm {
    Vm() {
        state->Preload();
        LuaGenerated::Lua_Register::Initialize(L);
        fontGo = MakeRef<GameObject>("font");
        auto* font = fontGo->AddComponent<UIFont>();
        auto data = MakeRef<BMFont>();
        data->SetcharSize(10);
        // Covers the printable ASCII characters, 32 to 126, which include every visible character
        // of the two texts. The space has no area but still moves the pen by 4, the others by 6:
        // 'Level 12' has seven of them and one space, so its advances add up to 7 * 6 + 4 = 46.
        // The true argument asks for the glyph to be made, as data starts out empty.
        for (int32_t c = 32; c < 127; ++c) {
            BMGlyph* g = data->GetGlyph(c, true);
            g->width = c == ' ' ? 0 : 5;
            g->height = c == ' ' ? 0 : 8;
            g->advance = c == ' ' ? 4 : 6;
        }
        font->SetbmFont(data.Get());
        panelGo = MakeRef<GameObject>("panel");
        panelGo->AddComponent<UIPanel>();
        labelGo = MakeRef<GameObject>("label");
        labelGo->transform()->SetParent(panelGo->transform(), false);
        auto* label = labelGo->AddComponent<UILabel>();
        label->SetbitmapFont(font);
        label->SetoverflowMethod(UILabel::Overflow::ResizeFreely);
        Funcs::AddObj(L, label);
        LuaDLL::lua_setglobal(L, "label");
        LuaDLL::lua_pushcfunction(L, &HandSetText);
        LuaDLL::lua_setglobal(L, "handSetText");
        LuaDLL::lua_pushcfunction(L, &HandPrintedSize);
        LuaDLL::lua_setglobal(L, "handPrintedSize");
        // The doubled backslash leaves \n for Lua to turn into the line break. The first pass
        // takes texts[2], the tagged one, and the second texts[1].
        state->DoString(
            "local texts = {'Level 12\\nGold 340', '[ffcc00]Level 12[-]\\nGold 341'}\n"
            "function loopHand(n) local s = 0 for i = 1, n do handSetText(label, texts[i % 2 + 1]) "
            "s = s + handPrintedSize(label).x end return s end\n"
            "function loopWrapper(n) local set, get = UILabel_.set_text_, UILabel_.get_printedSize_ local s = 0 "
            "for i = 1, n do set(label, texts[i % 2 + 1]) s = s + get(label).x end return s end",
            true);
    }
    // Members are released in reverse order, so the label's Ref goes before the panel's and the
    // font's.
    Ref<GameObject> fontGo;
    Ref<GameObject> panelGo;
    Ref<GameObject> labelGo;
};

Vm& TheVm() {
    static Vm vm;
    return vm;
}

// Even, so a run ends on texts[1] and the next begins with texts[2], which keeps every set a
// change. Each pass makes two calls, a set and a size read.
constexpr int kCalls = 200;

void BM_Label_SetTextPrintedSizeHand(benchmark::State& s) {
    bench_support::RunScriptLoop(s, TheVm().L, "loopHand", kCalls);
}
void BM_Label_SetTextPrintedSizeWrapper(benchmark::State& s) {
    bench_support::RunScriptLoop(s, TheVm().L, "loopWrapper", kCalls);
}

constexpr int kRepetitions = 15;
BENCHMARK(BM_Label_SetTextPrintedSizeHand)->Repetitions(kRepetitions);
BENCHMARK(BM_Label_SetTextPrintedSizeWrapper)->Repetitions(kRepetitions);

// One figure covers the setter and the getter together, so a slower wrapper on either side shows
// here without telling which.
BENCH_RATIO(
    "BM_Label_SetTextPrintedSizeWrapper", "BM_Label_SetTextPrintedSizeHand", "(goal <= 1.20x)",
    "hand-written lua_CFunctions called directly: the same self check and conversions, UTF-8 to UTF-16 included");

}  // namespace
