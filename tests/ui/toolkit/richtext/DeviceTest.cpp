// The toolkit device and the HTML label: labels and sprites under the label, the caches, links with
// their tint, click message and "#" parts, the clock image, auto scroll, and what markup may not reach.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "RichTextFixture.h"
#include "ToolkitFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Application.h"
#include "engine/render/Font.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "support/TempDir.h"
#include "system/Text/Utf.h"
#include "text/FixtureFont.h"
#include "ui/toolkit/controls/UIButtonColorExt.h"
#include "ui/toolkit/controls/UIButtonMessage.h"
#include "ui/toolkit/layout/UIScrollView.h"
#include "ui/toolkit/templates/UISharedAssets.h"
#include "ui/toolkit/templates/UITemplateSettings.h"
#include "ui/toolkit/richtext/FeskCache.h"
#include "ui/toolkit/richtext/FeskDevice.h"
#include "ui/toolkit/richtext/FeskFont.h"
#include "ui/toolkit/richtext/FeskHTML.h"
#include "ui/toolkit/richtext/FeskHtmlComponent.h"
#include "ui/toolkit/richtext/FeskLinkText.h"
#include "ui/toolkit/richtext/HtEngine.h"
#include "ui/toolkit/controls/UIButtonColor.h"
#include "ui/toolkit/widgets/UISprite.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/widgets/UISpriteAnimation.h"
#include "ui/toolkit/text/TypewriterEffect.h"
#include "ui/toolkit/text/UILabel.h"

namespace RichTextTests {

// A markup component kind the tests allow, with a handler "Poke" that commands may reach.
class TestItem final : public Kestrane::Fesk::FeskHtmlComponent {
    SYSTEM_TYPE(TestItem, Kestrane::Fesk::FeskHtmlComponent, "RichTextTests.TestItem")
    COMPONENT_COPY(TestItem)
public:
    TestItem() {
        RegisterMessage("Poke", [this] { ++pokes; });
    }
    int pokes = 0;
};

// A markup component kind no one allowed.
class Unlisted final : public Kestrane::Fesk::FeskHtmlComponent {
    SYSTEM_TYPE(Unlisted, Kestrane::Fesk::FeskHtmlComponent, "RichTextTests.Unlisted")
    COMPONENT_COPY(Unlisted)
};

}  // namespace RichTextTests

SYSTEM_TYPE_CREATABLE(RichTextTests::TestItem);
SYSTEM_TYPE_CREATABLE(RichTextTests::Unlisted);

namespace {

using namespace Kestrane;
using namespace Kestrane::Fesk;
using RichTextTests::KeptLog;
using RichTextTests::TestItem;
using System::Text::Utf;
using VornicEngine::GameObject;

class RichTextDevice : public ToolkitTests::ToolkitFixture {
protected:
    RichTextTests::EngineScope engine;
    ToolkitTests::FixtureFont font;
    Ref<GameObject> host = Node("chat");
    FeskHTML* html = nullptr;

    RichTextDevice() {
        HtEngine::RegisterDevice(MakeRef<FeskDevice>());
        FeskDevice::ClearAllowedComponentTypes();
        FeskDevice::AllowComponentType(TestItem::StaticType());
        html = host->AddComponent<FeskHTML>();
        DefaultFaceIsTheFixtureFont();
        html->maxLineWidth = 400;
    }
    // The face "default" of a label without a default engine font comes from the engine's resource
    // loader: here the fixture's bitmap font.
    void DefaultFaceIsTheFixtureFont() {
        HtEngine::m_loadRes = [go = font.go](const std::string& path) {
            return path == "default" ? Ref<VornicEngine::Object>(go) : Ref<VornicEngine::Object>();
        };
    }
    ~RichTextDevice() override { FeskDevice::ClearAllowedComponentTypes(); }

    Ref<GameObject> m_dynamicFontGo;

    std::vector<GameObject*> Children() const {
        std::vector<GameObject*> out;
        for (int32_t i = 0; i < host->transform()->childCount(); ++i)
            out.push_back(host->transform()->GetChild(i)->gameObject());
        return out;
    }
    // A toolkit font over DejaVu Sans at its own size 20 (null when the system lacks it), kept for
    // the test.
    UIFont* DynamicFont() {
        Ref<VornicEngine::Font> dynamic = VornicEngine::Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
        if (!dynamic) return nullptr;
        m_dynamicFontGo = Node("dynamic font");
        UIFont* font = m_dynamicFontGo->AddComponent<UIFont>();
        font->SetdynamicFont(dynamic.Get());
        font->SetdefaultSize(20);
        return font;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (GameObject* go : Children()) {
            if (auto* label = go->GetComponent<UILabel>()) out.push_back(label->textUtf8());
        }
        return out;
    }
};

TEST_F(RichTextDevice, LabelsUnderTheHtmlLabelAndSameTextNoRelayout) {
    html->Sethtml("hello <font color=#F00>red</font> world");
    Frames(1);
    EXPECT_EQ(html->layoutCount(), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"hello", "red", "world"}));
    EXPECT_GT(html->TotlaHeight(), 0);
    EXPECT_GT(html->TotalWidth(), 0);
    html->Sethtml("hello <font color=#F00>red</font> world");
    Frames(2);
    EXPECT_EQ(html->layoutCount(), 1);
    auto* red = Children()[1]->GetComponent<UILabel>();
    EXPECT_FLOAT_EQ(red->color().r, 1.0f);
    EXPECT_FLOAT_EQ(red->color().g, 0.0f);

    // A new text reuses the cached labels: no new label objects are made.
    GameObject* first = Children()[0];
    html->Sethtml("one two three");
    Frames(1);
    EXPECT_EQ(html->layoutCount(), 2);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"one", "two", "three"}));
    bool reused = false;
    for (GameObject* go : Children()) reused = reused || go == first;
    EXPECT_TRUE(reused);
}

// Texts given one after another before a frame: the label draws the last one, whatever the ones
// between were (the same text twice included).
TEST_F(RichTextDevice, TheLastTextGivenBeforeAFrameIsDrawn) {
    struct Case {
        const char* name;
        std::vector<std::string> shownFirst;  // texts drawn by a frame before the test's texts
        std::vector<std::string> given;
        std::vector<std::string> drawn;
    };
    const std::vector<Case> cases = {
        {"the same text twice on a new label", {}, {"one two", "one two"}, {"one", "two"}},
        {"a new text twice", {"old"}, {"new text", "new text"}, {"new", "text"}},
        {"a new text, then the shown one", {"old"}, {"new", "old"}, {"old"}},
        {"a new text, then another", {"old"}, {"new", "other"}, {"other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<GameObject> go = Node("row");
        auto* label = go->AddComponent<FeskHTML>();
        label->maxLineWidth = 400;
        for (const std::string& text : c.shownFirst) {
            label->Sethtml(text);
            Frames(1);
        }
        for (const std::string& text : c.given) label->Sethtml(text);
        Frames(1);
        std::vector<std::string> texts;
        for (int32_t i = 0; i < go->transform()->childCount(); ++i) {
            if (auto* l = go->transform()->GetChild(i)->GetComponent<UILabel>()) texts.push_back(l->textUtf8());
        }
        EXPECT_EQ(texts, c.drawn);
        VornicEngine::Object::DestroyImmediate(go.Get());
    }
}

// Struck-through words draw their lines with the "Kestrane/white" atlas of the resources folder, one
// atlas for every line.
TEST_F(RichTextDevice, StruckWordsDrawTheirLinesFromTheSharedWhiteAtlas) {
    TempDir resources("gc_rich_white_");
    resources.Write("Kestrane/white.prefab", R"({"components": [{"type": "UIAtlas",
        "shader": "Unlit/Transparent Colored", "texture": "Kestrane/white_texture",
        "sprites": [{"name": "white", "rect": [0, 0, 4, 4]}]}]})");
    const auto white = MakeRef<VornicEngine::Texture2D>(4, 4, VornicEngine::TextureFormat::RGBA32, false);
    white->SetPixels32(std::vector<VornicEngine::Color32>(16, VornicEngine::Color32(255, 255, 255, 255)));
    WriteBytes(resources.Path() / "Kestrane" / "white_texture.png", white->EncodeToPNG());
    const std::string oldResources = VornicEngine::Application::resourcesPath();
    VornicEngine::Application::SetresourcesPath(resources.Path().string());
    UITemplateSettings::Register();

    html->ForceHtmlText("<s>cut</s> and <s>gone</s>");
    std::vector<UISprite*> lines;
    for (GameObject* go : Children()) {
        if (auto* sprite = go->GetComponent<UISprite>()) lines.push_back(sprite);
    }
    ASSERT_EQ(lines.size(), 2u);
    UIAtlas* atlas = UISharedAssets::Atlas("Kestrane/white");
    ASSERT_NE(atlas, nullptr);
    for (UISprite* line : lines) {
        EXPECT_EQ(line->atlas(), atlas);
        EXPECT_NE(line->GetAtlasSprite(), nullptr);
    }
    UISharedAssets::Clear();
    VornicEngine::Application::SetresourcesPath(oldResources);
}

TEST_F(RichTextDevice, LinkPartsAddTheAllowedComponentWithItsParam) {
    html->ForceHtmlText("<a href=item#RichTextTests.TestItem#1001>Sword</a>");
    ASSERT_EQ(Children().size(), 1u);
    GameObject* label = Children()[0];
    auto* link = label->GetComponent<FeskLinkText>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->linkText, "item");
    auto* item = label->GetComponent<TestItem>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->param(), "1001");
    auto* box = label->GetComponent<VornicEngine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    auto* message = label->GetComponent<UIButtonMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->functionName, "onLinkClicked");
    EXPECT_EQ(message->target.Get(), host.Get());

    // Short names work too; the component is dropped when the label goes back to its cache.
    html->ForceHtmlText("<a href=item#TestItem#7>Axe</a>");
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_EQ(Children()[0]->GetComponents<TestItem>().size(), 1u);
    EXPECT_EQ(Children()[0]->GetComponent<TestItem>()->param(), "7");
}

TEST_F(RichTextDevice, RefusedTypesCommandsAndPaths) {
    struct Case {
        std::string markup;
        std::string warning;
    };
    const Case cases[] = {
        {"<a href=x#RichTextTests.Unlisted#1>a</a>", "html component type is not allowed: RichTextTests.Unlisted"},
        {"<a href=x#UILabel#1>a</a>", "html component type is not allowed: UILabel"},
        {"<gameobj boxcollider=true componentname=TestItem command=Destroy width=5 height=5/>",
         "html gameobj command is not a registered handler: Destroy"},
        {"<font face='../secret'>a</font>", "refused font face outside the fonts folder: ../secret"},
        {"<font face='/etc/x'>a</font>", "refused font face outside the fonts folder: /etc/x"},
        {"<font face=a\\b>a</font>", "refused font face outside the fonts folder: a\\b"},
        {"<img src='../atlas:sprite'/>", "refused html image atlas path: ../atlas"},
        {"<img src='C:/atlas:sprite'/>", "refused html image atlas path: C:/atlas"},
    };
    for (const Case& c : cases) {
        engine.log->lines.clear();
        html->ForceHtmlText(c.markup);
        EXPECT_TRUE(engine.log->Has(HtLogLevel::Warning, c.warning)) << c.markup;
    }
    // Nothing unlisted was attached, and the refused command sends nothing.
    for (GameObject* go : Children()) {
        EXPECT_EQ(go->GetComponent<RichTextTests::Unlisted>(), nullptr);
        EXPECT_EQ(go->GetComponent<UILabel>() != nullptr && go->GetComponent<UIButtonMessage>() != nullptr, false);
    }
    // An allowed command is sent to the object's own handler.
    html->ForceHtmlText("<gameobj boxcollider=true componentname=TestItem command=Poke width=5 height=5/>");
    ASSERT_EQ(Children().size(), 1u);
    auto* message = Children()[0]->GetComponent<UIButtonMessage>();
    ASSERT_NE(message, nullptr);
    message->OnClick();
    EXPECT_EQ(Children()[0]->GetComponent<TestItem>()->pokes, 1);
    EXPECT_FLOAT_EQ(Children()[0]->transform()->localScale().x, 5.0f);
}

TEST_F(RichTextDevice, BothLabelsOfALinkTintTogether) {
    html->maxLineWidth = 60;
    html->ForceHtmlText("<a href=x>aaaa bbbbbbbb</a>");  // one link over two lines: several labels
    const std::vector<GameObject*> labels = Children();
    ASSERT_GE(labels.size(), 2u);
    GameObject* a = labels.front();
    Frames(1);
    auto* tint = labels.back()->GetComponent<UIButtonColorExt>();
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->tweenTargets.size(), labels.size());
    tint->OnHover(true);
    Frames(1);
    const VornicEngine::Color hover = FeskDevice::ToColor(HtEngine::LinkHoverColor);
    for (GameObject* go : labels) {
        const VornicEngine::Color c = go->GetComponent<UILabel>()->color();
        EXPECT_FLOAT_EQ(c.b, hover.b) << go->name();
        EXPECT_FLOAT_EQ(c.r, hover.r) << go->name();
    }
    EXPECT_FLOAT_EQ(a->GetComponent<UIButtonColorExt>()->pressed.r, 1.0f * HtEngine::LinkPressedFactor);
}

TEST_F(RichTextDevice, AutoBottomSetsTheScrollViewAfterTwoFrames) {
    UIPanel* panel = MakePanel("view");
    auto* view = panel->gameObject()->AddComponent<UIScrollView>();
    host->transform()->SetParent(panel->transform(), false);
    html->autoScroll = FeskHTML::AutoScrollType::AUTO_BOTTOM;
    html->Sethtml("line<br>line<br>line");
    EXPECT_EQ(view->contentPivot, UIWidgetPivot::TopLeft);
    Frames(2);
    EXPECT_EQ(view->contentPivot, UIWidgetPivot::BottomLeft);
    Frames(1);
    host->transform()->SetParent(nullptr, false);
    // A label destroyed while its scroll is pending ends the routine quietly.
    host->transform()->SetParent(panel->transform(), false);
    html->Sethtml("more<br>text");
    Frames(1);
    VornicEngine::Object::DestroyImmediate(host.Get());
    Frames(2);
}

TEST_F(RichTextDevice, ClockImageShowsTheTimeOfDrawing) {
    html->ForceHtmlText("<img src='#time'/>");
    ASSERT_EQ(Texts().size(), 1u);
    // The fixture clock stands at 1 700 000 000 000 ms since 1970, universal time.
    EXPECT_EQ(Texts()[0], "22:13:20.000");
    EXPECT_EQ(Children()[0]->name(), "time");
}

TEST_F(RichTextDevice, LabelSizesFollowTheOverflow) {
    html->ForceHtmlText("wide");
    UILabel* shrink = Children()[0]->GetComponent<UILabel>();
    const int32_t shrinkWidth = shrink->width();
    html->labelOverflow = UILabel::Overflow::ResizeFreely;
    html->ForceHtmlText("wide ");
    UILabel* free = Children()[0]->GetComponent<UILabel>();
    EXPECT_EQ(free->overflowMethod(), UILabel::Overflow::ResizeFreely);
    // Shrinking labels get 5 % (at least 1) more than the run; free ones their printed size.
    const int32_t printed = static_cast<int32_t>(free->printedSize().x);
    EXPECT_EQ(free->width(), printed + (printed & 1));
    EXPECT_GT(shrinkWidth, free->width());
}

TEST_F(RichTextDevice, AtlasImagesAndImageLinks) {
    std::vector<std::string> loaded;
    HtEngine::m_loadRes = [&](const std::string& path) {
        if (path != "default") loaded.push_back(path);
        return Ref<VornicEngine::Object>(font.go);  // the fixture's object holds its atlas and font
    };
    html->ForceHtmlText("<a href=x#TestItem#5><img src='ui/atlas:smile'/></a><img src='ui/atlas:wi' fps=4/>");
    DefaultFaceIsTheFixtureFont();
    EXPECT_EQ(loaded, (std::vector<std::string>{"ui/atlas", "ui/atlas"}));
    ASSERT_EQ(Children().size(), 2u);
    GameObject* link = Children()[0];
    auto* sprite = link->GetComponent<UISprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->spriteName(), "smile");
    EXPECT_EQ(sprite->width(), 12);
    ASSERT_NE(link->GetComponent<UIButtonMessage>(), nullptr);
    ASSERT_NE(link->GetComponent<UIButtonColor>(), nullptr);
    EXPECT_EQ(link->GetComponent<UIButtonColor>()->tweenTarget.Get(), link);
    EXPECT_EQ(link->GetComponent<TestItem>()->param(), "5");
    // The animated image runs over the sprites whose names start with its own.
    GameObject* anim = Children()[1];
    ASSERT_NE(anim->GetComponent<UISpriteAnimation>(), nullptr);
    EXPECT_EQ(anim->GetComponent<UISprite>()->spriteName(), "wink");
    // A new layout gives the animation back before the sprite is reused.
    html->ForceHtmlText("plain");
    EXPECT_EQ(FeskCache::Root(FeskCache::ObjType::Image)->childCount() >= 1, true);
    EXPECT_EQ(FeskCache::Root(FeskCache::ObjType::Image)->GetChild(0)->gameObject()->GetComponent<UISpriteAnimation>(),
              nullptr);
}

TEST_F(RichTextDevice, ImagesWithoutAtlasOrRootDrawNothing) {
    html->ForceHtmlText("<img src='nocolon'/><img src='missing/atlas:sprite'/>");
    EXPECT_TRUE(Children().empty());
    EXPECT_TRUE(engine.log->Has(HtLogLevel::Warning, "Could not load html image atlas from missing/atlas:sprite"));
    Ref<HtCompiler> compiler = HtEngine::GetCompiler();
    compiler->Compile(u"text", 100);
    compiler->Draw(0.0f, nullptr);
    EXPECT_TRUE(engine.log->Has(HtLogLevel::Error, "Can't draw without root."));
    compiler->Dispose();
}

TEST_F(RichTextDevice, ClickHandlerMayDestroyTheLabelOrChangeItsText) {
    // The receiver of "onLinkClicked" changes the text, then destroys the whole label (ASan checks).
    int clicks = 0;
    auto* receiver = host->AddComponent<TestItem>();
    receiver->RegisterMessage("onLinkClicked", [&](System::Object* clicked) {
        ++clicks;
        auto* go = System::As<GameObject>(clicked);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetComponent<FeskLinkText>()->linkText, "x");
        html->ForceHtmlText("gone");
        VornicEngine::Object::DestroyImmediate(host.Get());
    });
    html->ForceHtmlText("<a href=x>click</a>");
    ASSERT_EQ(Children().size(), 1u);
    Ref<GameObject> label(Children()[0]);
    label->GetComponent<UIButtonMessage>()->OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(VornicEngine::IsAlive(host));
}

// A row in a dynamic font under a root whose pixel density is not 1 (the demo's 1.125): every run
// is measured as its label prints it, so no label breaks its word and no word runs into the next,
// whether the labels keep their text crisp or not, and at a size other than the font's own.
TEST_F(RichTextDevice, DynamicFontRunsPrintAsTheyWereMeasured) {
    UIFont* font = DynamicFont();
    ASSERT_NE(font, nullptr) << "fonts-dejavu-core is needed (scripts/setup)";
    auto rootGo = Node("root");
    UIRoot* root = rootGo->AddComponent<UIRoot>();
    root->minimumHeight = 810;  // 810 / 720: the layout is 1.125 times the screen's pixels
    ASSERT_FLOAT_EQ(root->pixelSizeAdjustment(), 1.125f);
    host->transform()->SetParent(rootGo->transform());
    html->defaultFont = Ref<VornicEngine::Font>(font->dynamicFont());
    html->maxLineWidth = 2000;

    for (const UILabel::Crispness crispness : {UILabel::Crispness::OnDesktop, UILabel::Crispness::Always}) {
        for (const char* markup : {"Wrapping rich text inside its words was the fault",
                                   "<font size=13>Wrapping rich text inside its words was the fault</font>",
                                   "<font size=27>Wrapping rich text inside its words</font>"}) {
            SCOPED_TRACE(std::string(markup) + (crispness == UILabel::Crispness::Always ? " (crisp)" : ""));
            html->labelCrispness = crispness;
            html->ForceHtmlText(markup);
            std::vector<UILabel*> labels;
            for (GameObject* go : Children()) {
                if (auto* label = go->GetComponent<UILabel>()) labels.push_back(label);
            }
            ASSERT_GE(labels.size(), 6u);
            // Each run measured again as the layout measured it: the label prints exactly that width.
            FeskHTML::currentRoot = Ref<UIRoot>(root);
            FeskHTML::currentDefaultFont = Ref<VornicEngine::Font>(font->dynamicFont());
            for (UILabel* label : labels) {
                FeskFont::ForgetPrinter();  // the label's own layout used the printer since
                FeskFont probe(u"default", label->fontSize(), false, false, 0, 0);
                const int32_t measured = probe.Measure(label->text()).Width;
                EXPECT_NEAR(label->printedSize().x, static_cast<float>(measured), 1.0f)
                    << label->textUtf8() << " at " << label->fontSize();
            }
            FeskFont::ForgetPrinter();
            FeskHTML::currentRoot.Reset();
            FeskHTML::currentDefaultFont.Reset();
            float right = -1e9f;
            float row = labels.front()->transform()->localPosition().y;
            for (UILabel* label : labels) {
                EXPECT_EQ(label->processedText().find(u'\n'), std::u16string::npos) << label->textUtf8();
                EXPECT_EQ(label->processedText(), label->text());
                const VornicEngine::Vector3 at = label->transform()->localPosition();
                EXPECT_FLOAT_EQ(at.y, row) << label->textUtf8();  // one row
                const float half = label->printedSize().x / 2.0f;
                EXPECT_LE(right, at.x - half + 0.5f) << label->textUtf8() << " runs into the word before";
                right = at.x + half;
            }
        }
    }
}

// The same markup laid out again after the pixel density changed (a dynamic font kept crisp under a
// root that scales): every run takes its width at the new density, so each label stands where the
// labels of an HTML label that never laid this markup out before stand.
TEST_F(RichTextDevice, RelayoutAfterTheDensityChangedPlacesRunsAsAFreshLayout) {
    UIFont* font = DynamicFont();
    ASSERT_NE(font, nullptr) << "fonts-dejavu-core is needed (scripts/setup)";
    auto rootGo = Node("root");
    UIRoot* root = rootGo->AddComponent<UIRoot>();
    host->transform()->SetParent(rootGo->transform());
    const auto setUp = [&](FeskHTML& label) {
        label.defaultFont = Ref<VornicEngine::Font>(font->dynamicFont());
        label.maxLineWidth = 2000;
        label.labelCrispness = UILabel::Crispness::Always;
    };
    setUp(*html);
    const auto placed = [](GameObject& parent) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < parent.transform()->childCount(); ++i) {
            GameObject* go = parent.transform()->GetChild(i)->gameObject();
            auto* label = go->GetComponent<UILabel>();
            if (label == nullptr || !go->activeSelf()) continue;
            const VornicEngine::Vector3 at = go->transform()->localPosition();
            out.push_back(label->textUtf8() + "@" + std::to_string(at.x) + "," + std::to_string(at.y));
        }
        return out;
    };
    const char* markup = "Wrapping <b>rich</b> text <font size=13>inside its</font> words, <i>at</i> every size";
    std::vector<std::string> first;
    for (const int32_t height : {810, 720, 1440, 810}) {
        SCOPED_TRACE(height);
        root->minimumHeight = height;
        html->ForceHtmlText(markup);
        auto freshGo = Node("fresh");
        freshGo->transform()->SetParent(rootGo->transform());
        auto* fresh = freshGo->AddComponent<FeskHTML>();
        setUp(*fresh);
        fresh->ForceHtmlText(markup);
        const std::vector<std::string> again = placed(*host);
        ASSERT_GE(again.size(), 8u);
        EXPECT_EQ(again, placed(*freshGo));
        if (first.empty()) {
            first = again;
        } else if (height == 1440) {
            EXPECT_NE(again, first) << "the density did not change the layout";
        }
    }
}

// The face "default" is each rich-text label's own default font: a second label with another
// default prints its runs in that font, not in the one the first label's runs were made with.
TEST_F(RichTextDevice, EachLabelPrintsItsRunsInItsOwnDefaultFont) {
    Ref<VornicEngine::Font> large = VornicEngine::Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 20);
    Ref<VornicEngine::Font> small = VornicEngine::Font::CreateDynamicFontFromOSFont({"DejaVu Sans"}, 14);
    ASSERT_TRUE(large && small) << "fonts-dejavu-core is needed (scripts/setup)";
    const auto chat = [&](const char* name, const Ref<VornicEngine::Font>& defaultFont, const char* text) {
        Ref<GameObject> go = Node(name);
        auto* label = go->AddComponent<FeskHTML>();
        label->defaultFont = defaultFont;
        label->maxLineWidth = 400;
        label->ForceHtmlText(text);
        return go;
    };
    html->defaultFont = large;
    html->ForceHtmlText("first <b>bold</b>");
    Ref<GameObject> second = chat("second chat", small, "second <b>bold</b>");
    // Without a default engine font, the face comes from the resource loader (the fixture's font).
    Ref<GameObject> third = chat("third chat", {}, "third <b>bold</b>");
    const auto fontsOf = [](GameObject* parent) {
        std::vector<const VornicEngine::Object*> fonts;
        for (int32_t i = 0; i < parent->transform()->childCount(); ++i) {
            if (auto* label = parent->transform()->GetChild(i)->gameObject()->GetComponent<UILabel>())
                fonts.push_back(label->ambigiousFont());
        }
        return fonts;
    };
    using Fonts = std::vector<const VornicEngine::Object*>;
    EXPECT_EQ(fontsOf(host.Get()), (Fonts{large.Get(), large.Get()}));
    EXPECT_EQ(fontsOf(second.Get()), (Fonts{small.Get(), small.Get()}));
    EXPECT_EQ(fontsOf(third.Get()), (Fonts{font.font, font.font}));
}

// A label printed just before a layout leaves its own settings in the shared printer: a typewriter
// that fades in leaves its alpha tags on, others their alignment, markup, symbols, spacing, line
// limit or gradient. The layout measures every run as its label then prints it, whatever the last
// label left: "[80]" is text in a run, and so is a font's symbol sequence (rich text prints no font
// symbols), so the word after the run starts one space after its end.
TEST_F(RichTextDevice, RunsMeasureAsTheyPrintWhateverTheLastLabelLeft) {
    const struct Case {
        const char* name;
        std::function<void(UILabel&)> setUp;
        const char* word = "x[80]y";
    } cases[] = {
        {"a typewriter fading in",
         [this](UILabel& label) {
             auto* effect = label.gameObject()->AddComponent<TypewriterEffect>();
             effect->fadeInTime = 0.2f;
             Frames(1, 0.051f);
             ASSERT_TRUE(label.alphaTags());
         }},
        {"right aligned", [](UILabel& label) { label.Setalignment(UILabel::Alignment::Right); }},
        {"justified", [](UILabel& label) { label.Setalignment(UILabel::Alignment::Justified); }},
        {"no markup", [](UILabel& label) { label.SetsupportEncoding(false); }},
        {"coloured symbols", [](UILabel& label) { label.SetsymbolStyle(UILabel::SymbolStyle::Colored); }},
        {"wide spacing", [](UILabel& label) { label.SetspacingX(9); }},
        {"one narrow line",
         [](UILabel& label) {
             label.SetmaxLineCount(1);
             label.SetDimensions(20, 12);
         }},
        {"a gradient", [](UILabel& label) { label.SetapplyGradient(true); }},
        // Last: the font keeps its symbol. Its sprite is 10 wide, the three glyphs 18.
        {"a symbol of the font in the run", [this](UILabel&) { font.font->AddSymbol(u":))", "wink"); }, "a:))b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh device: its fonts keep what they measured.
        HtEngine::RegisterDevice(MakeRef<FeskDevice>());
        auto printedGo = Node("printed before");
        auto* printed = printedGo->AddComponent<UILabel>();
        printed->SetbitmapFont(font.font);
        printed->SetfontSize(10);
        printed->SetDimensions(1000, 100);
        printed->SetoverflowMethod(UILabel::Overflow::ClampContent);
        printed->Settext(u"abcd [80] efgh");
        c.setUp(*printed);
        printed->ProcessText();

        html->ForceHtmlText(std::string(c.word) + " z");
        std::vector<UILabel*> labels;
        for (GameObject* go : Children()) {
            if (auto* label = go->GetComponent<UILabel>(); label != nullptr && go->activeSelf())
                labels.push_back(label);
        }
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0]->textUtf8(), c.word);
        // The font's own size is 10, the rich text's default 16: glyphs of advance 6, and a space
        // of 4, each 1.6 times as wide.
        EXPECT_NEAR(labels[0]->printedSize().x, 6.0f * 1.6f * static_cast<float>(std::strlen(c.word)), 0.01f);
        const float right = labels[0]->transform()->localPosition().x + labels[0]->printedSize().x / 2.0f;
        const float left = labels[1]->transform()->localPosition().x - labels[1]->printedSize().x / 2.0f;
        EXPECT_NEAR(left - right, 4.0f * 1.6f, 0.5f) << "one space between the words";
    }
}

}  // namespace
