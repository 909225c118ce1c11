// Every client component kind (app, assets, effects, sound, render, world, UI) has a copy case in
// one of the area tables of copy/: each copies with all its settings into a new, unattached object,
// and what a kind marks NotCopied (play state, pool bookkeeping, registrations, handlers serving
// the original) starts afresh.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "copy/ComponentCopy.h"
#include "system/Type.h"

namespace ComponentCopy {
namespace {

TEST_F(ComponentCopyTest, EveryClientKindHasACase) {
    std::set<const System::Type*> covered;
    for (CopyTable table : kCopyTables) {
        for (const CopyCase& c : table(targets)) covered.insert(&c.make()->GetType());
    }

    // Every client kind the type registry knows has a case (engine kinds have theirs in the engine
    // tests, the drama and map-editor kinds in theirs, tests/content/drama and tests/content/mapeditor;
    // CustomAssetBase, Motor, UIRect, UITweener, UILayout and the image effects' PostEffectsBase are abstract;
    // ClickRecorder is another test's helper; RealTime is a type of its binding only, with no objects).
    const std::set<std::string> notKinds = {
        "CustomAssetBase", "ClickRecorder", "Motor",    "UIRect",
        "UITweener",       "UILayout",      "RealTime", "VornicStandardAssets.ImageEffects.PostEffectsBase"};
    const auto ownTests = [](const std::string& name) {
        for (const char* prefix :
             {"VornicEngine.", "RQK.", "CGLuaEvent", "CGLuaAttachWeapon", "CGLuaDrama", "CGPath", "MapEditor."}) {
            if (name.rfind(prefix, 0) == 0) return true;
        }
        return false;
    };
    for (const System::Type* type : System::Type::AllTypes()) {
        if (!type->IsSubclassOrSame(Component::StaticType()) || ownTests(type->FullName()) ||
            notKinds.count(type->FullName()) != 0) {
            continue;
        }
        EXPECT_EQ(covered.count(type), 1u) << type->FullName() << " has no copy case";
    }
}

}  // namespace
}  // namespace ComponentCopy
