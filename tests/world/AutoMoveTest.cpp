// AutoMove's queries over the walk map that travels in the "AutoMove" pack: opening that pack loads
// the map, and every query answers from it.
#include "support/PackFixture.h"
#include "support/WalkMapFixture.h"
#include "world/AutoMove.h"

namespace WorldTest {

using RestTest::s_unloadWalkMap;
using RestTest::WalkMapBytes;
namespace {

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class AutoMoveTest : public PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        s_unloadWalkMap();
    }
    void TearDown() override {
        s_unloadWalkMap();
        PackFixture::TearDown();
    }
    // A pack holding `files`, opened on `layer` (based at the fixture's root) under `folder`.
    bool OpenPack(const std::string& name, const std::string& folder, const std::vector<PackedFile>& files,
                  int32_t layer = 0) {
        MakePack("package/" + name, files);
        AFileWrapper::af_InitPackageLayer(layer, Root().string(), false);
        return AFileWrapper::af_OpenFilePackage(layer, "package/" + name, folder);
    }
};

// Rows are z; cells of 2 units from the origin (-4, -2): x -4..2, z -2..2.
const std::vector<std::string> kRows = {
    ".m#",  // z -2 .. 0
    "r..",  // z 0 .. 2
};

TEST_F(AutoMoveTest, TheAutoMovePackLoadsTheMapAndTheQueriesAnswerFromIt) {
    float w = -1, h = -1;
    EXPECT_FALSE(AutoMove::exp_GetMovableMapSize(w, h)) << "no map yet";
    ASSERT_TRUE(OpenPack("automove.png", "AutoMove", {{"walkmap.vwm", Text(WalkMapBytes(kRows, 2.0f, -4.0f, -2.0f))}}));
    EXPECT_EQ(LogCount(VornicEngine::LogType::Log, "walk map AutoMove/walkmap.vwm: 3 x 2 cells"), 1) << LogText();

    ASSERT_TRUE(AutoMove::exp_GetMovableMapSize(w, h));
    EXPECT_FLOAT_EQ(w, 6.0f);
    EXPECT_FLOAT_EQ(h, 4.0f);
    EXPECT_TRUE(AutoMove::exp_GetPixel_Movable(-1.0f, -1.0f));  // 'm'
    EXPECT_FALSE(AutoMove::exp_GetPixel_Reachable(-1.0f, -1.0f));
    EXPECT_TRUE(AutoMove::exp_GetPixel_Reachable(-3.0f, 1.0f));  // 'r'
    EXPECT_FALSE(AutoMove::exp_GetPixel_Movable(-3.0f, 1.0f));
    EXPECT_TRUE(AutoMove::exp_GetPixel_Block(false, 1.0f, -1.0f));  // '#'
    EXPECT_FALSE(AutoMove::exp_GetPixel_Block(true, 1.0f, 1.0f));
    float stopX = 0, stopZ = 0;
    EXPECT_TRUE(AutoMove::exp_CheckLinePointAvailable(true, -1.0f, 1.0f, 1.0f, 1.0f, stopX, stopZ));
    EXPECT_FLOAT_EQ(stopX, 1.0f);
    EXPECT_FALSE(AutoMove::exp_CheckLinePointAvailable(false, -3.0f, -1.0f, 1.0f, -1.0f, stopX, stopZ));
    EXPECT_NEAR(stopX, 0.0f, 0.01f) << "stops before the blocked cell";
    EXPECT_FLOAT_EQ(stopZ, -1.0f);
}

TEST_F(AutoMoveTest, OtherPacksAndDamagedMapsLeaveTheCurrentMap) {
    ASSERT_TRUE(OpenPack("automove.png", "AutoMove", {{"walkmap.vwm", Text(WalkMapBytes(kRows))}}));
    // The same file in a pack of another folder is not the walk map.
    ASSERT_TRUE(OpenPack("maps.png", "Maps", {{"walkmap.vwm", Text(WalkMapBytes({"."}))}}));
    float w = 0, h = 0;
    ASSERT_TRUE(AutoMove::exp_GetMovableMapSize(w, h));
    EXPECT_FLOAT_EQ(w, 3.0f);
    // A damaged map in a later AutoMove pack is logged; the loaded map stays. A pack without the
    // file changes nothing.
    AFileWrapper::exp_af_Finalize();
    std::vector<uint8_t> damaged = WalkMapBytes({"..", ".."});
    damaged.pop_back();
    ASSERT_TRUE(OpenPack("automove2.png", "AutoMove", {{"walkmap.vwm", Text(damaged)}}));
    EXPECT_EQ(LogCount(VornicEngine::LogType::Error, "AutoMove/walkmap.vwm: walk map:"), 1) << LogText();
    ASSERT_TRUE(OpenPack("automove3.png", "automove", {{"other.txt", "x"}}));
    ASSERT_TRUE(AutoMove::exp_GetMovableMapSize(w, h));
    EXPECT_FLOAT_EQ(w, 3.0f);
}

// The game opens each pack on its main layer and again on the backup layer behind it: the map is read
// once. A pack that changes which file the layers give (one on a layer in front) replaces it.
TEST_F(AutoMoveTest, AMapShadowedByTheLoadedOneIsNotReadAgain) {
    const std::string line = "walk map AutoMove/walkmap.vwm: ";
    ASSERT_TRUE(OpenPack("automove.png", "AutoMove", {{"walkmap.vwm", Text(WalkMapBytes(kRows))}}, 1));
    ASSERT_TRUE(OpenPack("backup.png", "AutoMove", {{"walkmap.vwm", Text(WalkMapBytes({"."}))}}, 2));
    EXPECT_EQ(LogCount(VornicEngine::LogType::Log, line), 1) << LogText();
    float w = 0, h = 0;
    ASSERT_TRUE(AutoMove::exp_GetMovableMapSize(w, h));
    EXPECT_FLOAT_EQ(w, 3.0f) << "the main layer's map";

    ASSERT_TRUE(OpenPack("front.png", "AutoMove", {{"walkmap.vwm", Text(WalkMapBytes({"....", "...."}))}}, 0));
    EXPECT_EQ(LogCount(VornicEngine::LogType::Log, line + "4 x 2 cells"), 1) << LogText();
    // Unloaded, the same packs load it again.
    s_unloadWalkMap();
    ASSERT_TRUE(OpenPack("backup.png", "AutoMove", {{"walkmap.vwm", Text(WalkMapBytes({"."}))}}, 2));
    EXPECT_EQ(LogCount(VornicEngine::LogType::Log, line + "4 x 2 cells"), 2) << LogText();
}

}  // namespace
}  // namespace WorldTest
