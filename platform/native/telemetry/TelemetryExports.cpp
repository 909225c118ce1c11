// The telemetry client's entry points. Texts come in as zero-terminated UTF-8 and are copied;
// texts handed out stay the library's (they live for the run). Booleans are 32-bit, non-zero true.
#include <cstdint>
#include <string>

#include "native/Export.h"
#include "native/telemetry/DeviceFacts.h"
#include "native/telemetry/TelemetryClient.h"

using Velmora::Telemetry::DeviceFacts;
using Velmora::Telemetry::TelemetryClient;

namespace {

// Constructing a std::string from a null pointer is undefined behaviour, so null becomes an empty
// text here. A field built from a null argument therefore stays in the event with an empty value:
// a null ext1 gives {"ext1", ""}.
std::string TelemetryText(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

TelemetryClient& Client() { return TelemetryClient::Instance(); }

// Common path of the four UploadLogByLogCode exports. The event starts with code, ext1 and ext2 in
// that order, even when they are empty, and ends with the device's uuid and mac.
void UploadCode(const char* code, const char* ext1, const char* ext2, bool deviceActive) {
    TelemetryClient::Fields fields{
        {"code", TelemetryText(code)}, {"ext1", TelemetryText(ext1)}, {"ext2", TelemetryText(ext2)}};
    // The flag is sent by presence: "deviceactive" is "1" or the field is absent, never "0".
    if (deviceActive) fields.emplace_back("deviceactive", "1");
    fields.emplace_back("uuid", DeviceFacts::Instance().Uuid());
    fields.emplace_back("mac", DeviceFacts::Instance().MacAddress());
    Client().Enqueue(fields);
}

// Base fields shared by both update exports. The code is fixed to "update", so callers cannot
// choose it; size and time used arrive as text and pass through unparsed. Unlike UploadCode, this
// adds the uuid but no mac.
TelemetryClient::Fields UpdateFields(const char* updateId, const char* address, const char* fileName,
                                     const char* fileSize, const char* timeUsed, const char* status) {
    return {{"code", "update"},
            {"updateid", TelemetryText(updateId)},
            {"address", TelemetryText(address)},
            {"file", TelemetryText(fileName)},
            {"size", TelemetryText(fileSize)},
            {"timeused", TelemetryText(timeUsed)},
            {"status", TelemetryText(status)},
            {"uuid", DeviceFacts::Instance().Uuid()}};
}

}  // namespace

VELMORA_API int32_t Init(const char* url, const char* backupUrl, const char* gameId) {
    return Client().Init(TelemetryText(url), TelemetryText(backupUrl), TelemetryText(gameId)) ? 1 : 0;
}

VELMORA_API int32_t UnInit() { return Client().UnInit() ? 1 : 0; }

VELMORA_API void NotifyServerId(const char* id) { Client().SetField("server", TelemetryText(id)); }
VELMORA_API void NotifyHostName(const char* name) { Client().SetField("host", TelemetryText(name)); }
VELMORA_API void NotifyModuleName(const char* name) { Client().SetField("module", TelemetryText(name)); }
// Field values are texts, so both numbers are stored in decimal: platType 2 becomes "2".
VELMORA_API void NotifyPlatTypeAndChannel(int32_t platType, int32_t channel) {
    Client().SetField("plattype", std::to_string(platType));
    Client().SetField("channel", std::to_string(channel));
}
VELMORA_API void NotifyUserId(const char* id) { Client().SetField("user", TelemetryText(id)); }
VELMORA_API void NotifyRoleId(const char* id) { Client().SetField("role", TelemetryText(id)); }
VELMORA_API void NotifyRoleLevel(int32_t level) { Client().SetField("level", std::to_string(level)); }
// Drops server, user, role and level; the other fields set here, such as host, module and channel,
// stay on later events.
VELMORA_API void NotifyClearCache() { Client().ClearPlayerFields(); }
// The 1 is constant and carries no outcome, since SetField returns nothing.
VELMORA_API int32_t NotifySubChannelID(int32_t id) {
    Client().SetField("subchannel", std::to_string(id));
    return 1;
}
VELMORA_API int32_t NotifyAppVersionCode(const char* code) {
    Client().SetField("appversion", TelemetryText(code));
    return 1;
}
VELMORA_API int32_t NotifyBiVersion(const char* version) {
    Client().SetField("biversion", TelemetryText(version));
    return 1;
}

// The pointer leads into the string DeviceFacts holds, so the caller must not free it. Uuid() has
// to keep returning a reference to a lasting string: with a returned copy, the pointer would
// dangle as soon as this call ends. The same holds for the other DeviceFacts getters below.
VELMORA_API const char* GetUUID() { return DeviceFacts::Instance().Uuid().c_str(); }
VELMORA_API const char* GetMacAddress() { return DeviceFacts::Instance().MacAddress().c_str(); }
// A headless device has no screen: the resolution reads "0x0" and both sizes 0.
VELMORA_API const char* GetResolution() { return "0x0"; }
VELMORA_API const char* GetOSVersion() { return DeviceFacts::Instance().OsVersion().c_str(); }
VELMORA_API const char* GetHardwareInfo() { return DeviceFacts::Instance().HardwareInfo().c_str(); }
VELMORA_API int32_t GetScreenWidth() { return 0; }
VELMORA_API int32_t GetScreenHeight() { return 0; }

// Empty extension texts keep the event's field set the same as in the ExtInfo variant.
VELMORA_API void UploadLogByLogCode(const char* code) { UploadCode(code, "", "", false); }
VELMORA_API void UploadLogByLogCodeAndExtInfo(const char* code, const char* ext1, const char* ext2) {
    UploadCode(code, ext1, ext2, false);
}
VELMORA_API void UploadLogByLogCodeWithDeviceactive(const char* code) { UploadCode(code, "", "", true); }
VELMORA_API void UploadLogByLogCodeAndExtInfoWithDeviceactive(const char* code, const char* ext1, const char* ext2) {
    UploadCode(code, ext1, ext2, true);
}
VELMORA_API void UploadLogUpdateInfo(const char* updateId, const char* address, const char* fileName,
                                     const char* fileSize, const char* timeUsed, const char* status) {
    Client().Enqueue(UpdateFields(updateId, address, fileName, fileSize, timeUsed, status));
}
VELMORA_API void UploadLogUpdateInfoExt(const char* updateId, const char* address, const char* fileName,
                                        const char* fileSize, const char* timeUsed, const char* status,
                                        const char* userId, const char* roleId, const char* ext) {
    auto fields = UpdateFields(updateId, address, fileName, fileSize, timeUsed, status);
    // These keys differ from the common "user" and "role" set by NotifyUserId and NotifyRoleId, so
    // one event can carry both pairs.
    fields.emplace_back("userid", TelemetryText(userId));
    fields.emplace_back("roleid", TelemetryText(roleId));
    fields.emplace_back("ext", TelemetryText(ext));
    Client().Enqueue(fields);
}
// Free-form event: it has no "code" field and no mac, just the caller's text and the uuid ahead of
// the common fields.
VELMORA_API void UploadLogWithContent(const char* content) {
    Client().Enqueue({{"content", TelemetryText(content)}, {"uuid", DeviceFacts::Instance().Uuid()}});
}
