#pragma once
// A skill of a sub-object: its id and its performs in table order.
#include <vector>

#include "content/tables/ECPerform.h"
#include "system/Object.h"
#include "system/Ref.h"

class ECSubObjSkill : public System::Object {
    SYSTEM_TYPE(ECSubObjSkill, System::Object, "ECSubObjSkill")
public:
    int32_t ID = 0;
    std::vector<Ref<ECPerform>> PerformList;
};
