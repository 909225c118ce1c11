// Resources.Load: built-in resources read by path under the application's resources folder.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "EngineFixture.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace EngineTests {
namespace {

namespace fs = std::filesystem;

// A 2x2 PNG, every pixel 0x112233FF.
constexpr uint8_t kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                            0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
                            0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x10,
                            0x54, 0x32, 0xfe, 0x0f, 0xc2, 0x0c, 0x30, 0x06, 0x00, 0x2c, 0x90, 0x05, 0x95, 0x95, 0xc7,
                            0xed, 0xc7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Each test writes images or JSON templates into a temporary resources folder, loads them by path
// without extension and checks the object or the logged refusal. The fixture points the
// application's data path at that folder before anything is loaded and puts the settings back
// before removing it. Write and WritePng place the files, and the log capture lets tests count the
// messages of a single load by clearing it first. Loads that must fail are checked for null, and
// many also for the exact message, so that a failure for another reason does not pass.
class ResourcesLoadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_dir = MakeTempDir("gc_resources_");
        fs::create_directories(m_dir / "Resources");
        Application::SetdataPath(m_dir.string());
        m_log.emplace(EngineLogCapture::MainThread);
    }
    void TearDown() override {
        // The capture ends first, so messages logged during the rest of the teardown are not
        // collected.
        m_log.reset();
        // The settings are static and still name the folder removed on the next line; one test
        // also changes the resources path.
        Application::ResetSettings();
        fs::remove_all(m_dir);
        EngineFixture::TearDown();
    }

    // The path is relative to the resources folder and missing parent folders are made. A leading
    // "../" therefore places a file beside the resources folder, which the path and link tests
    // use.
    void Write(const std::string& relative, std::string_view bytes) {
        const fs::path file = m_dir / "Resources" / relative;
        fs::create_directories(file.parent_path());
        // Binary mode and an explicit length keep the bytes as they are, zeros included. The
        // stream is a temporary, so the file is closed before the next statement loads it.
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void WritePng(const std::string& relative) {
        // The size is passed because the image holds zero bytes; a view built from the pointer
        // alone would end at the first of them.
        Write(relative, std::string_view(reinterpret_cast<const char*>(kPng), sizeof kPng));
    }

    fs::path m_dir;
    std::optional<EngineLogCapture> m_log;
};

TEST_F(ResourcesLoadTest, APngLoadsAsADecodedTextureByItsPathWithoutExtension) {
    WritePng("logo1.png");
    const Ref<Texture2D> logo = Resources::Load<Texture2D>("logo1");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->name(), "logo1");
    EXPECT_EQ(logo->width(), 2);
    EXPECT_EQ(logo->height(), 2);
    // The last byte of the value is alpha, so the expected pixel is opaque.
    EXPECT_EQ(logo->GetPixelRGBA(1, 1), 0x112233FFu);
    // The typed form is null for a resource of another kind.
    EXPECT_FALSE(Resources::Load<GameObject>("logo1"));
}

TEST_F(ResourcesLoadTest, ATemplateLoadsAsANewObjectTreeWithItsNamedChildren) {
    Write("ui/prefab/panel.prefab",
          R"({"children": [{"name": "Frame", "children": [{"name": "InitTip", "active": false}]}, {"name": "Bar"}]})");
    const Ref<GameObject> panel = Resources::Load<GameObject>("ui/prefab/panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->name(), "panel");  // a template without a name takes the file's
    EXPECT_TRUE(panel->activeSelf());
    // Only direct children count: InitTip belongs to Frame and is reached by a path below.
    ASSERT_EQ(panel->transform()->childCount(), 2);
    // The lookup must also find an inactive object, as InitTip is switched off by the template.
    Transform* tip = panel->transform()->Find("Frame/InitTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    // Children keep the order in which the template lists them.
    EXPECT_EQ(panel->transform()->GetChild(1)->gameObject()->name(), "Bar");

    // Each load is a copy of its own: placing one leaves the next untouched.
    const Ref<GameObject> parent = Make("UIRoot");
    // Moving the first copy under another parent would show up in the second load if both shared
    // one object.
    panel->transform()->SetParent(parent->transform(), false);
    const Ref<GameObject> second = Resources::Load<GameObject>("ui/prefab/panel");
    ASSERT_TRUE(second);
    EXPECT_NE(second.Get(), panel.Get());
    EXPECT_EQ(second->transform()->parent(), nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 1);
}

// Components named by type, as bundle templates name them, on the objects that list them.
TEST_F(ResourcesLoadTest, ATemplateCarriesItsNamedComponents) {
    // Covers a type name with its namespace on the root and one without it on a child.
    Write(
        "fx/emitter.prefab",
        R"({"components": ["VornicEngine.AudioSource"], "children": [{"name": "Sparks", "components": ["ParticleSystem"]}]})");
    const Ref<GameObject> emitter = Resources::Load<GameObject>("fx/emitter");
    ASSERT_TRUE(emitter);
    EXPECT_NE(emitter->GetComponent<VornicEngine::AudioSource>(), nullptr);
    EXPECT_NE(emitter->transform()->Find("Sparks")->gameObject()->GetComponent<VornicEngine::ParticleSystem>(),
              nullptr);
}

TEST_F(ResourcesLoadTest, ATemplateCarriesPositionsAndBoxColliderSettings) {
    Write("ui/prefab/login.prefab",
          R"({"children": [{"name": "Btn", "position": [0, -100, 2],
               "components": [{"type": "VornicEngine.BoxCollider", "size": [200, -60, 0], "center": [1, 2, 3]}]}]})");
    const Ref<GameObject> login = Resources::Load<GameObject>("ui/prefab/login");
    ASSERT_TRUE(login);
    GameObject* button = login->transform()->Find("Btn")->gameObject();
    EXPECT_EQ(button->transform()->localPosition(), (VornicEngine::Vector3{0, -100, 2}));
    auto* box = button->GetComponent<VornicEngine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The template gives -60 for the height; the collider is expected to hold 60, while a zero
    // size is kept as it is.
    EXPECT_EQ(box->size(), (VornicEngine::Vector3{200, 60, 0}));
    EXPECT_EQ(box->center(), (VornicEngine::Vector3{1, 2, 3}));

    // In turn: too few coordinates, a text among the numbers, a number too large for a double, a
    // component entry without a type, and an entry that is neither a name nor an object.
    for (const char* bad : {R"({"position": [1, 2]})", R"({"position": [1, "a", 3]})", R"({"position": [1, 1e999, 3]})",
                            R"({"components": [{"size": [1, 1, 1]}]})", R"({"components": [7]})"}) {
        // The same file is overwritten in each round, so each load has to read it again.
        Write("ui/prefab/bad.prefab", bad);
        EXPECT_FALSE(Resources::Load("ui/prefab/bad")) << bad;
    }
}

// The animator's states become a one-layer controller whose states play clips of their names; the
// audio source's clip is a silent clip of that name.
TEST_F(ResourcesLoadTest, ATemplateCarriesAnimatorStatesAndAnAudioClip) {
    Write("world/hero.prefab", R"({"components": [{"type": "VornicEngine.Animator", "states": ["Idle", "Wave"]},
               {"type": "VornicEngine.AudioSource", "clip": "chime"}]})");
    const Ref<GameObject> hero = Resources::Load<GameObject>("world/hero");
    ASSERT_TRUE(hero);
    auto* animator = hero->GetComponent<VornicEngine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_EQ(animator->layerCount(), 1);
    // The hash is taken from the full state name, with the layer name "Base Layer" in front,
    // although the template lists only "Wave".
    EXPECT_TRUE(animator->HasState(0, VornicEngine::Animator::StringToHash("Base Layer.Wave")));
    // Play accepts the short name. The second state is chosen so that the check below cannot pass
    // on the first one.
    animator->Play("Wave", 0);
    const auto clips = animator->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].clip()->name(), "Wave");
    auto* source = hero->GetComponent<VornicEngine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "chime");
    // The template gives no length, so this is the length of the silent clip made for the name.
    EXPECT_FLOAT_EQ(source->clip()->length(), 0.5f);

    // States that are not a list, an empty state name and a clip that is not a text must each fail
    // the load.
    for (const char* bad : {R"({"components": [{"type": "VornicEngine.Animator", "states": "Idle"}]})",
                            R"({"components": [{"type": "VornicEngine.Animator", "states": ["Idle", ""]}]})",
                            R"({"components": [{"type": "VornicEngine.AudioSource", "clip": 5}]})"}) {
        Write("world/bad.prefab", bad);
        EXPECT_FALSE(Resources::Load("world/bad")) << bad;
    }
}

// What a registered reader got from one template entry.
struct ReadSettings {
    std::string text;
    float number = 0;
    int32_t whole = 0;
    bool flag = false;
    VornicEngine::Color color;
    std::vector<std::string> texts;
    std::vector<int32_t> four;
    // Starts at -1 because 0 is a valid answer, the first option.
    int32_t choice = -1;
    std::vector<std::string> items;
};

TEST_F(ResourcesLoadTest, ARegisteredReaderGetsEveryKindOfSettingAndBadOnesFailTheLoad) {
    // Static, so the lambdas can write to it without a capture and the registered reader never
    // refers to a variable that has gone out of scope.
    static ReadSettings got;
    // The type name must be known as a component before a template can list it; the component it
    // adds does not matter here.
    VornicEngine::AssetBundle::RegisterComponentType(
        "Tests.Settings", [](GameObject& go) { go.AddComponent<VornicEngine::AudioSource>(); });
    VornicEngine::TemplateSettings::Register(
        "Tests.Settings", [](GameObject&, const VornicEngine::TemplateSettings& s) {
            // Cleared first, so nothing read by an earlier load can satisfy the checks.
            got = {};
            // Each read is guarded because the templates below may hold only one of the settings.
            if (s.Has("text")) got.text = s.Text("text");
            if (s.Has("number")) got.number = s.Number("number");
            if (s.Has("whole")) got.whole = s.Integer("whole");
            if (s.Has("flag")) got.flag = s.Flag("flag");
            if (s.Has("color")) got.color = s.ColorOf("color");
            if (s.Has("texts")) got.texts = s.Texts("texts");
            // The second argument is the exact length required: a list of three is refused below.
            if (s.Has("four")) got.four = s.Integers("four", 4);
            // Gives the position in the list of options, so "Sliced" becomes 1.
            if (s.Has("choice")) got.choice = s.Choice("choice", {"Simple", "Sliced"});
            if (s.Has("items"))
                s.ForEach("items",
                          [](const VornicEngine::TemplateSettings& item) { got.items.push_back(item.Text("name")); });
        });
    Write("good.prefab", R"({"components": [{"type": "Tests.Settings", "text": "Hi", "number": 2.5, "whole": -7,
        "flag": true, "color": [1, 0.5, 0], "texts": ["a", "b"], "four": [1, 2, 3, 4], "choice": "Sliced",
        "items": [{"name": "x"}, {"name": "y"}]}]})");
    ASSERT_TRUE(Resources::Load<GameObject>("good")) << m_log->Joined();
    EXPECT_EQ(got.text, "Hi");
    EXPECT_EQ(got.number, 2.5f);
    EXPECT_EQ(got.whole, -7);
    EXPECT_TRUE(got.flag);
    // Three channels were given, so alpha is filled in as 1.
    EXPECT_EQ(got.color, (VornicEngine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(got.texts, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(got.four, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(got.choice, 1);
    EXPECT_EQ(got.items, (std::vector<std::string>{"x", "y"}));

    // Each bad entry fails the whole load with an error naming the setting.
    const struct {
        // The inside of a JSON object, spliced after the type when the template is built.
        const char* settings;
        // Matched as part of the logged message, not as the whole of it.
        const char* error;
    } bad[] = {
        {R"("text": 3)", "the setting \"text\" of Tests.Settings of bad is not a text"},
        {R"("number": "2")", "\"number\" of Tests.Settings of bad is not a finite number"},
        {R"("number": 1e300)", "\"number\" of Tests.Settings of bad is not a finite number"},
        {R"("whole": 1.5)", "\"whole\" of Tests.Settings of bad is not a whole number"},
        {R"("whole": 3000000000)", "\"whole\" of Tests.Settings of bad is out of range"},
        {R"("flag": 1)", "\"flag\" of Tests.Settings of bad is not true or false"},
        {R"("color": [1, 2, 0])", "\"color\" of Tests.Settings of bad has a channel outside 0..1"},
        {R"("color": [1, 0])", "\"color\" of Tests.Settings of bad is not [r, g, b] or [r, g, b, a]"},
        {R"("texts": ["a", 1])", "\"texts\" of Tests.Settings of bad is not a list of texts"},
        {R"("four": [1, 2, 3])", "\"four\" of Tests.Settings of bad is not a list of 4 whole numbers"},
        {R"("choice": "Tiled")", "\"choice\" of Tests.Settings of bad is \"Tiled\", not one of Simple, Sliced"},
        {R"("items": [{"name": "x", "nmae": "y"}])", "unknown setting \"nmae\" of entry 0 of the setting \"items\""},
        {R"("items": [3])", "entry 0 of the setting \"items\" of Tests.Settings of bad is not a JSON object"},
        {R"("txet": "Hi")", "unknown setting \"txet\" of Tests.Settings of bad"},
    };
    // Some entries are valid JSON numbers but do not fit the target type: 1e300 is finite as a
    // double but not as a float, and 3000000000 is above the 32-bit limit of 2147483647. The
    // misspelt keys check that unknown settings are refused at the top level and inside a list
    // entry.
    for (const auto& c : bad) {
        Write("bad.prefab", std::string(R"({"components": [{"type": "Tests.Settings", )") + c.settings + "}]}");
        // Cleared in each round, so the count of 1 below belongs to this load alone.
        m_log->Clear();
        EXPECT_FALSE(Resources::Load("bad")) << c.settings;
        EXPECT_EQ(m_log->CountContaining(c.error), 1) << c.settings << "\n" << m_log->Joined();
    }
    // A setting the type's reader does not take is refused.
    Write("plain.prefab", R"({"components": [{"type": "VornicEngine.AudioSource", "volume": 1}]})");
    // The same type loads without the extra setting two lines on, so the refusal is down to
    // "volume" and not to the component.
    EXPECT_FALSE(Resources::Load("plain"));
    Write("plain.prefab", R"({"components": [{"type": "VornicEngine.AudioSource"}]})");
    EXPECT_TRUE(Resources::Load("plain"));
}

TEST_F(ResourcesLoadTest, AMissingOrUndecodableResourceIsNull) {
    Write("broken.png", "not an image");
    Write("bad.prefab", R"({"children": 3})");
    Write("notjson.prefab", "{");
    // Valid apart from its component type. It carries a name so that an object left over from the
    // failed load could be found by it below.
    Write("unknown.prefab", R"({"name": "unknown", "components": ["NoSuchComponent"]})");
    Write("notlist.prefab", R"({"components": "AudioSource"})");
    // The first two paths have no file at all; the others have one that cannot be turned into an
    // object.
    for (const char* path : {"missing", "ui/prefab/none", "broken", "bad", "notjson", "unknown", "notlist"}) {
        EXPECT_FALSE(Resources::Load(path)) << path;
    }
    // A bad template leaves no half-built objects behind.
    EXPECT_EQ(GameObject::Find("bad"), nullptr);
    EXPECT_EQ(GameObject::Find("unknown"), nullptr);
}

TEST_F(ResourcesLoadTest, APathLeavingTheResourcesFolderIsRefusedWithAWarning) {
    // The file really exists, so a null result for "../outside" is a refusal and not just a
    // missing file.
    WritePng("../outside.png");  // beside the resources folder, not in it
    // Covers climbing out directly, climbing out after entering a subfolder, an absolute path and
    // an empty one.
    for (const char* path : {"../outside", "ui/../../outside", "/etc/passwd", ""}) {
        m_log->Clear();
        EXPECT_FALSE(Resources::Load(path)) << path;
        // Exactly one warning is expected for each path.
        EXPECT_EQ(m_log->Texts(LogType::Warning).size(), 1u) << path;
    }
}

// A link inside the folder that leads out of it is refused, whichever extension it is found under;
// one that stays inside is followed.
TEST_F(ResourcesLoadTest, ALinkLeadingOutOfTheResourcesFolderIsRefused) {
    WritePng("../outside.png");
    WritePng("inside.png");
    // The link has a harmless path inside the folder, so only following it to its target shows
    // that it leads out.
    fs::create_symlink(m_dir / "outside.png", m_dir / "Resources" / "evil.png");
    fs::create_directories(m_dir / "Resources" / "ui");
    fs::create_symlink(m_dir / "outside.png", m_dir / "Resources" / "ui" / "evil.png");
    // The counterpart: both the link and its target are inside the folder, so it must load.
    fs::create_symlink(m_dir / "Resources" / "inside.png", m_dir / "Resources" / "alias.png");
    for (const char* path : {"evil", "ui/evil"}) {
        m_log->Clear();
        EXPECT_FALSE(Resources::Load(path)) << path;
        const auto warnings = m_log->Texts(LogType::Warning);
        // Stops here if there is no warning, as the next check reads the first element.
        ASSERT_EQ(warnings.size(), 1u) << path;
        // The text shows that the link itself was the reason, and not a missing or undecodable
        // file.
        EXPECT_NE(warnings[0].find("symbolic link"), std::string::npos) << warnings[0];
    }
    EXPECT_TRUE(Resources::Load<Texture2D>("alias"));
}

TEST_F(ResourcesLoadTest, TheResourcesFolderFollowsItsSetting) {
    // Without a setting of its own, the resources path is derived from the data path.
    EXPECT_EQ(Application::resourcesPath(), m_dir.string() + "/Resources");
    WritePng("moved/logo1.png");
    // The image exists only in the subfolder "moved", so the plain name finds nothing yet.
    EXPECT_FALSE(Resources::Load("logo1"));
    // The same name now resolves against the new folder, which shows that the setting takes effect
    // for later loads.
    Application::SetresourcesPath((m_dir / "Resources" / "moved").string());
    EXPECT_TRUE(Resources::Load<Texture2D>("logo1"));
}

}  // namespace
}  // namespace EngineTests
