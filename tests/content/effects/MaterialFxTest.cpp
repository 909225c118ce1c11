// Material effects: the player copies the animated parameters into the model's working materials
// and puts the authored values back when the effects that drive them end.
#include "content/effects/MaterialFxPlayer.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/core/Player.h"
#include "support/EngineFixture.h"

namespace {

using namespace VornicEngine;

// The rim colour that the model starts with and must have again once no effect drives it. The
// tests play effects on a MaterialFxPlayer that sits on a child of the model, write
// materialParameters by hand in place of animation curves, and let frames pass so that the player
// copies the values into the materials. They then end the effects by time, by Stop, by an
// exclusive effect or by a model change, and compare the materials with the authored values.
const Color kAuthoredRim{0.1f, 0.2f, 0.3f, 1.0f};

class MaterialFxTest : public EngineFixture {
protected:
    MaterialFxTest() {
        model = MakeRef<GameObject>("model");
        body = Child("body");
        auto material = MakeRef<Material>("body", "Character/PBR", std::vector<std::string>{});
        material->SetColor("_RimColor", kAuthoredRim);
        material->SetFloat("_RimSpecular", 0.5f);
        body->AddComponent<MeshRenderer>()->SetsharedMaterial(material);
        auto plain = Child("plain");  // a material with none of the effect properties
        plain->AddComponent<MeshRenderer>()->SetsharedMaterial(
            MakeRef<Material>("plain", "Unlit", std::vector<std::string>{}));
        auto holder = Child("fx");
        player = holder->AddComponent<MaterialFxPlayer>();
    }
    Ref<GameObject> Child(const std::string& name) {
        auto go = MakeRef<GameObject>(name);
        go->transform()->SetParent(model->transform(), false);
        return go;
    }
    // Builds an effect whose names and isColor lists are matched by index: true makes the property
    // a colour, false a float. The clip name is also the name under which the tests look up the
    // animation state.
    static Ref<MaterialFx> Effect(const std::string& clip, float length, MaterialFx::Mode mode,
                                  std::vector<std::string> names, std::vector<bool> colors) {
        auto fx = MakeRef<MaterialFx>();
        fx->clip = MakeRef<AnimationClip>(clip, length);
        fx->mode = mode;
        fx->propertyNames = std::move(names);
        fx->isColor = std::move(colors);
        return fx;
    }
    // Looks the material up on each call instead of keeping a pointer, so the tests see whatever
    // material the renderer has at that moment.
    Material* Working() const { return body->GetComponent<Renderer>()->sharedMaterial(); }
    // Steps of a quarter second, exact in binary.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.25f), 0.25f); }

    Ref<GameObject> model;
    Ref<GameObject> body;
    MaterialFxPlayer* player = nullptr;
};

TEST_F(MaterialFxTest, RimColourStaysDrivenUntilTheLastEffectOnItEnds) {
    auto shortFx = Effect("hitShort", 1.0f, MaterialFx::Mode::Normal, {"_RimColor"}, {true});
    auto longFx = Effect("hitLong", 2.0f, MaterialFx::Mode::Normal, {"_RimColor", "_RimSpecular"}, {true, false});
    player->Play(shortFx.Get());
    player->Play(longFx.Get());
    EXPECT_EQ(player->currentLayer, 2);
    // Each effect that joins gets the next layer, 1 and then 2. The counter returns to 0 once the
    // last one has ended, as checked at the bottom.
    EXPECT_EQ(player->ani->GetState("hitShort")->layer(), 1);
    EXPECT_EQ(player->ani->GetState("hitLong")->layer(), 2);
    ASSERT_EQ(player->mats.get().size(), 1u);  // the plain material is not a working one
    player->materialParameters->_RimColor = Color::red();
    player->materialParameters->_RimSpecular = 4.0f;
    Seconds(0.5f);
    EXPECT_EQ(Working()->GetColor("_RimColor"), Color::red());
    EXPECT_FLOAT_EQ(Working()->GetFloat("_RimSpecular"), 4.0f);
    Seconds(1.0f);  // the short effect has ended; the long one still drives the rim
    EXPECT_EQ(player->currentFxs.get().size(), 1u);
    EXPECT_EQ(Working()->GetColor("_RimColor"), Color::red());
    Seconds(1.5f);  // both ended: the authored values are back and the player rests
    EXPECT_EQ(Working()->GetColor("_RimColor"), kAuthoredRim);
    EXPECT_FLOAT_EQ(Working()->GetFloat("_RimSpecular"), 0.5f);
    EXPECT_FALSE(player->IsPlaying);
    EXPECT_FALSE(player->enabled());
    EXPECT_EQ(player->currentLayer, 0);
}

TEST_F(MaterialFxTest, StopOtherRestoresTheAuthoredValuesAndStopsTheOthers) {
    auto normal = Effect("glow", 5.0f, MaterialFx::Mode::Normal, {"_RimColor"}, {true});
    auto exclusive = Effect("freeze", 5.0f, MaterialFx::Mode::StopOther, {"_RimSpecular"}, {false});
    player->Play(normal.Get());
    player->materialParameters->_RimColor = Color::green();
    Seconds(0.5f);
    EXPECT_EQ(Working()->GetColor("_RimColor"), Color::green());
    player->Play(exclusive.Get());
    // No frame has passed since Play, so the authored colour comes back within the call itself and
    // not at the next update.
    EXPECT_EQ(Working()->GetColor("_RimColor"), kAuthoredRim);
    EXPECT_FALSE(player->ani->IsPlaying("glow"));
    EXPECT_TRUE(player->ani->IsPlaying("freeze"));
    // The property lists are rebuilt for the exclusive effect alone. The parameter is still green,
    // so a leftover _RimColor entry would paint the material green again during the next half
    // second.
    EXPECT_EQ(player->colorProperities.get(), std::vector<std::string>{});
    EXPECT_EQ(player->floatProperities.get(), std::vector<std::string>{"_RimSpecular"});
    Seconds(0.5f);
    EXPECT_EQ(Working()->GetColor("_RimColor"), kAuthoredRim);  // no longer driven
}

// Playing an effect that is already current sets its state back to time 0. It must not be listed a
// second time, nor may its property be, or one end would leave a stale entry behind.
TEST_F(MaterialFxTest, ReplayingACurrentEffectRewindsIt) {
    auto fx = Effect("pulse", 2.0f, MaterialFx::Mode::Normal, {"_RimColor"}, {true});
    player->Play(fx.Get());
    Seconds(1.0f);
    player->Play(fx.Get());
    EXPECT_EQ(player->currentFxs.get().size(), 1u);
    EXPECT_FLOAT_EQ(player->ani->GetState("pulse")->time(), 0.0f);
    EXPECT_EQ(player->colorProperities.get().size(), 1u);
}

TEST_F(MaterialFxTest, StopReleasesOneEffectOrEverything) {
    auto a = Effect("a", 5.0f, MaterialFx::Mode::Normal, {"_RimColor"}, {true});
    auto b = Effect("b", 5.0f, MaterialFx::Mode::Normal, {"_RimSpecular"}, {false});
    player->Play(a.Get());
    player->Play(b.Get());
    player->materialParameters->_RimColor = Color::blue();
    player->materialParameters->_RimSpecular = 9.0f;
    Seconds(0.25f);
    // Restores just what this effect drove: the rim colour is back at once, while the 9 driven by
    // the other effect stays.
    player->Stop(a.Get());
    EXPECT_EQ(Working()->GetColor("_RimColor"), kAuthoredRim);
    EXPECT_FLOAT_EQ(Working()->GetFloat("_RimSpecular"), 9.0f);
    // A null argument means everything, so the remaining effect ends as well and the animation
    // stops.
    player->Stop(nullptr);
    EXPECT_FLOAT_EQ(Working()->GetFloat("_RimSpecular"), 0.5f);
    EXPECT_FALSE(player->ani->isPlaying());
}

TEST_F(MaterialFxTest, ModelWithoutEffectPropertiesStillRunsTheClip) {
    // Removed before the first Play, which leaves only the plain material and so nothing for the
    // player to work on. The clip must run all the same, and at 0.5 of its 1.0 seconds the player
    // still counts as playing.
    Object::DestroyImmediate(body.Get());
    auto fx = Effect("flash", 1.0f, MaterialFx::Mode::Normal, {"_RimColor"}, {true});
    player->Play(fx.Get());
    EXPECT_TRUE(player->mats.get().empty());
    EXPECT_TRUE(player->ani->IsPlaying("flash"));
    Seconds(0.5f);
    EXPECT_TRUE(player->IsPlaying);
}

TEST_F(MaterialFxTest, ModelChangePutsTheOldValuesBackAndTakesTheNewMaterials) {
    auto fx = Effect("flash", 5.0f, MaterialFx::Mode::Normal, {"_RimColor"}, {true});
    player->Play(fx.Get());
    player->materialParameters->_RimColor = Color::red();
    Seconds(0.25f);
    // Taken now because the renderer that leads to this material is destroyed below; the check at
    // the end needs the old material itself.
    Material* oldWorking = Working();
    Ref<Material> saved = player->oriMaterials.get()[0];
    auto newBody = Child("new body");
    auto material = MakeRef<Material>("new", "Character/PBR", std::vector<std::string>{});
    material->SetColor("_Color", Color::white());
    newBody->AddComponent<MeshRenderer>()->SetsharedMaterial(material);
    // The old body goes before the player is told, so the player cannot reach the old material
    // through its renderer. It has to restore the value from its own lists, then destroy the saved
    // original and collect the materials of the new body.
    Object::DestroyImmediate(body.Get());
    player->OnModelChanged();
    EXPECT_EQ(oldWorking->GetColor("_RimColor"), kAuthoredRim);
    EXPECT_FALSE(IsAlive(saved));
    ASSERT_EQ(player->mats.get().size(), 1u);
    EXPECT_EQ(player->mats.get()[0].Get(), newBody->GetComponent<Renderer>()->sharedMaterial());
}

}  // namespace
