#pragma once
// Runs one engine callback (a component's Awake, Update, a message handler, ...). The application's
// own failures are logged and the frame goes on, as the engine does; anything else (a script error
// passing through) goes on up.

#include <exception>
#include <utility>

#include "engine/core/Debug.h"

namespace VornicEngine {

template <typename F>
void RunGuarded(F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}

}  // namespace VornicEngine
