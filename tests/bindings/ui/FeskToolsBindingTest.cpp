// The toolkit utilities from the scripts: files saved and loaded by the kind of argument 2 (bytes,
// texts with zero bytes, numbers, deleting values, refused userdata), names kept inside the data
// folder, saving by replacement, handles after Destroy and DestroyImmediate, colour and vector
// helpers, the shared side and corner arrays copied into new tables, and the widget bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "UIBindingFixture.h"
#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "net/ByteArray.h"
#include "support/TempDir.h"

namespace BindingTest {
namespace {

// Runs script expressions against the toolkit helpers and, for saving, against real files. SetUp
// points the application's data path at a temporary folder, and the scripts' Save and Load then
// work inside it until TearDown puts the old path back. Two tables of expressions share one test
// body, while the tests at the end look at the folder directly or let frames pass between script
// calls. The script function file(name), defined in SetUp, turns a loaded file into short text the
// tables can compare.
class FeskToolsBinding : public UIBindingFixture, public ::testing::WithParamInterface<UICase> {
protected:
    void SetUp() override {
        UIBindingFixture::SetUp();
        // Read before it is overwritten, since the path is application-wide and TearDown has to
        // restore it.
        m_previousData = VornicEngine::Application::persistentDataPath();
        VornicEngine::Application::SetpersistentDataPath(m_dir.Path().string());
        // The camera does two jobs: it is the argument for the side and corner helpers, and it is
        // the userdata that Save must refuse in OtherUserdataRefused.
        auto* camGo = Node("cam").Get();
        camera = camGo->AddComponent<VornicEngine::Camera>();
        SetGlobal("cam", camera);
        // The bytes spell A, zero, B. The zero in the middle would cut the content to one byte if
        // it were handled as a C string, so a correct save reads back as "3:A0B".
        SetGlobal("bytes", MakeRef<ByteArray>(std::vector<uint8_t>{65, 0, 66}).Get());
        // An array built without content, which makes Save delete the file. That differs from
        // saving the text '', which leaves a file of length 0 that loads as "0:".
        SetGlobal("empty", MakeRef<ByteArray>().Get());
        // Gives 'nil' for a missing file, otherwise the length, a colon and the text, with zero
        // bytes shown as the digit 0. gsub returns a second value, the number of replacements, but
        // the concatenation keeps only the first, so the count does not leak into the answer.
        Run("function file(name) local b = FeskTools.Load(name) if b == nil then return 'nil' end "
            "return b:get_length() .. ':' .. b:get_string():gsub('%z', '0') end");
    }
    // The path is restored while the temporary folder still exists, because m_dir is destroyed
    // with the fixture, after TearDown has returned.
    void TearDown() override {
        VornicEngine::Application::SetpersistentDataPath(m_previousData);
        UIBindingFixture::TearDown();
    }
    std::filesystem::path Data() const { return m_dir.Path(); }

    VornicEngine::Camera* camera = nullptr;

private:
    // A new fixture object is made for each test, so each one starts in its own empty folder.
    // Cases can therefore reuse names such as d.bin, and SaveReplacesTheWholeFile can count every
    // entry.
    TempDir m_dir;
    std::string m_previousData;
};

TEST_P(FeskToolsBinding, Answer) { EXPECT_EQ(Eval(GetParam().expression), GetParam().expected) << LogText(); }

// The deleting cases first save 'x', so that a nil from file() shows a removal and not a file that
// never existed. OtherUserdataRefused works the other way round: "4:keep" after the error shows
// that a refused argument leaves the old content alone. In the cases for bad names, false comes
// from Save and the nil after it from Load.
INSTANTIATE_TEST_SUITE_P(
    Files, FeskToolsBinding,
    ::testing::Values(
        UICase{"Text", "tostring(FeskTools.Save('a.txt', 'abc')) .. ' ' .. file('a.txt')", "true 3:abc"},
        UICase{"Number", "tostring(FeskTools.Save('n.txt', 12)) .. ' ' .. file('n.txt')", "true 2:12"},
        UICase{"ZeroByteKept", "tostring(FeskTools.Save('z.bin', 'a\\0b')) .. ' ' .. file('z.bin')", "true 3:a0b"},
        UICase{"ByteArray", "tostring(FeskTools.Save('b.bin', bytes)) .. ' ' .. file('b.bin')", "true 3:A0B"},
        UICase{"EmptyFileIsAnEmptyArray", "(function() FeskTools.Save('e.bin', '') return file('e.bin') end)()", "0:"},
        UICase{"MissingFileIsNil", "file('none.bin')", "nil"},
        UICase{"NilDeletes",
               "(function() FeskTools.Save('d.bin', 'x') local r = FeskTools.Save('d.bin', nil) "
               "return tostring(r) .. file('d.bin') end)()",
               "truenil"},
        UICase{"TrueDeletes",
               "(function() FeskTools.Save('d.bin', 'x') FeskTools.Save('d.bin', true) "
               "return file('d.bin') end)()",
               "nil"},
        UICase{"TableDeletes",
               "(function() FeskTools.Save('d.bin', 'x') FeskTools.Save('d.bin', {1, 2}) "
               "return file('d.bin') end)()",
               "nil"},
        UICase{"ArrayWithoutBufferDeletes",
               "(function() FeskTools.Save('d.bin', 'x') FeskTools.Save('d.bin', empty) "
               "return file('d.bin') end)()",
               "nil"},
        UICase{"OtherUserdataRefused",
               "(function() FeskTools.Save('k.bin', 'keep') local e = err(FeskTools.Save, 'k.bin', cam) "
               "return e:match('cast is not valid') .. ' ' .. file('k.bin') end)()",
               "cast is not valid 4:keep"},
        UICase{"NilNameRefused", "tostring(FeskTools.Save(nil, 'x')) .. file(nil)", "falsenil"},
        UICase{"ParentRefused", "tostring(FeskTools.Save('../x', 'x')) .. file('../x')", "falsenil"},
        UICase{"AbsoluteRefused", "tostring(FeskTools.Save('/tmp/fesk_abs.bin', 'x'))", "false"},
        UICase{"NulInNameRefused", "tostring(FeskTools.Save('a\\0b', 'x'))", "false"},
        UICase{"LoadIsANewArrayEachCall",
               "(function() FeskTools.Save('a.txt', 'abc') return FeskTools.Load('a.txt') ~= FeskTools.Load('a.txt') "
               "end)()",
               "true"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Helpers, FeskToolsBinding,
    ::testing::Values(
        UICase{"NoGlobalObjectTest", "FeskTools.get_fileAccess()", "true"},
        UICase{"SoundToggle",
               "(function() FeskTools.set_mGlobalSoundToggle(false) local a = FeskTools.get_mGlobalSoundToggle() "
               "FeskTools.set_mGlobalSoundToggle(true) return tostring(a) end)()",
               "false"},
        UICase{"PmaAtFullAlpha", "FeskTools.ApplyPMA(Color.Color(0.5, 0.25, 1, 1)):ToString()",
               "RGBA(0.500, 0.250, 1.000, 1.000)"},
        UICase{"PmaAtHalfAlpha", "FeskTools.ApplyPMA(Color.Color(0.5, 0.25, 1, 0.5)):ToString()",
               "RGBA(0.250, 0.125, 0.500, 0.500)"},
        UICase{"PmaOfNil", "FeskTools.ApplyPMA(nil):ToString()", "RGBA(0.000, 0.000, 0.000, 0.000)"},
        UICase{"RoundVector",
               "(function() local v = FeskTools.Round(s:get_worldCenter()) return v.x .. ',' .. v.z end)()", "0,0"},
        UICase{"SidesAreNewTables",
               "(function() local a = FeskTools.GetSides(cam) local b = FeskTools.GetWorldCorners2(cam, 5) "
               "return #a .. #b .. tostring(a ~= FeskTools.GetSides(cam)) .. tostring(a[1].x ~= b[1].x) end)()",
               "44truetrue"},
        UICase{"SidesForms",
               "#FeskTools.GetSides2(cam, 0/0) .. #FeskTools.GetSides3(cam, nil) .. #FeskTools.GetSides4(cam, 1/0, tr) "
               ".. #FeskTools.GetWorldCorners(cam) .. #FeskTools.GetWorldCorners3(cam, tr) .. "
               "#FeskTools.GetWorldCorners4(cam, -1, nil)",
               "444444"},
        UICase{"TypeNameOfNil", "FeskTools.GetTypeName(nil)", "Null"},
        UICase{"IsChildWithNil", "tostring(FeskTools.IsChild(nil, tr))", "false"},
        UICase{"IsChildOfThePanel", "tostring(FeskTools.IsChild(panel:get_transform(), s:get_transform()))", "true"},
        UICase{"RootOfASprite", "FeskTools.GetRoot(s:get_gameObject()) == panel:get_gameObject()", "true"},
        UICase{"NilObjectsDoNothing",
               "(function() FeskTools.AddWidgetCollider(nil) FeskTools.UpdateWidgetColliderEx2(nil, true) "
               "FeskTools.SetActiveEx(nil, true) "
               "return FeskTools.GetHierarchy(nil) .. '|' end)()",
               "|"},
        // The members that need their object: nil fails with their null-reference failure.
        UICase{"NilWhereTheObjectIsNeeded",
               "(function() local out = {} for _, call in ipairs({"
               "function() return FeskTools.CalculateRaycastDepth(nil) end, "
               "function() FeskTools.NormalizeWidgetDepths(nil) end, function() FeskTools.SetChildLayer(nil, 3) end, "
               "function() return FeskTools.GetRoot(nil) end, function() FeskTools.SetActiveChildren(nil, true) end, "
               "function() FeskTools.SetActiveSelf(nil, false) end, function() FeskTools.SetLayer(nil, 2) end, "
               "function() FeskTools.MakePixelPerfect(nil) end, function() FeskTools.MarkParentAsChanged(nil) end, "
               "function() return FeskTools.GetSides(nil) end, function() return FeskTools.GetSides2(nil, 1) end, "
               "function() return FeskTools.GetSides3(nil, tr) end, function() return FeskTools.GetSides4(nil, 1, tr) "
               "end, "
               "function() return FeskTools.GetWorldCorners(nil) end, "
               "function() return FeskTools.GetWorldCorners2(nil, 1) end, "
               "function() return FeskTools.GetWorldCorners3(nil, nil) end, "
               "function() return FeskTools.GetWorldCorners4(nil, 1, nil) end}) do "
               "out[#out + 1] = err(call):match('not set to an instance') and 'E' or '-' end "
               "return table.concat(out) end)()",
               "EEEEEEEEEEEEEEEEE"},
        UICase{"ActiveForms",
               "(function() FeskTools.SetActiveEx2(go, false, true) return tostring(FeskTools.GetActive2(go)) end)()",
               "false"},
        UICase{"RandomRangeSameBounds", "FeskTools.RandomRange(4, 4)", "4"},
        UICase{"WidgetBounds",
               "(function() s:SetDimensions(40, 20) return tostring(FeskMath.CalculateRelativeWidgetBounds2t1b("
               "panel:get_transform(), panel:get_transform(), false) ~= nil) end)()",
               "true"},
        UICase{"SaveWithoutName", "tostring(FeskTools.Save())", "false"}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving replaces the file whole: no half-written file or aside file is left behind.
TEST_F(FeskToolsBinding, SaveReplacesTheWholeFile) {
    Run("FeskTools.Save('state.bin', string.rep('x', 1000))");
    // Much shorter than the first save, so any of the 1000 old bytes left behind would show up
    // after "short".
    Run("FeskTools.Save('state.bin', 'short')");
    // Read with a plain stream instead of Load, so that the check covers what is on disk and does
    // not depend on the binding's own reader.
    std::ifstream in(Data() / "state.bin", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "short");
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Data())) ++files;
    // Counts all entries in the folder, which is how a leftover temporary file would be noticed.
    EXPECT_EQ(files, 1u);
}

// Destroy drops the handle the script passed; the scene object a transform stands for keeps its
// own handle, which reads as destroyed once the frame ends. DestroyImmediate keeps the handle.
TEST_F(FeskToolsBinding, HandlesAfterDestroy) {
    // The scene object is kept under a second name, g, because its handle has to be tested after
    // the transform's handle t is gone.
    Run("g = go t = tr FeskTools.Destroy(t)");
    EXPECT_NE(ErrorOf("t:get_name()").find("obj not exist"), std::string::npos) << ErrorOf("t:get_name()");
    // Still answers because Destroy leaves the scene object alive until the frame ends; only the
    // passed handle is dropped at once.
    EXPECT_EQ(Eval("g:get_name()"), "plain");
    Frames(2);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test. The
    // message differs from "obj not exist" above: this handle is still known, but its object is
    // destroyed.
    EXPECT_EQ(ErrorOf("g:get_name()").rfind("nullobj call", 0), 0u);

    // After DestroyImmediate the same handle must fail with "nullobj call", not "obj not exist",
    // which shows it was kept.
    Run("w = tex FeskTools.DestroyImmediate(w)");
    Frames(1);
    EXPECT_EQ(ErrorOf("w:get_width()").rfind("nullobj call", 0), 0u);
    // Nil is accepted quietly by both functions, while a number, as the next check shows, is
    // refused by the cast.
    Run("FeskTools.Destroy(nil) FeskTools.DestroyImmediate(nil)");
    EXPECT_EQ(Eval("err(FeskTools.Destroy, 5):match('cast is not valid')"), "cast is not valid");
}

}  // namespace
}  // namespace BindingTest
