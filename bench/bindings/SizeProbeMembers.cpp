/*
 * Expands the row lists of SizeProbe.h into the definitions of all 128 members, with one body
 * shape per signature kind. Both halves are defined here, however many members the binding table
 * lists.
 */
#include "SizeProbe.h"

// Each member does a little work of its own, so no two share their code.
#define SIZE_PROBE_DEF_0(i) \
    double SizeProbe::M##i(double a, double b) { return a * b + i; }
#define SIZE_PROBE_DEF_1(i) \
    int32_t SizeProbe::M##i(int32_t v) { return v ^ i; }
#define SIZE_PROBE_DEF_2(i) \
    void SizeProbe::M##i(const std::string& t) { text = t + #i; }
#define SIZE_PROBE_DEF_3(i) \
    std::string SizeProbe::M##i() const { return text + #i; }
#define SIZE_PROBE_DEF_4(i) \
    bool SizeProbe::M##i(const SizeProbe* other) { return other == this || sum == i; }
#define SIZE_PROBE_DEF_5(i) \
    void SizeProbe::M##i(float x, float y, float z) { sum = x + y * z + i; }
#define SIZE_PROBE_DEF_6(i) \
    VornicEngine::Vector3 SizeProbe::M##i() const { return {static_cast<float>(sum), i, 0}; }
#define SIZE_PROBE_DEF_7(i) \
    int32_t SizeProbe::M##i(int32_t a, int32_t b) { return a - b * i; }
// Pastes the kind into the macro name: row (9, 1) reaches SIZE_PROBE_DEF_1(9) and defines M9,
// returning v ^ 9.
#define SIZE_PROBE_DEF(i, k) SIZE_PROBE_DEF_##k(i)

SIZE_PROBE_FIRST_HALF(SIZE_PROBE_DEF)
SIZE_PROBE_SECOND_HALF(SIZE_PROBE_DEF)
