#pragma once
// An entry of a shop tab: the shop item's id, its template id (filled after loading; 0 when the shop
// has no such item) and whether the preview shows its model.
#include "system/Object.h"

class ECMallCatalogItem : public System::Object {
    SYSTEM_TYPE(ECMallCatalogItem, System::Object, "ECMallCatalogItem")
public:
    int32_t ID = 0;
    int32_t ItemTID = 0;
    bool ShowModel = false;
};
