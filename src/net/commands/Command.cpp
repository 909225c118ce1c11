/*
 * Writes the type's low 16 bits first, so 116 begins 74 00, before the virtual marshal appends its
 * fields.
 */
#include "net/commands/Command.h"

namespace VASK {

std::vector<uint8_t> Command::Encode() const {
    std::vector<uint8_t> out;
    BinaryWriter writer(out);
    writer.Write(static_cast<uint16_t>(getCommandType()));
    marshal(writer);
    return out;
}

}  // namespace VASK
