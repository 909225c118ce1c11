#pragma once
// VornicEngine::CopiedEach<T>: a list of records held by reference that a copy of its owner copies
// one by one (through T's copy constructor) instead of sharing, so that the copy may change its
// records (re-point their references into a copied tree) without touching the original's. Null
// entries stay null. Otherwise it is the std::vector it derives from.

#include <vector>

#include "system/Ref.h"

namespace VornicEngine {

template <typename T>
class CopiedEach : public std::vector<System::Ref<T>> {
public:
    using std::vector<System::Ref<T>>::vector;
    CopiedEach() = default;
    CopiedEach(const CopiedEach& other) : std::vector<System::Ref<T>>() {
        this->reserve(other.size());
        for (const System::Ref<T>& record : other) {
            this->push_back(record ? System::MakeRef<T>(*record) : System::Ref<T>());
        }
    }
    CopiedEach(CopiedEach&&) = default;
    CopiedEach& operator=(const CopiedEach& other) {
        if (this != &other) *this = CopiedEach(other);
        return *this;
    }
    CopiedEach& operator=(CopiedEach&&) = default;
};

}  // namespace VornicEngine
