// The binding of ECMallItem.
#include "bindings/content/ContentBindings.h"

#include <cmath>

#include "content/tables/ECMallItem.h"

namespace LuaGenerated {
namespace {

// The unsigned fields take a number truncated toward zero and saturated to 0 .. 4294967295 (NaN
// gives 0); the binder's integer read would keep the low bits, so -1 would read as 4294967295.
template <uint32_t ECMallItem::*Field>
void SetUnsigned(ECMallItem& self, double value) {
    // Written as a negated comparison so that NaN lands here too: any comparison with NaN is
    // false, whereas value <= 0.0 would let it fall through to the cast. Zero and negatives also
    // end here, so -1 stores 0.
    if (!(value > 0.0)) {
        self.*Field = 0;
    } else if (value >= 4294967295.0) {
        // The limit is exactly representable as a double, so the comparison is precise. Positive
        // infinity and anything from 4294967295 up stop here, because converting a double outside
        // the range of uint32_t is undefined behaviour.
        self.*Field = 4294967295u;
    } else {
        // Only values strictly between 0 and 4294967295 arrive, so the cast is always in range:
        // 0.9 gives 0, 7.8 gives 7 and 4294967294.5 gives 4294967294.
        self.*Field = static_cast<uint32_t>(std::trunc(value));
    }
}

// Only RestrictProf and RestrictGender are written through SetUnsigned; the other setters use the
// binder's own conversion for the field's type. A new unsigned field that must saturate needs the
// same WrapSelf form, since WrapSet would bypass the clamping.
constexpr LuaFunctionEntry kECMallItemFunctions[] = {
    {"get_ID", &WrapGet<&ECMallItem::ID>},
    {"set_ID", &WrapSet<&ECMallItem::ID>},
    {"get_Name", &WrapGet<&ECMallItem::Name>},
    {"set_Name", &WrapSet<&ECMallItem::Name>},
    {"get_Desc", &WrapGet<&ECMallItem::Desc>},
    {"set_Desc", &WrapSet<&ECMallItem::Desc>},
    {"get_TemplID", &WrapGet<&ECMallItem::TemplID>},
    {"set_TemplID", &WrapSet<&ECMallItem::TemplID>},
    {"get_Count", &WrapGet<&ECMallItem::Count>},
    {"set_Count", &WrapSet<&ECMallItem::Count>},
    {"get_IsNew", &WrapGet<&ECMallItem::IsNew>},
    {"set_IsNew", &WrapSet<&ECMallItem::IsNew>},
    {"get_IsPromote", &WrapGet<&ECMallItem::IsPromote>},
    {"set_IsPromote", &WrapSet<&ECMallItem::IsPromote>},
    {"get_IsHot", &WrapGet<&ECMallItem::IsHot>},
    {"set_IsHot", &WrapSet<&ECMallItem::IsHot>},
    {"get_IsTimeLimit", &WrapGet<&ECMallItem::IsTimeLimit>},
    {"set_IsTimeLimit", &WrapSet<&ECMallItem::IsTimeLimit>},
    {"get_OriginalPrice", &WrapGet<&ECMallItem::OriginalPrice>},
    {"set_OriginalPrice", &WrapSet<&ECMallItem::OriginalPrice>},
    {"get_RestrictLevelMin", &WrapGet<&ECMallItem::RestrictLevelMin>},
    {"set_RestrictLevelMin", &WrapSet<&ECMallItem::RestrictLevelMin>},
    {"get_RestrictLevelMax", &WrapGet<&ECMallItem::RestrictLevelMax>},
    {"set_RestrictLevelMax", &WrapSet<&ECMallItem::RestrictLevelMax>},
    {"get_RestrictVIPLevel", &WrapGet<&ECMallItem::RestrictVIPLevel>},
    {"set_RestrictVIPLevel", &WrapSet<&ECMallItem::RestrictVIPLevel>},
    {"get_RestrictProf", &WrapGet<&ECMallItem::RestrictProf>},
    {"set_RestrictProf", &WrapSelf<&SetUnsigned<&ECMallItem::RestrictProf>>},
    {"get_RestrictGender", &WrapGet<&ECMallItem::RestrictGender>},
    {"set_RestrictGender", &WrapSelf<&SetUnsigned<&ECMallItem::RestrictGender>>},
    {"get_SellBeginTime", &WrapGet<&ECMallItem::SellBeginTime>},
    {"set_SellBeginTime", &WrapSet<&ECMallItem::SellBeginTime>},
    {"get_SellEndTime", &WrapGet<&ECMallItem::SellEndTime>},
    {"set_SellEndTime", &WrapSet<&ECMallItem::SellEndTime>},
    {"get_cmn_uselimit_to_buy", &WrapGet<&ECMallItem::cmn_uselimit_to_buy>},
    {"set_cmn_uselimit_to_buy", &WrapSet<&ECMallItem::cmn_uselimit_to_buy>},
    {"get_BuyType", &WrapGet<&ECMallItem::BuyType>},
    {"set_BuyType", &WrapSet<&ECMallItem::BuyType>},
    {"get_PaymentType", &WrapGet<&ECMallItem::PaymentType>},
    {"set_PaymentType", &WrapSet<&ECMallItem::PaymentType>},
    {"get_PaymentID", &WrapGet<&ECMallItem::PaymentID>},
    {"set_PaymentID", &WrapSet<&ECMallItem::PaymentID>},
    {"get_CurrentPrice", &WrapGet<&ECMallItem::CurrentPrice>},
    {"set_CurrentPrice", &WrapSet<&ECMallItem::CurrentPrice>},
    {"get_HideInEvaluation", &WrapGet<&ECMallItem::HideInEvaluation>},
    {"set_HideInEvaluation", &WrapSet<&ECMallItem::HideInEvaluation>},
};

}  // namespace

const LuaClassBinding& LuaECMallItem::Binding() {
    // Created on the first call from the static table above; the reference returned can be kept.
    static const LuaClassBinding s_binding{&ECMallItem::StaticType, "ECMallItem", kECMallItemFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
