/*
 * Runs one game connection across threads: a connect thread opens it and waits, network callbacks
 * report events and fill a queue, and the caller's Update and GetProtocols take the results out.
 * They meet in atomic flags and a few mutexes, each with its own data. A break moves in steps: a
 * handler sets m_isLinkBroken, LinkBroken trades it for an event number, and Update hands that
 * number to the scripts. Login has a fixed order: ConnectToServer stores the credentials, the
 * challenge uses them and sets m_nonce, and the key exchange derives its key from that nonce.
 */
#include "net/game/ECGameSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "engine/core/Clock.h"
#include "net/NetLog.h"
#include "net/ReceivedData.h"
#include "net/NetProtocolType.h"
#include "net/common/NetErrors.h"
#include "net/io/PollIO.h"
#include "net/messages/Challenge.h"
#include "net/messages/DeviceInfo.h"
#include "net/messages/KeepAlive.h"
#include "net/messages/KeyExchange.h"
#include "net/messages/Response.h"
#include "net/security/Security.h"
#include "net/session/NetEvent.h"
#include "net/session/PingClient.h"
#include "system/Exception.h"
#include "system/Format.h"

using VASK::EVENT;
using VASK::Common::Octets;
using VASK::Common::OctetsStream;

namespace {

// Keep-alive interval and the allowed reply time, in seconds of game time.
constexpr double kKeepAliveSeconds = 10.0;
// The connect time-out, in seconds of game time.
constexpr float kChallengeSeconds = 5.0f;

// A function-local static is built on first use, so the lock exists whichever code asks for it
// first, even during static initialisation.
std::mutex& ResourceVersionsLock() {
    static std::mutex s_lock;
    return s_lock;
}

std::map<int32_t, int32_t>& ResourceVersions() {
    static std::map<int32_t, int32_t> s_map;
    return s_map;
}

// Takes the string's bytes as they are; nothing is converted, so the text has to be UTF-8 already.
Octets Utf8(const std::string& text) {
    return Octets(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Overwrites the characters first, because clear() only sets the length to zero. shrink_to_fit is
// a request that the library may ignore, so the overwrite cannot be left to it.
void WipeString(std::string& s) {
    std::fill(s.begin(), s.end(), '\0');
    s.clear();
    s.shrink_to_fit();
}

void WipeOctets(Octets& o) {
    std::fill(o.buffer().begin(), o.buffer().end(), uint8_t{0});
    o.clear();
}

}  // namespace

std::atomic<ECGameSession*> ECGameSession::gamesession{nullptr};

const char* e_OTName(e_OT kind) {
    switch (kind) {
        case e_OT::OT_Invalid:
            return "OT_Invalid";
        case e_OT::OT_Challenge:
            return "OT_Challenge";
        case e_OT::OT_RoleList:
            return "OT_RoleList";
        case e_OT::OT_SelectRole:
            return "OT_SelectRole";
        case e_OT::OT_SelfDefInfo:
            return "OT_SelfDefInfo";
        case e_OT::OT_EnterGame:
            return "OT_EnterGame";
        case e_OT::OT_Lag:
            return "OT_Lag";
        case e_OT::OT_LagOffLine:
            return "OT_LagOffLine";
        case e_OT::OT_SelfAllData:
            return "OT_SelfAllData";
        case e_OT::OT_GetClientData:
            return "OT_GetClientData";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "OT_Invalid";
}

// ---- instance ------------------------------------------------------------------------------

ECGameSession& ECGameSession::Instance() {
    // C++ guards the initialisation of a local static: the lambda runs once, and other threads
    // arriving meanwhile wait for it to finish.
    static ECGameSession* s_instance = [] {
        // Never destroyed, as the session is: the network thread may use them while the process exits.
        static auto* const s_defaultServices = new ECGameSessionDefaultServices;
        auto* session = new ECGameSession(nullptr, s_defaultServices);
        // Held for the rest of the run: the scripts' userdata of the session never ends it.
        session->AddRef();
        // Stored before the ping client gets its callback, because IOCallBack drops events while
        // this pointer is null.
        gamesession.store(session);
        VASK::PingClient::GetInstance().Attach(&ECGameSession::IOCallBack);
        return session;
    }();
    return *s_instance;
}

ECGameSession* ECGameSession::Current() { return gamesession.load(); }

int32_t ECGameSession::IOCallBack(System::Object* data, VASK::IO::Session* session, int32_t iEvent) {
    // Read once into a local, so that the null test and the call use the same pointer.
    ECGameSession* self = gamesession.load();
    if (self == nullptr) return 0;
    return self->OnIOEvent(data, session, iEvent);
}

// Both callbacks capture this, so they must be detached before the object goes; the destructor
// does that. Scripts may be null here, and the code that uses them tests for it.
ECGameSession::ECGameSession(ECGameSessionScripts* scripts, ECGameSessionServices* services)
    : m_scripts(scripts), m_services(services), m_netMan(MakeRef<VASK::GameClient>()) {
    m_netMan->Attach([this](System::Object* data, VASK::IO::Session* session, int32_t iEvent) {
        return OnIOEvent(data, session, iEvent);
    });
    // A read's messages reach the queue together, under one hold of its lock.
    m_netMan->AttachBatch(
        [this](VASK::IO::Session*, std::vector<Ref<VASK::IO::Protocol>>& protocols) { AddNewProtocols(protocols); });
}

// The order matters. The connect thread uses m_netMan, the locks and the condition variable, so it
// is joined first; destroying a std::thread that is still joinable would end the process. The
// callbacks are detached before the queue is cleared and the members go.
ECGameSession::~ECGameSession() {
    StopConnectThread();
    if (m_isConnected.exchange(false)) m_netMan->Disconnect(false);
    m_netMan->AttachBatch(nullptr);
    m_netMan->Detach();
    ClearOldProtocols();
    WipeCredentials();
    // Clears the global pointer only when it names this object, so the end of a separate session
    // leaves the process-wide one in place. The exchange needs a modifiable variable for the
    // expected value, hence the copy of this.
    ECGameSession* self = this;
    gamesession.compare_exchange_strong(self, nullptr);
}

void ECGameSession::SetScripts(ECGameSessionScripts* scripts) { m_scripts = scripts; }

void ECGameSession::SetServices(ECGameSessionServices* services) { m_services = services; }

std::string ECGameSession::IP() const {
    std::lock_guard guard(m_fieldsLock);
    return m_ip;
}

bool ECGameSession::HoldsCredentials() const {
    std::lock_guard guard(m_fieldsLock);
    // The nonce counts as well, because OnPrtc_Challenge fills it from the response field, which
    // is made from the password.
    return !UserName.empty() || !Password.empty() || m_nonce.size() > 0;
}

std::map<int32_t, int32_t>& ECGameSession::GameDataSendFilterList() {
    static std::map<int32_t, int32_t> s_list;
    return s_list;
}

// The copy is made under the lock, so the caller can walk it while a new challenge replaces the
// map.
std::map<int32_t, int32_t> ECGameSession::resource_versions() {
    std::lock_guard guard(ResourceVersionsLock());
    return ResourceVersions();
}

// ---- connecting ------------------------------------------------------------------------------

void ECGameSession::ConnectToServer(const std::string& addr, int32_t port, const std::string& username,
                                    const std::string& password) {
    {
        // This lock must end before Connect is called. Connect may join an earlier connect thread,
        // which takes the same lock in IP(), so holding it there could block both for ever.
        std::lock_guard guard(m_fieldsLock);
        m_ip = addr;
        WipeString(UserName);
        WipeString(Password);
        UserName = username;
        Password = password;
    }
    m_port.store(port);
    Connect();
    VASK::IO::PollIO::Init();
}

void ECGameSession::SetDeviceInfo(const std::string& appid, const std::string& client_version,
                                  const std::string& client_res_version, const std::string& channel_id,
                                  const std::string& ext, const std::string& sub_channel,
                                  const std::string& channel_ext) {
    // One hold of the lock for all the values, so a challenge, which copies them under the same
    // lock, cannot see half of an update. A change shows in the next challenge answered.
    std::lock_guard guard(m_fieldsLock);
    Appid = appid;
    Client_version = client_version;
    Client_res_version = client_res_version;
    Channel_id = channel_id;
    Ext = ext;
    Sub_channel = sub_channel;
    Channel_ext = channel_ext;
}

void ECGameSession::StopConnectThread() {
    // A thread that has finished but was not joined is still joinable, so it passes this test and
    // is joined below.
    if (!m_connectThread.joinable()) return;
    {
        std::lock_guard guard(m_connectLock);
        // Changed under m_connectLock so that it cannot fall between the thread's test of the flag
        // and its wait; the notification would then be missed and the stop delayed until the wait
        // times out.
        m_isExitConnect.store(true);
    }
    m_connectCond.notify_all();
    m_connectThread.join();
}

// Ends an earlier attempt and closes its connection before starting another; assigning to a
// std::thread that is still joinable would terminate the process. The result says only that the
// thread was started, not that the connection opened.
bool ECGameSession::Connect() {
    if (m_connectThread.joinable()) {
        StopConnectThread();
        m_netMan->Disconnect(false);
    }
    // The stop flag is cleared before the thread starts, never by the thread: a Close that comes
    // before the thread has got going would otherwise be lost, and its join would wait for ever.
    {
        std::lock_guard guard(m_connectLock);
        m_isExitConnect.store(false);
    }
    m_connectThread = std::thread(&ECGameSession::ConnectThread, this);
    return true;
}

// Calls the game client's Connect, arms the connect time-out and stays until the connection opens
// or a stop is requested. The 5 seconds are counted by Update, so they pass only while the session
// is ticked.
void ECGameSession::ConnectThread() {
    m_netMan->Connect(IP(), m_port.load());
    {
        // Not when the connection opened already: the opening stops the check under the same lock.
        std::lock_guard guard(m_overtimeLock);
        // A check that is already running stays as it is, whatever its kind.
        if (!Overtime.Check && !m_isConnected.load())
            Overtime = OVERTIME{true, e_OT::OT_Challenge, kChallengeSeconds, 0};
    }
    {
        std::unique_lock lock(m_connectLock);
        while (!m_isConnected.load() && !m_isExitConnect.load()) {
            // The loop tests both flags again after each wake-up, so a spurious one does no harm
            // and a missed notification costs about 100 ms.
            m_connectCond.wait_for(lock, std::chrono::milliseconds(100));
        }
    }
    // Reached on both outcomes, so this is the time the wait ended, whether the connection opened
    // or the attempt was stopped.
    ConnectTime.store(VornicEngine::ClockService::TickCount64());
    DoOvertimeCheck(false, e_OT::OT_Challenge, 0);
}

void ECGameSession::WipeCredentials() {
    std::lock_guard guard(m_fieldsLock);
    WipeString(UserName);
    WipeString(Password);
    WipeOctets(m_nonce);
}

// Address and port are kept but the login data is wiped, so Open after Close uses the same server
// address with an empty user name and password until ConnectToServer sets them again.
void ECGameSession::Close() {
    StopConnectThread();
    if (m_isConnected.exchange(false)) m_netMan->Disconnect(false);
    VASK::IO::PollIO::CloseIO();
    ClearOldProtocols();
    m_linkID.store(0);
    WipeCredentials();
}

// ---- events and the queue ----------------------------------------------------------------------

int32_t ECGameSession::OnIOEvent(System::Object* data, VASK::IO::Session* session, int32_t iEvent) {
    // Marks a break only while the session still counts as connected. Close, the destructor and
    // the keep-alive check clear m_isConnected before they disconnect, so a close made by them is
    // not taken for a lost link.
    const auto disconnected = [this] {
        if (m_isConnected.exchange(false)) m_isLinkBroken.store(true);
    };
    switch (iEvent) {
        case EVENT::EVENT_ADDSESSION:
            m_linkID.store(session ? session->ID() : 0);
            m_isLinkBroken.store(false);
            {
                // The connection is open: the connect time-out ends now, not when the connect
                // thread next looks, so a frame tick in between cannot report a failed connect.
                std::lock_guard overtime(m_overtimeLock);
                {
                    // Taken inside m_overtimeLock. Nowhere is m_overtimeLock requested while
                    // m_connectLock is held, and it must stay that way, or two threads could each
                    // wait for the other's lock.
                    std::lock_guard guard(m_connectLock);
                    m_isConnected.store(true);
                }
                if (Overtime.Check && Overtime.Type == e_OT::OT_Challenge) Overtime.Check = false;
            }
            m_connectCond.notify_all();
            break;
        case EVENT::EVENT_DELSESSION:
            // Leaves only the mark; the next Update turns it into event 1.
            disconnected();
            break;
        case EVENT::EVENT_ABORTSESSION:
            disconnected();
            // Turns the mark into event 2 at once. An attempt that aborts before it opened sets no
            // mark in disconnected() and is left to the connect time-out.
            LinkBroken(false);
            break;
        case EVENT::EVENT_PINGRETURN:
        case EVENT::EVENT_DECODEERR:
            break;
        case EVENT::EVENT_DISCONNECT:
        case EVENT::EVENT_DISCONNECT_ACTIVE:
            disconnected();
            DoOvertimeCheck(false, e_OT::OT_Challenge, 0);
            break;
        default:
            // Any other number carries a message in data; what the cast rejects is dropped. The
            // return below skips the log call, so received messages do not each write an event
            // line.
            if (auto* protocol = System::As<VASK::IO::Protocol>(data))
                AddNewProtocol(Ref<VASK::IO::Protocol>(protocol));
            return 0;
    }
    if (const char* name = EVENT::Name(iEvent)) VASK::NetLog::Info(name);
    return 0;
}

inline void ECGameSession::QueueLocked(Ref<VASK::IO::Protocol>& protocol) {
    // The messages of one socket read arrived together: the clock is read for the first of them only.
    const uint32_t read = protocol->Syncinfo.RecvRead;
    // Compares with the last read only, so one read's messages have to be queued in a row to share
    // a stamp. RecvRead values 7, 7, 8 read the clock for the first and third message; a value of
    // 0 reads it each time.
    if (read == 0 || read != m_stampedRead) {
        m_stamp = m_services ? m_services->ServerTimeMilliseconds() : VornicEngine::ClockService::UtcNowMilliseconds();
        m_stampedRead = read;
    }
    protocol->Syncinfo.RecvTime = static_cast<double>(m_stamp);
    NewPrtcList.push_back(std::move(protocol));
}

int32_t ECGameSession::AddNewProtocol(Ref<VASK::IO::Protocol> protocol) {
    // Tested before the guard is taken: QueuedProtocols locks m_csSession itself, and a std::mutex
    // must not be locked twice by one thread.
    if (!protocol) return QueuedProtocols();
    std::lock_guard guard(m_csSession);
    QueueLocked(protocol);
    return static_cast<int32_t>(NewPrtcList.size());
}

int32_t ECGameSession::AddNewProtocols(std::vector<Ref<VASK::IO::Protocol>>& protocols) {
    std::lock_guard guard(m_csSession);
    // Room for the whole batch is made first, so the list grows at most once in this call.
    NewPrtcList.reserve(NewPrtcList.size() + protocols.size());
    for (Ref<VASK::IO::Protocol>& protocol : protocols) {
        if (protocol) QueueLocked(protocol);
    }
    return static_cast<int32_t>(NewPrtcList.size());
}

void ECGameSession::ClearOldProtocols() {
    std::lock_guard guard(m_csSession);
    NewPrtcList.clear();
}

int32_t ECGameSession::QueuedProtocols() {
    std::lock_guard guard(m_csSession);
    return static_cast<int32_t>(NewPrtcList.size());
}

std::vector<Ref<VASK::CommonData>>& ECGameSession::GetProtocols() {
    {
        std::lock_guard guard(m_csSession);
        // The swap keeps the lock short: the conversion below runs without it, and the network
        // side can go on queueing. m_takenPrtcList and m_ProList have no lock, so one thread at a
        // time may call this method.
        m_takenPrtcList.swap(NewPrtcList);
    }
    m_ProList.reserve(m_ProList.size() + m_takenPrtcList.size());
    // Each raw message's reference moves from the taken list to the result (no count changes). Nearly every one
    // is a decoded raw message, whose exact class is tested first.
    for (auto& protocol : m_takenPrtcList) {
        const auto* const held = protocol.Get();  // typeid of a plain pointer's object: no call inside it
        if (typeid(*held) == typeid(VASK::ReceivedData)) {
            // The exact type test is what permits the unchecked static_cast. Detach gives the
            // reference up and Adopt takes it over, so the two must stay paired to keep the count
            // right.
            m_ProList.push_back(Ref<VASK::CommonData>::Adopt(static_cast<VASK::ReceivedData*>(protocol.Detach())));
        } else if (Ref<VASK::CommonData> raw = System::RefMoveAs<VASK::CommonData>(protocol)) {
            m_ProList.push_back(std::move(raw));
        }
    }
    m_takenPrtcList.clear();
    return m_ProList;
}

// Does nothing unless m_isLinkBroken is set, so callers that want an event set it first. The
// exchange clears the mark, so one mark gives one number even when two threads call. The number is
// 1 for bDisconnect and 2 otherwise; a second break before the next Update replaces it.
void ECGameSession::LinkBroken(bool bDisconnect) {
    if (m_isLinkBroken.exchange(false)) m_linkBrokenEvent.store(bDisconnect ? 1 : 2);
}

// ---- time-outs ---------------------------------------------------------------------------------

void ECGameSession::DoOvertimeCheck(bool bStart, e_OT kind, float seconds) {
    // A NaN or infinite allowance never runs out (the comparison with it is never true) and a negative one
    // has run out before it starts: such a check is refused, and the running one stays as it was.
    if (bStart && !(std::isfinite(seconds) && seconds >= 0))
        throw System::ArgumentOutOfRangeException(
            "a time-out check needs a finite allowance of 0 seconds or more, not " + System::Format::Single(seconds));
    std::lock_guard guard(m_overtimeLock);
    // All kinds share one record. A start replaces whatever check is running, while a stop works
    // only for the matching kind: stopping OT_Challenge leaves a running OT_EnterGame alone.
    if (bStart) {
        Overtime = OVERTIME{true, kind, seconds, 0};
    } else if (Overtime.Check && Overtime.Type == kind) {
        Overtime.Check = false;
    }
}

// Running flag, kind, seconds allowed and seconds passed, read under one lock so that they belong
// to the same check.
std::tuple<bool, e_OT, float, float> ECGameSession::GetOvertimeCnt() {
    std::lock_guard guard(m_overtimeLock);
    if (!Overtime.Check) return {false, e_OT::OT_Invalid, 0.0f, 0.0f};
    return {true, Overtime.Type, Overtime.TTL, Overtime.LifeTime};
}

void ECGameSession::OnOvertimeHappen(e_OT kind) {
    if (kind != e_OT::OT_Invalid && kind != e_OT::OT_RoleList) {
        VASK::NetLog::Info(std::string("OnOvertimeHappen: ") + e_OTName(kind) + " ");
    }
    switch (kind) {
        case e_OT::OT_Invalid:
        case e_OT::OT_RoleList:
            break;
        case e_OT::OT_Challenge: {
            std::lock_guard guard(m_connectLock);
            // Lets the connect thread finish without joining it, so the tick does not block here;
            // the next Connect, Close or the destructor joins it.
            m_isExitConnect.store(true);
        }
            m_connectCond.notify_all();
            m_isLinkBroken.store(true);
            // The mark set just before is needed for this call to act. A failed connect gives
            // event 2, the later steps below give event 1.
            LinkBroken(false);
            break;
        case e_OT::OT_Lag:
            // A lag time-out is only counted; the link is left as it is.
            m_iLagTime.fetch_add(1);
            break;
        case e_OT::OT_SelectRole:
        case e_OT::OT_SelfDefInfo:
        case e_OT::OT_EnterGame:
        case e_OT::OT_LagOffLine:
        case e_OT::OT_SelfAllData:
        case e_OT::OT_GetClientData:
            m_isLinkBroken.store(true);
            LinkBroken(true);
            break;
    }
}

// ---- the frame tick ----------------------------------------------------------------------------

void ECGameSession::Tick(float) { Update(); }

// Delivers a stored break first, then ages the time-out, then handles the keep-alive. A break
// found in the last two steps therefore reaches the scripts on the next tick, not this one.
bool ECGameSession::Update() {
    const double now = m_services ? m_services->GameTimeSeconds() : VornicEngine::ClockService::RealtimeSinceStartup();
    // The first tick has no earlier reading, so it counts as 0 instead of the clock's whole value.
    const double delta = m_fLastRealtimeSinceStartup == 0 ? 0 : now - m_fLastRealtimeSinceStartup;

    if (m_isLinkBroken.load()) LinkBroken(true);

    // Taking the number and resetting it is one atomic step, so an event stored by another thread
    // meanwhile is neither lost nor delivered twice. Without a script VM the number is discarded.
    if (const int32_t event = m_linkBrokenEvent.exchange(0); event != 0) {
        if (m_scripts && m_scripts->HasScriptVM()) m_scripts->OnDisConnect(event);
    }

    e_OT expired = e_OT::OT_Invalid;
    bool fire = false;
    {
        std::lock_guard guard(m_overtimeLock);
        if (Overtime.Check) {
            Overtime.LifeTime += static_cast<float>(delta);
            // With an allowance of 5 and ticks of 0.5 s, the tenth addition gives 5.0 and fires.
            // An allowance of 0 fires on the next tick. Clearing Check makes it fire once.
            if (Overtime.LifeTime >= Overtime.TTL) {
                Overtime.Check = false;
                expired = Overtime.Type;
                fire = true;
            }
        }
    }
    // Runs after the lock is released, on a copy of the kind, so a handler may use
    // DoOvertimeCheck, which locks the same mutex.
    if (fire) OnOvertimeHappen(expired);

    if (m_isConnected.load()) {
        m_fElapsedTime += delta;
        // Strictly greater: with ticks of 0.5 s from zero, 10.0 does not pass and 10.5 does. Time
        // adds up only while connected.
        if (m_fElapsedTime > kKeepAliveSeconds) {
            m_fElapsedTime = 0;
            const int64_t tick = VornicEngine::ClockService::TickCount64();
            const int64_t lastSend = m_netMan->LastSendAlive();
            // A last send of 0 skips the test and goes on to send. Otherwise the answer must be no
            // older than the send: sent at 20000 and answered at 20080 passes, while a last answer
            // at 10080 means the link is lost.
            if (lastSend != 0 && m_netMan->LastRecvAlive() < lastSend) {
                // No reply within one interval: the link is broken. It stops counting as connected
                // and its connection is closed, so one break gives one "OnDisConnect".
                VASK::NetLog::Info("Link lost: no answer to the keep-alive within " +
                                   std::to_string(static_cast<int>(kKeepAliveSeconds)) + " s");
                m_isLinkBroken.store(true);
                LinkBroken(true);
                if (m_isConnected.exchange(false)) m_netMan->Disconnect(false);
            } else {
                VASK::KeepAlive keepAlive;
                VASK::KeepAlive::Lastsend = static_cast<float>(now);
                // Recorded before the message goes, because a fast answer could otherwise get an
                // earlier time than its send and count as missing.
                m_netMan->SetLastSendAlive(tick);
                // Logged before it goes: the poll thread logs the answer, which may come at once.
                VASK::NetLog::Info("Keep-alive sent");
                SendNetData(keepAlive);
            }
        }
    }

    // The time read at the start of the tick, so whatever the handlers above took is included in
    // the next delta.
    m_fLastRealtimeSinceStartup = now;
    m_bLastIsConnected = m_isConnected.load();
    return true;
}

// ---- sending -----------------------------------------------------------------------------------

bool ECGameSession::SendNetData(const VASK::IO::Protocol& protocol) {
    if (!m_isConnected.load()) return true;
    return m_netMan->SendProtocol(protocol);
}

bool ECGameSession::SendGameData(const VASK::Command& command) {
    if (!m_isConnected.load()) return true;
    // While AutoConnectTTL is above 0 the command is dropped, and true is returned as when not
    // connected, so true does not prove a send. Keep-alives and login messages use SendNetData and
    // do not pass this test.
    if (m_services && m_services->AutoConnectTTL() > 0) return true;
    return m_netMan->SendCommand(command);
}

// ---- login -------------------------------------------------------------------------------------

bool ECGameSession::OnPrtc_Challenge(OctetsStream& stream) {
    // Declared outside the try block so that the catch can wipe it too.
    VASK::Response response;
    try {
        VASK::Challenge challenge;
        challenge.unmarshal(stream);
        VASK::NetLog::Info("On protocol using Pallisk: " + VASK::ProtocolTypeName(challenge.getProtocolType()));
        {
            std::lock_guard guard(ResourceVersionsLock());
            // Replaced before the scripts are asked, so their version check can already read the
            // new map; it stays replaced when they refuse.
            ResourceVersions() = challenge.resource_versions;
        }
        if (m_scripts) {
            m_scripts->OnPrtc_Challenge();
            std::string error;
            const std::optional<bool> accepted =
                m_scripts->OnChallengeCheckVersion(challenge.version, challenge.res_version, error);
            // Three outcomes: false ends the login without a response, true goes on, and no value
            // means the check itself failed, which is logged before going on.
            if (accepted.has_value() && !*accepted) return false;
            if (!accepted.has_value()) VASK::NetLog::Warning("OnChallengeCheckVersion failed: " + error);
        }

        VASK::DeviceInfo device;
        {
            std::lock_guard guard(m_fieldsLock);
            response.identity = Utf8(UserName);
            response.response = Utf8(Password);
            device.appid = Utf8(Appid);
            device.client_version = Utf8(Client_version);
            device.client_res_version = Utf8(Client_res_version);
            device.channel_id = Utf8(Channel_id);
            device.sub_channel = Utf8(Sub_channel);
            device.ext = Utf8(Ext);
            device.channel_ext = Utf8(Channel_ext);
        }
        response.userid = 0;
        response.algo = challenge.algo;
        const ECDeviceFacts facts = m_services ? m_services->DeviceFacts() : ECDeviceFacts{};
        device.sdk_device_id = Utf8(facts.sdk_device_id);
        device.platform = Utf8(facts.platform);
        device.device_model = Utf8(facts.device_model);
        device.device_name = Utf8(facts.device_name);
        device.device_type = Utf8(facts.device_type);
        device.device_unique_identifier = Utf8(facts.device_unique_identifier);
        device.operating_system = Utf8(facts.operating_system);
        device.processor_count = Utf8(facts.processor_count);
        device.system_memory_size = Utf8(facts.system_memory_size);
        device.mac = Utf8(facts.mac);
        // Comes after the last device field is set, because the response carries the device
        // information as finished bytes.
        device.marshal(response.device_info);
        {
            std::lock_guard guard(m_fieldsLock);
            WipeOctets(m_nonce);
            // The key exchange derives its key from this value, so it is stored before the
            // response goes out.
            m_nonce = response.response;
        }
        SendNetData(response);
        // A refusal by the scripts returns before any credential is copied in, so only this path
        // and the catch have to wipe.
        response.Wipe();
        return true;
    } catch (const std::exception& e) {
        // False is kept for "versions refused"; any other failure is logged and the login goes on as
        // the server decides.
        response.Wipe();
        VASK::NetLog::Error(VASK::Common::FullText(e));
        return true;
    }
}

// The first argument keys the HMAC and the second is the data it runs over. Update receives a copy
// because it can change its argument, as the "RANDOM" use in OnPrtc_KeyExchange does, and nonce
// must stay as it was.
Octets& ECGameSession::GenerateKey(const Octets& password, const Octets& nonce, Octets& key) {
    Ref<VASK::Common::Security::Security> hmac = VASK::Common::Security::Security::Create("HMAC_MD5HASH");
    hmac->SetParameter(password);
    Octets data(nonce);
    hmac->Update(data);
    hmac->Final(key);
    return key;
}

bool ECGameSession::OnPrtc_KeyExchange(OctetsStream& stream) {
    VASK::KeyExchange exchange;
    exchange.unmarshal(stream);
    VASK::NetLog::Info("On protocol using Pallisk: " + VASK::ProtocolTypeName(exchange.getProtocolType()));
    if (m_scripts) m_scripts->OnPrtc_KeyExchange();
    // The received message object is reused as the answer: its nonce is cut or extended to 16
    // bytes and refilled, so the key below comes from the new bytes, not the received ones.
    exchange.nonce.resize(16);
    VASK::Common::Security::Security::Create("RANDOM")->Update(exchange.nonce);
    Octets key;
    {
        std::lock_guard guard(m_fieldsLock);
        GenerateKey(m_nonce, exchange.nonce, key);
    }
    if (Ref<VASK::IO::Session> current = m_netMan->GetSession()) {
        // Installed before the answer is sent, so that data the server sends in reply already
        // meets the new setting. Without a current session this step is skipped.
        m_netMan->SetISecurity(current.Get(), "DECOMPRESSSECURITY", key);
    }
    WipeOctets(key);
    return SendNetData(exchange);
}
