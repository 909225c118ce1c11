// The binding of ECSkillMoveJumpInfo.
#include "bindings/content/ContentBindings.h"

#include "content/tables/ECSkillMoveJumpInfo.h"

namespace LuaGenerated {
namespace {

// Each field has a getter and a setter bound straight to the member, so no range or order check is
// added here: a script can set an EndTime below BeginTime. ECSkill's GetMoveJumpInfo hands out the
// same fields in one call, found by PerformIdx.
constexpr LuaFunctionEntry kECSkillMoveJumpInfoFunctions[] = {
    {"get_Type", &WrapGet<&ECSkillMoveJumpInfo::Type>},
    {"set_Type", &WrapSet<&ECSkillMoveJumpInfo::Type>},
    {"get_PerformIdx", &WrapGet<&ECSkillMoveJumpInfo::PerformIdx>},
    {"set_PerformIdx", &WrapSet<&ECSkillMoveJumpInfo::PerformIdx>},
    {"get_BeginTime", &WrapGet<&ECSkillMoveJumpInfo::BeginTime>},
    {"set_BeginTime", &WrapSet<&ECSkillMoveJumpInfo::BeginTime>},
    {"get_EndTime", &WrapGet<&ECSkillMoveJumpInfo::EndTime>},
    {"set_EndTime", &WrapSet<&ECSkillMoveJumpInfo::EndTime>},
    {"get_UpTimeRatio", &WrapGet<&ECSkillMoveJumpInfo::UpTimeRatio>},
    {"set_UpTimeRatio", &WrapSet<&ECSkillMoveJumpInfo::UpTimeRatio>},
    {"get_UpDisplace", &WrapGet<&ECSkillMoveJumpInfo::UpDisplace>},
    {"set_UpDisplace", &WrapSet<&ECSkillMoveJumpInfo::UpDisplace>},
};

}  // namespace

// The function-local static is set up once, at the first call, and later calls return the same
// object.
const LuaClassBinding& LuaECSkillMoveJumpInfo::Binding() {
    static const LuaClassBinding s_binding{&ECSkillMoveJumpInfo::StaticType, "ECSkillMoveJumpInfo",
                                           kECSkillMoveJumpInfoFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
