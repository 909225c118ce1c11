#pragma once
// ID_FILTER: tells the kind of a game object from its 64-bit id. The scripts hold an id as the double whose
// bit pattern is the id, so each test reinterprets the double's bits; it never converts the number.

#include <bit>
#include <cstdint>

class ID_FILTER {
public:
    static constexpr uint64_t OBJPREFLAG_PLAYER = 0x0000000000000000ull;
    static constexpr uint64_t OBJPREFLAG_NPC = 0x0100000000000000ull;
    static constexpr uint64_t OBJPREFLAG_MATTER = 0x0200000000000000ull;
    static constexpr uint64_t OBJPREFLAG_SUBOBJ = 0x0300000000000000ull;
    static constexpr uint64_t OBJPREFLAG_DYNBLD = 0x0400000000000000ull;
    static constexpr uint64_t OBJPREFLAG_SCENEMODELPROXY = 0x8000000000000000ull;
    static constexpr uint64_t OBJPREFLAG_ALL = 0xFF00000000000000ull;

    static bool ISPLAYERID(double id) { return Kind(id) == OBJPREFLAG_PLAYER; }
    static bool ISNPCID(double id) { return Kind(id) == OBJPREFLAG_NPC; }
    static bool ISMATTERID(double id) { return Kind(id) == OBJPREFLAG_MATTER; }
    static bool ISSUBOBJECTID(double id) { return Kind(id) == OBJPREFLAG_SUBOBJ; }
    static bool ISDYNBLDID(double id) { return Kind(id) == OBJPREFLAG_DYNBLD; }
    static bool ISMODELPROXYRENDERMODEL(double id) { return Kind(id) == OBJPREFLAG_SCENEMODELPROXY; }

private:
    static uint64_t Kind(double id) { return std::bit_cast<uint64_t>(id) & OBJPREFLAG_ALL; }
};
