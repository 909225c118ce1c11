// A binding table of SIZE_PROBE_COUNT (64 or 128) members of the size probe, written in the binding
// form; the program's only work is to register it, so the two programs differ in what the binder
// makes for the second half's entries.

#include "SizeProbe.h"
#include "bindings/LuaBinder.h"
#include "bridge/LuaState.h"

using namespace LuaGenerated;

#define SIZE_PROBE_WRAP_0(i) &Wrap<&SizeProbe::M##i>
#define SIZE_PROBE_WRAP_1(i) &Wrap<&SizeProbe::M##i>
#define SIZE_PROBE_WRAP_2(i) &Wrap<&SizeProbe::M##i>
#define SIZE_PROBE_WRAP_3(i) &Wrap<&SizeProbe::M##i>
#define SIZE_PROBE_WRAP_4(i) &Wrap<&SizeProbe::M##i>
#define SIZE_PROBE_WRAP_5(i) &Wrap<&SizeProbe::M##i>
#define SIZE_PROBE_WRAP_6(i) &Wrap<&SizeProbe::M##i>
#define SIZE_PROBE_WRAP_7(i) &WrapStatic<&SizeProbe::M##i>
#define SIZE_PROBE_ENTRY(i, k) {"M" #i, SIZE_PROBE_WRAP_##k(i)},

namespace {

constexpr LuaFunctionEntry kFunctions[] = {SIZE_PROBE_FIRST_HALF(SIZE_PROBE_ENTRY)
#if SIZE_PROBE_COUNT > 64
                                               SIZE_PROBE_SECOND_HALF(SIZE_PROBE_ENTRY)
#endif
};

const LuaClassBinding& Binding() {
    static const LuaClassBinding s_binding{&SizeProbe::StaticType, "Bench.SizeProbe", kFunctions};
    return s_binding;
}

}  // namespace

int main() {
    LuaInterface::LuaState state;
    for (int32_t pass : {2, 0, 1}) LuaGenerated::Initialize(state.L(), pass, Binding());
    return 0;
}
