#pragma once
// The binding fixture over a fresh pack-system layer of loose table files (Write("Configs/x.xml",
// text) puts one there), with the script helper res(f, ...) of ScriptCase.h.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BindingFixture.h"
#include "support/ScriptCase.h"
#include "assets/AFileWrapper.h"
#include "assets/ANativeRuntime.h"
#include "support/TempDir.h"

namespace BindingTest {

class TableBindingFixture : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        ANativeRuntime::InitEncodingConvertor();
        AFileWrapper::exp_af_Finalize();
        AFileWrapper::exp_af_SetAlgorithmID(161);
        ASSERT_TRUE(AFileWrapper::af_InitPackageLayer(0, (tables.Path() / "layer").string(), true));
        Run(kScriptResults);
    }
    void TearDown() override {
        AFileWrapper::exp_af_Finalize();
        BindingFixture::TearDown();
    }
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = tables.Path() / "layer" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Remove(const std::string& path) { std::filesystem::remove(tables.Path() / "layer" / path); }

    TempDir tables{"gc_tables_"};
};

}  // namespace BindingTest
