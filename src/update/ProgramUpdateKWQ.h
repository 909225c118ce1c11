#pragma once
// ProgramUpdateKWQ: the program update through the publisher's app-store channel. The SDK's
// platform class is called through the Java bridge; it answers later with XML text messages to the
// scene object "ProgramUpdateKWQ", whose five handlers parse them and call the handler set in
// their slot (an empty slot drops the answer). On the happy path the flow never ends by itself:
// the SDK's installer replaces the program. Main thread.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/NotCopied.h"
#include "engine/core/ReturnTuple.h"
#include "engine/core/Routine.h"
#include "system/Ref.h"
#include "update/ProgramUpdate.h"

class UIPanelUpdate;

class ProgramUpdateKWQ : public VornicEngine::MonoBehaviour {
    SYSTEM_TYPE(ProgramUpdateKWQ, VornicEngine::MonoBehaviour, "ProgramUpdateKWQ")
    COMPONENT_COPY(ProgramUpdateKWQ)
public:
    using OnCheckNeedUpdateInfoDelegate =
        std::function<void(int64_t newApkSize, const std::string& newFeature, int64_t patchSize, int32_t status,
                           const std::string& updateDownloadUrl, int32_t updateMethod)>;
    using OnDownloadAppProgressChangedDelegate = std::function<void(int64_t receiveDataLen, int64_t totalDataLen)>;
    using OnDownloadAppStateChangedDelegate =
        std::function<void(int32_t state, int32_t errorCode, const std::string& errorMsg)>;
    using OnDownloadKWQProgressChangedDelegate =
        std::function<void(const std::string& url, int64_t receiveDataLen, int64_t totalDataLen)>;
    using OnDownloadKWQStateChangedDelegate =
        std::function<void(const std::string& url, int32_t state, int32_t errorCode, const std::string& errorMsg)>;
    // (answered, newApkSize, newFeature, patchSize, status, updateDownloadUrl, updateMethod)
    using CheckResult = VornicEngine::ReturnTuple<bool, int64_t, std::string, int64_t, int32_t, std::string, int32_t>;

    struct SarvelSelfUpdateSDKUpdateInfo {
        static constexpr int32_t STATUS_OK = 0, STATUS_CHECKUPDATE_FAILURE = 1, STATUS_CHECKUPDATE_RESPONSE_IS_NULL = 2;
        static constexpr int32_t UpdateMethod_NoUpdate = 0, UpdateMethod_Normal = 1, UpdateMethod_ByPatch = 2;
    };
    struct SarvelAssistantDownloadSDKTaskState {
        static constexpr int32_t DownloadSDKTaskState_WAITING = 1, DownloadSDKTaskState_DOWNLOADING = 2,
                                 DownloadSDKTaskState_PAUSED = 3, DownloadSDKTaskState_SUCCEED = 4,
                                 DownloadSDKTaskState_FAILED = 5, DownloadSDKTaskState_DELETE = 6;
        static constexpr int32_t ALREADY_INSTALLED = 0, UN_INSTALLED = 1, LOWWER_VERSION_INSTALLED = 2;
    };

    static constexpr const char* kObjectName = "ProgramUpdateKWQ";
    static constexpr const char* kSdkClass = "com.corvanta.tarnkit.api.ZtPlatform";

    ProgramUpdateKWQ();

    static ProgramUpdateKWQ* Instance();
    static void Init();
    static void CheckNeedUpdate();
    static void StartCommonUpdate();
    static void StartSaveUpdate();

    // The SDK's answers (one XML text each). A payload that is not XML, lacks an element or holds a
    // number that does not parse raises an error; no slot handler runs then.
    void OnCheckNeedUpdateInfo(const std::string& paramXml);
    void OnDownloadAppProgressChanged(const std::string& paramXml);
    void OnDownloadAppStateChanged(const std::string& paramXml);
    void OnDownloadKWQProgressChanged(const std::string& paramXml);
    void OnDownloadKWQStateChanged(const std::string& paramXml);

    VornicEngine::Routine CheckNeedUpdateCoroutine(float timeout, Ref<CheckResult> result);
    static VornicEngine::Routine UpdateCoroutine(ProgramUpdate::VersionParam versionParam, UIPanelUpdate* updatePanel,
                                                 Ref<ProgramUpdate::RetcodeHolder> result);
    static VornicEngine::Routine PopKWQCoroutine(ProgramUpdate::VersionParam versionParam, UIPanelUpdate* updatePanel,
                                                 Ref<ProgramUpdate::RetcodeHolder> result);
    VornicEngine::Routine UpdateCoroutineInner(UIPanelUpdate* updatePanel, Ref<ProgramUpdate::RetcodeHolder> result);
    VornicEngine::Routine PopKWQCoroutineInner(UIPanelUpdate* updatePanel, Ref<ProgramUpdate::RetcodeHolder> result);
    VornicEngine::Routine ShowProgressCoroutine(UIPanelUpdate* updatePanel);
    void CleanupCallbacks();

    static std::string FormatFileSize(int64_t size);
    static std::string FormatProgressSize(int64_t currentSize, int64_t totalSize);

    // The slots.
    VornicEngine::NotCopied<OnCheckNeedUpdateInfoDelegate> m_OnCheckNeedUpdateInfoEvent;
    VornicEngine::NotCopied<OnDownloadAppProgressChangedDelegate> m_OnDownloadAppProgressChangedEvent;
    VornicEngine::NotCopied<OnDownloadAppStateChangedDelegate> m_OnDownloadAppStateChangedEvent;
    VornicEngine::NotCopied<OnDownloadKWQProgressChangedDelegate> m_OnDownloadKWQProgressChangedEvent;
    VornicEngine::NotCopied<OnDownloadKWQStateChangedDelegate> m_OnDownloadKWQStateChangedEvent;

    // Forgets the component (tests; the engine's reset destroys its object).
    static void ResetForTests();

private:
    // The engine's message delivery: one text argument.
    void CheckNeedUpdateInfoMessage(System::Object* arg) {
        OnCheckNeedUpdateInfo(arg != nullptr ? arg->ToString() : "");
    }
    void AppProgressMessage(System::Object* arg) {
        OnDownloadAppProgressChanged(arg != nullptr ? arg->ToString() : "");
    }
    void AppStateMessage(System::Object* arg) { OnDownloadAppStateChanged(arg != nullptr ? arg->ToString() : ""); }
    void KWQProgressMessage(System::Object* arg) {
        OnDownloadKWQProgressChanged(arg != nullptr ? arg->ToString() : "");
    }
    void KWQStateMessage(System::Object* arg) { OnDownloadKWQStateChanged(arg != nullptr ? arg->ToString() : ""); }

    static inline ProgramUpdateKWQ* ms_instance = nullptr;
    static inline bool ms_bInited = false;
};
