// Protocol record, replay and statistics: the received protocols written to protocol.dat beside
// the scripts' own tags and times, read back in place of a live connection, reported as
// protolog.txt, and game commands counted with their handling times into prot_static.csv. Beside
// them the keep-alive check and two small calls for host movement.
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "bridge/LuaStatic.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "net/CommonData.h"
#include "net/OctetsStream.h"
#include "net/game/ECGameSession.h"
#include "net/messages/KeepAlive.h"
#include "script_api/GameLuaInterface.h"
#include "script_api/GameUtilHost.h"
#include "system/Format.h"
#include "system/IO/AtomicFile.h"
#include "system/IO/File.h"
#include "system/NumberFormatter.h"
#include "world/entity/ECHostComponentInfo.h"

namespace {

using LuaInterface::LuaDLL;
using LuaInterface::LuaStatic;
using System::IO::BinaryReader;
using System::IO::FileStream;
using VornicEngine::Debug;

constexpr const char* kProtocolFile = "protocol.dat";
constexpr const char* kReportFile = "protolog.txt";
constexpr const char* kStatisticFile = "prot_static.csv";
constexpr int32_t kGameDataType = 34;
constexpr int32_t kDsType = 502;

// A received protocol of that type over a stream holding the bytes.
Ref<VASK::CommonData> MakeProtocol(int32_t type, std::vector<uint8_t> bytes) {
    auto stream = MakeRef<VASK::Common::OctetsStream>(VASK::Common::Octets(std::span<const uint8_t>(bytes)));
    return MakeRef<VASK::CommonData>(type, stream);
}

// One tag-1 entry: type, length and payload as RecordProtocol writes them.
Ref<VASK::CommonData> ReadEntry(BinaryReader& br, int32_t& type) {
    type = br.ReadInt32();
    const int32_t length = br.ReadInt32();
    if (length < 0 || static_cast<size_t>(length) > br.Remaining().size()) {
        throw System::IO::EndOfStreamException("a protocol of " + std::to_string(length) + " bytes runs past the end");
    }
    return MakeProtocol(type, br.ReadBytes(static_cast<size_t>(length)));
}

// Stored seconds times 1000 in single precision, shown as whole milliseconds truncated toward zero
// (0.04 shows as 40); what is no number shows as 0.
int64_t Milliseconds(float seconds) {
    const float ms = seconds * 1000.0f;
    if (!std::isfinite(ms)) return 0;
    return static_cast<int64_t>(std::clamp(ms, -9.0e18f, 9.0e18f));
}

// The value a tag-1 line shows: the game command code, the first big-endian field of a type-502
// payload, or the protocol type.
std::string EntryLine(VASK::CommonData& protocol, int32_t type, float time) {
    const int64_t ms = Milliseconds(time);
    VASK::Common::OctetsStream& data = *protocol.GetData();
    if (type == kGameDataType) {
        const VASK::Common::Octets payload = data.unmarshal_Octets();
        if (payload.size() < 2) throw System::IO::EndOfStreamException("a game-data entry without its command code");
        const auto b = payload.bytes();
        return System::Format::String("    cmd = {0} time = {1}", static_cast<int32_t>(b[0] | (b[1] << 8)), ms);
    }
    if (type == kDsType) return System::Format::String("    ds = {0} time = {1}", data.unmarshal_ushort(), ms);
    return System::Format::String("    pro = {0} time = {1}", type, ms);
}

void CloseProtocolFile() {
    if (GameLuaInterface::proto_fs) GameLuaInterface::proto_fs->Close();
    GameLuaInterface::proto_fs = nullptr;
    GameLuaInterface::proto_bw = nullptr;
    GameLuaInterface::proto_br = nullptr;
}

}  // namespace

// The file is made anew; a recording or replay still open is closed first. The recording grows while
// the scripts write, so it is a file of its own rather than one written whole: what stands at its name
// (an older recording, or a link planted there, symbolic or hard) is removed, never written through,
// and the new file is made exclusively (O_EXCL), which refuses whatever is put there in between.
int GameLuaInterface::RecordProtocolBegin(lua_State* L) {
    CloseProtocolFile();
    const std::optional<std::string> path = AssetsFile(kProtocolFile);
    try {
        if (!path) throw System::IO::IOException("no assets path is set");
        ::unlink(path->c_str());  // a folder stays, and the exclusive create below refuses it
        proto_fs = MakeRef<FileStream>(*path, System::IO::FileMode::CreateNew, System::IO::FileAccess::Write);
        proto_bw = MakeRef<System::IO::BinaryWriter>(proto_fs);
    } catch (const System::Exception& e) {
        Debug::LogWarning("RecordProtocolBegin: " + e.Message());
        CloseProtocolFile();
        LuaDLL::lua_pushnil(L);
        return 1;
    }
    return LuaStatic::AddGameObject2Lua(L, proto_bw.Get());
}

int GameLuaInterface::RecordProtocol(lua_State* L) {
    Ref<System::Object> obj;
    if (!LuaStatic::GetObj(LuaDLL::lua_touserdata(L, 1), obj)) RaiseTracebackOnly(L);
    auto* protocol = System::As<VASK::CommonData>(obj.Get());
    if (protocol == nullptr) throw System::InvalidCastException("RecordProtocol: param 1 is no received protocol");
    if (!proto_bw) {
        Debug::LogError("proto_bw == null");
        return 0;
    }
    const Ref<VASK::Common::OctetsStream> data = protocol->GetData();
    const auto bytes = data ? data->bytes() : std::span<const uint8_t>();
    proto_bw->Write(static_cast<int32_t>(protocol->getProtocolType()));
    proto_bw->Write(static_cast<int32_t>(bytes.size()));
    proto_bw->Write(bytes);
    proto_bw->Flush();
    return 0;
}

int GameLuaInterface::RecordProtocolFlush(lua_State*) {
    if (proto_fs) proto_fs->Flush();
    return 0;
}

int GameLuaInterface::RecordProtocolEnd(lua_State*) {
    CloseProtocolFile();
    return 0;
}

// The reader holds the file's bytes; the file stays open until ReplayProtocolEnd.
int GameLuaInterface::ReplayProtocolBegin(lua_State* L) {
    CloseProtocolFile();
    const std::optional<std::string> path = AssetsFile(kProtocolFile);
    try {
        if (!path) throw System::IO::IOException("no assets path is set");
        proto_fs = MakeRef<FileStream>(*path, System::IO::FileMode::Open, System::IO::FileAccess::Read);
        proto_br = MakeRef<BinaryReader>(System::IO::File::ReadAllBytes(*path));
    } catch (const System::Exception& e) {
        Debug::LogWarning("ReplayProtocolBegin: " + e.Message());
        CloseProtocolFile();
        LuaDLL::lua_pushnil(L);
        return 1;
    }
    return LuaStatic::AddGameObject2Lua(L, proto_br.Get());
}

int GameLuaInterface::ReplayProtocolEnd(lua_State*) {
    CloseProtocolFile();
    return 0;
}

int GameLuaInterface::OnReplayProtocolStart(lua_State*) {
    ECGameSession::Instance().Close();
    return 0;
}

// The message first, then its type code.
int GameLuaInterface::ReadProtocol(lua_State* L) {
    if (!proto_br) {
        Debug::LogError("proto_br == null");
        return 0;
    }
    int32_t type = 0;
    const Ref<VASK::CommonData> protocol = ReadEntry(*proto_br, type);
    LuaStatic::AddGameObject2Lua(L, protocol.Get());
    LuaDLL::lua_pushnumber(L, type);
    return 2;
}

std::optional<std::string> GameLuaInterface::ProtocolReport(const std::vector<uint8_t>& file) {
    BinaryReader br{std::vector<uint8_t>(file)};
    std::string text;
    int32_t frame = 0;
    try {
        br.ReadInt32();
        for (int i = 0; i < 6; ++i) br.ReadSingle();
        for (;;) {
            const int32_t tag = br.ReadInt32();
            if (tag == 0) {
                if (br.Position() != br.Length()) Debug::LogError("wrong proto file");
                return text;
            }
            if (tag == 1) {
                int32_t type = 0;
                const Ref<VASK::CommonData> protocol = ReadEntry(br, type);
                const float time = br.ReadSingle();
                text += EntryLine(*protocol, type, time) + "\r\n";
            } else if (tag == 2) {
                text += System::Format::String("frame {0} time = {1}", frame++, Milliseconds(br.ReadSingle())) + "\r\n";
            } else {
                for (int i = 0, n = tag == 3 ? 3 : 6; i < n; ++i) br.ReadSingle();
            }
        }
    } catch (const System::Exception& e) {
        // A recording cut off before its end tag still reports what it holds.
        Debug::LogError("wrong proto file: " + e.Message());
        return text;
    }
}

int GameLuaInterface::ReportProtocolRecord(lua_State* L) {
    const std::optional<std::string> path = AssetsFile(kProtocolFile);
    const std::optional<std::string> report = AssetsFile(kReportFile);
    std::vector<uint8_t> file;
    try {
        if (!path || !report) throw System::IO::IOException("no assets path is set");
        file = System::IO::File::ReadAllBytes(*path);
    } catch (const System::Exception& e) {
        Debug::LogWarning("ReportProtocolRecord: " + e.Message());
        LuaDLL::lua_pushnil(L);
        return 1;
    }
    const std::optional<std::string> text = ProtocolReport(file);
    std::string error;
    if (!System::IO::AtomicFile::TryWrite(*report, *text, error, System::IO::AtomicFile::Flush::No)) {
        Debug::LogWarning("ReportProtocolRecord: " + error);
    }
    return 0;
}

// True: empties the maps and switches the count on. False or nil: writes prot_static.csv (in the
// working directory, made anew) and switches it off; the maps are kept.
int GameLuaInterface::ProtocolStatistic(lua_State* L) {
    if (LuaDLL::lua_toboolean(L, 1)) {
        protocols.clear();
        proto_times.clear();
        m_bProtoStaticEnable = true;
        return 0;
    }
    std::string text;
    Debug::Log("======= Protocol Statistic Start=======");
    for (const auto& [code, count] : protocols) {
        const auto time = proto_times.find(code);
        const double average = count == 0 || time == proto_times.end() ? 0.0 : time->second / count;
        const std::string line = std::to_string(code) + "," + std::to_string(count) + "," +
                                 System::NumberFormatter::FormatDouble(average, "G15");
        Debug::Log(line);
        text += line + "\n";
    }
    Debug::Log("======= Protocol Statistic End=======");
    m_bProtoStaticEnable = false;
    std::string error;
    if (!System::IO::AtomicFile::TryWrite(kStatisticFile, text, error, System::IO::AtomicFile::Flush::No)) {
        Debug::LogWarning(std::string("ProtocolStatistic: ") + kStatisticFile + " could not be written: " + error);
    }
    return 0;
}

// One unanswered keep-alive between two calls breaks the link. The ticks are the 64-bit monotonic
// milliseconds of the clock service, which never wrap.
int GameLuaInterface::CheckIsLinkBroken(lua_State*) {
    ECGameSession& session = ECGameSession::Instance();
    const Ref<VASK::GameClient>& client = session.NetMan();
    if (!client) return 0;
    const int64_t tick = VornicEngine::ClockService::TickCount64();
    const int64_t lastSend = client->LastSendAlive();
    if (lastSend != 0 && client->LastRecvAlive() < lastSend) {
        session.SetIsLinkBroken(true);
        session.LinkBroken(true);
        return 0;
    }
    VASK::KeepAlive keepAlive;
    VASK::KeepAlive::Lastsend = VornicEngine::Time::time();
    client->SetLastSendAlive(tick);
    session.SendNetData(keepAlive);
    return 0;
}

// The low 8 bits.
int GameLuaInterface::SetMoveStampSn(lua_State* L) {
    const double n = LuaDLL::lua_tonumber(L, 1);
    const int64_t whole = std::isfinite(n) ? static_cast<int64_t>(std::fmod(std::trunc(n), 256.0)) : 0;
    GameUtilHost::Current().SetMoveStampSn(static_cast<uint8_t>(whole & 0xFF));
    return 0;
}

int GameLuaInterface::RestHostComponentInfo(lua_State*) {
    ECHostComponentInfo::RestHostComponentInfo();
    return 0;
}
