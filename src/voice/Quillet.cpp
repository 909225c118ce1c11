/*
 * Manages one voice room at a time, plus voice messages, on top of QuilletVoiceEngine. The join
 * and quit callbacks do not change the state themselves: they store a result in m_joinParam or
 * m_quitParam, and Update counts it down, applies the state, starts a waiting quit or join and
 * calls the registered handler. The state gates new requests, so a join asked for during a quit is
 * parked in m_nextRoomInfo. SetOpenId comes first, as it sets the engine pointer, and Update has
 * to keep running for results to take effect.
 */
#include "voice/Quillet.h"

#include "android/QuilletVoiceEngine.h"
#include "bridge/ScriptFileRoots.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "system/Exception.h"

namespace {

using VornicEngine::Debug;

const char* StateName(Quillet::QUILLET_STATE state) {
    switch (state) {
        case Quillet::QUILLET_NONE:
            return "QUILLET_NONE";
        case Quillet::QUILLET_JOINING:
            return "QUILLET_JOINING";
        case Quillet::QUILLET_INROOM:
            return "QUILLET_INROOM";
        case Quillet::QUILLET_QUITING:
            return "QUILLET_QUITING";
    }
    return "?";
}

const char* TypeName(Quillet::ROOM_TYPE type) {
    switch (type) {
        case Quillet::ROOM_NONE:
            return "ROOM_NONE";
        case Quillet::ROOM_ANCHOR:
            return "ROOM_ANCHOR";
        case Quillet::ROOM_TEAMER:
            return "ROOM_TEAMER";
        case Quillet::ROOM_AUDIENCE:
            return "ROOM_AUDIENCE";
    }
    return "?";
}

// A voice message's file must lie in the data roots; a refused one is logged.
bool Inside(const char* fn, const std::string& path, std::string& resolved) {
    try {
        resolved = LuaInterface::ScriptFileRoots::Resolve(path);
        // An empty resolved path counts as refused too, but without a log line; the warning comes
        // from a thrown refusal.
        return !resolved.empty();
    } catch (const System::Exception& e) {
        Debug::LogWarning(std::string(fn) + ": " + e.Message());
        return false;
    }
}

}  // namespace

// m_roomInfo is the room last requested, cleared by a successful quit; m_nextRoomInfo is the one
// to join after a pending quit. The two CBParams hold callback results until ApplyResult takes
// them.
Quillet::RoomInfo Quillet::m_roomInfo;
Quillet::RoomInfo Quillet::m_nextRoomInfo;
Quillet::CBParams Quillet::m_joinParam;
Quillet::CBParams Quillet::m_quitParam;

void Quillet::Log(const std::string& line) {
    if (m_bLog) Debug::Log(line);
}

// Set-up, every room operation but ForceQuitRoom answers 10 before this; the message operations
// and SetMode raise this error instead.
QuilletVoiceEngine& Quillet::Engine() {
    if (m_voiceengine == nullptr) throw System::InvalidOperationException("Quillet: the voice engine is not set up");
    return *m_voiceengine;
}

void Quillet::Setm_state(QUILLET_STATE value) {
    if (value != _state) {
        // Only a real change touches the timer, so setting QUILLET_QUITING twice does not extend
        // the deadline. Entering it at time 100 puts the deadline at 100 + STATE_TIMEOUT; a change
        // to another state disarms the timer with -1, as Update tests for a positive value.
        m_otTimer = value == QUILLET_QUITING ? VornicEngine::Time::timeAsDouble() + STATE_TIMEOUT : -1;
    }
    _state = value;
    Log(std::string("Quillet set state:") + StateName(value) + ";cur room:" + m_roomInfo.roomName +
        ";room type:" + TypeName(m_roomInfo.roomType));
}

int32_t Quillet::SetOpenId(const std::string& appId, const std::string& appKey, const std::string& openId) {
    m_roomInfo.Reset();
    m_nextRoomInfo.Reset();
    if (m_voiceengine == nullptr) {
        m_voiceengine = &QuilletVoiceEngine::GetEngine();
        m_voiceengine->OnJoinRoomComplete = &QuilletJoinRoomHandler;
        m_voiceengine->OnQuitRoomComplete = &QuilletQuitRoomHandler;
        m_voiceengine->OnMemberVoice = &QuilletMemberVoiceHandler;
    }
    const int32_t code = m_voiceengine->SetAppInfo(appId, appKey, openId);
    // After one successful Init, later calls return SetAppInfo's code and skip the rest. If Init
    // failed, m_initSucc is still false, so the next call tries it again.
    if (m_initSucc) return code;
    m_joinParam.Reset();
    m_quitParam.Reset();
    Log("m_voiceengine.SetAppInfo inited start v! ");
    if (code != 0) return code;
    const int32_t init = m_voiceengine->Init();
    if (init != 0) return init;
    m_initSucc = true;
    return 0;
}

int32_t Quillet::SetMode(QUILLET_MODE mode) {
    // The range test relies on the modes being consecutive values. It runs before Engine(), so a
    // bad mode gives an error code even when no engine is set up.
    if (mode < QUILLET_REALTIME || mode > QUILLET_TRANSLATION) return QUILLET_UNKNOW_ERR;
    return Engine().SetMode(mode) == 0 ? 0 : QUILLET_UNKNOW_ERR;
}

void Quillet::SetMemberVoiceHandler(MemberVoiceChangeHandler handler) {
    Log("to SetMemberVoiceHandler ");
    m_MemberVoiceHandler = std::move(handler);
}

int32_t Quillet::JoinRoomInner(const std::string& roomName, ROOM_TYPE roomType) {
    if (m_voiceengine == nullptr) {
        Log("JoinRoomInner engine is null.");
        return QUILLET_NOT_INIT;
    }
    if (roomName.empty()) {
        Log("JoinRoomInner room name is empty.");
        return JOIN_ROOM_NAMEERR;
    }
    // A quit is running or promised, so the request is remembered instead of refused. Just one is
    // kept: asking for room A and then B leaves B, which TryDoNextAction joins once the state is
    // QUILLET_NONE.
    if (_state == QUILLET_QUITING || (_state == QUILLET_JOINING && m_quitAfterJoin)) {
        Log(std::string("JoinRoomInner wait quiting:") + StateName(_state));
        m_nextRoomInfo.roomName = roomName;
        m_nextRoomInfo.roomType = roomType;
        return JOIN_ROOM_WAIT_QUIT;
    }
    if (_state != QUILLET_NONE) {
        Log(std::string("JoinRoomInner already in room:") + StateName(_state));
        return JOIN_ROOM_ALREADY_IN;
    }
    // The room is recorded before the engine call because the join callback reads its name and
    // type.
    m_roomInfo.roomName = roomName;
    m_roomInfo.roomType = roomType;
    int32_t code = 0;
    switch (roomType) {
        case ROOM_AUDIENCE:
            code = m_voiceengine->JoinNationalRoom(roomName, 2, TIMEOUT);
            break;
        case ROOM_TEAMER:
            code = m_voiceengine->JoinTeamRoom(roomName, TIMEOUT);
            break;
        // Types other than audience and team, ROOM_NONE included, take the same call as an anchor.
        default:
            code = m_voiceengine->JoinNationalRoom(roomName, 1, TIMEOUT);
            break;
    }
    if (code != 0) return code == kSdkJoinError ? JOIN_ROOM_FAILED : code;
    Setm_state(QUILLET_JOINING);
    return 0;
}

void Quillet::JoinRoom(const RoomInfo& info) {
    if (!info.HasInfo()) return;
    switch (info.roomType) {
        case ROOM_ANCHOR:
            AnchorJoinRoom(info.roomName);
            break;
        case ROOM_TEAMER:
            JoinTeamRoom(info.roomName);
            break;
        default:
            AudienceJoinRoom(info.roomName);
            break;
    }
}

int32_t Quillet::QuitRoom() {
    if (m_voiceengine == nullptr) return QUILLET_NOT_INIT;
    if (m_roomInfo.roomName.empty()) return JOIN_ROOM_NAMEERR;
    // A join in flight is not cancelled: the quit waits until the join result is applied. A parked
    // room is dropped, as this quit is newer than that request.
    if (_state == QUILLET_JOINING) {
        m_quitAfterJoin = true;
        m_nextRoomInfo.Reset();
        return QUIT_ROOM_JOING_DELAY_QUIT;
    }
    if (_state != QUILLET_INROOM) return QUIT_ROOM_NOT_IN_ROOM;
    const int32_t code = m_voiceengine->QuitRoom(m_roomInfo.roomName, TIMEOUT);
    m_improveMic = false;
    if (code != 0) {
        Setm_state(QUILLET_NONE);
        return code;
    }
    Setm_state(QUILLET_QUITING);
    return 0;
}

// Goes straight to the engine: _state and m_roomInfo are neither checked nor changed here.
int32_t Quillet::ForceQuitRoom(const std::string& roomName) { return Engine().QuitRoom(roomName, TIMEOUT); }

int32_t Quillet::OpenMic() {
    if (m_voiceengine == nullptr) return QUILLET_NOT_INIT;
    // The role recorded at the join decides, so an audience member gets OPENMIC_NOT_ANCHOR without
    // an engine call.
    if (m_roomInfo.roomType != ROOM_ANCHOR && m_roomInfo.roomType != ROOM_TEAMER) return OPENMIC_NOT_ANCHOR;
    int32_t code = m_voiceengine->OpenMic();
    if (code == kSdkNotAnchor) code = OPENMIC_NOT_ANCHOR;
    if (m_improveMic) ImproveMic();
    return code;
}

int32_t Quillet::CloseMic() { return m_voiceengine == nullptr ? QUILLET_NOT_INIT : m_voiceengine->CloseMic(); }
int32_t Quillet::OpenSpeaker() { return m_voiceengine == nullptr ? QUILLET_NOT_INIT : m_voiceengine->OpenSpeaker(); }
int32_t Quillet::CloseSpeaker() { return m_voiceengine == nullptr ? QUILLET_NOT_INIT : m_voiceengine->CloseSpeaker(); }

int32_t Quillet::ImproveMic() {
    if (m_voiceengine == nullptr) return QUILLET_NOT_INIT;
    m_voiceengine->SendPrivateCommand(5016, 1, 0);
    m_voiceengine->SendPrivateCommand(5004, 32000, 0);
    return 0;
}

int32_t Quillet::ForbidMemberVoice(int32_t memberId, bool canVoice) {
    return m_voiceengine == nullptr ? QUILLET_NOT_INIT : m_voiceengine->ForbidMemberVoice(memberId, canVoice, "");
}

bool Quillet::OnApplicationPause(bool paused) {
    if (m_voiceengine == nullptr) {
        Log("Pallisk the voice engine is not init ... ");
        return false;
    }
    const int32_t code = paused ? m_voiceengine->Pause() : m_voiceengine->Resume();
    if (code == 0) return true;
    Log(std::string(paused ? "Pallisk pause quillet engine failed ... ret code is "
                           : "Pallisk resume quillet engine failed ... ret code is ") +
        std::to_string(code));
    return false;
}

void Quillet::QuilletJoinRoomHandler(int32_t code, const std::string& roomName, int32_t memberId) {
    Log("join room call back " + std::to_string(code));
    int32_t stored = code;
    QUILLET_STATE state = QUILLET_NONE;
    switch (code) {
        case 1: {
            // The state becomes QUILLET_INROOM even if the speaker or microphone then fails; just
            // the stored code tells of it. A microphone failure overwrites a speaker failure: an
            // anchor with both gets OPENMIC_FAILED or OPENMIC_NOT_ANCHOR, not OPENSPEAKER_FAILED.
            state = QUILLET_INROOM;
            m_memberId = memberId;
            stored = m_voiceengine->OpenSpeaker() == 0 ? JOIN_ROOM_SUCCESS : OPENSPEAKER_FAILED;
            if (m_roomInfo.roomType == ROOM_ANCHOR) {
                const int32_t mic = OpenMic();
                if (mic != 0) stored = mic == OPENMIC_NOT_ANCHOR ? OPENMIC_NOT_ANCHOR : OPENMIC_FAILED;
            }
            break;
        }
        case 2:
        case 4:
            stored = JOIN_ROOM_FAILED;
            break;
        // These two codes are stored unchanged, with the state QUILLET_NONE as for the other
        // failures.
        case 3:
        case 5:
            break;
        default:
            Log("join room call back: an SDK code of its own: " + std::to_string(code));
            break;
    }
    m_joinParam.Set(stored, m_roomInfo.roomName.empty() ? roomName : m_roomInfo.roomName, memberId, state);
}

void Quillet::QuilletQuitRoomHandler(int32_t code, const std::string&, int32_t memberId) {
    // The name is copied first, since a successful quit clears m_roomInfo and the quit handler
    // still receives the name. Other codes put the state back to QUILLET_INROOM and keep the room.
    const std::string name = m_roomInfo.roomName;
    QUILLET_STATE state = QUILLET_INROOM;
    if (code == QUIT_ROOM_SUCCESS) {
        state = QUILLET_NONE;
        m_roomInfo.Reset();
    } else if (code != QUILLET_NET_ERR) {
        Log("quit room call back: an SDK code of its own: " + std::to_string(code));
    }
    m_quitParam.Set(code, name, memberId, state);
}

void Quillet::QuilletMemberVoiceHandler(const std::vector<int32_t>& members, int32_t count) {
    if (m_MemberVoiceHandlerRef == -1) return;
    if (m_MemberVoiceHandler) m_MemberVoiceHandler(members, count);
}

void Quillet::QuilletDownMsgFilehandler(int32_t code, const std::string& filepath, const std::string&) {
    // The file plays once its download is done; with other codes nothing is played and no handler
    // is called.
    if (code == kSdkDownloadDone) m_voiceengine->PlayRecordedFile(filepath);
}

// A stored result counts down once per update and is applied at 0. Handlers may call back into
// the wrapper, so the stored result is copied and reset before the call.
void Quillet::ApplyResult(CBParams& params, bool join) {
    // A negative flag means nothing is stored. From 2, the first update lowers it to 1 and
    // returns; the next reaches 0 and applies the result.
    if (params.UpdateFlag < 0) return;
    if (--params.UpdateFlag > 0) return;
    const CBParams applied = params;
    Setm_state(applied.state);
    // Runs after the new state is set, because it decides by that state, and before the handler,
    // which may therefore already find QUILLET_QUITING or QUILLET_JOINING.
    TryDoNextAction();
    params.Reset();
    if (join) {
        if (m_JoinHandler) {
            m_quitAfterJoin = false;
            // The local copy keeps the function alive if the handler replaces m_JoinHandler during
            // the call.
            const JoinRoomHandler handler = m_JoinHandler;
            handler(applied.code, applied.roomName, applied.memberId);
        }
    } else if (m_QuitHandler) {
        const QuitRoomHandler handler = m_QuitHandler;
        handler(applied.code, applied.roomName, applied.memberId);
    }
}

void Quillet::Update() {
    // A quit unanswered at its deadline is treated as successful, so a lost callback cannot hold
    // the wrapper in QUILLET_QUITING. It takes the normal path through m_quitParam, and clearing
    // the timer stops it from firing again while that result counts down.
    if (_state == QUILLET_QUITING && m_otTimer > 0 && m_otTimer < VornicEngine::Time::timeAsDouble()) {
        Log(std::string("state over time, force quit:") + StateName(_state));
        m_otTimer = -1;
        QuilletQuitRoomHandler(QUIT_ROOM_SUCCESS, m_roomInfo.roomName, m_memberId);
    }
    ApplyResult(m_joinParam, true);
    ApplyResult(m_quitParam, false);
    if (m_voiceengine != nullptr) m_voiceengine->Poll();
}

void Quillet::TryDoNextAction() {
    // The deferred quit comes before a parked room: that room can be joined only after the quit
    // has brought the state back to QUILLET_NONE.
    if (m_quitAfterJoin && _state == QUILLET_INROOM) {
        Log("Quillet TryDoNextAction QuitRoom()");
        QuitRoom();
        return;
    }
    if (m_nextRoomInfo.HasInfo() && _state == QUILLET_NONE) {
        Log("Quillet TryDoNextAction JoinRoom() name:" + m_nextRoomInfo.roomName +
            "; type:" + TypeName(m_nextRoomInfo.roomType));
        const RoomInfo next = m_nextRoomInfo;
        JoinRoom(next);
        m_nextRoomInfo.Reset();
    }
}

int32_t Quillet::initMessageVoice(int32_t msTime) {
    QuilletVoiceEngine& engine = Engine();
    // Both requests are made before either code is tested, and the callbacks below are attached
    // only if both succeed.
    const int32_t key = engine.ApplyMessageKey(TIMEOUT);
    const int32_t length = engine.SetMaxMessageLength(msTime);
    if (key != 0 || length != 0) return QUILLET_UNKNOW_ERR;
    // The lambdas read the static handler when they run, so a handler may be set or replaced after
    // this call.
    engine.OnUploadFile = [](int32_t code, const std::string& path, const std::string& id) {
        if (m_UploadMsgHandler) m_UploadMsgHandler(code, path, id);
    };
    engine.OnDownloadFile = &QuilletDownMsgFilehandler;
    engine.OnApplyMessageKey = [](int32_t code) {
        if (m_ApplyMsgHandler) m_ApplyMsgHandler(code);
    };
    engine.OnPlayRecordedFile = [](int32_t code, const std::string& path) {
        if (m_PlayMsgHandler) m_PlayMsgHandler(code, path);
    };
    engine.OnSpeechToText = [](int32_t code, const std::string& id, const std::string& result) {
        if (m_SpeechToTextHandler) m_SpeechToTextHandler(code, id, result);
    };
    return 0;
}

int32_t Quillet::RecordMessageVoice(const std::string& filePath) {
    QuilletVoiceEngine& engine = Engine();
    std::string inside;
    if (!Inside("RecordMessageVoice", filePath, inside)) return QUILLET_UNKNOW_ERR;
    // The resolved path is kept for UpLoadMessageVoice, which takes no path of its own.
    m_recordMsgFile = inside;
    return engine.StartRecording(inside) == 0 ? 0 : QUILLET_UNKNOW_ERR;
}

int32_t Quillet::UpLoadMessageVoice() {
    QuilletVoiceEngine& engine = Engine();
    // Recording is stopped before the file is uploaded; if stopping fails, nothing is sent.
    if (engine.StopRecording() != 0) return QUILLET_UNKNOW_ERR;
    return engine.UploadRecordedFile(m_recordMsgFile, TIMEOUT) == 0 ? 0 : QUILLET_UNKNOW_ERR;
}

int32_t Quillet::PlayMessageVoice(const std::string& fileID, const std::string& downloadFilePath) {
    QuilletVoiceEngine& engine = Engine();
    std::string inside;
    if (!Inside("PlayMessageVoice", downloadFilePath, inside)) return QUILLET_UNKNOW_ERR;
    // 0 reports just that the download was accepted. Playback needs an earlier successful
    // initMessageVoice, which attaches the handler that plays the finished file.
    return engine.DownloadRecordedFile(fileID, inside, TIMEOUT) == 0 ? 0 : QUILLET_UNKNOW_ERR;
}

int32_t Quillet::SpeechToText(const std::string& msgId, int32_t languageID) {
    return Engine().SpeechToText(msgId, languageID, 6000) == 0 ? 0 : QUILLET_UNKNOW_ERR;
}

void Quillet::ResetForTests() {
    // With the pointer null, the next SetOpenId fetches the engine and attaches the room callbacks
    // again.
    m_voiceengine = nullptr;
    m_roomInfo.Reset();
    m_initSucc = false;
    _state = QUILLET_NONE;
    m_nextRoomInfo.Reset();
    m_quitAfterJoin = false;
    // 0 leaves the timer unarmed just as -1 does, since Update fires only on a positive value.
    m_otTimer = 0;
    m_memberId = 0;
    m_improveMic = false;
    m_JoinHandler = nullptr;
    m_QuitHandler = nullptr;
    m_joinParam.Reset();
    m_quitParam.Reset();
    m_recordMsgFile.clear();
    m_PlayMsgHandler = nullptr;
    m_UploadMsgHandler = nullptr;
    m_ApplyMsgHandler = nullptr;
    m_SpeechToTextHandler = nullptr;
    m_MemberVoiceHandler = nullptr;
    m_JoinRoomHanderRef = m_QuitRoomHandlerRef = m_MemberVoiceHandlerRef = -1;
    QuilletVoiceEngine::Reset();
}
