// The debug overlays: frames per second, switches of the drawing component, the logo pass and the
// memory readings.
#include <gtest/gtest.h>

#include "BootFixture.h"
#include "app/startup/GameStatGUI.h"
#include "app/startup/MemInfoCheckHelper.h"
#include "bridge/VornicDebugHelper.h"

namespace boot_test {
namespace {

using Overlay = BootFixture;

// The passes run at 0 s, 0.02 s and 1.00 s of stepped time. The second draws its label with empty
// text, because no full second has been counted yet.
TEST_F(Overlay, FramesPerSecondShowEmptyForASecondThenTwoDecimals) {
    Wake();
    Step();
    m_entry->ShowFPS(true);
    EXPECT_TRUE(m_entry->mStatUI->enabled());
    m_entry->ShowStatGUI();
    EXPECT_TRUE(m_entry->LastDrawnLabels().empty()) << "the first pass only starts the count";
    Step(0.02f);
    m_entry->ShowStatGUI();
    // ASSERT rather than EXPECT, since the next lines index the first label and must not run on an
    // empty list.
    ASSERT_EQ(m_entry->LastDrawnLabels().size(), 1u);
    EXPECT_EQ(m_entry->LastDrawnLabels()[0].text, "");
    EXPECT_EQ(m_entry->LastDrawnLabels()[0].fontSize, 50);
    // With the step above this makes 50 frames of 0.02 s, so 50 / 1.00 s gives "50.00". Only three
    // drawing passes ran, so the figure follows the frames stepped, not the passes.
    for (int i = 0; i < 49; ++i) Step(0.02f);
    m_entry->ClearDrawnLabels();
    m_entry->ShowStatGUI();
    ASSERT_EQ(m_entry->LastDrawnLabels().size(), 1u);
    EXPECT_EQ(m_entry->LastDrawnLabels()[0].text, "50.00");
}

TEST_F(Overlay, TurningOneSwitchOffCanHideTheOthers) {
    Wake();
    m_entry->ShowMemAlloc(true);
    m_entry->ShowFPS(true);
    m_entry->ShowFPS(false);
    EXPECT_FALSE(m_entry->mStatUI->enabled()) << "statistics off: the component goes, memory lines with it";
    m_entry->ShowFPS(true);
    m_entry->ShowStat(true);
    // Frames per second and statistics are both still on here, yet switching the memory lines off
    // disables the component they share.
    m_entry->ShowMemAlloc(false);
    EXPECT_FALSE(m_entry->mStatUI->enabled());
}

TEST_F(Overlay, StatisticsLinesAndDebugTextUseTheirSizes) {
    Wake();
    m_entry->ShowStat(true);
    m_entry->AddStatInfo({1, 2, 3, 4}, "line");
    m_entry->DebugFlag = true;
    EntryPoint::DebugString = "debug";
    m_entry->ShowStatGUI();
    ASSERT_EQ(m_entry->LastDrawnLabels().size(), 2u);
    EXPECT_EQ(m_entry->LastDrawnLabels()[0].text, "line");
    EXPECT_EQ(m_entry->LastDrawnLabels()[0].fontSize, 40);
    EXPECT_EQ(m_entry->LastDrawnLabels()[1].text, "debug");
    EXPECT_EQ(m_entry->LastDrawnLabels()[1].fontSize, 100);
    // Statistics are already on, so it is the repeated call that drops "line". The one label left
    // is the debug text, as DebugFlag is still set.
    m_entry->ShowStat(true);
    m_entry->ClearDrawnLabels();
    m_entry->ShowStatGUI();
    EXPECT_EQ(m_entry->LastDrawnLabels().size(), 1u) << "switching statistics on clears the extra lines";
}

struct MarginCase {
    float aspect;
    float margin;
};

TEST(Logo, SideMarginsCropANarrowScreenToFullHeight) {
    // The expected margin is (1 - aspect / (16/9)) / 2, not below 0: 4:3 gives (1 - 0.75) / 2 =
    // 0.125 and 1:1 gives (1 - 9/16) / 2 = 7/32. At 16:9 and wider nothing is cropped.
    for (const MarginCase& c : {MarginCase{4.0f / 3.0f, 0.125f}, MarginCase{16.0f / 9.0f, 0.0f}, MarginCase{2.0f, 0.0f},
                                MarginCase{1.0f, 7.0f / 32.0f}}) {
        EXPECT_NEAR(EntryPoint::LogoSideMargin(c.aspect), c.margin, 1e-6) << c.aspect;
    }
}

struct AlphaCase {
    float t;
    float alpha;
};

TEST_F(Overlay, LogoAlphaHoldsThenFadesToZeroAtTheEnd) {
    Wake();
    // The values fit min(0.5, 2 - t): 1.49 is still on the hold, 1.75 is halfway down the fade at
    // 0.25.
    for (const AlphaCase& c :
         {AlphaCase{0.0f, 0.5f}, AlphaCase{1.49f, 0.5f}, AlphaCase{1.75f, 0.25f}, AlphaCase{2.0f, 0.0f}}) {
        EXPECT_NEAR(m_entry->LogoAlpha(c.t), c.alpha, 1e-5) << c.t;
    }
}

TEST(MemInfo, ReadingsOnlyInADebugBuild) {
    MemInfoCheckHelper::Clear();
    // The flag is static and outlives this test, so its value is kept and put back at the end.
    const bool saved = VornicDebugHelper::DebugBuildFlag;
    VornicDebugHelper::DebugBuildFlag = false;
    MemInfoCheckHelper::CheckMemInfo("release");
    EXPECT_TRUE(MemInfoCheckHelper::Readings().empty());
    VornicDebugHelper::DebugBuildFlag = true;
    MemInfoCheckHelper::CheckMemInfo("start");
    ASSERT_EQ(MemInfoCheckHelper::Readings().size(), 1u);
    EXPECT_EQ(MemInfoCheckHelper::Readings()[0].tag, "start");
    // Real memory figures vary from run to run, so only their relation is checked.
    EXPECT_GE(MemInfoCheckHelper::Readings()[0].reservedSize, MemInfoCheckHelper::Readings()[0].totalUnusedSize);
    VornicDebugHelper::DebugBuildFlag = saved;
    MemInfoCheckHelper::Clear();
}

}  // namespace
}  // namespace boot_test
