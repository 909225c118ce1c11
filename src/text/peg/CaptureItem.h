#pragma once
// VadEvu::CaptureItem: one recorded opening or closing of a capture, by subject position, as the
// matcher records them for replay. The captor is held by the item itself (Owned), or by the inline
// program that recorded it (Borrowed: the match result keeps that program alive), so recording and
// dropping an inline capture counts no reference.

#include <vector>

#include "system/Ref.h"
#include "text/peg/Captor.h"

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

// One spare capture list per thread, so matching line after line reuses one list's room instead
// of growing a new one each time: a match takes the spare (empty, with whatever room it has) and
// whoever is done with a list gives it back emptied. A list taken while another is out (a match
// started from a replay) is simply a new one.
std::vector<CaptureItem> TakeSpareCaptureList();
void GiveBackCaptureList(std::vector<CaptureItem>&& list);

}  // namespace VadEvu
