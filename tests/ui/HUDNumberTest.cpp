// Floating HUD numbers: sprite names by prefix, the curves' timeline, stacking and entry reuse.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "bridge/BoxedKinds.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "ui/HUDNumber.h"

namespace {

using VornicEngine::GameObject;

class HUDNumberTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_atlasGo = System::MakeRef<GameObject>("atlas");
        m_atlas = m_atlasGo->AddComponent<UIAtlas>();
        for (const char* name : {"ExpTitle", "Exp1", "Exp2", "Exp0", "Crit9", "CritTitle"}) {
            auto sprite = System::MakeRef<UISpriteData>();
            sprite->name = name;
            sprite->SetRect(0, 0, 10, 20);
            m_atlas->spriteList().push_back(sprite);
        }
        m_go = System::MakeRef<GameObject>("HUDNumber");
        m_hud = m_go->AddComponent<HUDNumber>();
        m_hud->atlas = Ref<UIAtlas>(m_atlas);
    }
    std::vector<std::string> Names(const HUDNumber::Entry& e) {
        std::vector<std::string> names;
        for (const auto& s : e.contents) names.push_back(s->spriteName());
        return names;
    }
    System::Ref<GameObject> m_atlasGo, m_go;
    UIAtlas* m_atlas = nullptr;
    HUDNumber* m_hud = nullptr;
};

TEST_F(HUDNumberTest, SpritesByCaseSensitivePrefix) {
    struct Case {
        const char* content;
        std::vector<std::string> names;
    };
    for (const Case& c :
         {Case{"Exp120", {"ExpTitle", "Exp1", "Exp2", "Exp0"}}, Case{"Money5", {"MoneyTitle", "Money5"}},
          Case{"-HP3", {"Reduce-", "Reduce3"}}, Case{"+HP4", {"AttackAdd+", "AttackAdd4"}},
          Case{"damage7", {"Attack7"}}, Case{"damage", {}}, Case{"crit9", {"CritTitle", "Crit9"}}}) {
        m_hud->Add(c.content, 0.0f);
        ASSERT_FALSE(m_hud->live().empty());
        EXPECT_EQ(Names(*m_hud->live().back()), c.names) << c.content;
        m_hud->Clear();
    }
    EngineLogCapture logs;
    m_hud->Add("EXP120", 0.0f);
    EXPECT_TRUE(m_hud->live().empty());
    EXPECT_EQ(logs.CountContaining(VornicEngine::LogType::Warning, "Content formate is wrong"), 1);
    // Laid out centred: four sprites 10 wide from -20.
    m_hud->Add("Exp120", 0.0f);
    const auto& e = *m_hud->live().back();
    EXPECT_EQ(e.contents[0]->transform()->localPosition().x, -15.0f);
    EXPECT_EQ(e.contents[3]->transform()->localPosition().x, 15.0f);
}

TEST_F(HUDNumberTest, TheCurvesTimeline) {
    m_hud->Add("Exp1", 1.0f);
    HUDNumber::Entry* e = m_hud->live().back();
    UISprite* sprite = e->contents[0].Get();
    struct Step {
        float seconds;  // time since the number was added, after the step
        float offset;
        float alpha;
        float scale;
    };
    float elapsed = 0.0f;
    for (const Step& s : {Step{0.25f, 0.0f, 1.0f, 1.0f}, Step{1.0f, 0.0f, 1.0f, 1.0f},
                          Step{2.0f, 0.0f /*rising*/, 1.0f, 1.0f}, Step{4.0f, 40.0f, 0.0f, 1.0f}}) {
        Frames(1, s.seconds - elapsed);
        elapsed = s.seconds;
        if (s.seconds == 2.0f) {
            EXPECT_GT(e->offset, 0.0f);
            EXPECT_LT(e->offset, 40.0f);
            EXPECT_FLOAT_EQ(sprite->alpha(), 1.0f);  // opaque through the first second of movement
            continue;
        }
        EXPECT_NEAR(e->offset, s.offset, 1e-4f) << s.seconds;
        EXPECT_NEAR(sprite->alpha(), s.alpha, 1e-4f) << s.seconds;
        EXPECT_NEAR(sprite->transform()->localScale().x, s.scale, 1e-4f) << s.seconds;
    }
    EXPECT_TRUE(m_hud->isVisible());
    Frames(1, 0.1f);  // past the end of the curves: deleted
    EXPECT_FALSE(m_hud->isVisible());
    EXPECT_EQ(m_hud->pooledCount(), 1u);
}

TEST_F(HUDNumberTest, StackingAndReuse) {
    m_hud->Add("Exp120", 5.0f);
    m_hud->Add("Exp1", 5.0f);
    Frames(1, 0.5f);
    // The later number stacks on the earlier one by its first sprite's height (scale 1).
    EXPECT_EQ(m_hud->live()[1]->contents[0]->transform()->localPosition().y, 0.0f);
    EXPECT_EQ(m_hud->live()[0]->contents[0]->transform()->localPosition().y, 1.0f);
    m_hud->Clear();
    EXPECT_EQ(m_hud->pooledCount(), 2u);
    const int32_t made = m_hud->counter;
    m_hud->Add("Exp12", 0.0f);  // the last pooled entry had 4 sprites
    HUDNumber::Entry* reused = m_hud->live().back();
    EXPECT_EQ(m_hud->counter, made);
    EXPECT_EQ(reused->contents.size(), 3u);
    for (const auto& s : reused->contents) EXPECT_TRUE(s->gameObject()->activeSelf());
}

// Scene objects and scripts reach the component by the message "Add" with the text (no stay); a
// copy of the object answers it too; anything but a text is refused with a warning and shows nothing.
TEST_F(HUDNumberTest, TheAddMessageShowsATextAndRefusesOtherArguments) {
    m_go->SendMessage("Add", System::Box(std::string("Exp12")).Get());
    ASSERT_EQ(m_hud->live().size(), 1u);
    EXPECT_EQ(Names(*m_hud->live().back()), (std::vector<std::string>{"ExpTitle", "Exp1", "Exp2"}));
    EXPECT_EQ(m_hud->live().back()->stay, 0.0f);

    const System::Ref<GameObject> copy = VornicEngine::Object::Instantiate(m_go.Get());
    copy->SendMessage("Add", System::Box(std::string("crit9")).Get());
    ASSERT_EQ(copy->GetComponent<HUDNumber>()->live().size(), 1u);
    EXPECT_EQ(Names(*copy->GetComponent<HUDNumber>()->live().back()), (std::vector<std::string>{"CritTitle", "Crit9"}));

    EngineLogCapture logs;
    m_go->SendMessage("Add", System::Box(12.0f).Get());
    m_go->SendMessage("Add", nullptr);
    EXPECT_EQ(m_hud->live().size(), 1u);
    EXPECT_EQ(logs.CountContaining(VornicEngine::LogType::Warning, "HUDNumber HUDNumber: the message Add needs a text"),
              2);
}

}  // namespace
