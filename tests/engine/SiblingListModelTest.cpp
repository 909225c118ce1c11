// Long runs of sibling changes checked step by step against a plain model of each list: objects made
// under three parents and among the scene's roots, taken out from the front, the middle or the end (by
// DestroyImmediate or by a move to another list, which appends), and placed anew by SetSiblingIndex.
// After every step the lists are read by walks that leave their gaps open (the scene's roots in order;
// a parent's children by switching the parent off and on, which reaches exactly its children); every
// few hundred steps positions and indexed reads (which close the gaps) are checked too. So the lists
// are seen with many gaps open at the front and elsewhere, and closed.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace EngineTests {
namespace {

class SiblingListModelTest : public EngineFixture {};

TEST_F(SiblingListModelTest, WalksAndPositionsFollowTheModelThroughLongRuns) {
    // A run of steps: out of 100, how often a step takes the first one out, takes any one out, places
    // one anew; the rest add one.
    struct Phase {
        int steps;
        int front, any, place;
    };
    struct Case {
        const char* name;
        unsigned seed;
        std::vector<Phase> phases;
    };
    const Case cases[] = {
        {"grown, then the oldest out", 1, {{400, 0, 0, 0}, {600, 75, 0, 0}}},
        {"grown, then the oldest out among a few others",
         2,
         {{400, 0, 0, 0}, {500, 70, 3, 2}, {300, 0, 0, 0}, {500, 70, 3, 2}}},
        {"grown, then any one out", 3, {{400, 0, 0, 0}, {900, 10, 55, 0}}},
        {"any one out, with moves", 6, {{300, 0, 0, 0}, {800, 5, 40, 10}}},
        {"growing, with moves", 4, {{900, 10, 15, 30}}},
        {"emptied from the front and grown again",
         5,
         {{300, 0, 0, 0}, {500, 100, 0, 0}, {200, 0, 0, 0}, {400, 90, 0, 0}}},
    };
    constexpr size_t kLists = 4;  // three parents, then the scene's roots
    constexpr size_t kRoots = kLists - 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player::Instance().Reset();
        std::mt19937 rng(c.seed);
        const auto below = [&](size_t n) {
            return static_cast<size_t>(std::uniform_int_distribution<size_t>(0, n - 1)(rng));
        };
        std::vector<Ref<GameObject>> parents;
        for (size_t i = 0; i < kRoots; ++i) parents.push_back(Make("parent" + std::to_string(i)));
        std::vector<std::vector<Ref<GameObject>>> model(kLists);
        int made = 0;
        const auto parentOf = [&](size_t list) { return list < kRoots ? parents[list]->transform() : nullptr; };
        // A list's transforms lie first among the roots after the parents.
        const auto offset = [&](size_t list) { return list < kRoots ? 0 : kRoots; };
        // The objects a parent's walk reaches: those it switches off with it.
        const auto reached = [&](size_t list) {
            std::set<GameObject*> out;
            parents[list]->SetActive(false);
            for (const auto& l : model) {
                for (const Ref<GameObject>& go : l) {
                    if (!go->activeInHierarchy()) out.insert(go.Get());
                }
            }
            parents[list]->SetActive(true);
            return out;
        };
        const auto check = [&](int step) {
            std::vector<GameObject*> roots = SceneManager::GetActiveScene()->GetRootGameObjects();
            roots.erase(roots.begin(), roots.begin() + kRoots);
            std::vector<GameObject*> want;
            for (const Ref<GameObject>& go : model[kRoots]) want.push_back(go.Get());
            ASSERT_EQ(roots, want) << "the roots after step " << step;
            for (size_t k = 0; k < kRoots; ++k) {
                std::set<GameObject*> children;
                for (const Ref<GameObject>& go : model[k]) children.insert(go.Get());
                ASSERT_EQ(reached(k), children) << "the children of parent " << k << " after step " << step;
                // (The count does not close the gaps either.)
                ASSERT_EQ(parents[k]->transform()->childCount(), static_cast<int32_t>(model[k].size()))
                    << "parent " << k << " after step " << step;
            }
            if (step % 401 != 0) return;
            for (size_t k = 0; k < kLists; ++k) {
                for (size_t i = 0; i < model[k].size(); ++i) {
                    const auto index = static_cast<int32_t>(i + offset(k));
                    ASSERT_EQ(model[k][i]->transform()->GetSiblingIndex(), index) << "list " << k << " step " << step;
                    if (k < kRoots) {
                        ASSERT_EQ(parents[k]->transform()->GetChild(index), model[k][i]->transform());
                    }
                }
            }
        };
        int step = 0;
        for (const Phase& phase : c.phases) {
            for (int n = 0; n < phase.steps; ++n, ++step) {
                const size_t list = below(kLists);
                std::vector<Ref<GameObject>>& l = model[list];
                const int roll = static_cast<int>(below(100));
                if (!l.empty() && roll < phase.front + phase.any) {
                    const size_t at = roll < phase.front ? 0 : below(l.size());
                    const Ref<GameObject> go = l[at];
                    l.erase(l.begin() + static_cast<std::ptrdiff_t>(at));
                    if (below(2) == 0) {
                        Object::DestroyImmediate(go.Get());
                    } else {
                        const size_t to = (list + 1 + below(kLists - 1)) % kLists;
                        go->transform()->SetParent(parentOf(to));
                        model[to].push_back(go);
                    }
                } else if (!l.empty() && roll < phase.front + phase.any + phase.place) {
                    const size_t from = below(l.size());
                    const size_t to = below(l.size());
                    l[from]->transform()->SetSiblingIndex(static_cast<int32_t>(to + offset(list)));
                    const Ref<GameObject> go = l[from];
                    l.erase(l.begin() + static_cast<std::ptrdiff_t>(from));
                    l.insert(l.begin() + static_cast<std::ptrdiff_t>(to), go);
                } else {
                    const Ref<GameObject> go = Make("o" + std::to_string(made++));
                    go->transform()->SetParent(parentOf(list));
                    l.push_back(go);
                }
                check(step);
                if (HasFatalFailure()) return;
            }
        }
    }
}

}  // namespace
}  // namespace EngineTests
