#pragma once
// VornicEngine::ComputeBuffer: a GPU buffer of `count` elements of `stride` bytes, as data only (the
// headless engine runs no compute shaders); materials hold it under a property name.

#include <cstdint>

#include "engine/core/Object.h"

namespace VornicEngine {

class ComputeBuffer final : public Object {
    SYSTEM_TYPE(ComputeBuffer, Object, "VornicEngine.ComputeBuffer")
public:
    ComputeBuffer(int32_t count, int32_t stride) : m_count(count), m_stride(stride) {}
    int32_t count() const { return m_count; }
    int32_t stride() const { return m_stride; }

private:
    int32_t m_count;
    int32_t m_stride;
};

}  // namespace VornicEngine
