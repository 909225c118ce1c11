#pragma once
// ECGameSession: the single bridge between the game server connection and the scripts. It owns
// the game client, connects it on a background connect thread, and receives its events and
// messages through one I/O callback. Every received message is stamped with its receive time and
// appended to a locked queue that the scripts drain each frame. The scripts call back for the two
// login steps (the challenge answered with the login response, and the key exchange, which
// switches received bytes to decompression), and tick the session once a frame: it reports a
// broken link to "OnDisConnect", runs the connect time-out, and sends a keep-alive every 10
// seconds of game time.
//
// Locks: the poll thread reaches the I/O callback holding a session's lock and the game client's
// lock; the callback takes only `m_csSession`, last. The time-out record has a lock of its own.
// Keep-alive ticks come from the 64-bit monotonic clock.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "net/CommonData.h"
#include "net/Octets.h"
#include "net/game/ECGameSessionScripts.h"
#include "net/game/ECGameSessionServices.h"
#include "net/session/GameClient.h"
#include "system/Object.h"

namespace VASK {
class Command;
}

// The time-out kinds.
enum class e_OT : int32_t {
    OT_Invalid = 0,
    OT_Challenge = 1,
    OT_RoleList = 2,
    OT_SelectRole = 3,
    OT_SelfDefInfo = 4,
    OT_EnterGame = 5,
    OT_Lag = 6,
    OT_LagOffLine = 7,
    OT_SelfAllData = 8,
    OT_GetClientData = 9,
};

const char* e_OTName(e_OT kind);

// The running time-out check.
struct OVERTIME {
    bool Check = false;
    e_OT Type = e_OT::OT_Invalid;
    float TTL = 0;       // seconds allowed
    float LifeTime = 0;  // seconds passed
};

class ECGameSession : public System::Object {
    SYSTEM_TYPE(ECGameSession, System::Object, "ECGameSession")
public:
    // The process-wide session; made on first use, with its callback attached to its game client
    // and to the ping client.
    static ECGameSession& Instance();
    // Null until Instance() first ran.
    static ECGameSession* Current();
    // The game and ping clients' callback for the process-wide session; returns 0.
    static int32_t IOCallBack(System::Object* data, VASK::IO::Session* session, int32_t iEvent);

    // A session of its own (tests, tools). `scripts` and `services` are not owned and must outlive it.
    ECGameSession(ECGameSessionScripts* scripts, ECGameSessionServices* services);
    ~ECGameSession();
    ECGameSession(const ECGameSession&) = delete;
    ECGameSession& operator=(const ECGameSession&) = delete;

    // Connects the script VM and the services to the process-wide session (the start-up code).
    void SetScripts(ECGameSessionScripts* scripts);
    void SetServices(ECGameSessionServices* services);

    // --- called by the scripts (main thread) ---
    void ConnectToServer(const std::string& addr, int32_t port, const std::string& username,
                         const std::string& password);
    void SetDeviceInfo(const std::string& appid, const std::string& client_version,
                       const std::string& client_res_version, const std::string& channel_id, const std::string& ext,
                       const std::string& sub_channel, const std::string& channel_ext);
    // The login challenge's raw payload: asks the scripts to check the versions and answers with the
    // login response. False only when the scripts refuse the versions; an error is logged and gives true.
    bool OnPrtc_Challenge(VASK::Common::OctetsStream& stream);
    // The key exchange's raw payload: installs input decompression and answers with 16 fresh nonce bytes.
    bool OnPrtc_KeyExchange(VASK::Common::OctetsStream& stream);
    void Tick(float dt);
    // The received messages not yet taken, appended to the reusable result list (which the caller empties).
    std::vector<Ref<VASK::CommonData>>& GetProtocols();
    // Sends when connected; true without sending otherwise.
    bool SendNetData(const VASK::IO::Protocol& protocol);
    void Close();

    // --- called by game code ---
    bool SendGameData(const VASK::Command& command);

    // --- others ---
    bool Connect();
    void Open() { Connect(); }
    int32_t OnIOEvent(System::Object* data, VASK::IO::Session* session, int32_t iEvent);
    int32_t AddNewProtocol(Ref<VASK::IO::Protocol> protocol);
    // The messages of one socket read, queued in order under one hold of the queue lock (they are moved out of
    // the list; null entries are skipped). Returns the number queued now.
    int32_t AddNewProtocols(std::vector<Ref<VASK::IO::Protocol>>& protocols);
    void ClearOldProtocols();
    void LinkBroken(bool bDisconnect);
    // Starting a check with a NaN, infinite or negative allowance throws ArgumentOutOfRangeException.
    void DoOvertimeCheck(bool bStart, e_OT kind, float seconds);
    std::tuple<bool, e_OT, float, float> GetOvertimeCnt();
    void OnOvertimeHappen(e_OT kind);
    static VASK::Common::Octets& GenerateKey(const VASK::Common::Octets& password, const VASK::Common::Octets& nonce,
                                             VASK::Common::Octets& key);
    bool Update();

    // --- state, for the binding and for tests ---
    bool IsConnected() const { return m_isConnected.load(); }
    bool IsLinkBroken() const { return m_isLinkBroken.load(); }
    // Marks the link broken for the next LinkBroken (the scripts' own keep-alive check).
    void SetIsLinkBroken(bool broken) { m_isLinkBroken.store(broken); }
    int32_t LinkBrokenEvent() const { return m_linkBrokenEvent.load(); }
    int32_t LinkID() const { return m_linkID.load(); }
    const Ref<VASK::GameClient>& NetMan() const { return m_netMan; }
    std::string IP() const;
    int32_t Port() const { return m_port.load(); }
    int32_t LagTime() const { return m_iLagTime.load(); }
    int32_t QueuedProtocols();
    bool HasConnectThread() const { return m_connectThread.joinable(); }
    // Whether a user name or password is held (they are wiped by Close).
    bool HoldsCredentials() const;
    const VASK::Common::Octets& Nonce() const { return m_nonce; }

    // Filled at start-up from the scripts; read by the game-data fast path.
    static std::map<int32_t, int32_t>& GameDataSendFilterList();
    // The resource versions of the last login challenge.
    static std::map<int32_t, int32_t> resource_versions();

private:
    void ConnectThread();
    void StopConnectThread();
    void WipeCredentials();
    // Stamps a received message with its read's time and queues it (taken from `protocol`); the caller holds
    // m_csSession.
    void QueueLocked(Ref<VASK::IO::Protocol>& protocol);

    static std::atomic<ECGameSession*> gamesession;

    ECGameSessionScripts* m_scripts;
    ECGameSessionServices* m_services;

    std::atomic<bool> m_isConnected{false};
    std::atomic<bool> m_isLinkBroken{false};
    std::atomic<bool> m_isExitConnect{false};
    std::atomic<int32_t> m_linkBrokenEvent{0};
    Ref<VASK::GameClient> m_netMan;

    mutable std::mutex m_fieldsLock;  // IP, user name and password
    std::string m_ip;
    std::atomic<int32_t> m_port{0};
    std::string UserName;
    std::string Password;
    std::string Appid = "1", Client_version = "1.0", Client_res_version = "1.0", Channel_id = "1001", Ext = "{}",
                Sub_channel, Channel_ext;
    std::atomic<int32_t> m_linkID{0};

    std::mutex m_csSession;
    std::vector<Ref<VASK::IO::Protocol>> NewPrtcList;
    // The list GetProtocols swaps with NewPrtcList and empties again: the two keep their storage, so
    // queueing a message allocates nothing once they have grown to a batch.
    std::vector<Ref<VASK::IO::Protocol>> m_takenPrtcList;
    std::vector<Ref<VASK::CommonData>> m_ProList;
    // The receive stamp of the socket read last queued from (guarded by m_csSession).
    uint32_t m_stampedRead = 0;
    int64_t m_stamp = 0;

    std::atomic<int64_t> ConnectTime{0};
    std::mutex m_overtimeLock;
    OVERTIME Overtime;

    std::thread m_connectThread;
    std::mutex m_connectLock;
    std::condition_variable m_connectCond;

    double m_fElapsedTime = 0;
    VASK::Common::Octets m_nonce;
    double m_fLastRealtimeSinceStartup = 0;
    bool m_bLastIsConnected = false;
    std::atomic<int32_t> m_iLagTime{0};
};
