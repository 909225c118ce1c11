#pragma once
// The process's exit with engine objects still alive, for the registries that objects leave in
// their destructors. Each case runs in a child process of its own (a fresh run of the test binary):
// it makes its objects, leaves them to the engine's scene, or also to a holder that goes after every
// other static, and exits. Under AddressSanitizer a registry destroyed before its last object fails
// the child with a use after free.
//
// The holder is defined by the test file itself, before any library's static is set up:
//   __attribute__((init_priority(101))) std::vector<Ref<VornicEngine::GameObject>> s_heldToTheEnd;
// so it releases its objects after all of them: the order the language leaves open between a
// program-wide holder in one file (the GUI root's objects) and a registry in another.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"

namespace ExitOrder {

enum class Holder { Scene, ToTheEnd };

inline auto Holders() { return ::testing::Values(Holder::Scene, Holder::ToTheEnd); }

// `make` builds the objects and returns their root; the child then exits and must end with status 0.
inline void ExpectCleanExit(Holder holder, std::vector<Ref<VornicEngine::GameObject>>& heldToTheEnd,
                            const std::function<Ref<VornicEngine::GameObject>()>& make) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Ref<VornicEngine::GameObject> root = make();
            if (holder == Holder::ToTheEnd) heldToTheEnd.push_back(root);
            root = Ref<VornicEngine::GameObject>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The test name of a (case, holder) parameter whose case has a `name`.
struct CaseAndHolderName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Holder::Scene ? "_InTheScene" : "_HeldToTheEnd");
    }
};

}  // namespace ExitOrder
