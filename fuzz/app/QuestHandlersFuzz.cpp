// Any bytes as the fields of the server's quest commands, handed to the quest bridge as the game
// session hands them: the first byte picks the quest lists (command 88) or a quest variable update
// (command 89). The lists reach the native quest code; an update comes back as exactly one command
// 22 carrying the bytes the record read. A short record raises the reader's end-of-stream error
// and reaches nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/startup/TaskInterface.h"
#include "engine/core/Debug.h"
#include "net/commands/BinaryReader.h"
#include "net/commands/cmd_task_notify.h"
#include "net/commands/cmd_task_var_data.h"
#include "system/Exception.h"

namespace {

std::vector<std::vector<uint8_t>> s_sent;

void SetUpOnce() {
    static const bool done = [] {
        VornicEngine::Debug::SetEchoToStandardError(false);
        TaskInterface::SetCommandSink([](const VASK::Command& cmd) {
            const auto* notify = dynamic_cast<const VASK::cmd_task_notify*>(&cmd);
            if (notify == nullptr || notify->size != notify->placeholder.size()) __builtin_trap();
            s_sent.push_back(notify->placeholder);
        });
        TaskInterface::Init();
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    SetUpOnce();
    s_sent.clear();
    const std::span<const uint8_t> fields(data + 1, size - 1);
    VASK::BinaryReader br(fields);
    if ((data[0] & 1) == 0) {
        try {
            TaskInterface::OnCmd_TaskData(br);
        } catch (const System::IO::EndOfStreamException&) {}
        if (!s_sent.empty()) __builtin_trap();
        return 0;
    }
    cmd_task_var_data expected;
    bool whole = true;
    try {
        VASK::BinaryReader probe(fields);
        expected.unmarshal(probe);
    } catch (const System::IO::EndOfStreamException&) {
        whole = false;
    }
    try {
        TaskInterface::OnCmd_HostTaskData(br);
    } catch (const System::IO::EndOfStreamException&) {}
    if (whole != (s_sent.size() == 1)) __builtin_trap();
    if (whole && s_sent[0] != expected.data) __builtin_trap();
    return 0;
}
