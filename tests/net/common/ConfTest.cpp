// VASK::Common::Conf: comments, sections, the first "=", pairs before the first header, repeated
// sections and keys, the errors that end a parse, and reading an unchanged file only once.
#include "net/common/Conf.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace {

using VASK::Common::Conf;

// An expected "" covers an empty value as well as an absent key or section, because find answers
// all of them alike.
struct Lookup {
    const char* section;
    const char* key;
    const char* value;
};

// Each test writes its files into a directory of its own, but the Conf they are read into is one
// shared instance. A reference from an earlier Read therefore shows the contents of the file read
// last.
class ConfTest : public ::testing::Test {
protected:
    void SetUp() override { m_dir = MakeTempDir("gc_conf_"); }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The temporary ofstream is closed at the end of its statement, so the text is on disk before
    // GetInstance opens the file. Binary mode keeps "\r\n" and non-ASCII bytes exactly as given.
    Conf& Read(const std::string& name, const std::string& text, const std::string& charset = "") {
        const auto path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return Conf::GetInstance(path.string(), charset);
    }

    std::filesystem::path m_dir;
};

TEST_F(ConfTest, ParsesSectionsKeysAndComments) {
    Conf& conf = Read("a.conf",
                      "before = first section\n"
                      "# a comment = not a pair\n"
                      "; another = comment\n"
                      "\n"
                      "[  General Options  ]\r\n"
                      "  name   =  value with spaces  \r\n"
                      "url = http://host/?a=b=c\n"
                      "dup = 1\n"
                      "dup = 2\n"
                      "empty =\n"
                      "[Second]\n"
                      "k=v\n"
                      "   [Third] trailing text\n"
                      "Key = upper\n"
                      "key = lower\n"
                      "[Second]\n"
                      "other = replaces the first Second\n");
    // "before" stands above the first header and lands in that header's section. The second
    // [Second] replaces the first instead of merging with it, so "k" is gone, while a repeated key
    // keeps its last value. Names are case-sensitive.
    const Lookup lookups[] = {
        {"General Options", "before", "first section"},
        {"General Options", "name", "value with spaces"},
        {"General Options", "url", "http://host/?a=b=c"},
        {"General Options", "dup", "2"},
        {"General Options", "empty", ""},
        {"General Options", "# a comment", ""},
        {"Second", "k", ""},
        {"Second", "other", "replaces the first Second"},
        {"Third", "Key", "upper"},
        {"Third", "key", "lower"},
        {"third", "key", ""},
        {"Absent", "k", ""},
    };
    for (const Lookup& l : lookups) EXPECT_EQ(conf.find(l.section, l.key), l.value) << l.section << "/" << l.key;
    EXPECT_EQ(conf.confhash.size(), 3u);
}

// Pairs above the first header wait for a section to join; with no header they are dropped.
TEST_F(ConfTest, FileWithoutHeadersYieldsNoSections) {
    Conf& conf = Read("b.conf", "a = 1\nb = 2\n");
    EXPECT_TRUE(conf.confhash.empty());
    EXPECT_EQ(conf.find("", "a"), "");
}

TEST_F(ConfTest, ErrorsEndTheParseAndKeepCompletedSections) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> sections;
    };
    // A section is stored only once the next header has been parsed or the file ends. In the first
    // case "[two" fails before [one] is stored; in the second, [two] has closed [one] but is
    // itself still open at "junk", and [three] is not reached.
    const Case cases[] = {
        {"header without ]", "[one]\na=1\n[two\nb=2\n", {}},
        {"pair without =", "[one]\na=1\n[two]\nb=2\njunk\n[three]\nc=3\n", {"one"}},
        {"broken in the first section", "[one]\nbroken\n", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        // A parse error does not leave GetInstance as an exception; it is printed to stdout, hence
        // the capture. Each case has its own file name, so none is taken for an unchanged file and
        // skipped.
        Conf& conf = Read("err" + std::to_string(n++) + ".conf", c.text);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_NE(printed.find("FormatException"), std::string::npos) << printed;
        std::vector<std::string> names;
        for (const auto& [name, map] : conf.confhash) names.push_back(name);
        EXPECT_EQ(names, c.sections);
    }
}

TEST_F(ConfTest, UnchangedFileIsReadOnceAndMissingFileChangesNothing) {
    Conf& conf = Read("c.conf", "[s]\nk = file\n");
    // Values that exist only in memory: a second parse of the file would wipe them out, which
    // makes a re-read visible.
    conf.put("s", "k", "memory");
    conf.put("new", "x", "y");
    // Same file, same time stamp: not parsed again, so what was put stays.
    EXPECT_EQ(&Conf::GetInstance((m_dir / "c.conf").string(), ""), &conf);
    EXPECT_EQ(conf.find("s", "k"), "memory");
    EXPECT_EQ(conf.find("new", "x"), "y");
    // A file that does not exist leaves everything, the charset aside.
    Conf::GetInstance((m_dir / "missing.conf").string(), "utf-8");
    EXPECT_EQ(conf.find("s", "k"), "memory");
    // The remembered path still names the last file actually read, not the missing one.
    EXPECT_EQ(*conf.conffile, m_dir / "c.conf");
    EXPECT_EQ(conf.charset, "utf-8");
    // Another file is read even when written within the same time-stamp tick.
    Read("d.conf", "[s]\nk = other\n");
    EXPECT_EQ(conf.find("s", "k"), "other");
    // Reading a file replaces all sections, so those added with put go too.
    EXPECT_EQ(conf.find("new", "x"), "");
    // A changed file is read again.
    const auto path = m_dir / "d.conf";
    std::ofstream(path, std::ios::binary) << "[s]\nk = changed\n";
    // The time stamp is moved on by hand, since a rewrite this soon could carry the same one and
    // the file would count as unchanged.
    std::filesystem::last_write_time(path, conf.mtime + std::chrono::seconds(1));
    Conf::GetInstance(path.string(), "");
    EXPECT_EQ(conf.find("s", "k"), "changed");
}

TEST_F(ConfTest, ReadsInTheGivenCharset) {
    // "名" in GBK is C3 FB.
    Conf& conf = Read("gbk.conf", "[s]\nname = \xC3\xFB\n", "GBK");
    EXPECT_EQ(conf.find("s", "name"), "\xE5\x90\x8D");
    // The same character stored as UTF-8 must come out as the same three bytes: find returns UTF-8
    // whichever charset the file had.
    Read("utf8.conf", "[s]\nname = \xE5\x90\x8D\n", "utf-8");
    EXPECT_EQ(conf.find("s", "name"), "\xE5\x90\x8D");
    Conf::GetInstance((m_dir / "missing").string(), "GBK");
}

}  // namespace
