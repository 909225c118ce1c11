// The render texture shown in the 2D UI's character image: the lookup, each missing step, and the
// texture reaching the panel's draw call and staying there when the panel rebuilds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderScene.h"
#include "content/render/RTT.h"
#include "ui/toolkit/widgets/UIDrawCall.h"
#include "ui/toolkit/widgets/UIPanel.h"
#include "ui/toolkit/widgets/UITexture.h"

namespace RenderTests {
namespace {

class RenderTextureImageTest : public RenderScene {
protected:
    RenderTextureImageTest() {
        Shader::Add("Unlit/Transparent Colored");
        UIDrawCall::ReleaseAll();
        pic = MakeRef<RenderTexture>(64, 32, 24);
    }
    ~RenderTextureImageTest() override { UIDrawCall::ReleaseAll(); }

    // "UI Root(2D)" / "Charactor" (a panel) / "SubPanel_Char" / "Img_Char" (a texture widget), cut
    // short by the names and the widget left out as a case asks.
    void BuildUi(const std::string& rootName = "UI Root(2D)", const std::string& panelName = "Charactor",
                 const std::string& imageName = "Img_Char", bool withWidget = true) {
        root = Node(rootName);
        auto panelGo = Node(panelName, root.Get());
        panel = panelGo->AddComponent<UIPanel>();
        auto sub = Node("SubPanel_Char", panelGo.Get());
        image = Node(imageName, sub.Get());
        if (withWidget) {
            widget = image->AddComponent<UITexture>();
            widget->SetDimensions(64, 32);
        }
        keep = {root, panelGo, sub, image};
    }

    RTT* AddRtt() {
        holder = Node("rtt");
        RTT* rtt = holder->AddComponent<RTT>();
        rtt->pic = pic;
        return rtt;
    }

    Ref<RenderTexture> pic;
    Ref<GameObject> root, image, holder;
    std::vector<Ref<GameObject>> keep;
    UIPanel* panel = nullptr;
    UITexture* widget = nullptr;
};

TEST_F(RenderTextureImageTest, StartShowsThePictureInTheCharacterImage) {
    BuildUi();
    RTT* rtt = AddRtt();
    Frames(1);
    EXPECT_EQ(rtt->root.Get(), root.Get());
    EXPECT_EQ(rtt->go.Get(), image.Get());
    EXPECT_EQ(widget->mainTexture(), pic.Get());
    EXPECT_TRUE(Logged(LogType::Error).empty());

    // The panel batches the widget into a draw call that draws the render texture.
    Frames(1);
    ASSERT_NE(widget->drawCall.Get(), nullptr);
    EXPECT_EQ(widget->drawCall->mainTexture(), pic.Get());
    ASSERT_NE(widget->drawCall->dynamicMaterial(), nullptr);
    EXPECT_EQ(widget->drawCall->dynamicMaterial()->mainTexturePtr(), pic.Get());
    // Geometry follows the render texture's size: the whole texture over the widget.
    ASSERT_EQ(widget->geometry.uvs.size, 4);
    EXPECT_EQ(widget->geometry.uvs[2], Vector2(1, 1));

    // A full rebuild makes new draw calls; the picture stays their main texture.
    panel->RebuildAllDrawCalls();
    Frames(1);
    ASSERT_EQ(panel->drawCalls.get().size, 1);
    UIDrawCall* dc = panel->drawCalls.get()[0].Get();
    EXPECT_EQ(dc->mainTexture(), pic.Get());
    EXPECT_EQ(dc->dynamicMaterial()->mainTexturePtr(), pic.Get());
    EXPECT_EQ(widget->drawCall.Get(), dc);
}

TEST_F(RenderTextureImageTest, AMissingStepIsLoggedAndNothingIsSet) {
    const struct {
        const char* what;
        std::string rootName, panelName, imageName;
        bool withWidget;
        std::string error;
    } cases[] = {
        {"no root", "UI Root", "Charactor", "Img_Char", true, "RTT: the scene has no \"UI Root(2D)\""},
        {"no panel object", "UI Root(2D)", "Character", "Img_Char", true,
         "RTT: \"UI Root(2D)\" has no \"Charactor/SubPanel_Char/Img_Char\""},
        {"no image object", "UI Root(2D)", "Charactor", "Img", true,
         "RTT: \"UI Root(2D)\" has no \"Charactor/SubPanel_Char/Img_Char\""},
        {"no texture widget", "UI Root(2D)", "Charactor", "Img_Char", false, "RTT: \"Img_Char\" has no UITexture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = Logged(LogType::Error).size();
        widget = nullptr;
        BuildUi(c.rootName, c.panelName, c.imageName, c.withWidget);
        RTT* rtt = AddRtt();
        Frames(2);
        const std::vector<std::string> errors = Logged(LogType::Error);
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_EQ(errors.back(), c.error);
        if (widget != nullptr) {
            EXPECT_EQ(widget->mainTexture(), nullptr);
        }
        EXPECT_EQ(rtt->go.Get(), c.withWidget ? nullptr : image.Get());
        for (auto& go : keep) Object::DestroyImmediate(go.Get());
        Object::DestroyImmediate(holder.Get());
        keep.clear();
    }
}

}  // namespace
}  // namespace RenderTests
