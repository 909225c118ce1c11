#pragma once
// VadEvu::CaptureItem: one recorded opening or closing of a capture, by subject position, as the
// matcher records them for replay.

#include "system/Ref.h"
#include "ui/peg/Captor.h"

namespace VadEvu {

enum class CaptorType { Invalid = 0, PreProcess = 1, PostProcess = 2 };

struct CaptureItem {
    System::Ref<ICaptor> captor;
    CaptorType type = CaptorType::Invalid;
    int beginPos = 0;
    int endPos = 0;
};

}  // namespace VadEvu
