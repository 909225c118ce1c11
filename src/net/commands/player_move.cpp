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

}  // namespace VASK
