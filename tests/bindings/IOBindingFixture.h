#pragma once
// The binding fixture with a fresh data root: the persistent data path points at a new temporary
// directory (published to the scripts as `root`), the cache path at a second one (`cache`), and the
// current directory is put back afterwards. Script helpers: hex(s) gives a string's bytes as "01 FF",
// err(f) gives the error text of f (or "no error"), readback(w) gives what a binary writer wrote.

#include <filesystem>
#include <string>

#include "../support/TempDir.h"
#include "BindingFixture.h"
#include "ScriptCase.h"
#include "engine/core/Application.h"

namespace BindingTest {

class IOBindingFixture : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        m_cwd = std::filesystem::current_path();
        m_persistent = VornicEngine::Application::persistentDataPath();
        m_cache = VornicEngine::Application::temporaryCachePath();
        VornicEngine::Application::SetpersistentDataPath(dir.Path().string());
        VornicEngine::Application::SettemporaryCachePath(cacheDir.Path().string());
        Run("root = '" + dir.Path().string() + "' cache = '" + cacheDir.Path().string() + "'");
        Run(R"(
            function hex(s)
                local out = {}
                for i = 1, #s do out[#out + 1] = string.format('%02X', s:byte(i)) end
                return table.concat(out, ' ')
            end
            function err(f, ...)
                local ok, e = pcall(f, ...)
                if ok then return 'no error' end
                return tostring(e)
            end
            function readback(w) return hex(BinaryReader.Create(w:ToOctets()):ReadAllBytes()) end
        )");
    }

    void TearDown() override {
        std::filesystem::current_path(m_cwd);
        VornicEngine::Application::SetpersistentDataPath(m_persistent);
        VornicEngine::Application::SettemporaryCachePath(m_cache);
        BindingFixture::TearDown();
    }

    // The path of `relative` under the root.
    std::string At(const std::string& relative) const { return (dir.Path() / relative).string(); }

    // The object behind a script global.
    System::Object* Global(const char* name) {
        LuaDLL::lua_getglobal(L, name);
        System::Object* obj = LuaInterface::LuaStatic::FindObj(L, -1);
        LuaDLL::lua_pop(L, 1);
        return obj;
    }

    TempDir dir{"gc_io_"};
    TempDir cacheDir{"gc_io_cache_"};

private:
    std::filesystem::path m_cwd;
    std::string m_persistent;
    std::string m_cache;
};

}  // namespace BindingTest
