#pragma once
// ECWorldServices: what the entities use of the start-up and app framework, which is built above
// the world: the frame's time, the highest height for entities, the two ground-height searches,
// and the script timer and region lists. The start-up installs its implementation when the
// bootstrap wakes; Current() throws System::InvalidOperationException while none is installed.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/MadeInBehaviourPool.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"

namespace VornicEngine {
class GameObject;
}

// An entity's script timers (the app's timer list).
class ECEntityTimers {
public:
    virtual ~ECEntityTimers() = default;
    virtual int32_t AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam) = 0;
    virtual int32_t DelayTimer(int32_t id, float ttl, float maxDurationToRemove) = 0;
    virtual void RemoveTimer(int32_t id) = 0;
    virtual void ResetTimer(int32_t id, float ttl_new) = 0;
    virtual std::string PrintTimer(int32_t id) const = 0;
    virtual void Tick() = 0;
    // No timer of the list ends before this time on the timer clock (ECWorldServices::TimerTime):
    // until then a tick would call nothing.
    virtual float NextDue() const = 0;
    // Releases every script reference and empties the list.
    virtual void Clear() = 0;
};

// An entity's trigger regions (rectangles in the x-z plane). Every entity's regions are tested every
// frame: they are made in the engine's behaviour pool, so those of entities made one after another
// lie close together.
class ECEntityRegions : public VornicEngine::MadeInBehaviourPool {
public:
    virtual ~ECEntityRegions() = default;
    virtual void AddRegion(int32_t id, float l, float t, float r, float b) = 0;
    // True when the current region changed for (x, z).
    virtual bool Tick(float x, float z) = 0;
    virtual int32_t CurRegion() const = 0;

    // The one region of a list that holds exactly one, for a caller that tests the common frame
    // itself (the entity pass keeps a copy beside its record, so that the frame reads no block of the
    // list): its edges and whether it is the current region. Until Tick next reports a change, and
    // while the list is not changed, Tick(x, z) reports one exactly when Contains(x, z) != current.
    struct Sole {
        float left, top, right, bottom;
        bool current;
        // The list's own test: left <= x < right and top <= z < bottom (a point or an edge that is no
        // number lies in no region).
        bool Contains(float x, float z) const { return left <= x && x < right && top <= z && z < bottom; }
    };
    // False, with `out` left as it was, when the list holds no region or more than one (the caller
    // then asks Tick every time).
    virtual bool GetSole(Sole& out) const {
        (void)out;
        return false;
    }
};

class ECWorldServices {
public:
    virtual ~ECWorldServices() = default;

    // The frame's scaled delta time and the frame time, as the bootstrap stored them.
    virtual float DeltaTime() const = 0;
    virtual float CurTime() const = 0;
    // The game time the script timers run at.
    virtual float TimerTime() const = 0;
    virtual float MaxFlyHei() const = 0;
    // The host player's support-search radius.
    virtual float PlayerMoveExt() const = 0;
    virtual float GetSupportPlaneHeight(const VornicEngine::Vector3& vPos, float fRadius) const = 0;
    virtual float GetDestPosHeightFromCurPos(const VornicEngine::Vector3& vDestPos,
                                             const VornicEngine::Vector3& vCurPos, float fSplitDistH, float ext,
                                             float fAboveH1, float fAboveH2, float fAboveFinal) const = 0;
    // A timer list registered under `owner` in the timer lists' map; dropping it clears it and
    // takes it out of the map.
    virtual std::unique_ptr<ECEntityTimers> MakeTimerList(VornicEngine::GameObject* owner) const = 0;
    virtual std::unique_ptr<ECEntityRegions> MakeRegionList() const = 0;

    // The frame's times, read from the installed services once per frame step, so that the entities
    // of a frame do not ask for them one by one. Whoever changes them within a step calls
    // TimesChanged() (the bootstrap stores its frame's times during its own update).
    struct FrameTimes {
        float deltaTime;  // DeltaTime()
        float curTime;    // CurTime()
        float timerTime;  // TimerTime()
    };
    static const FrameTimes& Times() {
        if (s_timesStale || s_timesStep != VornicEngine::Time::stepCount()) RefreshTimes();
        return s_times;
    }
    static void TimesChanged() { s_timesStale = true; }

    static const ECWorldServices& Current() {
        if (s_current == nullptr) ThrowNotInstalled();
        return *s_current;
    }
    static bool Installed() { return s_current != nullptr; }
    // Not owned; null removes it.
    static void Install(const ECWorldServices* services) {
        s_current = services;
        s_timesStale = true;
    }

private:
    [[noreturn]] static void ThrowNotInstalled();
    static void RefreshTimes();
    static inline const ECWorldServices* s_current = nullptr;
    static inline FrameTimes s_times{};
    static inline uint64_t s_timesStep = 0;
    static inline bool s_timesStale = true;
};
