#pragma once
// VASK::IO::State: a named session state, a set of the message types it allows and a time-out in
// seconds. The table of named states is made empty when the program starts and `Import` fills it
// only while no table exists, so a client never has named states: its sessions allow every type
// and never change state.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "system/Object.h"
#include "system/Ref.h"

namespace VASK::IO {

class State : public System::Object {
    SYSTEM_TYPE(State, System::Object, "VASK.IO.State")
public:
    using Table = std::map<std::string, Ref<State>>;

    // A negative time-out never runs out.
    explicit State(int64_t timeout = -1) : m_timeout(timeout) {}
    State(const State& other);
    State& operator=(const State& other);

    void AddProtocolType(int32_t type);
    // Whether the state allows messages of `type`.
    bool TypePolicy(int32_t type) const;
    // Whether `seconds` in this state are still within its time-out.
    bool TimePolicy(int64_t seconds) const;
    int64_t Timeout() const { return m_timeout; }

    // The state named `name` (looked up in upper case), or null.
    static Ref<State> Get(const std::string& name);
    // Takes `table` (names in upper case) as the named states, only while there is no table.
    static void Import(Table table);

private:
    static std::mutex& TableLock();
    static std::unique_ptr<Table>& TheTable();

    std::set<int32_t> m_types;
    int64_t m_timeout;
};

}  // namespace VASK::IO
