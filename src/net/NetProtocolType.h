#pragma once
// The type codes that the library itself handles, and their names in log lines.

#include <cstdint>
#include <string>

namespace VASK {

enum class NetProtocolType : int32_t {
    PROTOCOL_GAMEDATASEND = 34,
    PROTOCOL_MARSHALDATA = 56,
    PROTOCOL_KEEPALIVE = 90,
    PROTOCOL_CHALLENGE = 1,
    PROTOCOL_KEYEXCHANGE = 2,
};

// The name from the list above, or the decimal number for any other code.
inline std::string ProtocolTypeName(int32_t type) {
    switch (static_cast<NetProtocolType>(type)) {
        case NetProtocolType::PROTOCOL_GAMEDATASEND:
            return "PROTOCOL_GAMEDATASEND";
        case NetProtocolType::PROTOCOL_MARSHALDATA:
            return "PROTOCOL_MARSHALDATA";
        case NetProtocolType::PROTOCOL_KEEPALIVE:
            return "PROTOCOL_KEEPALIVE";
        case NetProtocolType::PROTOCOL_CHALLENGE:
            return "PROTOCOL_CHALLENGE";
        case NetProtocolType::PROTOCOL_KEYEXCHANGE:
            return "PROTOCOL_KEYEXCHANGE";
    }
    return std::to_string(type);
}

}  // namespace VASK
