#pragma once
// What the game session reads from the rest of the client: the engine's game time, the time
// manager's clock, the game instance's auto-connect countdown and the device facts of the login
// response. The start-up code implements it over the engine, the time manager and the game
// instance; `ECGameSessionDefaultServices` reads the clock service, for tools and tests.

#include <cstdint>
#include <string>

struct ECDeviceFacts {
    std::string sdk_device_id;
    std::string platform;
    std::string device_model;
    std::string device_name;
    // "Unknown", "Handheld", "Console" or "Desktop".
    std::string device_type = "Unknown";
    std::string device_unique_identifier;
    std::string operating_system;
    std::string processor_count;
    std::string system_memory_size;
    std::string mac;
};

class ECGameSessionServices {
public:
    virtual ~ECGameSessionServices() = default;

    // The engine's game time in seconds.
    virtual double GameTimeSeconds() const = 0;
    // The time manager's milliseconds since 1970-01-01 UTC (the receive stamp of queued messages).
    virtual int64_t ServerTimeMilliseconds() const = 0;
    // The game instance's auto-connect countdown in seconds; game commands are held while above 0.
    virtual float AutoConnectTTL() const = 0;
    virtual ECDeviceFacts DeviceFacts() const = 0;
};

// Game time from the clock service's real time since start, server time from its UTC clock, no
// auto-connect countdown, and the engine's device facts (model, name, unique identifier, operating
// system, processor count, memory). The telemetry device id and the MAC address are the application's
// to add.
class ECGameSessionDefaultServices : public ECGameSessionServices {
public:
    double GameTimeSeconds() const override;
    int64_t ServerTimeMilliseconds() const override;
    float AutoConnectTTL() const override { return 0; }
    ECDeviceFacts DeviceFacts() const override;
};
