#pragma once
// QuilletVoiceEngine: the voice SDK's engine as the voice wrapper calls it, a scripted stand-in.
// This machine has no voice service, so nothing is heard or sent: every call is recorded in
// `calls`, answers the code set for it in `codes` (0 when none is set), and events are raised only
// inside Poll, in the order they were queued, as the SDK raises them. With `autoAnswer` on (the
// default) an accepted join queues its join-complete event (1, the room, member 1) and an accepted
// quit its quit-complete event (6); tests switch it off and queue events themselves.
//
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QuilletVoiceEngine {
public:
    // The one engine handle of the run.
    static QuilletVoiceEngine& GetEngine();
    // Back to a new process's engine: no handlers, codes, calls or queued events.
    static void Reset();

    // Events the SDK raises during Poll.
    std::function<void(int32_t code, const std::string& roomName, int32_t memberId)> OnJoinRoomComplete;
    std::function<void(int32_t code, const std::string& roomName, int32_t memberId)> OnQuitRoomComplete;
    std::function<void(const std::vector<int32_t>& members, int32_t count)> OnMemberVoice;
    std::function<void(int32_t code, const std::string& filePath, const std::string& fileId)> OnUploadFile;
    std::function<void(int32_t code, const std::string& filePath, const std::string& fileId)> OnDownloadFile;
    std::function<void(int32_t code)> OnApplyMessageKey;
    std::function<void(int32_t code, const std::string& filePath)> OnPlayRecordedFile;
    std::function<void(int32_t code, const std::string& fileId, const std::string& result)> OnSpeechToText;

    int32_t SetAppInfo(const std::string& appId, const std::string& appKey, const std::string& openId);
    int32_t Init();
    int32_t SetMode(int32_t mode);
    int32_t JoinTeamRoom(const std::string& roomName, int32_t timeoutMs);
    int32_t JoinNationalRoom(const std::string& roomName, int32_t role, int32_t timeoutMs);
    int32_t QuitRoom(const std::string& roomName, int32_t timeoutMs);
    int32_t OpenMic();
    int32_t CloseMic();
    int32_t OpenSpeaker();
    int32_t CloseSpeaker();
    int32_t ForbidMemberVoice(int32_t memberId, bool enable, const std::string& roomName);
    void SendPrivateCommand(int32_t command, int32_t a, int32_t b);
    int32_t Pause();
    int32_t Resume();
    // Raises the queued events, then returns.
    void Poll();
    int32_t ApplyMessageKey(int32_t timeoutMs);
    int32_t SetMaxMessageLength(int32_t milliseconds);
    int32_t StartRecording(const std::string& filePath);
    int32_t StopRecording();
    int32_t UploadRecordedFile(const std::string& filePath, int32_t timeoutMs);
    int32_t DownloadRecordedFile(const std::string& fileId, const std::string& filePath, int32_t timeoutMs);
    void PlayRecordedFile(const std::string& filePath);
    int32_t SpeechToText(const std::string& fileId, int32_t languageId, int32_t timeoutMs);

    // ---- the script of the stand-in ----
    // Operation name ("JoinTeamRoom", "OpenMic", ...) to the code it answers.
    std::map<std::string, int32_t> codes;
    bool autoAnswer = true;
    // One line per call: the operation and its arguments.
    std::vector<std::string> calls;
    // Queues an event for the next Poll.
    void Queue(std::function<void()> event) { m_queued.push_back(std::move(event)); }

private:
    int32_t Answer(const std::string& operation, const std::string& arguments = {});

    std::deque<std::function<void()>> m_queued;
};
