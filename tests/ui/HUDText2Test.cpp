// The floating-text widget: entries start white and transparent, rise with their velocity under
// their gravity, retire after their lifetime to the spare list, and are reused by the next text.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/HUDText2.h"

namespace {

using VornicEngine::Vector3;

class HUDText2Test : public EngineFixture {
protected:
    void SetUp() override {
        m_go = System::MakeRef<VornicEngine::GameObject>("HUDText2");
        m_hud = m_go->AddComponent<HUDText2>();
    }
    System::Ref<VornicEngine::GameObject> m_go;
    HUDText2* m_hud = nullptr;
};

TEST_F(HUDText2Test, AnEntryRisesThenRetiresAndIsReused) {
    m_hud->Add("-12", "hud", 24, 1.0f, Vector3(0, 10, 0), -5.0f, false);
    ASSERT_TRUE(m_hud->isVisible());
    const UILabel* label = m_hud->entries()[0].label.Get();
    EXPECT_EQ(label->textUtf8(), "-12");
    EXPECT_EQ(label->fontSize(), 24);
    EXPECT_FLOAT_EQ(label->color().r, 1.0f);
    EXPECT_FLOAT_EQ(label->alpha(), 0.0f) << "alpha 0 at start";
    Frames(1, 0.1f);
    const float y1 = label->transform()->localPosition().y;
    EXPECT_NEAR(y1, 1.0f, 1e-4f);
    Frames(1, 0.1f);
    EXPECT_NEAR(label->transform()->localPosition().y - y1, (10.0f - 0.5f) * 0.1f, 1e-4f) << "slowed by gravity";
    Frames(9, 0.1f);
    EXPECT_FALSE(m_hud->isVisible());
    EXPECT_EQ(m_hud->spareCount(), 1u);
    EXPECT_FALSE(label->gameObject()->activeSelf());

    m_hud->Add("+5", "hud", 20, 1.0f, Vector3::zero(), 0.0f, true);
    EXPECT_EQ(m_hud->entries()[0].label.Get(), label) << "the spare label serves again";
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(label->transform()->localPosition().y, 0.0f);
}

TEST_F(HUDText2Test, ClearRetiresEverythingAndADisabledWidgetAddsNothing) {
    m_hud->Add("a", "hud", 20, 5.0f, Vector3::zero(), 0.0f, false);
    m_hud->Add("b", "hud", 20, 5.0f, Vector3::zero(), 0.0f, false);
    m_hud->Clear();
    EXPECT_FALSE(m_hud->isVisible());
    EXPECT_EQ(m_hud->spareCount(), 2u);
    m_hud->Setenabled(false);
    m_hud->Add("c", "hud", 20, 5.0f, Vector3::zero(), 0.0f, false);
    EXPECT_FALSE(m_hud->isVisible());
}

}  // namespace
