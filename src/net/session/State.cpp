/*
 * Keeps a process-wide table of named states behind one mutex and answers whether a state permits
 * a message type or an elapsed time. Lookups and imports both take the lock before they touch the
 * table pointer.
 */
#include "net/session/State.h"

#include <cctype>

namespace VASK::IO {

State::State(const State& other) : System::Object(), m_types(other.m_types), m_timeout(other.m_timeout) {}

State& State::operator=(const State& other) {
    if (this != &other) {
        m_types = other.m_types;
        m_timeout = other.m_timeout;
    }
    return *this;
}

void State::AddProtocolType(int32_t type) { m_types.insert(type); }

bool State::TypePolicy(int32_t type) const { return m_types.count(type) != 0; }

// With a time-out of 30, 29 seconds passes and 30 does not; a time-out of 0 rejects 0 seconds.
bool State::TimePolicy(int64_t seconds) const { return m_timeout < 0 || seconds < m_timeout; }

std::mutex& State::TableLock() {
    static std::mutex s_lock;
    return s_lock;
}

std::unique_ptr<State::Table>& State::TheTable() {
    static std::unique_ptr<Table> s_table = std::make_unique<Table>();
    return s_table;
}

Ref<State> State::Get(const std::string& name) {
    std::string upper = name;
    // The cast matters because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::lock_guard guard(TableLock());
    const auto& table = TheTable();
    if (!table) return nullptr;
    auto it = table->find(upper);
    return it == table->end() ? nullptr : it->second;
}

void State::Import(Table table) {
    std::lock_guard guard(TableLock());
    // An existing table wins, even an empty one, and the argument is then discarded.
    if (!TheTable()) TheTable() = std::make_unique<Table>(std::move(table));
}

}  // namespace VASK::IO
