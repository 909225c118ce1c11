#pragma once
// Quillet: stands between the scripts and the voice SDK (QuilletVoiceEngine). It keeps the one
// engine handle, the current voice room and a small room state machine, so that the scripts may ask
// to join or leave rooms at any moment; the SDK's room results are stored and applied three updates
// later. It also forwards the voice-message operations (record, upload, download and play, speech
// to text) and their completion events, which go straight to their handlers.
//
// The scripts drive it: Update once per frame (the SDK raises its events inside its poll there) and
// OnApplicationPause. A quit the SDK never confirms is forced after STATE_TIMEOUT seconds of engine
// time. SDK codes beyond the ones named here pass through unchanged (and are logged).
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QuilletVoiceEngine;

class Quillet {
public:
    enum QUILLET_STATE : int32_t { QUILLET_NONE = 0, QUILLET_JOINING = 1, QUILLET_INROOM = 2, QUILLET_QUITING = 3 };
    enum QUILLET_MODE : int32_t { QUILLET_REALTIME = 0, QUILLET_MESSAGES = 1, QUILLET_TRANSLATION = 2 };
    enum ROOM_TYPE : int32_t { ROOM_NONE = 0, ROOM_ANCHOR = 1, ROOM_TEAMER = 2, ROOM_AUDIENCE = 3 };

    static constexpr int32_t QUILLET_RETURN_SUCC = 0;
    static constexpr int32_t JOIN_ROOM_SUCCESS = 1;
    static constexpr int32_t JOIN_ROOM_TIMEOUT = 2;
    static constexpr int32_t JOIN_ROOM_NAMEERR = 3;
    static constexpr int32_t JOIN_ROOM_FAILED = 4;
    static constexpr int32_t QUILLET_NET_ERR = 5;
    static constexpr int32_t QUIT_ROOM_SUCCESS = 6;
    static constexpr int32_t QUILLET_NOT_INIT = 10;
    static constexpr int32_t OPENMIC_NOT_ANCHOR = 11;
    static constexpr int32_t OPENMIC_FAILED = 12;
    static constexpr int32_t OPENSPEAKER_FAILED = 13;
    static constexpr int32_t JOIN_ROOM_ALREADY_IN = 14;
    static constexpr int32_t JOIN_ROOM_WAIT_QUIT = 15;
    static constexpr int32_t QUIT_ROOM_NOT_IN_ROOM = 16;
    static constexpr int32_t QUIT_ROOM_JOING_DELAY_QUIT = 17;
    static constexpr int32_t QUILLET_UNKNOW_ERR = -1;
    static constexpr int32_t TIMEOUT = 15000;
    static constexpr float STATE_TIMEOUT = 16.0f;
    // The SDK's own codes the wrapper reads.
    static constexpr int32_t kSdkJoinError = 8194;
    static constexpr int32_t kSdkNotAnchor = 8196;
    static constexpr int32_t kSdkDownloadDone = 13;

    struct RoomInfo {
        std::string roomName;
        ROOM_TYPE roomType = ROOM_NONE;
        void Reset() {
            roomName.clear();
            roomType = ROOM_NONE;
        }
        bool HasInfo() const { return !roomName.empty() && roomType != ROOM_NONE; }
        bool IsSameRoom(const std::string& name, ROOM_TYPE type) const { return roomName == name && roomType == type; }
    };

    // A stored SDK result: applied when UpdateFlag counts down to 0; -1 when nothing is stored.
    struct CBParams {
        int32_t code = -1;
        std::string roomName;
        int32_t memberId = 0;
        int32_t UpdateFlag = -1;
        QUILLET_STATE state = QUILLET_NONE;
        void Set(int32_t rtCode, const std::string& name, int32_t id, QUILLET_STATE st) {
            code = rtCode;
            roomName = name;
            memberId = id;
            state = st;
            UpdateFlag = 3;
        }
        void Reset() { *this = CBParams(); }
        bool IsWaitingCB() const { return UpdateFlag > 0; }
    };

    using JoinRoomHandler = std::function<void(int32_t code, const std::string& roomName, int32_t memberId)>;
    using QuitRoomHandler = std::function<void(int32_t code, const std::string& roomName, int32_t memberId)>;
    using MemberVoiceChangeHandler = std::function<void(const std::vector<int32_t>& members, int32_t count)>;
    using ApplyMsgKeyHandler = std::function<void(int32_t code)>;
    using UploadMsgFileHandler =
        std::function<void(int32_t code, const std::string& msgPath, const std::string& msgId)>;
    using PlayMsghandler = std::function<void(int32_t code, const std::string& msgPath)>;
    using SpeechToTextHandler = std::function<void(int32_t code, const std::string& msgId, const std::string& result)>;

    // ---- set-up ----
    static int32_t SetOpenId(const std::string& appId, const std::string& appKey, const std::string& openId);
    static int32_t SetMode(QUILLET_MODE mode);
    static void SetJoinRoomHandler(JoinRoomHandler handler) { m_JoinHandler = std::move(handler); }
    static void SetQuitRoomHandler(QuitRoomHandler handler) { m_QuitHandler = std::move(handler); }
    static void SetMemberVoiceHandler(MemberVoiceChangeHandler handler);

    // ---- rooms ----
    static int32_t JoinTeamRoom(const std::string& roomName) { return JoinRoomInner(roomName, ROOM_TEAMER); }
    static int32_t AnchorJoinRoom(const std::string& roomName) { return JoinRoomInner(roomName, ROOM_ANCHOR); }
    static int32_t AudienceJoinRoom(const std::string& roomName) { return JoinRoomInner(roomName, ROOM_AUDIENCE); }
    static void JoinRoom(const RoomInfo& info);
    static int32_t QuitRoom();
    static int32_t ForceQuitRoom(const std::string& roomName);
    static QUILLET_STATE GetState() { return m_voiceengine == nullptr ? QUILLET_NONE : _state; }

    // ---- microphone and speaker ----
    static int32_t OpenMic();
    static int32_t CloseMic();
    static int32_t OpenSpeaker();
    static int32_t CloseSpeaker();
    static int32_t SetImproveMic() {
        m_improveMic = true;
        return 0;
    }
    static int32_t ImproveMic();
    static int32_t ForbidMemberVoice(int32_t memberId, bool canVoice);

    // ---- frame and lifecycle ----
    static void Update();
    static bool OnApplicationPause(bool paused);

    // ---- voice messages ----
    static int32_t initMessageVoice(int32_t msTime);
    static int32_t RecordMessageVoice(const std::string& filePath);
    static int32_t UpLoadMessageVoice();
    static int32_t PlayMessageVoice(const std::string& fileID, const std::string& downloadFilePath);
    static int32_t SpeechToText(const std::string& msgId, int32_t languageID);
    static void SetApplyMsgKeyHandler(ApplyMsgKeyHandler handler) { m_ApplyMsgHandler = std::move(handler); }
    static void SetUploadMsgHandler(UploadMsgFileHandler handler) { m_UploadMsgHandler = std::move(handler); }
    static void SetPlayMsgHandler(PlayMsghandler handler) { m_PlayMsgHandler = std::move(handler); }
    static void SetSpeechToTextHandler(SpeechToTextHandler handler) { m_SpeechToTextHandler = std::move(handler); }

    // ---- SDK event handlers (raised inside the SDK's poll) ----
    static void QuilletJoinRoomHandler(int32_t code, const std::string& roomName, int32_t memberId);
    static void QuilletQuitRoomHandler(int32_t code, const std::string& roomName, int32_t memberId);
    static void QuilletMemberVoiceHandler(const std::vector<int32_t>& members, int32_t count);
    static void QuilletDownMsgFilehandler(int32_t code, const std::string& filepath, const std::string& fileid);

    // The state (m_state's setter: the watchdog, the log line).
    static QUILLET_STATE m_state() { return _state; }
    static void Setm_state(QUILLET_STATE value);

    // The script handler references the binding keeps (-1: none).
    static inline int32_t m_JoinRoomHanderRef = -1;
    static inline int32_t m_QuitRoomHandlerRef = -1;
    static inline int32_t m_MemberVoiceHandlerRef = -1;

    static inline bool m_bLog = true;

    // Back to the state of a new process (tests).
    static void ResetForTests();

private:
    static int32_t JoinRoomInner(const std::string& roomName, ROOM_TYPE roomType);
    static void TryDoNextAction();
    static void ApplyResult(CBParams& params, bool join);
    static QuilletVoiceEngine& Engine();
    static void Log(const std::string& line);

    static inline QuilletVoiceEngine* m_voiceengine = nullptr;
    static RoomInfo m_roomInfo;
    static inline bool m_initSucc = false;
    static inline QUILLET_STATE _state = QUILLET_NONE;
    static RoomInfo m_nextRoomInfo;
    static inline bool m_quitAfterJoin = false;
    static inline double m_otTimer = 0;
    static inline int32_t m_memberId = 0;
    static inline bool m_improveMic = false;
    static inline JoinRoomHandler m_JoinHandler;
    static inline QuitRoomHandler m_QuitHandler;
    static CBParams m_joinParam;
    static CBParams m_quitParam;
    static inline std::string m_recordMsgFile;
    static inline PlayMsghandler m_PlayMsgHandler;
    static inline UploadMsgFileHandler m_UploadMsgHandler;
    static inline ApplyMsgKeyHandler m_ApplyMsgHandler;
    static inline SpeechToTextHandler m_SpeechToTextHandler;
    static inline MemberVoiceChangeHandler m_MemberVoiceHandler;
};
