#pragma once
// The game session's services in the running client: the defaults (clock service, the engine's device
// facts) plus what only the application reaches: the telemetry client's device id, the device's MAC
// address, the platform name and the device class. The start-up code installs it on the process-wide
// game session.

#include "net/game/ECGameSessionServices.h"

class ECGameSessionAppServices : public ECGameSessionDefaultServices {
public:
    ECDeviceFacts DeviceFacts() const override;
};
