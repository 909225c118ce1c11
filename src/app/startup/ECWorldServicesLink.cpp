#include "app/startup/ECWorldServicesLink.h"

#include "app/services/ECUtility.h"
#include "app/services/RegionList.h"
#include "app/startup/EntryPoint.h"
#include "app/timers/ECTimerList.h"

namespace {

class Timers : public ECEntityTimers {
public:
    explicit Timers(VornicEngine::GameObject* owner) { ECTimerList::RegisterTimerList(&m_list, owner); }
    ~Timers() override {
        m_list.Clear();
        ECTimerList::UnregisterTimerList(&m_list);
    }
    int32_t AddTimer(float ttl, bool bOnce, int32_t cb, int32_t cbparam) override {
        return m_list.AddTimer(ttl, bOnce, cb, cbparam);
    }
    int32_t DelayTimer(int32_t id, float ttl, float maxDurationToRemove) override {
        return m_list.DelayTimer(id, ttl, maxDurationToRemove);
    }
    void RemoveTimer(int32_t id) override { m_list.RemoveTimer(id); }
    void ResetTimer(int32_t id, float ttl_new) override { m_list.ResetTimer(id, ttl_new); }
    std::string PrintTimer(int32_t id) const override { return m_list.PrintTimer(id); }
    void Tick() override { m_list.Tick(); }
    float NextDue() const override { return m_list.NextDue(); }
    void Clear() override { m_list.Clear(); }

private:
    ECTimerList m_list;
};

class Regions : public ECEntityRegions {
public:
    void AddRegion(int32_t id, float l, float t, float r, float b) override { m_list.AddRegion(id, l, t, r, b); }
    bool Tick(float x, float z) override { return m_list.Tick({x, z}); }
    int32_t CurRegion() const override { return m_list.CurRegion(); }
    bool GetSole(Sole& out) const override {
        const RegionList::Regions& regions = m_list.m_RegionList;
        // With one region the current one is it or none; any other number would make every tick a
        // change, which the copy would not tell.
        if (regions.size() != 1 || m_list.m_nCurRegion < -1 || m_list.m_nCurRegion > 0) return false;
        // The list adds the extent to the corner for every test: the same sums, made once.
        const VornicEngine::Rect& rc = regions[0].rc;
        out = {rc.x, rc.y, rc.x + rc.width, rc.y + rc.height, m_list.m_nCurRegion == 0};
        return true;
    }

private:
    RegionList m_list;
};
// Every entity's regions are tested every frame: with one region the entity pass tests its own copy of
// it (GetSole); with more, the first region in the list, the entity reads one block of one cache line.
static_assert(sizeof(Regions) <= 64, "an entity's region list fits a cache line");

}  // namespace

const ECWorldServicesLink& ECWorldServicesLink::Instance() {
    static const ECWorldServicesLink instance;
    return instance;
}

float ECWorldServicesLink::DeltaTime() const { return EntryPoint::DeltaTime; }
float ECWorldServicesLink::CurTime() const { return EntryPoint::CurTime; }
float ECWorldServicesLink::TimerTime() const { return ECTimerList::TickTime(); }
float ECWorldServicesLink::MaxFlyHei() const { return ECUtility::MaxFlyHei(); }
float ECWorldServicesLink::PlayerMoveExt() const { return ECUtility::s_fPlayerMoveExt; }

float ECWorldServicesLink::GetSupportPlaneHeight(const VornicEngine::Vector3& vPos, float fRadius) const {
    return ECUtility::GetSupportPlaneHeight(vPos, fRadius);
}

float ECWorldServicesLink::GetDestPosHeightFromCurPos(const VornicEngine::Vector3& vDestPos,
                                                      const VornicEngine::Vector3& vCurPos, float fSplitDistH,
                                                      float ext, float fAboveH1, float fAboveH2,
                                                      float fAboveFinal) const {
    return ECUtility::GetDestPosHeightFromCurPos(vDestPos, vCurPos, fSplitDistH, ext, fAboveH1, fAboveH2, fAboveFinal);
}

std::unique_ptr<ECEntityTimers> ECWorldServicesLink::MakeTimerList(VornicEngine::GameObject* owner) const {
    return std::make_unique<Timers>(owner);
}

std::unique_ptr<ECEntityRegions> ECWorldServicesLink::MakeRegionList() const { return std::make_unique<Regions>(); }
