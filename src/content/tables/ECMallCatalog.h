#pragma once
// A shop tab: a top-level tab holds either items or sub-tabs, a sub-tab holds items (bItemValid).
#include <optional>
#include <string>
#include <vector>

#include "content/tables/ECMallCatalogItem.h"
#include "system/Object.h"
#include "system/Ref.h"

class ECMallCatalog : public System::Object {
    SYSTEM_TYPE(ECMallCatalog, System::Object, "ECMallCatalog")
public:
    std::optional<std::string> Name;
    bool bItemValid = false;
    std::vector<Ref<ECMallCatalog>> catalogList;
    std::vector<Ref<ECMallCatalogItem>> ItemList;
};
