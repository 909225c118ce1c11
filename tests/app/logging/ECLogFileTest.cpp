/*
 * Checks the log file that ECLogFile writes: which messages reach it, how its lines look, who may
 * read it, how large it grows and what happens to it at the next start. Each test works in its own
 * temporary folder, with a fake bootstrap for the settings and a fixed clock, so whole lines can
 * be compared. Start creates the logger, messages go through Debug or straight to WriteLog, and
 * Stop destroys the logger so that another Start can back up the old file. Several tests plant
 * links at the log's names between these steps and check that the linked files stay unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "FakeBootstrap.h"
#include "support/TempDir.h"
#include "support/TestNames.h"
#include "app/logging/ECLogFile.h"
#include "app/logging/ECLogLevel.h"
#include "app/services/PlatformConfig.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "system/Exception.h"

using VornicEngine::Debug;
using VornicEngine::LogType;

namespace {

// 2024-01-02 03:04:05 UTC.
constexpr int64_t kNowMs = 1'704'164'645'000;

class LogFileFixture : public EngineFixture {
protected:
    void SetUp() override {
        m_clock.SetUtcNowMilliseconds(kNowMs);
        // The bias is what is added to local time to get UTC, so -480 minutes puts local time 8
        // hours ahead: 03:04:05 UTC is written as 11:04:05.
        m_clock.SetTimeZoneBiasMinutes(-480);  // UTC+8
        m_bootstrap.assetsPath = m_dir.Path().string();
        VornicEngine::Application::SetstreamingAssetsPath((m_dir.Path() / "streaming").string());
        m_dir.Write("streaming/config/platform.xml", R"(<p value="default"/>)");
        PlatformConfig::SetFileReader(nullptr);
    }
    // The cached platform settings are static; without the reset the next test would still see
    // those read from this test's folder.
    void TearDown() override { PlatformConfig::ResetCache(); }

    void Start() { ECLogFile::Touch(); }
    // DestroyImmediate takes effect before it returns, so a test may inspect or replace the files
    // right after. An instance must exist, or this follows a null pointer.
    void Stop() { VornicEngine::Object::DestroyImmediate(ECLogFile::Instance()->gameObject()); }
    // Reads the file afresh on each call, so a stored result is a snapshot that later messages do
    // not change.
    std::string File() const { return TempDir::Read(m_dir.Path() / "logs" / "gamelog.txt"); }
    bool HasErrorFlag() const { return std::filesystem::exists(m_dir.Path() / "logs" / "has-error"); }

    TempDir m_dir;
    FakeBootstrap m_bootstrap;
};

// The kind numbers are not in order of severity: an exception is kind 4 and yet the first to pass
// as the level rises, followed by errors and assertions together. A kind outside the known ones
// passes at All only.
TEST(LogLevel, KindByLevelTable) {
    // Rows: levels None..All; columns: kinds error, assertion, warning, message, exception, other.
    const bool expected[6][6] = {
        {false, false, false, false, false, false},  // None
        {false, false, false, false, true, false},   // Exception
        {true, true, false, false, true, false},     // Error
        {true, true, true, false, true, false},      // Warning
        {true, true, true, true, true, false},       // Log
        {true, true, true, true, true, true},        // All
    };
    for (int level = 0; level <= 5; ++level) {
        for (int kind = 0; kind <= 5; ++kind) {
            EXPECT_EQ(ECLogLevelExtension::IsIncluded(static_cast<ECLogLevel>(level), kind), expected[level][kind])
                << "level " << level << " kind " << kind;
        }
    }
}

struct FilterCase {
    const char* name;
    ECLogLevel level;
    std::vector<std::string> written;  // texts of the kinds that reach the file
};

class LogFilter : public LogFileFixture, public ::testing::WithParamInterface<FilterCase> {};

// Sends one message of each kind at the given level and compares the file with the list of
// expected texts.
TEST_P(LogFilter, OnlyPassingKindsAndInfoMessagesReachTheFile) {
    const FilterCase& c = GetParam();
    m_bootstrap.level = c.level;
    Start();
    Debug::LogError("an error");
    Debug::LogAssertion("an assertion");
    Debug::LogWarning("a warning");
    Debug::Log("a message");
    Debug::LogMessage(LogType::Exception, "an exception", "at somewhere");
    Debug::Log("[info] always");
    const std::string file = File();
    // Goes through all five texts, not only the wanted ones, so a kind that slips past the filter
    // fails as well as one that is lost.
    for (const char* text : {"an error", "an assertion", "a warning", "a message", "an exception"}) {
        const bool wanted = std::find(c.written.begin(), c.written.end(), text) != c.written.end();
        EXPECT_EQ(file.find(text) != std::string::npos, wanted) << text << "\n" << file;
    }
    // The colon and space end the time stamp, so the match also shows that no kind prefix comes
    // before the text. It must hold at every level, None included.
    EXPECT_NE(file.find(": [info] always\n"), std::string::npos) << "the [info] bypass";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LogFilter,
    ::testing::Values(
        FilterCase{"none", ECLogLevel::None, {}}, FilterCase{"exception", ECLogLevel::Exception, {"an exception"}},
        FilterCase{"warning", ECLogLevel::Warning, {"an error", "an assertion", "a warning", "an exception"}},
        FilterCase{"all", ECLogLevel::All, {"an error", "an assertion", "a warning", "a message", "an exception"}}),
    CaseName());

TEST_F(LogFileFixture, LinesCarryTheLocalDateAndTheKindsPrefix) {
    Start();
    Debug::LogError("bad");
    Debug::LogAssertion("odd");
    Debug::LogWarning("careful");
    Debug::Log("plain");
    Debug::LogMessage(LogType::Exception, "System.Exception: boom", "trace line");
    const std::string file = File();
    const std::string stamp = "01/02/2024 11:04:05: ";
    // Searching backwards from position 0 can only match at the very start, which makes the system
    // info the first line of the file.
    EXPECT_EQ(file.rfind(stamp + "[systeminfo] platform=android:deviceModel=", 0), 0u) << file;
    // Errors and exceptions are written as text, colon, line break, trace, line break. With an
    // empty trace this leaves the blank line after "bad:"; the other kinds take a single line
    // without a trace.
    for (const std::string& line :
         {stamp + "[error] bad:\n\n", stamp + "[unknownerror] odd\n", stamp + "[warning] careful\n", stamp + "plain\n",
          stamp + "[exception] System.Exception: boom:\ntrace line\n"}) {
        EXPECT_NE(file.find(line), std::string::npos) << line << "\n--- file:\n" << file;
    }
    EXPECT_EQ(file.find("# GameLog path"), std::string::npos) << "logged before the handler was hooked";
    ECLogFile::Instance()->Log("tagged", "net");
    // An empty tag writes no brackets at all.
    ECLogFile::Instance()->Log("untagged", "");
    EXPECT_NE(File().find(stamp + "[net] tagged\n" + stamp + "untagged\n"), std::string::npos) << File();
}

TEST_F(LogFileFixture, LogFilesAndFoldersAreTheOwnersOnly) {
    namespace fs = std::filesystem;
    // With a mask of zero the system strips no permission bits, so the modes checked below must
    // come from the logger. The mask belongs to the whole process, hence it is put back before the
    // checks.
    const mode_t mask = ::umask(0);  // a permissive mask, and folders left by an earlier run open to all
    fs::create_directories(m_dir.Path() / "logs" / "backup");
    fs::permissions(m_dir.Path() / "logs", fs::perms::all);
    Start();
    Debug::LogError("an error");
    Stop();
    Start();  // the second start backs the first log up
    ::umask(mask);
    const auto logs = m_dir.Path() / "logs";
    // Both folders existed with wider permissions before the first start, so it is not enough to
    // create new folders with the right mode.
    for (const fs::path& dir : {logs, logs / "backup"})
        EXPECT_EQ(fs::status(dir).permissions(), fs::perms::owner_all) << dir;
    // The backup is checked as well as the live file, since it holds the same lines.
    for (const fs::path& file : {logs / "gamelog.txt", logs / "backup" / "gamelog.txt"}) {
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
    }
}

// Links planted at the log's names are never written or read through: the backup replaces a link at its
// name, a link in the log's place is not taken into the backup, and what they point at stays as it was.
TEST_F(LogFileFixture, PlantedLinksAtTheLogsNamesLeadNowhere) {
    namespace fs = std::filesystem;
    TempDir outside;
    outside.Write("victim.txt", "victim");
    outside.Write("secret.txt", "secret");
    // Group read makes this mode differ from the one the log files get, so a permission change
    // made through the link would show.
    fs::permissions(outside.Path() / "victim.txt",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path logs = m_dir.Path() / "logs";
    Start();
    Debug::Log("the first run");
    Stop();
    fs::create_directories(logs / "backup");
    // The first start had no earlier log to back up, so this name is still free for the link.
    fs::create_symlink(outside.Path() / "victim.txt", logs / "backup" / "gamelog.txt");
    Start();
    EXPECT_EQ(TempDir::Read(outside.Path() / "victim.txt"), "victim");
    EXPECT_EQ(fs::status(outside.Path() / "victim.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::is_symlink(logs / "backup" / "gamelog.txt"));
    // The backup was really made and not just skipped because of the link.
    EXPECT_NE(TempDir::Read(logs / "backup" / "gamelog.txt").find("the first run"), std::string::npos);
    Stop();

    // Now the link takes the place of the log itself, the source of the next backup. Following it
    // would copy the outside file's text into the backup.
    fs::remove(logs / "gamelog.txt");
    fs::create_symlink(outside.Path() / "secret.txt", logs / "gamelog.txt");
    Start();
    EXPECT_EQ(TempDir::Read(logs / "backup" / "gamelog.txt").find("secret"), std::string::npos);
    EXPECT_EQ(TempDir::Read(outside.Path() / "secret.txt"), "secret");
    EXPECT_FALSE(fs::is_symlink(logs / "gamelog.txt"));
    // The first checks cover the start alone; this line shows that later writes also go to the
    // logger's own file.
    Debug::Log("the third run");
    EXPECT_NE(File().find("the third run"), std::string::npos);
    EXPECT_EQ(TempDir::Read(outside.Path() / "secret.txt"), "secret");
}

// A hard link planted at the error flag's name while the client runs is replaced, not emptied and made
// owner-only through: the file it names keeps its bytes and its mode.
TEST_F(LogFileFixture, AHardLinkAtTheErrorFlagLeadsNowhere) {
    namespace fs = std::filesystem;
    TempDir outside;
    outside.Write("victim.txt", "victim");
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(outside.Path() / "victim.txt", mode);
    Start();
    // Planted after Start because a start removes the flag, and the link would go with it.
    fs::create_hard_link(outside.Path() / "victim.txt", m_dir.Path() / "logs" / "has-error");
    Debug::LogError("an error");
    EXPECT_TRUE(HasErrorFlag());
    EXPECT_EQ(TempDir::Read(outside.Path() / "victim.txt"), "victim");
    EXPECT_EQ(fs::status(outside.Path() / "victim.txt").permissions(), mode);
    // The victim's file would count two names, so a count of one proves that the flag is now a
    // file of its own.
    EXPECT_EQ(fs::hard_link_count(m_dir.Path() / "logs" / "has-error"), 1u);
}

// A line written after the logger stopped opens the file again: a hard link planted at its name in the
// meantime is refused, so the file it leads to gets none of the log's lines.
TEST_F(LogFileFixture, AHardLinkAtTheLogAfterItStoppedGetsNoLines) {
    namespace fs = std::filesystem;
    TempDir outside;
    outside.Write("victim.txt", "victim");
    Start();
    Stop();
    const fs::path log = m_dir.Path() / "logs" / "gamelog.txt";
    fs::remove(log);
    fs::create_hard_link(outside.Path() / "victim.txt", log);
    // The refusal reaches the caller as an exception; the line is not dropped silently.
    EXPECT_THROW(ECLogFile::WriteLog("after the logger stopped"), System::IO::IOException);
    EXPECT_EQ(TempDir::Read(outside.Path() / "victim.txt"), "victim");
    // The name alone again, the line goes to the log's own file.
    fs::remove(log);
    // The refusal does not last: each later call can open the file again once the name is free.
    ECLogFile::WriteLog("after the link went");
    EXPECT_NE(File().find("after the link went"), std::string::npos);
    EXPECT_EQ(TempDir::Read(outside.Path() / "victim.txt"), "victim");
}

TEST_F(LogFileFixture, ErrorFlagLivesFromTheFirstErrorToTheNextStart) {
    Start();
    EXPECT_FALSE(HasErrorFlag());
    Debug::LogAssertion("an assertion");
    Debug::LogWarning("a warning");
    EXPECT_FALSE(HasErrorFlag()) << "an assertion does not count as an error";
    Debug::LogError("an error");
    EXPECT_TRUE(HasErrorFlag());
    // Taken before Stop and compared with the whole backup later, so stopping and backing up must
    // neither add nor lose a byte.
    const std::string firstRun = File();
    Stop();

    Start();
    EXPECT_FALSE(HasErrorFlag()) << "removed at the next start";
    EXPECT_EQ(TempDir::Read(m_dir.Path() / "logs" / "backup" / "gamelog.txt"), firstRun);
    EXPECT_EQ(File().find("an error"), std::string::npos) << "the new file starts empty";
    // The flag was removed at this start, so the exception alone has to bring it back.
    Debug::LogMessage(LogType::Exception, "an exception", "");
    EXPECT_TRUE(HasErrorFlag()) << "an exception sets it too";
}

// Past its size limit the file says so once and takes errors and exceptions only, up to twice the
// limit, where it stops; the next start backs the whole file up and begins a new one without limits.
TEST_F(LogFileFixture, PastItsLimitTheFileKeepsOnlyErrorsUntilTheNextStart) {
    // Set before Start. Each filler line takes 122 bytes: 21 for the stamp, 100 for the text and a
    // line break. Sixty of them make 7320 bytes, well past the limit.
    m_bootstrap.logFileLimitBytes = 4096;
    Start();
    const std::string filler(100, 'm');
    for (int i = 0; i < 60; ++i) Debug::Log(filler);
    const std::string full = File();
    // The 200 extra bytes leave room for the notice.
    EXPECT_LE(full.size(), 4096u + 200u);
    // About 33 filler lines fit into 4096 bytes, so more than 30 shows that the file was filled
    // before messages were refused.
    EXPECT_EQ(std::count(full.begin(), full.end(), '\n') > 30, true);
    const std::string notice =
        "the log file passed its limit of 4096 bytes: until the next start only errors and "
        "exceptions are written";
    // The first and the last match are the same position only if the notice occurs once; with no
    // match at all they are equal too, so the next check requires one.
    EXPECT_EQ(full.find(notice), full.rfind(notice)) << "said once";
    EXPECT_NE(full.find(notice), std::string::npos) << full;
    Debug::Log("a message after the limit");
    Debug::LogWarning("a warning after the limit");
    Debug::LogError("an error after the limit");
    Debug::LogMessage(LogType::Exception, "an exception after the limit", "");
    const std::string after = File();
    for (const char* dropped : {"a message after the limit", "a warning after the limit"}) {
        EXPECT_EQ(after.find(dropped), std::string::npos) << dropped;
    }
    for (const char* kept : {"an error after the limit", "an exception after the limit"}) {
        EXPECT_NE(after.find(kept), std::string::npos) << kept;
    }
    // A repeated error cannot grow it without end either.
    for (int i = 0; i < 200; ++i) Debug::LogError("a repeated error " + filler);
    // Each of the 200 errors would take 149 bytes, 29800 in all, against a hard stop near 8192.
    const std::string capped = File();
    EXPECT_LE(capped.size(), 2 * 4096u + 400u);
    EXPECT_NE(capped.find("the log file passed twice its limit"), std::string::npos);
    Stop();

    Start();
    // The limit does not shorten the backup: the notices and late errors are in it too.
    EXPECT_EQ(TempDir::Read(m_dir.Path() / "logs" / "backup" / "gamelog.txt"), capped);
    Debug::Log("a message of the next run");
    EXPECT_NE(File().find("a message of the next run"), std::string::npos);
    // The new file counts its size from the start again, so an ordinary message is accepted and no
    // notice appears.
    EXPECT_EQ(File().find(notice), std::string::npos);
}

TEST_F(LogFileFixture, NothingIsWrittenWhileTheSwitchIsOffOrTheBootstrapIsGone) {
    Start();
    // The switch is looked up for each message, so it takes effect while the logger runs.
    m_bootstrap.writeLogFile = false;
    Debug::LogError("while off");
    BootstrapAccess::Install(nullptr);
    Debug::LogError("without bootstrap");
    BootstrapAccess::Install(&m_bootstrap);
    m_bootstrap.writeLogFile = true;
    // Messages logged while writing was off are not held back for later: the file gets this one
    // and neither of the two before it.
    Debug::LogError("back on");
    const std::string file = File();
    EXPECT_EQ(file.find("while off"), std::string::npos);
    EXPECT_EQ(file.find("without bootstrap"), std::string::npos);
    EXPECT_NE(file.find("back on"), std::string::npos);
}

// One particular engine error is written with the warning prefix and must not raise the error
// flag. The level is Warning, so the line still passes the filter.
TEST_F(LogFileFixture, TerrainShaderErrorIsWrittenAsAWarning) {
    m_bootstrap.level = ECLogLevel::Warning;
    Start();
    Debug::LogError("Unable to find shaders used for the terrain engine. Please include Nature/Terrain");
    EXPECT_NE(File().find("[warning] Unable to find shaders"), std::string::npos) << File();
    EXPECT_FALSE(HasErrorFlag());
}

// The file is held open while the logger runs, once, and let go when it stops; a line written after
// that opens it again, and the next start writes to its new file, not to the one it backed up.
TEST_F(LogFileFixture, TheFileIsHeldOpenOnceWhileTheLoggerRuns) {
    namespace fs = std::filesystem;
    // The descriptor links resolve to real paths, so the expected path needs its own links
    // resolved too. The weak form accepts a file that does not exist yet.
    const fs::path file = fs::weakly_canonical(m_dir.Path() / "logs" / "gamelog.txt");
    // Counts the process's open descriptors that lead to the log file. Reading a link that has
    // gone gives an error code and an empty path, which matches nothing, so the count goes on.
    const auto openCount = [&file] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            if (fs::read_symlink(entry.path(), ec) == file) ++count;
        }
        return count;
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Start();
        for (int i = 0; i < 3; ++i) Debug::LogError("line " + std::to_string(i) + " of run " + std::to_string(run));
        EXPECT_EQ(openCount(), 1);
        EXPECT_NE(File().find("line 2 of run " + std::to_string(run)), std::string::npos) << "on disk at once";
        // In the first round this looks for run -1, which nothing writes; the check has its effect
        // in the second round.
        EXPECT_EQ(File().find("of run " + std::to_string(run - 1)), std::string::npos) << "a new file each start";
        Stop();
        EXPECT_EQ(openCount(), 0);
    }
    ECLogFile::WriteLog("after the logger stopped");
    EXPECT_NE(File().find("after the logger stopped"), std::string::npos);
}

TEST_F(LogFileFixture, LinesFromManyThreadsArriveWhole) {
    // Four threads write 100 lines each straight through WriteLog, all with the same stamp because
    // the clock stands still.
    Start();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < 100; ++i)
                ECLogFile::WriteLog("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    }
    // All writers must be done before the file is read, or the count would depend on timing.
    for (auto& w : writers) w.join();
    std::istringstream in(File());
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        // Skips what the logger writes itself, such as the system info line.
        if (line.find(" line ") == std::string::npos) continue;
        ++lines;
        // Two mixed lines would put a stamp in the middle of a line or leave one without its
        // start; the total of 4 times 100 catches lines that were lost or joined.
        EXPECT_EQ(line.rfind("01/02/2024 11:04:05: thread ", 0), 0u) << line;
    }
    EXPECT_EQ(lines, 400);
}

}  // namespace
