#pragma once
// VASK::player_move (type 1): the host player's movement report. The skill move (type 116) has the same
// fields and form and derives from it.

#include "net/commands/Command.h"

namespace VASK {

class player_move : public Command {
public:
    static constexpr int32_t COMMAND_TYPE = C2S::PLAYER_MOVE;
    // The flag that adds the facing direction to the command.
    static constexpr uint16_t FLAG_FACE_DIR = 0x0800;

    struct Position {
        float x = 0, y = 0, z = 0;
    };

    player_move() : Command(COMMAND_TYPE) {}

    Position pos;
    int32_t timestamp = 0;
    uint16_t flags = 0;
    uint16_t move_dir = 0;
    uint16_t use_time = 0;
    uint16_t speed = 0;
    uint8_t move_stamp = 0;
    uint16_t face_dir = 0;

    void marshal(BinaryWriter& writer) const override;
    // The same fields back (the game server's side; the demo server reads the client's moves).
    void unmarshal(BinaryReader& reader) override;

protected:
    explicit player_move(int32_t type) : Command(type) {}
};

class player_skill_move : public player_move {
public:
    static constexpr int32_t COMMAND_TYPE = C2S::PLAYER_SKILL_MOVE;
    player_skill_move() : player_move(COMMAND_TYPE) {}
};

}  // namespace VASK
