#pragma once
// VASK::Command: a game command, sent inside a game-data message as a little-endian 16-bit command type
// followed by the command's fields.

#include <cstdint>
#include <vector>

#include "net/Protocol.h"
#include "net/commands/BinaryReader.h"
#include "net/commands/BinaryWriter.h"

namespace VASK {

// The commands the client sends.
namespace C2S {
enum C2S_COMMAND : int32_t {
    PLAYER_MOVE = 1,
    TASK_NOTIFY = 22,
    PLAYER_SKILL_MOVE = 116,
};
}  // namespace C2S

namespace S2C {
enum S2C_COMMAND : int32_t {
    PROTOCOL_COMMAND = -1,
};
}  // namespace S2C

class Command {
public:
    explicit Command(int32_t t) : m_type(t) {}
    virtual ~Command() = default;

    int32_t m_type;
    Ref<IO::Protocol> protocol;
    int32_t ReceivedSize = 0;

    virtual int32_t getCommandType() const { return m_type; }
    virtual void marshal(BinaryWriter&) const {}
    virtual void unmarshal(BinaryReader&) {}
    virtual bool IsSelfProcessing() const { return false; }
    virtual void Process() {}
    virtual void Log() const {}

    // The command's wire form: its type as a little-endian uint16, then its fields.
    std::vector<uint8_t> Encode() const;
};

// There are no server command classes: every type gives null.
class CommandList {
public:
    static Command* CreateS2CCommand(int32_t) { return nullptr; }
};

}  // namespace VASK
