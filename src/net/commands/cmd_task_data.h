#pragma once
// cmd_task_data: the quest lists of the server's task data, read little-endian. The lists are opaque here;
// the quest bridge hands them to the native quest system.

#include <cstdint>
#include <vector>

#include "net/commands/BinaryReader.h"

class cmd_task_data {
public:
    uint32_t active_list_size = 0;
    std::vector<uint8_t> active_list;
    uint32_t finished_list_size = 0;
    std::vector<uint8_t> finished_list;
    uint32_t finished_time_list_size = 0;
    std::vector<uint8_t> finished_time_list;
    int32_t timestamp = 0;

    // Reading past the end raises System::IO::EndOfStreamException.
    void unmarshal(VASK::BinaryReader& reader) {
        active_list_size = reader.ReadUInt32();
        active_list = reader.ReadBytes(active_list_size);
        finished_list_size = reader.ReadUInt32();
        finished_list = reader.ReadBytes(finished_list_size);
        finished_time_list_size = reader.ReadUInt32();
        finished_time_list = reader.ReadBytes(finished_time_list_size);
        timestamp = reader.ReadInt32();
    }
};
