#include "ui/HUDText2.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

SYSTEM_TYPE_CREATABLE(HUDText2);

using VornicEngine::Vector3;

void HUDText2::Add(const std::string& text, const std::string& fontName, int32_t fontSize, float lifeTime,
                   const Vector3& velocity, float fGravity, bool canOverlapped) {
    if (!enabled()) return;
    Entry entry;
    if (!m_spares.get().empty()) {
        entry = std::move(m_spares.get().back());
        m_spares.get().pop_back();
    }
    if (!VornicEngine::IsAlive(entry.label)) {
        auto go = MakeRef<VornicEngine::GameObject>("HUDText2 entry");
        go->Setlayer(gameObject()->layer());
        go->transform()->SetParent(transform(), false);
        entry.label = Ref<UILabel>(go->AddComponent<UILabel>());
    }
    UILabel& label = *entry.label;
    label.gameObject()->SetActive(true);
    label.transform()->SetlocalPosition(Vector3::zero());
    label.Settext(text);
    label.SetfontSize(fontSize);
    label.Setcolor(VornicEngine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    entry.fontName = fontName;
    entry.velocity = velocity;
    entry.gravity = fGravity;
    entry.lifeTime = lifeTime;
    entry.time = 0.0f;
    entry.canOverlapped = canOverlapped;
    m_entries.get().push_back(std::move(entry));
}

void HUDText2::Retire(Entry& entry) {
    if (VornicEngine::IsAlive(entry.label)) entry.label->gameObject()->SetActive(false);
    m_spares.get().push_back(std::move(entry));
}

void HUDText2::Clear() {
    for (Entry& entry : m_entries.get()) Retire(entry);
    m_entries.get().clear();
}

void HUDText2::Update() {
    const float dt = VornicEngine::Time::deltaTime();
    std::vector<Entry>& entries = m_entries.get();
    for (size_t i = 0; i < entries.size();) {
        Entry& entry = entries[i];
        entry.time += dt;
        if (entry.time >= entry.lifeTime || !VornicEngine::IsAlive(entry.label)) {
            Retire(entry);
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        VornicEngine::Transform* t = entry.label->transform();
        t->SetlocalPosition(t->localPosition() + entry.velocity * dt);
        entry.velocity.y += entry.gravity * dt;
        ++i;
    }
}
