#include "text/peg/CaptureItem.h"

namespace VadEvu {

namespace {

// The most room a spare list keeps (a list that grew past it for one long subject is freed).
constexpr std::size_t kMostSpareItems = 4096;

thread_local std::vector<CaptureItem> t_spare;

}  // namespace

std::vector<CaptureItem> TakeSpareCaptureList() {
    std::vector<CaptureItem> list;
    list.swap(t_spare);
    return list;
}

void GiveBackCaptureList(std::vector<CaptureItem>&& list) {
    // Emptied first: the items may hold their captors.
    list.clear();
    if (list.capacity() > kMostSpareItems || list.capacity() <= t_spare.capacity()) return;
    t_spare.swap(list);
}

}  // namespace VadEvu
