/*
 * Checks the byte layout of commands and task records against bytes written out by hand. The
 * Commands tests encode filled objects and compare them as hex text, which pins field order,
 * widths and byte order; one of them also puts a command inside a game data frame. The
 * QuestRecords test goes the other way: it feeds fixed bytes through a BinaryReader and checks the
 * fields that come out.
 */
#include <gtest/gtest.h>

#include "NetTestUtil.h"
#include "net/commands/cmd_task_data.h"
#include "net/commands/cmd_task_notify.h"
#include "net/commands/cmd_task_var_data.h"
#include "net/commands/md5_t.h"
#include "net/commands/player_move.h"
#include "net/messages/GameDataSend.h"

using nettest::Hex;
using nettest::ToHex;

namespace {

// face_dir is set whatever the flags say, so whether it appears in the bytes is decided by Encode
// alone.
template <typename Move>
Move SampleMove(uint16_t flags) {
    Move m;
    m.pos = {1, 2, 3};
    m.timestamp = 5;
    m.flags = flags;
    m.move_dir = 7;
    m.use_time = 200;
    m.speed = 256;
    m.move_stamp = 9;
    m.face_dir = 3;
    return m;
}

// The 25 bytes after the two-byte command id: floats 1, 2 and 3, timestamp 5, flags 0x0080,
// move_dir 7, use_time 200 (C8 00), speed 256 (00 01) and a single byte for move_stamp 9.
const char* kMoveFields = "00 00 80 3F 00 00 00 40 00 00 40 40 05 00 00 00 80 00 07 00 C8 00 00 01 09";

}  // namespace

TEST(Commands, MoveCommandsAreLittleEndian) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::string expected;
    };
    // Flag 0x0800 appends the two bytes of face_dir: flags 0x0080 give 2 + 25 = 27 bytes, 0x0880
    // gives 29.
    const Case cases[] = {
        {SampleMove<VASK::player_move>(0x0080).Encode(), std::string("01 00 ") + kMoveFields},
        {SampleMove<VASK::player_skill_move>(0x0080).Encode(), std::string("74 00 ") + kMoveFields},
        {SampleMove<VASK::player_move>(0x0880).Encode(),
         "01 00 00 00 80 3F 00 00 00 40 00 00 40 40 05 00 00 00 80 08 07 00 C8 00 00 01 09 03 00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToHex(c.bytes), c.expected);
    EXPECT_EQ(cases[0].bytes.size(), 27u);
    EXPECT_EQ(cases[2].bytes.size(), 29u);
}

TEST(Commands, TaskNotifyAndTheGameDataMessage) {
    VASK::cmd_task_notify notify;
    notify.placeholder = Hex("AA BB CC");
    notify.size = 3;
    EXPECT_EQ(ToHex(notify.Encode()), "16 00 03 00 00 00 AA BB CC");

    VASK::GameDataSend message;
    message.data = VASK::Common::Octets(SampleMove<VASK::player_move>(0).Encode());
    EXPECT_EQ(ToHex(message.Encode()).substr(0, 11), "22 1C 1B 01");  // frame length 28, command length 27
    EXPECT_EQ(VASK::CommandList::CreateS2CCommand(1), nullptr);
}

TEST(QuestRecords, TaskDataReadsItsLists) {
    cmd_task_data empty;
    // Three list sizes of four bytes, all zero, then the timestamp 2A = 42: 3 * 4 + 4 = 16 bytes
    // read.
    const std::vector<uint8_t> emptyReaderBytes = Hex("00 00 00 00 00 00 00 00 00 00 00 00 2A 00 00 00");
    VASK::BinaryReader emptyReader(emptyReaderBytes);
    empty.unmarshal(emptyReader);
    EXPECT_EQ(emptyReader.Position(), 16u);
    EXPECT_TRUE(empty.active_list.empty() && empty.finished_list.empty() && empty.finished_time_list.empty());
    EXPECT_EQ(empty.timestamp, 42);

    cmd_task_data full;
    const std::vector<uint8_t> readerBytes = Hex("02 00 00 00 AA BB 01 00 00 00 CC 00 00 00 00 FF FF FF FF");
    VASK::BinaryReader reader(readerBytes);
    full.unmarshal(reader);
    EXPECT_EQ(ToHex(full.active_list), "AA BB");
    EXPECT_EQ(ToHex(full.finished_list), "CC");
    EXPECT_EQ(full.timestamp, -1);

    // A size running past the data is the reader's end-of-data error.
    cmd_task_data cut;
    const std::vector<uint8_t> cutReaderBytes = Hex("09 00 00 00 AA");
    VASK::BinaryReader cutReader(cutReaderBytes);
    EXPECT_THROW(cut.unmarshal(cutReader), System::IO::EndOfStreamException);

    cmd_task_var_data var;
    // The size takes two bytes here, not four as in cmd_task_data.
    const std::vector<uint8_t> varReaderBytes = Hex("02 00 01 02");
    VASK::BinaryReader varReader(varReaderBytes);
    var.unmarshal(varReader);
    EXPECT_EQ(ToHex(var.data), "01 02");

    // A digest has no size in front: its 16 bytes are read as they stand.
    md5_t digest;
    const std::vector<uint8_t> digestReaderBytes = std::vector<uint8_t>(16, 0x5A);
    VASK::BinaryReader digestReader(digestReaderBytes);
    digest.unmarshal(digestReader);
    EXPECT_EQ(digest.size(), 16);
    EXPECT_EQ(digest.begin()[15], 0x5A);
}
