// The preference store: kinds by key, persistence through its file, and failures that raise and
// keep what was stored.

#include "engine/app/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "system/Exception.h"

namespace EngineTests {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::SetpersistentDataPath(m_dir.Path().string());
    }
    // Reads the store from its file again, as a new run would.
    void Reopen() {
        Application::SetpersistentDataPath("");
        PlayerPrefs::HasKey("");
        Application::SetpersistentDataPath(m_dir.Path().string());
    }
    fs::path File() const { return m_dir.Path() / PlayerPrefs::kFileName; }

    TempDir m_dir;
};

TEST_F(PlayerPrefsTest, KindsByKeySurviveAReopen) {
    PlayerPrefs::SetString("Language", "Deutsch");
    PlayerPrefs::SetString("Chat", "line\none \xE4\xB8\xAD");
    PlayerPrefs::SetInt("Volume", -7);
    PlayerPrefs::SetFloat("Scale", 0.75f);
    PlayerPrefs::SetFloat("Far", INFINITY);
    PlayerPrefs::SetFloat("Odd", std::nanf(""));
    PlayerPrefs::SetString("Changed", "text");
    PlayerPrefs::SetInt("Changed", 3);  // another kind replaces the first
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetString("Language"), "Deutsch");
    EXPECT_EQ(PlayerPrefs::GetString("Chat"), "line\none \xE4\xB8\xAD");
    EXPECT_EQ(PlayerPrefs::GetInt("Volume"), -7);
    EXPECT_EQ(PlayerPrefs::GetFloat("Scale"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Far"), INFINITY);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("Odd")));
    EXPECT_EQ(PlayerPrefs::GetInt("Changed"), 3);

    // A missing key and a key of another kind read as the default.
    struct Case {
        const char* key;
        std::string text;
        int32_t number;
        float real;
    };
    for (const Case& c : {Case{"Missing", "none", 5, 1.5f}, Case{"Changed", "none", 3, 1.5f},
                          Case{"Language", "Deutsch", 5, 1.5f}, Case{"Scale", "none", 5, 0.75f}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "none"), c.text);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 5), c.number);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, 1.5f), c.real);
    }
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
}

TEST_F(PlayerPrefsTest, HasKeyAndDeleteKeyPersist) {
    PlayerPrefs::SetString("Name", "");
    EXPECT_TRUE(PlayerPrefs::HasKey("Name"));  // an empty text is still a value
    PlayerPrefs::SetInt("Level", 4);
    PlayerPrefs::DeleteKey("Name");
    PlayerPrefs::DeleteKey("Never");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Level"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Never"));
}

TEST_F(PlayerPrefsTest, AFailedWriteRaisesAndKeepsTheStoredEntries) {
    PlayerPrefs::SetString("Kept", "yes");
    // A folder where the file should be makes the replacing rename fail.
    fs::remove(File());
    fs::create_directory(File());
    fs::create_directory(File() / "inside");
    EXPECT_THROW(PlayerPrefs::SetString("New", "no"), System::IO::IOException);
    EXPECT_THROW(PlayerPrefs::DeleteKey("Kept"), System::IO::IOException);
    EXPECT_FALSE(PlayerPrefs::HasKey("New"));
    EXPECT_EQ(PlayerPrefs::GetString("Kept"), "yes");
    EXPECT_FALSE(fs::exists(File().string() + ".tmp"));

    // A persistent data path that is missing, or none at all.
    Application::SetpersistentDataPath((m_dir.Path() / "absent" / "deeper").string());
    EXPECT_THROW(PlayerPrefs::SetInt("A", 1), System::IO::IOException);
    Application::SetpersistentDataPath("");
    EXPECT_THROW(PlayerPrefs::SetInt("A", 1), System::IO::IOException);
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsLoggedAndReadAsEmpty) {
    for (const char* content :
         {"{not json", "[1, 2]", "{\"Bad\": 5, \"Good\": {\"int\": 2}, \"Wide\": {\"int\": 9999999999}}"}) {
        SCOPED_TRACE(content);
        {
            std::ofstream out(File(), std::ios::trunc);
            out << content;
        }
        EngineLogCapture logs;
        Reopen();
        const bool parses = content[0] == '{' && content[1] == '"';
        EXPECT_EQ(PlayerPrefs::HasKey("Good"), parses);
        EXPECT_FALSE(PlayerPrefs::HasKey("Bad"));
        EXPECT_FALSE(PlayerPrefs::HasKey("Wide"));
        EXPECT_EQ(logs.CountContaining(LogType::Error, "unreadable preference file"), parses ? 0 : 1);
    }
    // The next write replaces the file with a readable one.
    PlayerPrefs::SetInt("Fresh", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Fresh"), 1);
}

}  // namespace
}  // namespace EngineTests
