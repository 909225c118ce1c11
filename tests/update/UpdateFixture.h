/*
 * Runs the updater's coroutines frame by frame against scripted surroundings. A test sets fields
 * of the fake environment, passes a routine to Start, steps the engine, and then reads dialogs,
 * logs and recorded calls. The environment and the resource stages are installed globally for the
 * life of one test, so the constructor and destructor have to pair each installation with its
 * removal. Frame time and real time move separately, which lets a test cross a time-out without
 * waiting.
 */
#pragma once
// The updater's test fixture: a manual clock, the engine reset around each test, the demo's update
// screen templates as the built-in resources, the main-thread queue, and a scripted environment in
// place of the application (bootstrap settings, configuration, telemetry, sleep timeouts and a
// directory client that answers when told to).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/tasks/MainThreadTask.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Transform.h"
#include "system/Format.h"
#include "support/LogCapture.h"
#include "ui/GUIRoot.h"
#include "ui/toolkit/controls/UIButton.h"
#include "ui/toolkit/templates/UITemplateSettings.h"
#include "ui/toolkit/text/UILabel.h"
#include "update/ProgramUpdate.h"
#include "update/ProgramUpdateKWQ.h"
#include "update/ResourceUpdateStages.h"
#include "update/UpdateEnvironment.h"
#include "update/ui/ECUpdateUIManager.h"

namespace UpdateTest {

// Public fields are the script and the record at once: a test sets the flags and texts before
// starting a routine and reads the counters and lists afterwards. By default the installed version
// is 5 and no directory request gets an answer.
class FakeEnvironment : public UpdateEnvironment {
public:
    bool noProgramUpdate = false, noResourceUpdate = false, sepFile = false, evaluation = false;
    std::string assetsPath = "/nonexistent-assets";
    std::string channel = "demo_channel";
    int32_t logLevel = -1;
    bool iosOfficial = false;
    int exits = 0;
    bool diskRoom = true;
    std::string configXml = R"(<android><dir_server address="dir.example.test" addressip="127.0.0.1" port="29100"/>
        <program_get_version method="get_by_url" url="http://127.0.0.1:9/version.xml"/></android>)";
    std::map<std::string, std::string> files{
        {"config/local_version.xml", R"(<v value="5"><description name="1.0.5" content="installed"/></v>)"}};
    std::vector<std::string> telemetry;                    // "code|ext1|ext2"
    std::map<int32_t, std::pair<int32_t, int32_t>> sleep;  // id -> (priority, type)
    int32_t lastSleepId = 0;
    VornicEngine::GameObject* background = nullptr;

    // The directory client: requests made ("host:port"), aborted handles, and the answer to give.
    std::vector<std::string> requests;
    std::vector<int64_t> aborted;
    // When set, a request to this host is answered at once with `version`.
    std::optional<std::string> answeringHost;
    std::optional<std::string> version;
    bool answered = false;

    bool NoProgramUpdate() override { return noProgramUpdate; }
    bool NoResourceUpdate() override { return noResourceUpdate; }
    // True for either reason, while NoResourceUpdate reports its own flag alone, so a test can
    // tell the two apart through sepFile.
    bool IsNoResourceUpdate() override { return noResourceUpdate || sepFile; }
    std::string AssetsPath() override { return assetsPath; }
    std::string GetChannelID() override { return channel; }
    // The program update's own state counts as well, so a flow that turns evaluation on is seen
    // here without the flag being set.
    bool IsEvaluation() override { return evaluation || ProgramUpdate::IsEvaluation(); }
    void SetWriteLogLevel(int32_t level) override { logLevel = level; }
    void SetisiOSOfficial(bool value) override { iosOfficial = value; }
    void ExitGame() override { ++exits; }
    // Routines are kept but never stepped, so what the updater starts through the environment does
    // not run in these tests.
    void StartCoroutine(VornicEngine::Routine routine) override { m_routines.push_back(std::move(routine)); }
    bool IsJustResumed() override { return false; }
    VornicEngine::GameObject* GetUpdateBGDialog() override { return background; }
    pugi::xml_node GetConfig(const std::string& configName) override {
        // Parsing on each call picks up changes to configXml. It also replaces the document that
        // earlier nodes point into, so a returned node must not be kept across another call.
        m_config.load_string(configXml.c_str());
        return m_config.document_element().child(configName.c_str());
    }
    std::string ReadFileText(const std::string& filePath) override {
        auto it = files.find(filePath);
        // A file that is not scripted raises, as an unreadable file would. Tests that need more
        // files add them to the map.
        if (it == files.end()) throw System::IO::IOException("no file " + filePath);
        return it->second;
    }
    bool checkDiskFreeSpace(const std::string&, uint64_t) override { return diskRoom; }
    void UploadLog(const std::string& code) override { telemetry.push_back(code); }
    void UploadLog(const std::string& code, const std::string& e1, const std::string& e2) override {
        telemetry.push_back(code + "|" + e1 + "|" + e2);
    }
    int32_t addSleepController() override {
        // The id is raised before use, so the first controller gets 1 and 0 is never handed out.
        sleep[++lastSleepId] = {0, -2};
        return lastSleepId;
    }
    void setSleepController(int32_t id, int32_t priority, int32_t type) override {
        // An id that was removed or never given out is ignored. Without this check, indexing the
        // map would bring the entry back.
        if (sleep.count(id) != 0) sleep[id] = {priority, type};
    }
    void removeSleepController(int32_t id) override { sleep.erase(id); }
    int64_t RequestDirInfo(const std::string& host, int32_t port) override {
        requests.push_back(host + ":" + std::to_string(port));
        // Decided anew for each request: asking another host clears an earlier answer. The handle
        // returned below is the number of requests so far, starting at 1.
        answered = answeringHost && *answeringHost == host;
        return static_cast<int64_t>(requests.size());
    }
    void AbortDirRequest(int64_t request) override { aborted.push_back(request); }
    // Needs both a matching request and a document. Setting the host without a version behaves
    // like a server that has not answered yet.
    bool HasGotDirInfo() override { return answered && version.has_value(); }
    std::optional<std::string> GetDirVersion() override { return answered ? version : std::nullopt; }

private:
    pugi::xml_document m_config;
    std::vector<VornicEngine::Routine> m_routines;
};

// Resource stages that record their calls and end at once.
class RecordingStages : public ResourceUpdateStages {
public:
    std::vector<bool> runs;  // the skip flag of each run
    bool silent = false;
    VornicEngine::Routine UpdateCoroutine(UIPanelUpdate*, bool skip,
                                          Ref<VornicEngine::ReturnTuple<bool>> result) override {
        runs.push_back(skip);
        // Reports success at once, so a flow that reaches the resource stages goes on without any
        // download. The co_return is what makes this function a coroutine, although it never
        // waits.
        result->Set(true);
        co_return;
    }
    bool SilentUpdate() override { return silent; }
};

// Steps one routine and notes when it ends and what it raised.
class RoutineHost : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(RoutineHost, VornicEngine::MonoBehaviour, "UpdateTest.RoutineHost")
    COMPONENT_COPY(RoutineHost)
public:
    void Begin(VornicEngine::Routine routine, std::shared_ptr<bool> finished, std::shared_ptr<std::string> error) {
        // The flags are shared pointers held by the wrapper and the caller alike, so the test can
        // read them even after the host has been destroyed.
        StartCoroutine(Wrap(std::move(routine), finished, error));
    }

private:
    static VornicEngine::Routine Wrap(VornicEngine::Routine routine, std::shared_ptr<bool> finished,
                                      std::shared_ptr<std::string> error) {
        // An exception is caught here and kept as text, so that it reaches the test instead of the
        // engine. The finished flag is set in both cases: done() alone does not mean success, and
        // the error text has to be looked at too.
        try {
            co_await std::move(routine);
        } catch (const std::exception& e) {
            *error = e.what();
        }
        *finished = true;
    }
};

// Base of the updater's tests. It gives each test a fresh engine and fresh updater state, and
// offers helpers to step frames, run a routine and find dialogs, buttons and labels.
class UpdateFixture : public ::testing::Test {
protected:
    // A version document: newest `value`, `compatible`, and what `update` and `maintenance` say.
    static std::string VersionXml(int value, int compatible, const std::string& update = "",
                                  const std::string& rootExtra = "", bool maintenance = false,
                                  const std::string& reason = "") {
        // VersionXml(7, 5) gives value 7, compatible version 5 and a description named 1.0.7. The
        // string arguments are pasted in without escaping, so they have to be valid XML already.
        return "<version value=\"" + std::to_string(value) + "\" compatible_version=\"" + std::to_string(compatible) +
               "\" minimum_resource_version=\"42\" " + rootExtra + ">" + update + R"(<description name="1.0.)" +
               std::to_string(value) + R"(" content="what is new"/>)" + "<maintenance status=\"" +
               (maintenance ? "true" : "false") + "\" reason=\"" + reason + "\"/>" +
               R"(<resource_update packprefix="p" packext=".png" project="demo" address="http://127.0.0.1:1/patch"/></version>)";
    }
    // The directory server answers the first request with `document`.
    void ServeVersion(const std::string& document) {
        // This just scripts the answer. It takes effect when RequestDirInfo is called for the same
        // host name afterwards.
        env.answeringHost = "dir.example.test";
        env.version = document;
    }

    UpdateFixture() : m_scope(m_clock) {
        VornicEngine::Debug::SetEchoToStandardError(false);
        // The engine is emptied first, so objects left by an earlier test are gone before the new
        // settings and installations are made.
        VornicEngine::Player::Instance().Reset();
        VornicEngine::Application::ResetSettings();
        VornicEngine::Application::SetresourcesPath(
            (std::filesystem::path(GC_SOURCE_DIR) / "demo" / "resources").string());
        // The screen templates' labels name the demo font through the toolkit's template settings.
        UITemplateSettings::Register();
        ProgramUpdate::ResetState();
        // The engine's reset destroys the app-store channel's object.
        ProgramUpdateKWQ::ResetForTests();
        // Code under test reaches these two through global access, so they are installed before
        // any routine can start.
        UpdateEnvironment::Install(&env);
        ResourceUpdateStages::Install(&stages);
        MainThreadTask::Init();
        // Capture begins last, so messages logged during the set-up do not count in the tests' log
        // checks.
        m_log.emplace(EngineLogCapture::MainThread);
    }
    ~UpdateFixture() override {
        // Dialogs and running routines go first, while the environment they may still call is
        // installed. The two Install(nullptr) calls follow, because env and stages are destroyed
        // right after this body and the global pointers must not outlive them.
        ECUpdateUIManagerInstance::Value().Destroy();
        VornicEngine::Player::Instance().Reset();
        ProgramUpdateKWQ::ResetForTests();
        m_log.reset();
        ResourceUpdateStages::Install(nullptr);
        UpdateEnvironment::Install(nullptr);
        VornicEngine::Application::ResetSettings();
    }

    void Frames(int frames, float delta = 0.02f) {
        // Leaves the real-time clock alone, so time-outs measured on it make no progress however
        // many frames are stepped.
        for (int i = 0; i < frames; ++i) VornicEngine::Player::Instance().Step(delta);
    }
    // Steps frames of `delta` game seconds, moving the real-time clock by as much.
    void RealFrames(int frames, float delta) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the step, so the frame already sees the new time: after
            // RealFrames(101, 0.1f) the last frame runs at 10.1 seconds.
            m_clock.AdvanceSeconds(delta);
            VornicEngine::Player::Instance().Step(delta);
        }
    }

    // Runs `routine` on a host object, stepped by the engine; done() once it ended.
    struct Run {
        // Keeps a reference to the host for as long as the test holds the Run. Copies share the
        // same flags.
        Ref<VornicEngine::GameObject> host;
        std::shared_ptr<bool> finished = std::make_shared<bool>(false);
        std::shared_ptr<std::string> error = std::make_shared<std::string>();
        bool done() const { return *finished; }
    };
    Run Start(VornicEngine::Routine routine) {
        Run run;
        run.host = MakeRef<VornicEngine::GameObject>("routine host");
        // Several tests rely on the routine running up to its first wait inside this call, before
        // any frame is stepped.
        run.host->AddComponent<RoutineHost>()->Begin(std::move(routine), run.finished, run.error);
        return run;
    }

    // The UI root's dialogs whose name starts with `name`, active ones only.
    static std::vector<VornicEngine::GameObject*> Dialogs(const std::string& name);
    static VornicEngine::GameObject* Dialog(const std::string& name) {
        auto found = Dialogs(name);
        // With several matches the last child of the UI root is taken. Null means that no active
        // dialog has such a name.
        return found.empty() ? nullptr : found.back();
    }
    // Clicks the button at `path` below `dialog`.
    static void Click(VornicEngine::GameObject* dialog, const std::string& path) {
        VornicEngine::Transform* t = dialog->transform()->Find(path);
        // The assertion leaves this helper alone and not the calling test, which goes on after a
        // missing button.
        ASSERT_NE(t, nullptr) << path;
        t->gameObject()->GetComponent<UIButton>()->OnClick();
    }
    static UILabel* Label(VornicEngine::GameObject* dialog, const std::string& path) {
        VornicEngine::Transform* t = dialog->transform()->Find(path);
        // Gives null for a missing path as well as for an object without a label, so callers that
        // dereference the result rely on the template.
        return t != nullptr ? t->gameObject()->GetComponent<UILabel>() : nullptr;
    }

    int LogCount(const std::string& part) const { return m_log->CountContaining(part); }
    bool Logged(const std::string& text) const { return m_log->Has(text); }
    int CountLogged(const std::string& part) const { return m_log->CountContaining(part); }

    // Declared before m_scope, which is built from it. Members are destroyed in reverse order, so
    // the clock outlives the scope that refers to it.
    VornicEngine::ManualClock m_clock;
    VornicEngine::ClockService::Scope m_scope;
    FakeEnvironment env;
    RecordingStages stages;
    // Optional so that capture can begin at the end of the constructor and stop at a chosen point
    // of the destructor, instead of following the member order.
    std::optional<EngineLogCapture> m_log;
};

inline std::vector<VornicEngine::GameObject*> UpdateFixture::Dialogs(const std::string& name) {
    std::vector<VornicEngine::GameObject*> found;
    VornicEngine::GameObject* root = GUIRoot::GetUIRootObj();
    for (int32_t i = 0; i < root->transform()->childCount(); ++i) {
        VornicEngine::GameObject* child = root->transform()->GetChild(i)->gameObject();
        // The name is compared by its beginning, so a dialog whose object name carries a suffix
        // after the template's name is found too. Hidden dialogs are left out, which is how tests
        // see that a box was closed.
        if (VornicEngine::IsAlive(child) && child->activeSelf() && child->name().rfind(name, 0) == 0)
            found.push_back(child);
    }
    return found;
}

}  // namespace UpdateTest
