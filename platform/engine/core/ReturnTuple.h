#pragma once
// VornicEngine::ReturnTuple<T...>: the holder through which a routine hands back its results. The
// caller makes one, passes it in, and reads it once the routine has finished:
//     auto result = MakeRef<ReturnTuple<int32_t, std::string>>();
//     co_await LoadThing(result);
//     if (result->hasValue()) use(result->Get<0>(), result->Get<1>());

#include <cstddef>
#include <tuple>
#include <utility>

#include "system/Exception.h"
#include "system/Object.h"

namespace VornicEngine {

template <typename... T>
class ReturnTuple final : public System::Object {
public:
    void Set(T... values) {
        m_values = std::tuple<T...>(std::move(values)...);
        m_hasValue = true;
    }
    bool hasValue() const { return m_hasValue; }

    // Reading before the routine set the results throws InvalidOperationException.
    template <std::size_t I>
    const auto& Get() const {
        if (!m_hasValue) throw System::InvalidOperationException("the routine has not returned its results yet");
        return std::get<I>(m_values);
    }
    const std::tuple<T...>& values() const { return m_values; }

private:
    std::tuple<T...> m_values{};
    bool m_hasValue = false;
};

}  // namespace VornicEngine
