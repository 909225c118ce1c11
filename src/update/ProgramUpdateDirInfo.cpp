// ProgramUpdate: the directory query, the installed version file and the version document over HTTP.
#include <atomic>
#include <memory>
#include <thread>

#include <pugixml.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "system/Format.h"
#include "update/DecimalText.h"
#include "update/GameUpdateManager.h"
#include "update/ProgramUpdate.h"
#include "update/UpdateEnvironment.h"
#include "update/Utility.h"
#include "update/downloader/HttpRequest.h"
#include "update/ui/UIPanelUpdate.h"

using VornicEngine::Debug;
using VornicEngine::Routine;

namespace {

Routine GetDirInfoLoopCoroutine(std::string /*address*/, int32_t /*port*/) { co_yield nullptr; }

// One attempt: true when the answer came within the limit; a late attempt is aborted.
Routine DirAttempt(std::string host, int32_t port, const char* timeoutWarning, std::shared_ptr<bool> timedOut) {
    UpdateEnvironment& env = UpdateEnvironment::Current();
    // The id is kept so that a late attempt can abort its own request and no other.
    const int64_t request = env.RequestDirInfo(host, port);
    const double start = VornicEngine::ClockService::RealtimeSinceStartup();
    // Ends in just two ways, an answer or the limit, and gives up the frame between looks. The
    // answer is checked first, so one that is present when the limit has passed still counts. With
    // a start at 100.0 the attempt is aborted on the first pass later than 107.5.
    while (!env.HasGotDirInfo()) {
        if (VornicEngine::ClockService::RealtimeSinceStartup() - start > ProgramUpdate::kDirInfoTimeout) {
            env.AbortDirRequest(request);
            Debug::LogWarning(timeoutWarning);
            *timedOut = true;
            co_return;
        }
        co_yield nullptr;
    }
    *timedOut = false;
}

// Tests that the attribute exists, not that it holds text: address="" passes here and is dealt
// with by the caller, while a missing address raises the error.
std::string RequiredAttribute(const pugi::xml_node& element, const char* name, const char* elementName) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) {
        throw System::NullReferenceException(std::string("the platform configuration's ") + elementName +
                                             " has no attribute " + name);
    }
    return attribute.value();
}

}  // namespace

// Configuration errors are raised before a request is sent, and the result then still reads
// NotSuccess.
Routine ProgramUpdate::GetDirInfoCoroutine(UIPanelUpdate* updatePanel, Ref<RetcodeHolder> result) {
    result->Set(ProgramsUpdateRetcode::NotSuccess);
    updatePanel->sub_programTextGroup->SetActive(false);
    updatePanel->sub_resourceTextGroup->SetActive(false);
    updatePanel->sub_progress->Setvalue(0.0f);
    updatePanel->sub_progressText->Settext("");
    updatePanel->sub_programLocalVersion->Settext("");
    updatePanel->sub_programNewestVersion->Settext("");
    updatePanel->sub_statusText->Settext("");

    UpdateEnvironment& env = UpdateEnvironment::Current();
    const pugi::xml_node dirServer = env.GetConfig("dir_server");
    if (!dirServer) throw System::NullReferenceException("the platform configuration has no dir_server element");
    const std::string address = RequiredAttribute(dirServer, "address", "dir_server");
    // Optional, unlike the other two: pugixml gives empty text for a missing attribute, and empty
    // text rules out the second attempt.
    const std::string addressIp = dirServer.attribute("addressip").value();
    const std::string portText = RequiredAttribute(dirServer, "port", "dir_server");
    int32_t port = 0;
    if (!PatcherSpace::TryParseDecimalInt32(portText, port)) {
        throw System::FormatException("the dir_server port \"" + portText + "\" is not a number");
    }
    Debug::LogWarningFormat("# DirInfo: address[{0}], address_ip[{1}], port[{2}]", address, addressIp, port);
    // Stored before the early return, so the getters and the retry warning in UpdateCoroutine show
    // the configured values even when no request is sent.
    m_dir_server = address;
    m_port = port;
    // An empty address or port 0 means there is no server to ask. The query ends at once with
    // Success, and callers learn from HasGotDirInfo that no answer exists.
    if (address.empty() || port == 0) {
        result->Set(ProgramsUpdateRetcode::Success);
        co_return;
    }
    updatePanel->sub_statusText->Settext(GameUpdateManager::Instance().GetString("checking for update"));

    // The flag carries each attempt's outcome back, and the second attempt runs only when the
    // first timed out and an IP address is configured. The player therefore waits about 7.5
    // seconds at most without one and about 15 with one.
    auto timedOut = std::make_shared<bool>(false);
    co_await DirAttempt(address, port, "get dir info time out with dns", timedOut);
    if (*timedOut && !addressIp.empty())
        co_await DirAttempt(addressIp, port, "get dir info time out with ip", timedOut);

    env.StartCoroutine(GetDirInfoLoopCoroutine(address, port));
    result->Set(ProgramsUpdateRetcode::Success);
}

// The root's name is not checked; its value and a description child are required, while the
// description's own attributes may be missing and then read as empty. A root with value="105" and
// a description with only name="1.5" gives version 105, name "1.5" and no content.
ProgramVersionInfo ProgramUpdate::GetProgramCurrentVersionInfo() {
    const std::string text = UpdateEnvironment::Current().ReadFileText(kLocalVersionFile);
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size()) || !doc.document_element()) {
        throw System::FormatException(std::string(kLocalVersionFile) + " is not well-formed XML");
    }
    const pugi::xml_node root = doc.document_element();
    ProgramVersionInfo info;
    const pugi::xml_attribute value = root.attribute("value");
    if (!value || !PatcherSpace::TryParseDecimalInt32(value.value(), info.version)) {
        throw System::FormatException(std::string(kLocalVersionFile) + ": the root's value is not a 32-bit number");
    }
    const pugi::xml_node description = root.child("description");
    if (!description) throw System::FormatException(std::string(kLocalVersionFile) + " has no description");
    info.descriptionName = description.attribute("name").value();
    info.descriptionContent = description.attribute("content").value();
    return info;
}

namespace {

// The state of one HTTP fetch, shared by the fetching thread and the routine; `done` is written last.
struct DownloadState {
    std::string exception;
    bool failed = false;
    bool cancel = false;
    std::string result;
    // The other fields are plain and have no lock. The thread writes them before storing true
    // here, and the routine reads them only after loading true, which makes those writes visible
    // to it.
    std::atomic<bool> done{false};
};

}  // namespace

Routine ProgramUpdate::GetProgramNewestVersionInfo(Ref<VornicEngine::ReturnTuple<bool, std::string>> result) {
    result->Set(false, std::string());
    const pugi::xml_node config = UpdateEnvironment::Current().GetConfig("program_get_version");
    // Without the element the node is null and its attribute reads as empty text, so that case
    // ends in the exception below too.
    const std::string method = config.attribute("method").value();
    if (method != "get_by_url")
        throw System::NotSupportedException("unsupported program_get_version method: " + method);
    co_await GetProgramVersionByUrl(config.attribute("url").value(), result);
}

// The request blocks, so it runs on a thread of its own while this routine yields frame by frame
// until the thread reports that it is done.
Routine ProgramUpdate::GetProgramVersionByUrl(std::string url,
                                              Ref<VornicEngine::ReturnTuple<bool, std::string>> result) {
    constexpr int32_t kTimeoutMs = 35000;
    auto state = std::make_shared<DownloadState>();
    const std::string address = PatcherSpace::Utility::AddRandomParamToUrl(url);
    // Nothing joins the detached thread. It holds its own share of the state and its own copy of
    // the address, so both stay valid even if the routine is destroyed first.
    std::thread([state, address] {
        // An exception that leaves a thread's function ends the program, so a failure is turned
        // into a flag and a text for the routine to log.
        try {
            Downloader::HttpRequest request(address);
            request.TimeoutMs = kTimeoutMs;
            state->result = request.GetResponse()->ReadToEnd();
        } catch (const std::exception& e) {
            state->failed = true;
            state->exception = e.what();
        }
        state->done.store(true);
    }).detach();
    while (!state->done.load()) co_yield nullptr;
    // On failure the result is not touched: a caller that came through GetProgramNewestVersionInfo
    // still reads the (false, empty) pair set there.
    if (state->cancel || state->failed) {
        Debug::LogWarning("Failed to download version file: " + url);
        if (state->failed) Debug::LogWarning(state->exception);
        co_return;
    }
    result->Set(true, state->result);
}
