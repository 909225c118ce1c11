#pragma once
// VASK::IO::ReconnectTask: pool work that starts a new connection for a manager (the client-connect
// operation). The priority it is made with is not used.

#include <cstdint>

#include "net/threads/Runnable.h"
#include "system/Ref.h"

namespace VASK::IO {

class Manager;

class ReconnectTask : public Common::Runnable {
    SYSTEM_TYPE(ReconnectTask, Common::Runnable, "VASK.IO.ReconnectTask")
public:
    ReconnectTask(Ref<Manager> manager, int32_t priority);

    void run() override;

    Ref<Manager> manager;
};

}  // namespace VASK::IO
