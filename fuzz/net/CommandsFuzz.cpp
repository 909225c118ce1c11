// Any bytes as the body of a game-data message, and its data as each record the client reads from game
// commands (quest data, quest variables, digests) and as the movement reports the demo server reads
// (a move and a skill move). A read either gives a record whose sizes match what it read, or raises
// the reader's end-of-stream error; it never reads past the data. A movement report read whole
// writes back to exactly the bytes it read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/MarshalException.h"
#include "net/OctetsStream.h"
#include "net/commands/BinaryReader.h"
#include "net/commands/cmd_task_data.h"
#include "net/commands/cmd_task_var_data.h"
#include "net/commands/BinaryWriter.h"
#include "net/commands/md5_t.h"
#include "net/commands/player_move.h"
#include "net/messages/GameDataSend.h"

namespace {

template <typename Record, typename Check>
void ReadAs(std::span<const uint8_t> bytes, Check check) {
    VASK::BinaryReader reader(bytes);
    Record record;
    try {
        record.unmarshal(reader);
    } catch (const System::IO::EndOfStreamException&) {
        if (reader.Position() > bytes.size()) __builtin_trap();
        return;
    }
    if (reader.Position() > bytes.size() || !check(record)) __builtin_trap();
}

// A movement report read from the fields writes back to the bytes it consumed.
template <typename Move>
void MoveRoundTrip(std::span<const uint8_t> bytes) {
    VASK::BinaryReader reader(bytes);
    Move move;
    try {
        move.unmarshal(reader);
    } catch (const System::IO::EndOfStreamException&) {
        return;
    }
    std::vector<uint8_t> written;
    VASK::BinaryWriter writer(written);
    move.marshal(writer);
    if (reader.Position() > bytes.size() || written.size() != reader.Position() ||
        !std::equal(written.begin(), written.end(), bytes.begin()))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VASK::Common::OctetsStream body;
    body.append(data, size);
    VASK::GameDataSend message;
    try {
        message.unmarshal(body);
    } catch (const VASK::Common::MarshalException&) {
        return 0;
    }
    const std::span<const uint8_t> command = message.data.bytes();
    if (command.size() < 2) return 0;
    // The command's fields follow its 16-bit type.
    const std::span<const uint8_t> fields = command.subspan(2);
    ReadAs<cmd_task_data>(fields, [](const cmd_task_data& r) {
        return r.active_list.size() == r.active_list_size && r.finished_list.size() == r.finished_list_size &&
               r.finished_time_list.size() == r.finished_time_list_size;
    });
    ReadAs<cmd_task_var_data>(fields, [](const cmd_task_var_data& r) { return r.data.size() == r.size; });
    MoveRoundTrip<VASK::player_move>(fields);
    MoveRoundTrip<VASK::player_skill_move>(fields);
    ReadAs<md5_t>(fields, [&](const md5_t& r) { return std::equal(r.data.begin(), r.data.end(), fields.begin()); });
    return 0;
}
