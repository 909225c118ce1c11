/*
 * Carries out a program update through an Android SDK: static Java calls start the work, and the
 * SDK's answers come back as named messages with an XML payload. Each message is logged, parsed
 * and passed to a delegate field, which the running coroutine has filled with a lambda.
 * UpdateCoroutine first asks the SDK whether there is an update and lets the player choose a way
 * to get it, whereas PopKWQCoroutine goes straight to the download. Both then show progress until
 * a failure, whose message stays. The delegates belong to one shared instance, so two flows at
 * once would overwrite each other's handlers.
 */
#include "update/ProgramUpdateKWQ.h"

#include <memory>

#include <pugixml.hpp>

#include "android/AndroidJavaClass.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "system/Format.h"
#include "update/GameUpdateManager.h"
#include "update/UpdateSizeText.h"
#include "update/ui/UIPanelUpdate.h"
#include "update/ui/UpdateChooseBox.h"
#include "update/ui/UpdateMessageBox.h"

SYSTEM_TYPE_CREATABLE(ProgramUpdateKWQ);

using VornicEngine::Debug;
using VornicEngine::Routine;
using Retcode = ProgramUpdate::ProgramsUpdateRetcode;

namespace {

std::string KwqText(const char* key) { return GameUpdateManager::Instance().GetString(key); }

// The payload's root, whose name does not matter; children are read by tag.
class Payload {
public:
    // An empty answer or broken XML is refused here, so the readers below can rely on a root
    // element.
    explicit Payload(const std::string& xml) {
        if (!m_doc.load_buffer(xml.data(), xml.size()) || !m_doc.document_element()) {
            throw System::FormatException("the SDK's answer is not well-formed XML");
        }
    }
    std::string TextOf(const char* tag) const { return Element(tag).text().get(); }
    // An empty element counts as 0, while a missing one raises an error in Element. The whole text
    // must be used up: for "12ab" stoll stops after 2 of 4 characters, so the text is refused.
    int64_t Number(const char* tag) const {
        const std::string text = TextOf(tag);
        if (text.empty()) return 0;
        size_t used = 0;
        int64_t value = 0;
        try {
            value = std::stoll(text, &used, 10);
        } catch (const std::exception&) {
            // stoll throws when there are no digits or the value does not fit 64 bits. The text is
            // not empty at this point, so 0 cannot equal its size and the check below raises the
            // error.
            used = 0;
        }
        if (used != text.size())
            throw System::FormatException(std::string("the SDK's ") + tag + " is not a number: " + text);
        return value;
    }
    // Reads 64 bits first so that a value out of range is noticed rather than cut: 2147483647
    // passes, 2147483648 raises the overflow error.
    int32_t Int(const char* tag) const {
        const int64_t value = Number(tag);
        if (value < INT32_MIN || value > INT32_MAX)
            throw System::OverflowException(std::string("the SDK's ") + tag + " is too large");
        return static_cast<int32_t>(value);
    }

private:
    // Keeps a missing tag apart from an empty one, which pugixml would both read as empty text.
    // With repeated tags the first one is taken.
    pugi::xml_node Element(const char* tag) const {
        const pugi::xml_node node = m_doc.document_element().child(tag);
        if (!node) throw System::FormatException(std::string("the SDK's answer has no element ") + tag);
        return node;
    }
    pugi::xml_document m_doc;
};

// Handlers call this before parsing, so a payload that then raises an error is already in the log.
void LogPayload(const char* handler, const std::string& paramXml) {
    Debug::Log(std::string(handler) + ": " + paramXml);
}

}  // namespace

// Ties each message name to a member function. The names are plain strings, so the compiler cannot
// notice a mismatch with the sender; change them only together with it.
ProgramUpdateKWQ::ProgramUpdateKWQ() {
    RegisterMessage<&ProgramUpdateKWQ::CheckNeedUpdateInfoMessage>("OnCheckNeedUpdateInfo");
    RegisterMessage<&ProgramUpdateKWQ::AppProgressMessage>("OnDownloadAppProgressChanged");
    RegisterMessage<&ProgramUpdateKWQ::AppStateMessage>("OnDownloadAppStateChanged");
    RegisterMessage<&ProgramUpdateKWQ::KWQProgressMessage>("OnDownloadKWQProgressChanged");
    RegisterMessage<&ProgramUpdateKWQ::KWQStateMessage>("OnDownloadKWQStateChanged");
}

// Creates the receiving object and its component once; later calls return at the flag.
void ProgramUpdateKWQ::Init() {
    if (ms_bInited) return;
    ms_bInited = true;
    auto go = MakeRef<VornicEngine::GameObject>(kObjectName);
    ms_instance = go->AddComponent<ProgramUpdateKWQ>();
}

ProgramUpdateKWQ* ProgramUpdateKWQ::Instance() {
    Init();
    return ms_instance;
}

// Both are cleared together: with the flag still set, Init would do nothing and Instance would
// return null.
void ProgramUpdateKWQ::ResetForTests() {
    ms_instance = nullptr;
    ms_bInited = false;
}

// Init comes first, here and in the two start methods, so that the object receiving the SDK's
// messages exists before the SDK is called.
void ProgramUpdateKWQ::CheckNeedUpdate() {
    Init();
    Debug::Log("CheckNeedUpdate");
    AndroidJavaClass(kSdkClass).CallStatic("ZtCheckNeedUpdate");
}

void ProgramUpdateKWQ::StartCommonUpdate() {
    Init();
    Debug::Log("StartCommonUpdate");
    // The two start methods call the same Java method and differ only in this argument: false for
    // the in-game choice, true in StartSaveUpdate.
    AndroidJavaClass(kSdkClass).CallStatic("ZtStartSaveUpdate", {JavaValue(false)});
}

void ProgramUpdateKWQ::StartSaveUpdate() {
    Init();
    Debug::Log("StartSaveUpdate");
    AndroidJavaClass(kSdkClass).CallStatic("ZtStartSaveUpdate", {JavaValue(true)});
}

// All six values are read before the delegate is looked at, so a handler never sees a half-read
// answer, and a bad payload raises an error even when nobody listens. With an empty delegate the
// parsed answer is dropped.
void ProgramUpdateKWQ::OnCheckNeedUpdateInfo(const std::string& paramXml) {
    LogPayload("OnCheckNeedUpdateInfo", paramXml);
    const Payload p(paramXml);
    const int64_t newApkSize = p.Number("newApkSize");
    const std::string newFeature = p.TextOf("newFeature");
    const int64_t patchSize = p.Number("patchSize");
    const int32_t status = p.Int("status");
    const std::string url = p.TextOf("updateDownloadUrl");
    const int32_t method = p.Int("updateMethod");
    if (auto handler = m_OnCheckNeedUpdateInfoEvent.get())
        handler(newApkSize, newFeature, patchSize, status, url, method);
}

void ProgramUpdateKWQ::OnDownloadAppProgressChanged(const std::string& paramXml) {
    LogPayload("OnDownloadAppProgressChanged", paramXml);
    const Payload p(paramXml);
    const int64_t received = p.Number("receiveDataLen");
    const int64_t total = p.Number("totalDataLen");
    if (auto handler = m_OnDownloadAppProgressChangedEvent.get()) handler(received, total);
}

void ProgramUpdateKWQ::OnDownloadAppStateChanged(const std::string& paramXml) {
    LogPayload("OnDownloadAppStateChanged", paramXml);
    const Payload p(paramXml);
    const int32_t state = p.Int("state");
    const int32_t errorCode = p.Int("errorCode");
    const std::string errorMsg = p.TextOf("errorMsg");
    // On a failed state the handler set by ShowProgressCoroutine resets this very field through
    // CleanupCallbacks while it runs. The call therefore goes through the local, and the field
    // must not be relied on afterwards.
    if (auto handler = m_OnDownloadAppStateChangedEvent.get()) handler(state, errorCode, errorMsg);
}

void ProgramUpdateKWQ::OnDownloadKWQProgressChanged(const std::string& paramXml) {
    LogPayload("OnDownloadKWQProgressChanged", paramXml);
    const Payload p(paramXml);
    // Unlike the app messages, the KWQ ones also carry an address. It is passed on, though the
    // handlers in ShowProgressCoroutine ignore it.
    const std::string url = p.TextOf("url");
    const int64_t received = p.Number("receiveDataLen");
    const int64_t total = p.Number("totalDataLen");
    if (auto handler = m_OnDownloadKWQProgressChangedEvent.get()) handler(url, received, total);
}

void ProgramUpdateKWQ::OnDownloadKWQStateChanged(const std::string& paramXml) {
    LogPayload("OnDownloadKWQStateChanged", paramXml);
    const Payload p(paramXml);
    const std::string url = p.TextOf("url");
    const int32_t state = p.Int("state");
    const int32_t errorCode = p.Int("errorCode");
    const std::string errorMsg = p.TextOf("errorMsg");
    if (auto handler = m_OnDownloadKWQStateChangedEvent.get()) handler(url, state, errorCode, errorMsg);
}

// Puts an empty delegate in each field. Messages that arrive later are still logged and parsed but
// reach no handler, so a finished flow is not disturbed.
void ProgramUpdateKWQ::CleanupCallbacks() {
    m_OnCheckNeedUpdateInfoEvent = OnCheckNeedUpdateInfoDelegate();
    m_OnDownloadAppProgressChangedEvent = OnDownloadAppProgressChangedDelegate();
    m_OnDownloadAppStateChangedEvent = OnDownloadAppStateChangedDelegate();
    m_OnDownloadKWQProgressChangedEvent = OnDownloadKWQProgressChangedDelegate();
    m_OnDownloadKWQStateChangedEvent = OnDownloadKWQStateChangedDelegate();
}

// Waits for the SDK's answer and fills seven values: a flag that tells whether an answer came,
// then the six from the message in their order. The defaults go in first, so a timeout leaves the
// flag false.
Routine ProgramUpdateKWQ::CheckNeedUpdateCoroutine(float timeout, Ref<CheckResult> result) {
    result->Set(false, 0, std::string(), 0, 0, std::string(), 0);
    CheckNeedUpdate();
    // Shared with the handler, because the delegate keeps its copy of the lambda after this
    // coroutine has ended.
    auto answered = std::make_shared<bool>(false);
    m_OnCheckNeedUpdateInfoEvent = [result, answered](int64_t newApkSize, const std::string& newFeature,
                                                      int64_t patchSize, int32_t status, const std::string& url,
                                                      int32_t method) {
        result->Set(false, newApkSize, newFeature, patchSize, status, url, method);
        *answered = true;
    };
    const double start = VornicEngine::ClockService::RealtimeSinceStartup();
    for (;;) {
        // Looked at before the clock, so an answer that is there when the limit has passed still
        // counts.
        if (*answered) {
            // Set takes all seven values at once, so the stored ones are fetched, the flag is
            // turned to true and the whole set is written back.
            auto values = result->values();
            std::get<0>(values) = true;
            std::apply([&result](auto&&... v) { result->Set(v...); }, values);
            co_return;
        }
        if (VornicEngine::ClockService::RealtimeSinceStartup() - start > timeout) {
            // Removes the handler, so an answer after the limit can no longer change a result the
            // caller has already judged.
            m_OnCheckNeedUpdateInfoEvent = OnCheckNeedUpdateInfoDelegate();
            co_return;
        }
        co_yield nullptr;
    }
}

Routine ProgramUpdateKWQ::UpdateCoroutine(ProgramUpdate::VersionParam /*versionParam*/, UIPanelUpdate* updatePanel,
                                          Ref<ProgramUpdate::RetcodeHolder> result) {
    Debug::Log("UpdateCoroutine");
    ProgramUpdateKWQ* self = Instance();
    co_await self->UpdateCoroutineInner(updatePanel, result);
    // Reached only when the inner routine returns, which it does when the player declines; its
    // other endings wait for good. The result is then Fail, and ProgramUpdate::UpdateCoroutine
    // shows the failure.
    self->CleanupCallbacks();
}

Routine ProgramUpdateKWQ::PopKWQCoroutine(ProgramUpdate::VersionParam /*versionParam*/, UIPanelUpdate* updatePanel,
                                          Ref<ProgramUpdate::RetcodeHolder> result) {
    Debug::Log("PopKWQCoroutine");
    ProgramUpdateKWQ* self = Instance();
    co_await self->PopKWQCoroutineInner(updatePanel, result);
    self->CleanupCallbacks();
}

// Check, choice, start, progress, in that order. No answer within 10 seconds and an answer without
// an update both end in a message that stays, so the code below them can count on an available
// update.
Routine ProgramUpdateKWQ::UpdateCoroutineInner(UIPanelUpdate* updatePanel, Ref<ProgramUpdate::RetcodeHolder> result) {
    constexpr float kCheckTimeout = 10.0f;
    result->Set(Retcode::NotSuccess);
    auto check = MakeRef<CheckResult>();
    co_await CheckNeedUpdateCoroutine(kCheckTimeout, check);
    if (!check->Get<0>()) {
        Debug::LogWarning("CheckNeedUpdate timeout");
        co_await UpdateMessageBox::Pop(KwqText("update failed"), UpdateMessageBox::MessageBoxType::None);
        co_await ProgramUpdate::WaitWithoutEnd();
    }
    Debug::Log("CheckNeedUpdate success");
    // Index 6 is the update method, the last of the seven values that CheckNeedUpdateCoroutine
    // fills; index 0 above is its flag.
    if (check->Get<6>() == SarvelSelfUpdateSDKUpdateInfo::UpdateMethod_NoUpdate) {
        Debug::LogWarning("No Update Available");
        co_await UpdateMessageBox::Pop(KwqText("no update available"), UpdateMessageBox::MessageBoxType::None);
        co_await ProgramUpdate::WaitWithoutEnd();
    }
    auto style = MakeRef<VornicEngine::ReturnTuple<UpdateChooseBox::KWQUpdateStyle>>();
    co_await UpdateChooseBox::ChooseKWQUpdateStyle(style);
    const UpdateChooseBox::KWQUpdateStyle chosen = style->Get<0>();
    // Only the in-game way asks for a download confirmation first. Refusing it, or choosing
    // neither way, gives Fail before any download has been started.
    if (chosen == UpdateChooseBox::KWQUpdateStyle::InGame) {
        auto confirmed = MakeRef<VornicEngine::ReturnTuple<bool>>();
        co_await GameUpdateManager::Instance().ConfirmWirelessDownloading(confirmed);
        if (!confirmed->Get<0>()) {
            result->Set(Retcode::Fail);
            co_return;
        }
        StartCommonUpdate();
    } else if (chosen == UpdateChooseBox::KWQUpdateStyle::PopKWQ) {
        StartSaveUpdate();
    } else {
        result->Set(Retcode::Fail);
        co_return;
    }
    // Does not return, so the result keeps the NotSuccess from the top while the download runs.
    co_await ShowProgressCoroutine(updatePanel);
}

// Asks neither the SDK for an update nor the player for a choice: the server has settled both by
// naming this method.
Routine ProgramUpdateKWQ::PopKWQCoroutineInner(UIPanelUpdate* updatePanel, Ref<ProgramUpdate::RetcodeHolder> result) {
    result->Set(Retcode::NotSuccess);
    StartSaveUpdate();
    co_await ShowProgressCoroutine(updatePanel);
}

// The handlers update the panel as messages arrive, while the coroutine itself only polls a shared
// failure flag. Success does not end it, since the installation then has to be finished outside
// this flow.
Routine ProgramUpdateKWQ::ShowProgressCoroutine(UIPanelUpdate* updatePanel) {
    struct Progress {
        bool failed = false;
        std::string failMessage;
    };
    auto progress = std::make_shared<Progress>();
    Ref<UIPanelUpdate> panel(updatePanel);
    updatePanel->sub_statusText->Settext(KwqText("preparing to update"));

    auto showProgress = [panel](const char* key, int64_t received, int64_t total) {
        // A message can arrive when the panel is already gone, so it is tested before each use.
        if (!VornicEngine::IsAlive(panel)) return;
        panel->sub_statusText->Settext(KwqText(key));
        // The lower bound of 1 avoids a division by zero before the total is known: 0 of 0 gives
        // 0, and 50 of 200 gives 0.25.
        panel->sub_progress->Setvalue(static_cast<float>(received) / std::max(static_cast<float>(total), 1.0f));
        panel->sub_progressText->Settext(FormatProgressSize(received, total));
    };
    auto stateChanged = [this, panel, progress](const char* what, int32_t state, int32_t errorCode,
                                                const std::string& errorMsg) {
        // Only the two final states matter here; others are ignored, as the progress messages
        // cover the time between.
        if (state == SarvelAssistantDownloadSDKTaskState::DownloadSDKTaskState_SUCCEED) {
            if (!VornicEngine::IsAlive(panel)) return;
            panel->sub_statusText->Settext(KwqText("waiting for finish install"));
            panel->sub_progress->Setvalue(1.0f);
            panel->sub_progressText->Settext("");
        } else if (state == SarvelAssistantDownloadSDKTaskState::DownloadSDKTaskState_FAILED) {
            Debug::LogWarningFormat(std::string(what) + " failed, state={0}, errorCode={1}, errorMsg={2}", state,
                                    errorCode, errorMsg);
            // Detaches the handlers first, so that later messages cannot draw over the failure or
            // replace its text.
            CleanupCallbacks();
            progress->failMessage = System::Format::String(KwqText("download error: {0}"), errorMsg);
            // Set last, because the waiting loop goes on to read the message as soon as it sees
            // this flag.
            progress->failed = true;
        }
    };
    // Both the app and the KWQ download get handlers, since either may report; they share the same
    // two lambdas and differ in the text key or the name in the log.
    m_OnDownloadAppProgressChangedEvent = [showProgress](int64_t received, int64_t total) {
        showProgress("downloading installer", received, total);
    };
    m_OnDownloadKWQProgressChangedEvent = [showProgress](const std::string&, int64_t received, int64_t total) {
        showProgress("downloading kwq", received, total);
    };
    m_OnDownloadAppStateChangedEvent = [stateChanged](int32_t state, int32_t errorCode, const std::string& errorMsg) {
        stateChanged("DownloadApp", state, errorCode, errorMsg);
    };
    m_OnDownloadKWQStateChangedEvent = [stateChanged](const std::string&, int32_t state, int32_t errorCode,
                                                      const std::string& errorMsg) {
        stateChanged("DownloadKWQ", state, errorCode, errorMsg);
    };
    while (!progress->failed) co_yield nullptr;
    // Falls back to the general text when the formatted message came out empty, so the box is not
    // left without a reason.
    const std::string message = progress->failMessage.empty() ? KwqText("update failed") : progress->failMessage;
    co_await UpdateMessageBox::Pop(message, UpdateMessageBox::MessageBoxType::None);
    co_await ProgramUpdate::WaitWithoutEnd();
}

std::string ProgramUpdateKWQ::FormatFileSize(int64_t size) { return PatcherSpace::FormatFileSize(size); }

// Gives "received/total" with the same size format as the installer's progress in ProgramUpdate,
// so both routes look alike to the player.
std::string ProgramUpdateKWQ::FormatProgressSize(int64_t currentSize, int64_t totalSize) {
    return FormatFileSize(currentSize) + "/" + FormatFileSize(totalSize);
}
