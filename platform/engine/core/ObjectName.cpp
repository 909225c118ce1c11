#include "engine/core/ObjectName.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace VornicEngine {
namespace {

struct ByText {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    size_t operator()(const ObjectName::Stored& stored) const { return (*this)(std::string_view(stored.text)); }
    bool operator()(const ObjectName::Stored& a, const ObjectName::Stored& b) const { return a.text == b.text; }
    bool operator()(std::string_view a, const ObjectName::Stored& b) const { return a == b.text; }
    bool operator()(const ObjectName::Stored& a, std::string_view b) const { return a.text == b; }
};

// The stored names, each once. Its nodes never move, so a name points into the table. A name is
// added under the lock and taken out under it when its last holder goes; a holder that is not the
// last goes without the lock.
struct Table {
    std::mutex lock;
    std::unordered_set<ObjectName::Stored, ByText, ByText> names;
};

// Made once and never destroyed: names are dropped during the process's exit too.
Table& TheTable() {
    static Table* const s_table = new Table();
    return *s_table;
}

}  // namespace

ObjectName::ObjectName(std::string text) {
    if (text.empty()) return;
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    auto found = table.names.find(std::string_view(text));
    if (found == table.names.end()) found = table.names.emplace(std::move(text)).first;
    found->holders.fetch_add(1, std::memory_order_relaxed);
    m_stored = &*found;
}

void ObjectName::Drop(const Stored* stored) noexcept {
    if (stored == nullptr) return;
    // While others hold it, one fewer holder is all; the last one takes it out under the lock, where
    // nobody can find it and start holding it meanwhile.
    int32_t holders = stored->holders.load(std::memory_order_relaxed);
    while (holders > 1) {
        if (stored->holders.compare_exchange_weak(holders, holders - 1, std::memory_order_acq_rel,
                                                  std::memory_order_relaxed))
            return;
    }
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    if (stored->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;  // found again meanwhile
    table.names.erase(table.names.find(std::string_view(stored->text)));
}

size_t ObjectName::StoredCount() {
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    return table.names.size();
}

const std::string& ObjectName::Empty() {
    static const std::string* const s_empty = new std::string();  // never destroyed: read at exit too
    return *s_empty;
}

}  // namespace VornicEngine
