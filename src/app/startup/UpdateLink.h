#pragma once
// UpdateLink: serves the updater's environment (src/update/UpdateEnvironment.h) with the bootstrap
// component, the platform configuration, telemetry, the sleep-timeout arbiter, the directory client
// and the device services. Installed once when the bootstrap wakes.

class EntryPoint;

class UpdateLink {
public:
    static void Install(EntryPoint* bootstrap);
};
