// The shaders the build includes are found once the first scene is created, clipped variants too,
// so a clipped panel's draw call resolves its own shader rather than the default.
#include <gtest/gtest.h>

#include "BootFixture.h"
#include "app/startup/ShippedShaders.h"
#include "engine/render/Shader.h"

namespace boot_test {
namespace {

class ShippedShadersTest : public BootFixture {};

TEST_F(ShippedShadersTest, TheToolkitsShadersAreFoundAfterStartUp) {
    VornicEngine::Shader::ResetRegistry();
    EXPECT_EQ(VornicEngine::Shader::Find("Unlit/Transparent Colored"), nullptr);
    Wake();
    for (const char* name : {"Unlit/Transparent Colored", "Hidden/Unlit/Transparent Colored 3", "Unlit/Text",
                             "Hidden/Unlit/Text (TextureClip)", "Unlit/Premultiplied Colored",
                             "Unlit/Transparent Packed", "Hidden/Unlit/Transparent Packed 1"}) {
        EXPECT_NE(VornicEngine::Shader::Find(name), nullptr) << name;
    }
    // Registering again adds nothing: each name stands once.
    VornicEngine::Shader* colored = VornicEngine::Shader::Find("Unlit/Transparent Colored");
    ShippedShaders::Register();
    EXPECT_EQ(VornicEngine::Shader::Find("Unlit/Transparent Colored"), colored);
    EXPECT_EQ(ShippedShaders::Names().size(), 20u);
}

}  // namespace
}  // namespace boot_test
