/*
 * Hands over a transfer's outcome, from the stored count or failure if it finished synchronously,
 * otherwise by waiting on the future.
 */
#include "system/IO/AsyncResult.h"

#include "system/Exception.h"

namespace System {

int32_t IAsyncResult::Collect() {
    if (m_collected) {
        throw InvalidOperationException(std::string(m_isRead ? "EndRead" : "EndWrite") +
                                        " can only be called once for each asynchronous operation.");
    }
    // Set before the outcome is taken, so a transfer that throws its failure is spent as well.
    m_collected = true;
    if (m_synchronous) {
        if (m_failure) std::rethrow_exception(m_failure);
        return m_count;
    }
    return m_outcome.get();
}

}  // namespace System
