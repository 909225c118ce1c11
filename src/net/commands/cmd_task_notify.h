#pragma once
// VASK::cmd_task_notify (type 22): the quest bridge's notification, a byte count and the bytes.

#include <vector>

#include "net/commands/Command.h"

namespace VASK {

class cmd_task_notify : public Command {
public:
    static constexpr int32_t COMMAND_TYPE = C2S::TASK_NOTIFY;
    cmd_task_notify() : Command(COMMAND_TYPE) {}

    uint32_t size = 0;
    std::vector<uint8_t> placeholder;

    void marshal(BinaryWriter& writer) const override {
        writer.Write(size);
        writer.Write(placeholder);
    }
};

}  // namespace VASK
