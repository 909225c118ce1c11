#pragma once
// ECMall: the two shops, the normal one ("Configs/malldata.xml") and the gold one
// ("Configs/malldata_Gold.xml"), each an item map by id (kept in the order added, for the template
// look-ups) and a tree of tabs. A file that cannot be read, an XML error or a value that breaks the
// shop rules throws to the caller; a duplicate item id is logged and the later item dropped.
#include <map>
#include <vector>

#include "content/tables/ECMallCatalog.h"
#include "content/tables/ECMallItem.h"
#include "system/Object.h"
#include "system/Ref.h"

class ECMall : public System::Object {
    SYSTEM_TYPE(ECMall, System::Object, "ECMall")
public:
    std::map<int32_t, Ref<ECMallItem>> ItemMap;
    std::map<int32_t, Ref<ECMallItem>> ItemMap_Gold;
    std::vector<Ref<ECMallCatalog>> CatalogList;
    std::vector<Ref<ECMallCatalog>> CatalogList_Gold;

    // The gold shop, then the normal shop; true (a failure throws).
    bool Init();
    bool LoadMallData(bool bGold);

    Ref<ECMallItem> GetItem(int32_t iID) const;
    Ref<ECMallItem> GetItem_Gold(int32_t iID) const;
    Ref<ECMallItem> FindItemByTid(int32_t tid) const;
    Ref<ECMallItem> FindItemByTid_Gold(int32_t tid) const;
    const std::vector<Ref<ECMallCatalog>>& GetCatalogList() const { return CatalogList; }
    const std::vector<Ref<ECMallCatalog>>& GetCatalogList_Gold() const { return CatalogList_Gold; }

    int32_t focusKind() const { return m_focusKind; }
    void SetfocusKind(int32_t value) { m_focusKind = value; }

private:
    // The items of each shop in the order they were added.
    std::vector<Ref<ECMallItem>> m_itemOrder;
    std::vector<Ref<ECMallItem>> m_itemOrder_Gold;
    int32_t m_focusKind = 0;
};
