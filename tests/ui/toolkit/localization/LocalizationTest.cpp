// The localization tables: reading both formats, lookups with their fallbacks and variants,
// merging, language choice with its stored preference, and the localised label.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "ToolkitFixture.h"
#include "engine/core/Application.h"
#include "engine/app/PlayerPrefs.h"
#include "engine/assets/TextAsset.h"
#include "support/TempDir.h"
#include "ui/toolkit/input/UICamera.h"
#include "system/Text/Utf.h"
#include "ui/toolkit/controls/LanguageSelection.h"
#include "ui/toolkit/controls/UIInput.h"
#include "ui/toolkit/controls/UILocalize.h"
#include "ui/toolkit/controls/UIPopupList.h"
#include "ui/toolkit/localization/ByteReader.h"
#include "ui/toolkit/localization/Localization.h"
#include "ui/toolkit/root/UIRoot.h"
#include "ui/toolkit/text/UILabel.h"

namespace ToolkitTests {
namespace {

// Feeds localization tables from strings in memory and checks the texts, the current language, the
// stored preference and the change announcements that follow. Tables load on the first lookup, so
// a test serves its files and stores any preferred language before it asks for a text.
// Localization and the control scheme are static state, so the fixture resets both before and
// after each test. A test that needs a second load calls Reset and then Serve again. The last
// tests attach components to scene objects and check that they follow a language change.
class LocalizationTest : public ToolkitFixture {
protected:
    LocalizationTest() {
        Application::SetpersistentDataPath(m_dir.Path().string());
        Localization::Reset();
        // Lookups depend on the control scheme, so each test starts from one that selects no
        // variant row.
        UICamera::SetcurrentScheme(UICamera::ControlScheme::Mouse);
    }
    ~LocalizationTest() override {
        Localization::Reset();
        UICamera::SetcurrentScheme(UICamera::ControlScheme::Mouse);
        Application::SetpersistentDataPath("");
    }
    // Serves the main table (and language files) from memory, as the built-in assets would.
    void Serve(std::map<std::string, std::string> files) {
        // The lambda owns the files, so they outlive the call to Serve. An unknown name gives no
        // value, which is different from a file that is empty.
        Localization::loadFunction = [files = std::move(files)](const std::string& name) -> std::optional<std::string> {
            const auto at = files.find(name);
            if (at == files.end()) return std::nullopt;
            return at->second;
        };
    }
    static std::string Text(const std::string& key) { return Localization::Get(key).value_or("<none>"); }

    TempDir m_dir;
};

TEST(ByteReaderTest, CsvRecordsAndKeyValueLines) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::vector<std::string>> records;
    };
    // In these literals \\n is two characters, a backslash and an n, while \n is a real line end.
    // The reader turns the first into a line feed inside the cell; the second ends the record
    // unless a quote is open.
    const Case cases[] = {
        {"plain fields, empty lines skipped, CRLF ends", "a,b,c\r\n\r\nd,e\n", {{"a", "b", "c"}, {"d", "e"}}},
        {"a trailing comma adds no field", "k,v,\n", {{"k", "v"}}},
        {"empty middle field", "k,,v\n", {{"k", "", "v"}}},
        {"quoted comma and doubled quote", "k,\"x, \"\"y\"\"\",z\n", {{"k", "x, \"y\"", "z"}}},
        {"a quoted cell over two lines keeps one line feed",
         "k,\"one\r\ntwo\",z\nn,m\n",
         {{"k", "one\ntwo", "z"}, {"n", "m"}}},
        {"backslash-n anywhere", "k,a\\nb\n", {{"k", "a\nb"}}},
        {"a quote opened at the line's end continues", "k,\"\nrest\"\n", {{"k", "\nrest"}}},
        {"byte-order mark", "\xEF\xBB\xBFKEY,English\n", {{"KEY", "English"}}},
        {"unclosed quote at the end drops the record", "a,b\nk,\"open\n", {{"a", "b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ReadCSV gives one record per call and no value at the end. A blank line in the middle
        // must be skipped inside the call, or the loop would stop before "d,e".
        ByteReader reader(c.bytes);
        std::vector<std::vector<std::string>> got;
        while (auto r = reader.ReadCSV()) got.push_back(*r);
        EXPECT_EQ(got, c.records);
    }
    // Lines are cut at the first '=', so "a=b=c" gives a and "b=c". Spaces around key and value
    // are trimmed, a later "name" replaces the earlier one, and lines without '=', with an empty
    // key or with an empty value are dropped.
    ByteReader kv("// comment\n  name  =  Mira  \nnoequals\n=value\nkey=\nmulti=a\\nb\nname=Later\na=b=c\n");
    const std::map<std::string, std::string> expected = {{"name", "Later"}, {"multi", "a\nb"}, {"a", "b=c"}};
    EXPECT_EQ(kv.ReadDictionary(), expected);
}

TEST_F(LocalizationTest, StoredLanguageFallbacksAndMissingKeys) {
    // Stored before the first lookup, because that lookup loads the table and picks the language
    // from this preference.
    PlayerPrefs::SetString("Language", "Deutsch");
    Serve({{"Localization", "KEY,English,Deutsch\nHello,Hello,Hallo\nOnlyEnglish,Yes,\nShort,Short row\n"}});
    EXPECT_EQ(Text("Hello"), "Hallo");
    EXPECT_EQ(Localization::language(), "Deutsch");
    EXPECT_EQ(Text("OnlyEnglish"), "Yes") << "an empty cell falls back to the first language";
    EXPECT_EQ(Text("Short"), "Short row") << "a short row gives empty cells for the languages it misses";
    // An absent key comes back as its own text, so it shows on screen, while an empty key gives no
    // value.
    EXPECT_EQ(Text("Absent"), "Absent");
    EXPECT_EQ(Localization::Get(""), std::nullopt);
    EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Deutsch"}));
    EXPECT_TRUE(Localization::HasLanguage("Deutsch"));
    // Language names are compared with case.
    EXPECT_FALSE(Localization::HasLanguage("deutsch"));
    EXPECT_TRUE(Localization::Exists("Hello"));
    EXPECT_FALSE(Localization::Exists("Absent"));
}

TEST_F(LocalizationTest, SchemeVariantsAndOverrides) {
    // A variant row is the key plus " Mobile" or " Controller", looked up under the Touch or
    // Controller scheme.
    Serve({{"Localization", "KEY,English\nHint,Click it\nHint Mobile,\"\"\nTap,Tap\nTap Controller,Press A\n"}});
    struct Case {
        UICamera::ControlScheme scheme;
        const char* key;
        const char* text;
    };
    // Under Controller, "Hint" has no " Controller" row, so the plain "Click it" is used; "Tap"
    // has one and becomes "Press A".
    const Case cases[] = {
        {UICamera::ControlScheme::Mouse, "Hint", "Click it"},
        {UICamera::ControlScheme::Touch, "Hint", ""},  // the mobile row wins even when empty
        {UICamera::ControlScheme::Controller, "Hint", "Click it"},
        {UICamera::ControlScheme::Controller, "Tap", "Press A"},
        {UICamera::ControlScheme::Touch, "Tap", "Tap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(static_cast<int>(c.scheme)));
        UICamera::SetcurrentScheme(c.scheme);
        EXPECT_EQ(Text(c.key), c.text);
    }
    UICamera::SetcurrentScheme(UICamera::ControlScheme::Mouse);
    // A replacement stands in front of the loaded table and leaves the row itself alone, so the
    // table's text returns once it is gone.
    Localization::ReplaceKey("Hint", "Overridden");
    EXPECT_EQ(Text("Hint"), "Overridden");
    EXPECT_FALSE(Localization::Exists("Nothing")) << "overrides are not consulted";
    // An empty replacement removes the override; it does not make the text empty.
    Localization::ReplaceKey("Hint", "");
    EXPECT_EQ(Text("Hint"), "Click it");
    Localization::ReplaceKey("Hint", "Again");
    Localization::ClearReplacements();
    EXPECT_EQ(Text("Hint"), "Click it");
}

// Follows one table through a merge, several language changes and a load made from inside the
// announcement callback.
TEST_F(LocalizationTest, MergingAThirdLanguageAndReplacingTables) {
    Serve({{"Localization", "KEY,English,Deutsch\nHello,Hello,Hallo\nBye,Bye,Tschuess\nHello,Hi,Servus\n"}});
    EXPECT_EQ(Text("Hello"), "Hi") << "the later row wins";
    EXPECT_EQ(Logged(LogType::Warning), (std::vector<std::string>{"Localization key 'Hello' is already present"}));
    int announced = 0;
    // Set after the first lookup, so the initial load is not counted.
    Localization::onLocalize = [&] { ++announced; };
    // Columns are matched by header name, not position: English is third in this header but first
    // in the loaded table, and "See you" still lands in it. Francais is new and goes to the end of
    // the language list.
    ASSERT_TRUE(Localization::LoadCSV("KEY,Francais,English\nBye,Salut,See you\nNew,Nouveau,New\n", true));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Deutsch", "Francais"}));
    Localization::Setlanguage("Francais");
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(Text("Hello"), "Hi") << "an old key shows its first-language text in the new column";
    EXPECT_EQ(Text("Bye"), "Salut");
    EXPECT_EQ(Text("New"), "Nouveau");
    Localization::Setlanguage("English");
    EXPECT_EQ(Text("Bye"), "See you");
    EXPECT_EQ(announced, 3);
    // Setlanguage also stores the choice as the preference read at the next load.
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "English");

    // A table loaded from inside the callback merges and calls nobody.
    Localization::onLocalize = [&] {
        ++announced;
        Localization::LoadCSV("KEY,English\nInner,Inside\n");
    };
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nOuter,Outside\n"));
    EXPECT_EQ(announced, 4);
    EXPECT_EQ(Text("Outer"), "Outside");
    EXPECT_EQ(Text("Inner"), "Inside");

    EXPECT_FALSE(Localization::LoadCSV("KEY\nHello\n", true)) << "one header field is no table";
    // One byte over the limit is refused, and the check after it shows that the tables already
    // loaded stay as they were.
    EXPECT_FALSE(Localization::LoadCSV(std::string(Localization::kMaxAssetBytes + 1, 'a')));
    EXPECT_EQ(Text("Outer"), "Outside");
}

TEST_F(LocalizationTest, SetKeysAndLanguagesFromCode) {
    Serve({{"Localization", "KEY,English\nHello,Hello\n"}});
    // The table has no Deutsch column; setting a text for it adds the language, which can then be
    // chosen below.
    Localization::Set("Deutsch", "Hello", "Hallo");
    // Set for English only, yet it also reads under Deutsch.
    Localization::Set("English", "Fresh", "New text");
    Localization::Setlanguage("Deutsch");
    EXPECT_EQ(Text("Hello"), "Hallo");
    EXPECT_EQ(Text("Fresh"), "New text") << "a new key's first entry is set too";
}

TEST_F(LocalizationTest, SingleLanguageFilesAndTheLanguageSetter) {
    int announced = 0;
    // There is no main table here, so the file named after the stored language is used. It holds
    // key and value lines in place of CSV.
    Serve({{"Espanol", "// menu\nStart = Empezar\nQuit=Salir\\nya\n"}});
    Localization::onLocalize = [&] { ++announced; };
    PlayerPrefs::SetString("Language", "Espanol");
    EXPECT_EQ(Text("Start"), "Empezar");
    EXPECT_EQ(Text("Quit"), "Salir\nya");
    EXPECT_EQ(Localization::knownLanguages(), std::vector<std::string>{"Espanol"});
    // The load set off by the first lookup announces once; the second lookup uses what is already
    // loaded.
    EXPECT_EQ(announced, 1);
    Localization::Setlanguage("Espanol");
    EXPECT_EQ(announced, 1) << "the same language does nothing";
    // Without a language argument the text goes to the language in use.
    Localization::Set("Extra", "Mas");
    EXPECT_EQ(Text("Extra"), "Mas");

    // An empty language with no single-language entries clears both tables and the preference.
    Localization::Reset();
    Serve({{"Localization", "KEY,English\nHello,Hello\n"}});
    EXPECT_EQ(Text("Hello"), "Hello");
    Localization::Setlanguage("");
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
    EXPECT_TRUE(Localization::dictionary().empty());
}

TEST_F(LocalizationTest, NoDataIsAnErrorAndAnUnknownLanguageFallsBack) {
    Serve({});
    // With no data at all the lookup gives no value, unlike an absent key in a loaded table, which
    // gives the key back.
    EXPECT_EQ(Localization::Get("Hello"), std::nullopt);
    EXPECT_EQ(Logged(LogType::Error), std::vector<std::string>{"No localization data present"});

    // Drops the loaded state, so the next lookup loads again and reads the new preference.
    Localization::Reset();
    PlayerPrefs::SetString("Language", "Klingon");
    Serve({{"Localization", "KEY,English,Deutsch\nHello,Hello,Hallo\n"}});
    EXPECT_EQ(Text("Hello"), "Hello");
    // The fallback is the first language in the header.
    EXPECT_EQ(Localization::language(), "English");
    EXPECT_EQ(Logged(LogType::Warning), std::vector<std::string>{"Language not found: Klingon"});

    // An oversized asset is refused as if it were missing.
    Localization::Reset();
    // One byte over the limit, so the asset counts as absent and the lookup gives no value.
    Serve({{"Localization", std::string(Localization::kMaxAssetBytes + 1, 'x')}});
    EXPECT_EQ(Localization::Get("Hello"), std::nullopt);
}

// Under a UIRoot, a label with UILocalize takes its text at the start and again on each language
// change made here.
TEST_F(LocalizationTest, ALocalisedLabelFollowsTheLanguage) {
    Serve({{"Localization", "KEY,English,Deutsch\nTitle,Title,Titel\n"}});
    auto rootGo = Node("root");
    keep.push_back(rootGo);
    rootGo->AddComponent<UIRoot>();
    auto go = Node("title", rootGo.Get());
    auto* label = go->AddComponent<UILabel>();
    label->Settext("Title");  // the design-time text is the key
    auto* loc = go->AddComponent<UILocalize>();
    Frames(1);
    // No key was given, so the label's own text became the key at the start. It has to be kept,
    // because the label's text is replaced by the translation.
    EXPECT_EQ(loc->key, "Title");
    EXPECT_EQ(label->textUtf8(), "Title");
    Localization::Setlanguage("Deutsch");
    // No frame runs after Setlanguage: the text is already new when the call returns.
    EXPECT_EQ(label->textUtf8(), "Titel") << "the broadcast reached the label";
    loc->Setvalue("");
    EXPECT_EQ(label->textUtf8(), "Titel") << "an empty text does nothing";
}

// When the localised label is the one its input field shows, the translation goes to the field's
// default text.
TEST_F(LocalizationTest, AnInputFieldsLabelGetsTheDefaultText) {
    Serve({{"Localization", "KEY,English,Deutsch\nName,Your name,Dein Name\n"}});
    auto rootGo = Node("root");
    keep.push_back(rootGo);
    rootGo->AddComponent<UIRoot>();
    auto fieldGo = Node("field", rootGo.Get());
    auto* input = fieldGo->AddComponent<UIInput>();
    auto labelGo = Node("text", fieldGo.Get());
    auto* label = labelGo->AddComponent<UILabel>();
    label->Settext("Name");
    input->label = Ref<UILabel>(label);
    labelGo->AddComponent<UILocalize>();
    Frames(1);
    EXPECT_EQ(System::Text::Utf::ToUtf8(input->defaultText()), "Your name");
    Localization::Setlanguage("Deutsch");
    EXPECT_EQ(System::Text::Utf::ToUtf8(input->defaultText()), "Dein Name");

    // A label under a field that shows another label keeps a text of its own.
    auto otherGo = Node("hint", fieldGo.Get());
    auto* other = otherGo->AddComponent<UILabel>();
    other->Settext("Name");
    otherGo->AddComponent<UILocalize>();
    Frames(1);
    EXPECT_EQ(other->textUtf8(), "Dein Name");
    EXPECT_EQ(System::Text::Utf::ToUtf8(input->defaultText()), "Dein Name");
}

TEST_F(LocalizationTest, ALanguageSelectionListsAndChoosesLanguages) {
    Serve({{"Localization", "KEY,English,Deutsch\nTitle,Title,Titel\n"}});
    auto go = Node("languages");
    keep.push_back(go);
    // Kept inactive until both components are present, so that neither starts without the other.
    go->SetActive(false);
    auto* list = go->AddComponent<UIPopupList>();
    go->AddComponent<LanguageSelection>();
    go->SetActive(true);
    Frames(1);
    // The list starts out empty here and is filled with the known languages in header order.
    EXPECT_EQ(list->items, (std::vector<std::optional<std::string>>{"English", "Deutsch"}));
    // Choosing an entry changes the language itself, so texts looked up afterwards come from that
    // column.
    list->Setvalue("Deutsch");
    EXPECT_EQ(Localization::language(), "Deutsch");
    EXPECT_EQ(Text("Title"), "Titel");
}

}  // namespace
}  // namespace ToolkitTests
