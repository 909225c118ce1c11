#pragma once
// Loose table files under a fresh pack-system layer: Write("Configs/x.xml", text) puts one there.
#include <string>

#include "support/PackFixture.h"

class TableFixture : public PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (Root() / "layer").string(), true));
    }
    void Write(const std::string& path, const std::string& text) { WriteFile("layer/" + path, text); }
};
