/*
 * Reads the two shop files into items and tabs and answers look-ups on them. Loading one shop
 * clears its containers, then walks the file's sections: items go into a map by id and a list in
 * file order, tabs into a tree of entries that know only an item id. Once the whole file is read,
 * a last pass gives each entry the template id of its item. Look-ups by id use the map, those by
 * template id the list, so they find nothing until a load has run.
 */
#include "content/tables/ECMall.h"

#include <string>

#include "content/tables/TableXml.h"
#include "engine/core/Debug.h"

// The shop tables' classes, registered by name for the scripts, which create the shop.
SYSTEM_TYPE_CREATABLE(ECMall);
SYSTEM_TYPE_CREATABLE(ECMallItem);
SYSTEM_TYPE_CREATABLE(ECMallCatalog);
SYSTEM_TYPE_CREATABLE(ECMallCatalogItem);

namespace {

// The "value" attribute of an item's child element; a missing one breaks the rules.
std::string Value(const pugi::xml_node& e) {
    const pugi::xml_attribute a = e.attribute("value");
    if (!a) TableXml::Fail(e, "value", "is missing");
    return a.value();
}

int32_t IntValue(const pugi::xml_node& e) { return TableXml::ParseInt(Value(e), e, "value"); }
bool BoolValue(const pugi::xml_node& e) { return TableXml::ParseBool(Value(e), e, "value"); }

// The id is an attribute of the item itself, the rest comes from child elements in any order. A
// child that is absent leaves the member's default, an unknown tag is skipped, and if a tag is
// repeated the last one wins.
Ref<ECMallItem> ReadItem(const pugi::xml_node& element) {
    auto item = MakeRef<ECMallItem>();
    item->ID = TableXml::Int(element, "id");
    for (const pugi::xml_node& e : element.children()) {
        if (e.type() != pugi::node_element) continue;
        const std::string tag = e.name();
        if (tag == "name") {
            item->Name = TableXml::Text(e, "value");
        } else if (tag == "desc") {
            item->Desc = TableXml::Text(e, "value");
        } else if (tag == "templ_id") {
            item->TemplID = IntValue(e);
        } else if (tag == "count") {
            // An empty count is accepted and means 0, so it must be caught before the number
            // parser sees it; the other numbers here have no such exception.
            const std::string v = Value(e);
            item->Count = v.empty() ? 0 : TableXml::ParseInt(v, e, "value");
        } else if (tag == "is_new") {
            item->IsNew = BoolValue(e);
        } else if (tag == "is_hot") {
            item->IsHot = BoolValue(e);
        } else if (tag == "is_promote") {
            item->IsPromote = BoolValue(e);
        } else if (tag == "is_time_limit") {
            item->IsTimeLimit = BoolValue(e);
        } else if (tag == "original_price") {
            item->OriginalPrice = IntValue(e);
        } else if (tag == "restrict_level_min") {
            item->RestrictLevelMin = IntValue(e);
        } else if (tag == "restrict_level_max") {
            item->RestrictLevelMax = IntValue(e);
        } else if (tag == "restrict_vip_level_min") {
            item->RestrictVIPLevel = IntValue(e);
        } else if (tag == "restrict_prof") {
            item->RestrictProf = TableXml::ParseHex(Value(e), e, "value");
        } else if (tag == "restrict_gender") {
            item->RestrictGender = TableXml::ParseHex(Value(e), e, "value");
        } else if (tag == "sell_begin_time") {
            item->SellBeginTime = IntValue(e);
        } else if (tag == "sell_end_time") {
            item->SellEndTime = IntValue(e);
        } else if (tag == "need_input_num") {
            // BuyType is a number although the file gives a yes or no: 1 when the item needs an
            // input number, else 0.
            item->BuyType = BoolValue(e) ? 1 : 0;
        } else if (tag == "cmn_uselimit_to_buy") {
            item->cmn_uselimit_to_buy = IntValue(e);
        } else if (tag == "hide_in_evaluation") {
            item->HideInEvaluation = BoolValue(e);
        } else if (tag == "payments") {
            // Only the first element under payments is used, whatever its tag; further ones are
            // ignored.
            const pugi::xml_node payment =
                e.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
            // An empty payments element is allowed: type, id and price keep their 0.
            if (!payment) continue;
            item->PaymentType = TableXml::Int(payment, "type");
            if (!payment.attribute("id")) TableXml::Fail(payment, "id", "is missing");
            item->PaymentID = TableXml::IntOrEmpty(payment, "id");
            item->CurrentPrice = TableXml::Int(payment, "price");
        }
    }
    return item;
}

Ref<ECMallCatalogItem> ReadEntry(const pugi::xml_node& e) {
    auto entry = MakeRef<ECMallCatalogItem>();
    entry->ID = TableXml::Int(e, "id");
    entry->ShowModel = TableXml::Bool(e, "showmodel");
    return entry;
}

// Builds one top-level tab and, from its catalog children, one level of sub-tabs. Inside a sub-tab
// every element is read as an entry, whatever its tag, so deeper nesting is not supported.
Ref<ECMallCatalog> ReadTab(const pugi::xml_node& element) {
    auto tab = MakeRef<ECMallCatalog>();
    tab->Name = TableXml::Text(element, "name");
    bool hasChildren = false;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        hasChildren = true;
        const std::string tag = child.name();
        if (tag == "catalog") {
            auto sub = MakeRef<ECMallCatalog>();
            sub->Name = TableXml::Text(child, "name");
            sub->bItemValid = true;
            for (const pugi::xml_node& e : child.children()) {
                if (e.type() == pugi::node_element) sub->ItemList.push_back(ReadEntry(e));
            }
            tab->catalogList.push_back(sub);
        } else if (tag == "item" && tab->catalogList.empty()) {
            // Items count only before the tab's first sub-tab.
            tab->ItemList.push_back(ReadEntry(child));
        }
    }
    // A tab with items only becomes valid for items, and one with any sub-tab does not, even if
    // items came before it and sit in ItemList. A tab without child elements keeps the default
    // false.
    if (hasChildren) tab->bItemValid = tab->catalogList.empty();
    return tab;
}

// Several items may share a template id, and the first in file order is returned. If ids 9 and 3
// are listed in that order with the same template, the result is item 9, where a walk over the map
// would give item 3.
Ref<ECMallItem> FindByTid(const std::vector<Ref<ECMallItem>>& items, int32_t tid) {
    for (const Ref<ECMallItem>& item : items)
        if (item->TemplID == tid) return item;
    return {};
}

Ref<ECMallItem> FindById(const std::map<int32_t, Ref<ECMallItem>>& map, int32_t id) {
    auto it = map.find(id);
    return it != map.end() ? it->second : Ref<ECMallItem>();
}

}  // namespace

// An exception from the gold shop leaves the normal one unloaded, as the second call is then not
// reached.
bool ECMall::Init() {
    LoadMallData(true);
    LoadMallData(false);
    return true;
}

bool ECMall::LoadMallData(bool bGold) {
    auto& items = bGold ? ItemMap_Gold : ItemMap;
    auto& order = bGold ? m_itemOrder_Gold : m_itemOrder;
    auto& tabs = bGold ? CatalogList_Gold : CatalogList;
    // Clearing first makes a repeated load replace the shop instead of adding to it. If reading
    // then throws, the shop stays empty or partly filled, not as it was before.
    items.clear();
    order.clear();
    tabs.clear();
    const pugi::xml_document doc = TableXml::Load(bGold ? "Configs/malldata_Gold.xml" : "Configs/malldata.xml");
    for (const pugi::xml_node& section : doc.document_element().children()) {
        if (section.type() != pugi::node_element) continue;
        const std::string tag = section.name();
        if (tag == "item_list") {
            for (const pugi::xml_node& e : section.children()) {
                if (e.type() != pugi::node_element) continue;
                Ref<ECMallItem> item = ReadItem(e);
                // The first item with an id stays. The duplicate must skip the order list as well,
                // or a template look-up could return an item that the id look-up does not know.
                if (items.count(item->ID) != 0) {
                    VornicEngine::Debug::LogWarning("Failed to add duplicate mall item, ID: " +
                                                    std::to_string(item->ID));
                    continue;
                }
                // Map and list share the same item object, so a change made through one is seen
                // through the other.
                items[item->ID] = item;
                order.push_back(item);
            }
        } else if (tag == "mall_tree") {
            for (const pugi::xml_node& e : section.children()) {
                if (e.type() == pugi::node_element) tabs.push_back(ReadTab(e));
            }
        }
    }
    // Runs after all sections are read because the file may place mall_tree before item_list. An
    // entry with id 7 gets the TemplID of item 7, or 0 if this shop has no item 7; the other shop
    // is not consulted.
    const auto fill = [&](const std::vector<Ref<ECMallCatalogItem>>& entries) {
        for (const Ref<ECMallCatalogItem>& entry : entries) {
            const Ref<ECMallItem> item = FindById(items, entry->ID);
            entry->ItemTID = item ? item->TemplID : 0;
        }
    };
    for (const Ref<ECMallCatalog>& tab : tabs) {
        fill(tab->ItemList);
        for (const Ref<ECMallCatalog>& sub : tab->catalogList) fill(sub->ItemList);
    }
    return true;
}

Ref<ECMallItem> ECMall::GetItem(int32_t iID) const { return FindById(ItemMap, iID); }
Ref<ECMallItem> ECMall::GetItem_Gold(int32_t iID) const { return FindById(ItemMap_Gold, iID); }
Ref<ECMallItem> ECMall::FindItemByTid(int32_t tid) const { return FindByTid(m_itemOrder, tid); }
Ref<ECMallItem> ECMall::FindItemByTid_Gold(int32_t tid) const { return FindByTid(m_itemOrder_Gold, tid); }
