#pragma once
// cmd_task_var_data: a 16-bit byte count, then that many bytes of quest variable data (little-endian).

#include <cstdint>
#include <vector>

#include "net/commands/BinaryReader.h"

class cmd_task_var_data {
public:
    uint16_t size = 0;
    std::vector<uint8_t> data;

    void unmarshal(VASK::BinaryReader& reader) {
        size = reader.ReadUInt16();
        data = reader.ReadBytes(size);
    }
};
