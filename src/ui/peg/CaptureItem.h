#pragma once
// VadEvu::CaptureItem: one recorded opening or closing of a capture, by subject position, as the
// matcher records them for replay. The captor is held by the item itself (Owned), or by the inline
// program that recorded it (Borrowed: the match result keeps that program alive), so recording and
// dropping an inline capture counts no reference.

#include "system/Ref.h"
#include "ui/peg/Captor.h"

namespace VadEvu {

enum class CaptorType { Invalid = 0, PreProcess = 1, PostProcess = 2 };

struct CaptureItem {
    ICaptor* captor = nullptr;
    CaptorType type = CaptorType::Invalid;
    int beginPos = 0;
    int endPos = 0;
    System::Ref<ICaptor> owner;  // null for a borrowed captor

    static CaptureItem Owned(const System::Ref<ICaptor>& captor, CaptorType type, int beginPos, int endPos) {
        return {captor.Get(), type, beginPos, endPos, captor};
    }
    static CaptureItem Borrowed(ICaptor* captor, CaptorType type, int beginPos, int endPos) {
        return {captor, type, beginPos, endPos, nullptr};
    }
};

}  // namespace VadEvu
