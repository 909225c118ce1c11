#pragma once
// The members of the size probe: 128 members in eight signatures, declared here and defined in
// SizeProbeMembers.cpp, so that the two probe programs (64 and 128 bound members) differ only in
// their binding tables and what the binder makes for each entry.

#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "system/Object.h"

// Rows of (member index, signature kind); the second half repeats the first half's signatures.
// clang-format off
#define SIZE_PROBE_FIRST_HALF(X) \
    X(0, 0) X(1, 1) X(2, 2) X(3, 3) X(4, 4) X(5, 5) X(6, 6) X(7, 7) \
    X(8, 0) X(9, 1) X(10, 2) X(11, 3) X(12, 4) X(13, 5) X(14, 6) X(15, 7) \
    X(16, 0) X(17, 1) X(18, 2) X(19, 3) X(20, 4) X(21, 5) X(22, 6) X(23, 7) \
    X(24, 0) X(25, 1) X(26, 2) X(27, 3) X(28, 4) X(29, 5) X(30, 6) X(31, 7) \
    X(32, 0) X(33, 1) X(34, 2) X(35, 3) X(36, 4) X(37, 5) X(38, 6) X(39, 7) \
    X(40, 0) X(41, 1) X(42, 2) X(43, 3) X(44, 4) X(45, 5) X(46, 6) X(47, 7) \
    X(48, 0) X(49, 1) X(50, 2) X(51, 3) X(52, 4) X(53, 5) X(54, 6) X(55, 7) \
    X(56, 0) X(57, 1) X(58, 2) X(59, 3) X(60, 4) X(61, 5) X(62, 6) X(63, 7)
#define SIZE_PROBE_SECOND_HALF(X) \
    X(64, 0) X(65, 1) X(66, 2) X(67, 3) X(68, 4) X(69, 5) X(70, 6) X(71, 7) \
    X(72, 0) X(73, 1) X(74, 2) X(75, 3) X(76, 4) X(77, 5) X(78, 6) X(79, 7) \
    X(80, 0) X(81, 1) X(82, 2) X(83, 3) X(84, 4) X(85, 5) X(86, 6) X(87, 7) \
    X(88, 0) X(89, 1) X(90, 2) X(91, 3) X(92, 4) X(93, 5) X(94, 6) X(95, 7) \
    X(96, 0) X(97, 1) X(98, 2) X(99, 3) X(100, 4) X(101, 5) X(102, 6) X(103, 7) \
    X(104, 0) X(105, 1) X(106, 2) X(107, 3) X(108, 4) X(109, 5) X(110, 6) X(111, 7) \
    X(112, 0) X(113, 1) X(114, 2) X(115, 3) X(116, 4) X(117, 5) X(118, 6) X(119, 7) \
    X(120, 0) X(121, 1) X(122, 2) X(123, 3) X(124, 4) X(125, 5) X(126, 6) X(127, 7)
// clang-format on

#define SIZE_PROBE_DECL_0(i) double M##i(double a, double b);
#define SIZE_PROBE_DECL_1(i) int32_t M##i(int32_t v);
#define SIZE_PROBE_DECL_2(i) void M##i(const std::string& text);
#define SIZE_PROBE_DECL_3(i) std::string M##i() const;
#define SIZE_PROBE_DECL_4(i) bool M##i(const SizeProbe* other);
#define SIZE_PROBE_DECL_5(i) void M##i(float x, float y, float z);
#define SIZE_PROBE_DECL_6(i) VornicEngine::Vector3 M##i() const;
#define SIZE_PROBE_DECL_7(i) static int32_t M##i(int32_t a, int32_t b);
#define SIZE_PROBE_DECL(i, k) SIZE_PROBE_DECL_##k(i)

class SizeProbe : public System::Object {
    SYSTEM_TYPE(SizeProbe, System::Object, "Bench.SizeProbe")
public:
    SIZE_PROBE_FIRST_HALF(SIZE_PROBE_DECL)
    SIZE_PROBE_SECOND_HALF(SIZE_PROBE_DECL)

    std::string text;
    double sum = 0;
};
