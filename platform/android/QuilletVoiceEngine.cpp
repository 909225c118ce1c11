/*
 * Passes each SDK operation through Answer, which records it and looks up the code to return. A
 * join or quit that gets code 0 while autoAnswer is on also queues a closure, and Poll runs it
 * later, so the caller has its return code before the event arrives. The closures look at the
 * handler when they run, so a handler may be assigned after the call but before the poll.
 */
#include "android/QuilletVoiceEngine.h"

#include <memory>

namespace {

std::unique_ptr<QuilletVoiceEngine>& Engine() {
    static std::unique_ptr<QuilletVoiceEngine> s_engine = std::make_unique<QuilletVoiceEngine>();
    return s_engine;
}

}  // namespace

QuilletVoiceEngine& QuilletVoiceEngine::GetEngine() { return *Engine(); }

// Assigns a fresh engine into the existing object rather than replacing the pointer, so references
// obtained from GetEngine stay valid across a reset.
void QuilletVoiceEngine::Reset() { *Engine() = QuilletVoiceEngine(); }

int32_t QuilletVoiceEngine::Answer(const std::string& operation, const std::string& arguments) {
    // Without arguments the line is the bare name, with no trailing space: "OpenMic", but "SetMode
    // 2".
    calls.push_back(arguments.empty() ? operation : operation + " " + arguments);
    // Uses find because operator[] would add an entry to `codes` for each operation that has none
    // set.
    const auto it = codes.find(operation);
    return it == codes.end() ? 0 : it->second;
}

int32_t QuilletVoiceEngine::SetAppInfo(const std::string& appId, const std::string&, const std::string& openId) {
    return Answer("SetAppInfo", appId + " " + openId);  // the key is never written down
}
int32_t QuilletVoiceEngine::Init() { return Answer("Init"); }
int32_t QuilletVoiceEngine::SetMode(int32_t mode) { return Answer("SetMode", std::to_string(mode)); }

int32_t QuilletVoiceEngine::JoinTeamRoom(const std::string& roomName, int32_t timeoutMs) {
    const int32_t code = Answer("JoinTeamRoom", roomName + " " + std::to_string(timeoutMs));
    // A non-zero code queues nothing, so a refusal reaches the caller through the return value
    // alone. The closure copies roomName, since the reference may be gone by the time Poll runs,
    // and tests the handler because calling an empty std::function throws.
    if (code == 0 && autoAnswer) {
        Queue([this, roomName] {
            if (OnJoinRoomComplete) OnJoinRoomComplete(1, roomName, 1);
        });
    }
    return code;
}

int32_t QuilletVoiceEngine::JoinNationalRoom(const std::string& roomName, int32_t role, int32_t timeoutMs) {
    const int32_t code =
        Answer("JoinNationalRoom", roomName + " " + std::to_string(role) + " " + std::to_string(timeoutMs));
    // Raises the same event as a team room; the role appears in the recorded line but not in the
    // event.
    if (code == 0 && autoAnswer) {
        Queue([this, roomName] {
            if (OnJoinRoomComplete) OnJoinRoomComplete(1, roomName, 1);
        });
    }
    return code;
}

int32_t QuilletVoiceEngine::QuitRoom(const std::string& roomName, int32_t timeoutMs) {
    const int32_t code = Answer("QuitRoom", roomName + " " + std::to_string(timeoutMs));
    if (code == 0 && autoAnswer) {
        Queue([this, roomName] {
            if (OnQuitRoomComplete) OnQuitRoomComplete(6, roomName, 1);
        });
    }
    return code;
}

int32_t QuilletVoiceEngine::OpenMic() { return Answer("OpenMic"); }
int32_t QuilletVoiceEngine::CloseMic() { return Answer("CloseMic"); }
int32_t QuilletVoiceEngine::OpenSpeaker() { return Answer("OpenSpeaker"); }
int32_t QuilletVoiceEngine::CloseSpeaker() { return Answer("CloseSpeaker"); }
int32_t QuilletVoiceEngine::ForbidMemberVoice(int32_t memberId, bool enable, const std::string& roomName) {
    return Answer("ForbidMemberVoice", std::to_string(memberId) + " " + (enable ? "true" : "false") + " " + roomName);
}
void QuilletVoiceEngine::SendPrivateCommand(int32_t command, int32_t a, int32_t b) {
    // Nothing is returned here, so a code set for this operation has no effect; PlayRecordedFile
    // behaves the same way.
    Answer("SendPrivateCommand", std::to_string(command) + " " + std::to_string(a) + " " + std::to_string(b));
}
int32_t QuilletVoiceEngine::Pause() { return Answer("Pause"); }
int32_t QuilletVoiceEngine::Resume() { return Answer("Resume"); }

// Events queued while raising wait for the next poll.
void QuilletVoiceEngine::Poll() {
    std::deque<std::function<void()>> now;
    // Emptying the queue first lets an event call Queue while the loop runs; a push_back on the
    // deque being walked would invalidate its iterators. If an event throws, those after it in
    // `now` are lost.
    now.swap(m_queued);
    for (auto& event : now) event();
}

// The message operations from here down ignore autoAnswer: the caller gets a code, and an event
// follows only if something queues one.
int32_t QuilletVoiceEngine::ApplyMessageKey(int32_t timeoutMs) {
    return Answer("ApplyMessageKey", std::to_string(timeoutMs));
}
int32_t QuilletVoiceEngine::SetMaxMessageLength(int32_t milliseconds) {
    return Answer("SetMaxMessageLength", std::to_string(milliseconds));
}
int32_t QuilletVoiceEngine::StartRecording(const std::string& filePath) { return Answer("StartRecording", filePath); }
int32_t QuilletVoiceEngine::StopRecording() { return Answer("StopRecording"); }
int32_t QuilletVoiceEngine::UploadRecordedFile(const std::string& filePath, int32_t timeoutMs) {
    return Answer("UploadRecordedFile", filePath + " " + std::to_string(timeoutMs));
}
int32_t QuilletVoiceEngine::DownloadRecordedFile(const std::string& fileId, const std::string& filePath,
                                                 int32_t timeoutMs) {
    return Answer("DownloadRecordedFile", fileId + " " + filePath + " " + std::to_string(timeoutMs));
}
void QuilletVoiceEngine::PlayRecordedFile(const std::string& filePath) { Answer("PlayRecordedFile", filePath); }
int32_t QuilletVoiceEngine::SpeechToText(const std::string& fileId, int32_t languageId, int32_t timeoutMs) {
    return Answer("SpeechToText", fileId + " " + std::to_string(languageId) + " " + std::to_string(timeoutMs));
}
