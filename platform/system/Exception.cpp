/*
 * Builds an exception's full text from its virtual kind name and message.
 */
#include "system/Exception.h"

namespace System {

std::string Exception::ToString() const {
    std::string text = KindName();
    if (!m_message.empty()) {
        text += ": ";
        text += m_message;
    }
    return text;
}

}  // namespace System
