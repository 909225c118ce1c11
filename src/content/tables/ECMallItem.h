#pragma once
// One item for sale in a shop: what is sold, its prices and payment, its sale window and buying
// restrictions.
#include <optional>
#include <string>

#include "system/Object.h"

class ECMallItem : public System::Object {
    SYSTEM_TYPE(ECMallItem, System::Object, "ECMallItem")
public:
    int32_t ID = 0;
    std::optional<std::string> Name;
    std::optional<std::string> Desc;
    int32_t TemplID = 0;
    int32_t Count = 0;
    bool IsNew = false;
    bool IsPromote = false;
    bool IsHot = false;
    bool IsTimeLimit = false;
    int32_t OriginalPrice = 0;
    int32_t RestrictLevelMin = 0;
    int32_t RestrictLevelMax = 0;
    int32_t RestrictVIPLevel = 0;
    uint32_t RestrictProf = 0;
    uint32_t RestrictGender = 0;
    int32_t SellBeginTime = 0;
    int32_t SellEndTime = 0;
    int32_t cmn_uselimit_to_buy = 0;
    int32_t BuyType = 0;
    int32_t PaymentType = 0;
    int32_t PaymentID = 0;
    int32_t CurrentPrice = 0;
    bool HideInEvaluation = false;
};
