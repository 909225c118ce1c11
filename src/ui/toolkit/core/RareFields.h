#pragma once
// RareFields<T>: a block of settings that few objects change from their defaults, stored apart the
// first time one is written, so an object that keeps the defaults pays a pointer, not the block.
// Reads of a block never written see T's defaults. A copy of the holder copies the block (these
// are settings: a copied component keeps them).

#include <memory>

template <typename T>
class RareFields {
public:
    RareFields() = default;
    RareFields(const RareFields& other) : m_block(other.m_block ? std::make_unique<T>(*other.m_block) : nullptr) {}
    RareFields(RareFields&&) noexcept = default;
    RareFields& operator=(const RareFields& other) {
        if (this != &other) m_block = other.m_block ? std::make_unique<T>(*other.m_block) : nullptr;
        return *this;
    }
    RareFields& operator=(RareFields&&) noexcept = default;
    ~RareFields() = default;

    const T& get() const { return m_block ? *m_block : Defaults(); }
    const T* operator->() const { return &get(); }
    // The block to write to, made (with the defaults) on first use.
    T& edit() {
        if (!m_block) m_block = std::make_unique<T>();
        return *m_block;
    }

private:
    static const T& Defaults() {
        static const T defaults{};
        return defaults;
    }
    std::unique_ptr<T> m_block;
};
