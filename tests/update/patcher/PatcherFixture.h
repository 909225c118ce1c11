/*
 * Builds a small patching world in a temporary folder and lets a test drive it frame by frame.
 * SetUp installs hooks that read the fixture's fields when they are called, so a test changes the
 * outcome of a copy, a box or a disk check by setting a field. Publish extends the patch list and
 * serves it again; StartUpdate then runs the stages as a coroutine that advances only while frames
 * are stepped. Hooks can be called from other threads, so events are recorded under a mutex and
 * several switches are atomic.
 */
#pragma once
// The resource-update stages end to end without the update routine: a temporary assets folder, an
// installed package with base resources, a loopback patch server, and environments for the bridge
// and the stages whose screens, boxes and telemetry are recorded. RunUpdate starts the stages the
// way the update routine does, followed by a marker for "the game starts".

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DigestText.h"
#include "app/tasks/MainThreadTask.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "update/ResourceUpdate.h"
#include "update/patcher/Patcher.h"

namespace PatcherTests {

namespace fs = std::filesystem;
using PatcherSpace::Patcher;

inline std::string Sha256(const std::string& bytes) {
    // Sized for the largest digest OpenSSL offers; the call sets the length actually used, 32
    // bytes for SHA-256.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    return DigestText::Hex(digest, length);
}

// The patcher compares MD5 text exactly and expects upper case. The cast to unsigned char is
// needed because toupper is undefined for negative values.
inline std::string UpperMd5(const std::string& bytes) {
    std::string text = DigestText::Md5(bytes);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A file that cannot be opened reads as empty text, so a test that must tell missing from empty
// has to check existence as well.
inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// What the update screen was told, last value of each part.
class RecordingPanel : public ResourceUpdate::Panel {
public:
    bool Exists() const override { return !destroyed; }
    void SetProgramTextVisible(bool visible) override { programText = visible; }
    void SetResourceTextVisible(bool visible) override { resourceText = visible; }
    void SetResLocalVersion(const std::string& text) override { localVersion = text; }
    void SetResNewestVersion(const std::string& text) override { newestVersion = text; }
    void SetStatusText(const std::string& text) override { status = text; }
    void SetProgressText(const std::string& text) override {
        // Progress texts are kept as a history, unlike the other parts, and the empty ones that
        // clear the line are left out.
        if (!text.empty()) progressTexts.push_back(text);
    }
    void SetProgress(float value) override { progress = value; }
    void SetVisible(bool value) override { visible = value; }
    void Destroy() override { destroyed = true; }

    bool programText = true, resourceText = false, visible = false, destroyed = false;
    std::string localVersion, newestVersion, status;
    std::vector<std::string> progressTexts;
    // Negative until the first report, so "never set" differs from a progress of 0.
    float progress = -1.0f;
};

// One patch step as the server publishes it.
struct PatchFile {
    // Passing a digest of one's own publishes a list entry that disagrees with the served content,
    // which is how a damaged file is arranged.
    PatchFile(std::string p, std::string c, std::string m = {}, std::string s = {})
        : path(std::move(p)), content(std::move(c)), md5(std::move(m)), sha256(std::move(s)) {}
    std::string path;
    std::string content;
    std::string md5;     // empty: the content's
    std::string sha256;  // empty: the content's
};

// Public: the case tables arrange a fixture from outside.
class PatcherFixture : public EngineFixture {
public:
    void SetUp() override {
        // Init has to come first, because the next line looks up the object by name and takes the
        // component that later runs the coroutines.
        MainThreadTask::Init();
        host = VornicEngine::GameObject::Find("MainThreadTask")->GetComponent<MainThreadTask>();
        ASSERT_NE(host, nullptr);
        assets = dir.Path() / "assets";
        base = dir.Path() / "res_base_copy";
        package = dir.Path() / "package";
        // The base folder is not created here; the copy hook creates its destination itself.
        fs::create_directories(assets);
        WriteBase(1, {{"lua.png", "lua version 1"}, {"arts.png", "arts version 1"}});

        Patcher::Environment bridge;
        bridge.assetsPath = [this] { return assets.string(); };
        bridge.dataPath = [this] { return dir.Path().string(); };
        bridge.checkDiskFreeSpace = [this](const std::string&, uint64_t size) {
            // Recorded before the answer, so a test can read the requested size after a refusal
            // too.
            requestedSpace = static_cast<int64_t>(size);
            return !diskFull.load();
        };
        bridge.needConfirmWirelessDownloading = [this](bool& canDownload) {
            // One switch gives both answers: on a mobile network confirmation is needed and
            // downloading is not yet allowed, otherwise the reverse.
            canDownload = !mobileNetwork.load();
            return mobileNetwork.load();
        };
        // The message is taken by value because the routine lives on across frames, when a
        // referenced string could be gone. The answer is stored only after holdBoxes is cleared.
        bridge.popMessageBox =
            [this](std::string message, Patcher::MessageBoxType,
                   Ref<VornicEngine::ReturnTuple<Patcher::MessageBoxResult>> result) -> VornicEngine::Routine {
            Record("box: " + message);
            while (holdBoxes.load()) co_yield nullptr;
            result->Set(boxAnswer);
        };
        bridge.showMessageBox = [this](const std::string& message, Patcher::MessageBoxType) {
            Record("shown: " + message);
        };
        bridge.copyAssetDirectory = [this](const std::string& source, const std::string& dest, const std::string&) {
            // Counts attempts, including those that failCopy turns into failures.
            ++copies;
            if (failCopy) return false;
            std::error_code ec;
            fs::create_directories(dest, ec);
            // Merges into the destination: files of the same name are overwritten, others already
            // there stay.
            fs::copy(package / source, dest, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
            return !ec;
        };
        bridge.expansionPackDir = [this] { return (assets / "expack").string(); };
        bridge.clearInstalledExpansionPack = [] { return true; };
        bridge.downloadedExpansionPacks = [this] {
            if (expansionPacksFail) throw System::IO::IOException("the expansion-pack record cannot be read");
            return std::vector<Patcher::ExpansionPackItem>();
        };
        Patcher::SetEnvironment(bridge);

        ResourceUpdate::Environment stages;
        stages.assetsPath = [this] { return assets.string(); };
        stages.backupAssetsPath = [this] { return base.string(); };
        stages.versionList = [this] { return versionList; };
        stages.versionListExp = [this] { return versionListExp; };
        stages.versionListSwitch = [this] { return versionListSwitch; };
        stages.serverList = [this] { return serverList; };
        stages.readStreamingAssetText = [this](const std::string& path) {
            // A missing packaged file raises instead of giving empty text, so a stage can tell the
            // two apart.
            if (!fs::exists(package / path)) throw System::IO::FileNotFoundException("no " + path);
            return ReadText(package / path);
        };
        stages.popMessageBox = [this](std::string message, Patcher::MessageBoxType) -> VornicEngine::Routine {
            // RunToGameStart looks for this prefix to end its wait when an update fails.
            Record("failure box: " + message);
            co_return;
        };
        stages.uploadLog = [this](const std::string& code, const std::string& ext1, const std::string&) {
            Record("telemetry " + code + " " + ext1);
        };
        ResourceUpdate::SetEnvironment(stages);
        ResourceUpdate::PatchSettings settings;
        // The path must match the prefix under which Publish and ServeList serve their files.
        settings.address = server.Url("/patch");
        ResourceUpdate::SetPatchSettings(settings);
    }

    void TearDown() override {
        // The routine is stopped before the patcher is released, so no stage remains to be stepped
        // on a released patcher.
        if (running && !running->isDone()) running->Stop();
        Patcher::instance().Release();
        holdBoxes = false;
    }

    // The installed package's base resources: res_base/package/<name> and the version file.
    void WriteBase(int32_t version, const std::map<std::string, std::string>& files) {
        // A second call replaces the package instead of adding to it, so files of the older
        // version do not linger.
        fs::remove_all(package / "res_base");
        for (const auto& [name, content] : files) WriteText(package / "res_base" / "package" / name, content);
        WriteText(package / "res_base" / "res_base_version.xml",
                  "<res_base_version value=\"" + std::to_string(version) + "\"/>");
    }

    // Publishes a step on the server and adds it to the patch list.
    void Publish(int32_t from, int32_t to, const std::vector<PatchFile>& files,
                 const std::vector<std::string>& deletes = {}) {
        // Publishing step 1 to 2 with one file "a.png" of 5 bytes adds "step 1 2" and a "file 5"
        // line with both digests and the path, and the end line becomes "end 1 1 5". Deletions add
        // lines but are not counted there.
        listSteps += "step " + std::to_string(from) + " " + std::to_string(to) + "\n";
        ++listStepCount;
        for (const PatchFile& file : files) {
            ++listFileCount;
            listBytes += static_cast<int64_t>(file.content.size());
            listSteps += "file " + std::to_string(file.content.size()) + " " +
                         (file.md5.empty() ? UpperMd5(file.content) : file.md5) + " " +
                         (file.sha256.empty() ? Sha256(file.content) : file.sha256) + " " + file.path + "\n";
            // Files are served under the step's target version, so those of step 1 to 2 are found
            // below /patch/2/.
            server.ServeFile("/patch/" + std::to_string(to) + "/" + file.path, file.content);
        }
        for (const std::string& path : deletes) listSteps += "delete " + path + "\n";
        latest = to;
        ServeList();
    }
    // The patch list as published, with its end line.
    std::string ListText() const {
        // Before anything is published this gives "latest 1" and "end 0 0 0", a valid shape with
        // no steps.
        return "velmora-patch-list 1\nlatest " + std::to_string(latest) + "\n" + listSteps + "end " +
               std::to_string(listStepCount) + " " + std::to_string(listFileCount) + " " + std::to_string(listBytes) +
               "\n";
    }
    void ServeList() { server.ServeFile("/patch/patchlist.txt", ListText()); }

    // Starts the stages and, when they end, marks the game as started.
    void StartUpdate(bool skipResourceUpdate = false) {
        gameStarted = false;
        panel = std::make_shared<RecordingPanel>();
        // The lambda captures nothing and takes the fixture as a parameter. Parameters are copied
        // into the coroutine's frame, whereas captures would vanish with the lambda object when
        // StartUpdate returns.
        auto routine = [](PatcherFixture* self, bool skip) -> VornicEngine::Routine {
            co_await ResourceUpdate::UpdateCoroutine(self->panel, skip, MakeRef<VornicEngine::ReturnTuple<bool>>());
            self->gameStarted = true;
        };
        running = host->StartCoroutine(routine(this, skipResourceUpdate));
    }

    // Steps frames until `done` holds (true) or the wait gives up (false).
    template <typename Condition>
    bool FramesUntil(Condition done) {
        // The frame comes before the check, so at least one frame is stepped even if the condition
        // already holds.
        return WaitFor(
            [&] {
                Frames(1);
                return done();
            },
            std::chrono::seconds(60));
    }

    bool RunToGameStart() {
        StartUpdate();
        // A failure box ends the wait as well, so a true result does not prove that the game
        // started; gameStarted tells.
        return FramesUntil([&] { return gameStarted || Saw("failure box"); });
    }
    // Ends the last run's routine and forgets its events, then runs the stages again.
    bool RunAgainToGameStart() {
        // Needs an earlier StartUpdate, since running is null before it. Folders, published steps
        // and counters carry over to the second run.
        running->Stop();
        {
            std::lock_guard<std::mutex> guard(lock);
            events.clear();
        }
        return RunToGameStart();
    }

    void Record(const std::string& line) {
        std::lock_guard<std::mutex> guard(lock);
        events.push_back(line);
    }
    bool Saw(const std::string& prefix) {
        std::lock_guard<std::mutex> guard(lock);
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0) return true;
        return false;
    }
    int32_t LocalVersion(const fs::path& folder) {
        int32_t current = 0, baseVersion = 0;
        Patcher::instance().getCurrentLocalVersion(folder.string(), current, baseVersion);
        return current;
    }
    // Counts every request except those for the list, so repeated and failed fetches count too.
    int FileRequests() {
        int count = 0;
        for (const auto& request : server.Requests())
            if (request.path.find("/patchlist.txt") == std::string::npos) ++count;
        return count;
    }

    TempDir dir;
    fs::path assets, base, package;
    TestSupport::LoopbackHttpServer server;
    MainThreadTask* host = nullptr;
    Ref<VornicEngine::Coroutine> running;
    std::shared_ptr<RecordingPanel> panel;
    bool gameStarted = false;
    std::string listSteps;
    int listStepCount = 0, listFileCount = 0;
    int64_t listBytes = 0;
    // Matches the version 1 base that SetUp installs, so without a published step there is nothing
    // newer.
    int32_t latest = 1;
    std::optional<std::string> versionList, versionListExp, versionListSwitch, serverList;
    std::atomic<bool> diskFull{false}, mobileNetwork{false}, holdBoxes{false};
    std::atomic<int64_t> requestedSpace{-1};
    Patcher::MessageBoxResult boxAnswer = Patcher::MessageBoxResult::OK;
    std::atomic<int> copies{0};
    bool failCopy = false;
    bool expansionPacksFail = false;
    std::mutex lock;
    // Guarded by lock, because recording may happen on another thread than the test's.
    std::vector<std::string> events;
};

}  // namespace PatcherTests
