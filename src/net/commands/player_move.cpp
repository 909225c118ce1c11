/*
 * Converts a movement report to and from its little-endian fields. Both directions must keep the
 * same field order, since nothing in the bytes marks a field: 25 bytes, or 27 when flags carries
 * FLAG_FACE_DIR.
 */
#include "net/commands/player_move.h"

namespace VASK {

void player_move::marshal(BinaryWriter& writer) const {
    writer.Write(pos.x);
    writer.Write(pos.y);
    writer.Write(pos.z);
    writer.Write(timestamp);
    writer.Write(flags);
    writer.Write(move_dir);
    writer.Write(use_time);
    writer.Write(speed);
    writer.Write(move_stamp);
    if (flags & FLAG_FACE_DIR) writer.Write(face_dir);
}

void player_move::unmarshal(BinaryReader& reader) {
    pos.x = reader.ReadSingle();
    pos.y = reader.ReadSingle();
    pos.z = reader.ReadSingle();
    timestamp = reader.ReadInt32();
    flags = reader.ReadUInt16();
    move_dir = reader.ReadUInt16();
    use_time = reader.ReadUInt16();
    speed = reader.ReadUInt16();
    move_stamp = reader.ReadByte();
    // Without the flag no bytes are consumed, and zero replaces any direction left from an earlier
    // read.
    face_dir = (flags & FLAG_FACE_DIR) ? reader.ReadUInt16() : 0;
}

}  // namespace VASK
