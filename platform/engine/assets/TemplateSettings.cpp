/*
 * Configures a newly added component from the JSON settings of its template entry. Apply runs the
 * reader registered for the type name; the reader takes values through typed getters, which check
 * shape and range and note the key in m_read. CheckAllRead then throws for a key that was not
 * read, so a misspelled setting is an error and not silently dropped. The component must be on the
 * object before Apply runs, since the built-in readers fetch it without testing that it exists.
 */
#include "engine/assets/TemplateSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/GameObject.h"
#include "engine/assets/TemplateSettingsNode.h"
#include "system/Exception.h"

namespace VornicEngine {
namespace {

void ReadBoxCollider(GameObject& go, const TemplateSettings& settings) {
    // The last collider is taken as the one this entry just added, so an object with two collider
    // entries gets each configured by its own settings. A setting left out keeps the component's
    // value.
    auto* box = go.GetComponents<BoxCollider>().back();
    if (settings.Has("size")) box->Setsize(settings.Vector("size"));
    if (settings.Has("center")) box->Setcenter(settings.Vector("center"));
}

// "states": a controller of one layer, "Base Layer", whose states each play a clip of their name,
// 1 second long.
void ReadAnimator(GameObject& go, const TemplateSettings& settings) {
    if (!settings.Has("states")) return;
    auto controller = MakeRef<RuntimeAnimatorController>();
    const int32_t layer = controller->AddLayer("Base Layer");
    for (const std::string& state : settings.Texts("states")) {
        if (state.empty()) throw System::FormatException(settings.Describe("states") + " names a state with no name");
        controller->AddState(layer, state, MakeRef<AnimationClip>(state, 1.0f));
    }
    // Handed over only when complete, so a refused state name leaves the animator without a
    // half-filled controller.
    go.GetComponents<Animator>().back()->SetruntimeAnimatorController(std::move(controller));
}

// "clip": the name of a silent clip of half a second, 44100 samples a second, one channel.
void ReadAudioSource(GameObject& go, const TemplateSettings& settings) {
    if (!settings.Has("clip")) return;
    go.GetComponents<AudioSource>().back()->Setclip(AudioClip::Create(settings.Text("clip"), 22050, 1, 44100, false));
}

// A local static is built on first use, so Register also works during another file's static
// initialisation. Names are matched exactly, hence the full and the short form of each type.
std::map<std::string, TemplateSettings::Reader, std::less<>>& Readers() {
    static std::map<std::string, TemplateSettings::Reader, std::less<>> readers = {
        {"VornicEngine.BoxCollider", ReadBoxCollider}, {"BoxCollider", ReadBoxCollider},
        {"VornicEngine.Animator", ReadAnimator},       {"Animator", ReadAnimator},
        {"VornicEngine.AudioSource", ReadAudioSource}, {"AudioSource", ReadAudioSource},
    };
    return readers;
}

double FiniteNumber(const nlohmann::json& value, bool& ok) {
    // The type is tested first because get<double> throws on a value that is not a number. The 0.0
    // returned on failure means nothing without ok.
    ok = value.is_number() && std::isfinite(value.get<double>());
    return ok ? value.get<double>() : 0.0;
}

// A JSON whole number that fits int32_t (positive numbers are read as unsigned).
bool WholeInRange(const nlohmann::json& value, int32_t& out) {
    if (!value.is_number_integer()) return false;
    // Unsigned values are split off first: 18446744073709551615 read as int64_t would become -1
    // and pass the range test below. A number written as 1.0 is stored as floating point and was
    // already refused above.
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(u);
        return true;
    }
    const auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

}  // namespace

// Replaces a reader already registered under that name, the built-in ones included.
void TemplateSettings::Register(const std::string& typeName, Reader reader) { Readers()[typeName] = std::move(reader); }

bool TemplateSettings::IsRegistered(const std::string& typeName) { return Readers().contains(typeName); }

void TemplateSettings::Apply(GameObject& go, const std::string& typeName, const TemplateSettings& settings) {
    // A type without a reader is no error in itself, but then any key besides "type" is refused by
    // the check below.
    if (auto it = Readers().find(typeName); it != Readers().end()) it->second(go, settings);
    settings.CheckAllRead();
}

TemplateSettings::TemplateSettings(const Node& node, std::string what) : m_node(node), m_what(std::move(what)) {
    // The getters search the node by key, so a list or a bare value is turned away here, including
    // one met as an entry in ForEach.
    if (!m_node.json.is_object()) throw System::FormatException(m_what + " is not a JSON object");
}

std::string TemplateSettings::Describe(std::string_view key) const {
    // m_what may itself come from Describe, so messages nest: entry 0 of the setting "items" of
    // Door of Panel.
    return "the setting \"" + std::string(key) + "\" of " + m_what;
}

void TemplateSettings::Refuse(std::string_view key, std::string_view why) const {
    // Callers count on this never returning: the getters use their iterator right after the check,
    // and Choice has no return after it.
    throw System::FormatException(Describe(key) + " " + std::string(why));
}

void TemplateSettings::MarkRead(std::string_view key) const {
    if (std::find(m_read.begin(), m_read.end(), key) == m_read.end()) m_read.emplace_back(key);
}

// Does not mark the key as read, so a reader that only asks for a setting and never fetches it
// still fails CheckAllRead.
bool TemplateSettings::Has(std::string_view key) const { return m_node.json.contains(key); }

std::string TemplateSettings::Text(std::string_view key) const {
    MarkRead(key);
    const auto it = m_node.json.find(key);
    if (it == m_node.json.end() || !it->is_string()) Refuse(key, "is not a text");
    return it->get<std::string>();
}

float TemplateSettings::Number(std::string_view key) const {
    MarkRead(key);
    const auto it = m_node.json.find(key);
    bool ok = false;
    const double d = it != m_node.json.end() ? FiniteNumber(*it, ok) : 0.0;
    // A value such as 1e39 is finite as a double but too large for a float, so the limit is tested
    // before the cast.
    if (!ok || std::fabs(d) > std::numeric_limits<float>::max()) Refuse(key, "is not a finite number");
    return static_cast<float>(d);
}

int32_t TemplateSettings::Integer(std::string_view key) const {
    MarkRead(key);
    const auto it = m_node.json.find(key);
    if (it == m_node.json.end() || !it->is_number_integer()) Refuse(key, "is not a whole number");
    int32_t v = 0;
    // Separate from the test above to give a truer message: 2.5 is not a whole number, while
    // 3000000000 is one but out of range.
    if (!WholeInRange(*it, v)) Refuse(key, "is out of range");
    return v;
}

bool TemplateSettings::Flag(std::string_view key) const {
    MarkRead(key);
    const auto it = m_node.json.find(key);
    if (it == m_node.json.end() || !it->is_boolean()) Refuse(key, "is not true or false");
    return it->get<bool>();
}

Vector3 TemplateSettings::Vector(std::string_view key) const {
    MarkRead(key);
    const auto it = m_node.json.find(key);
    if (it == m_node.json.end() || !it->is_array() || it->size() != 3) Refuse(key, "is not [x, y, z]");
    float parts[3];
    for (size_t i = 0; i < 3; ++i) {
        bool ok = false;
        const double d = FiniteNumber((*it)[i], ok);
        if (!ok || std::fabs(d) > std::numeric_limits<float>::max()) Refuse(key, "is not [x, y, z] of finite numbers");
        parts[i] = static_cast<float>(d);
    }
    return {parts[0], parts[1], parts[2]};
}

Color TemplateSettings::ColorOf(std::string_view key) const {
    MarkRead(key);
    const auto it = m_node.json.find(key);
    if (it == m_node.json.end() || !it->is_array() || (it->size() != 3 && it->size() != 4))
        Refuse(key, "is not [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, so a colour of three channels comes out opaque. Channels outside the
    // range are refused, not clamped.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < it->size(); ++i) {
        bool ok = false;
        const double d = FiniteNumber((*it)[i], ok);
        if (!ok || d < 0.0 || d > 1.0) Refuse(key, "has a channel outside 0..1");
        c[i] = static_cast<float>(d);
    }
    return {c[0], c[1], c[2], c[3]};
}

std::vector<std::string> TemplateSettings::Texts(std::string_view key) const {
    MarkRead(key);
    const auto it = m_node.json.find(key);
    if (it == m_node.json.end() || !it->is_array()) Refuse(key, "is not a list of texts");
    std::vector<std::string> texts;
    for (const nlohmann::json& item : *it) {
        if (!item.is_string()) Refuse(key, "is not a list of texts");
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

std::vector<int32_t> TemplateSettings::Integers(std::string_view key, size_t count) const {
    MarkRead(key);
    const auto it = m_node.json.find(key);
    const std::string want = "is not a list of " + std::to_string(count) + " whole numbers";
    if (it == m_node.json.end() || !it->is_array() || it->size() != count) Refuse(key, want);
    std::vector<int32_t> values;
    for (const nlohmann::json& item : *it) {
        int32_t v = 0;
        if (!WholeInRange(item, v)) Refuse(key, want);
        values.push_back(v);
    }
    return values;
}

void TemplateSettings::ForEach(std::string_view key, const std::function<void(const TemplateSettings&)>& read) const {
    MarkRead(key);
    const auto it = m_node.json.find(key);
    if (it == m_node.json.end() || !it->is_array()) Refuse(key, "is not a list");
    for (size_t i = 0; i < it->size(); ++i) {
        const Node item{(*it)[i]};
        // Each entry gets its own settings and so its own list of read keys; reading "size" in one
        // entry does not excuse an unread "size" in the next.
        const TemplateSettings settings(item, "entry " + std::to_string(i) + " of " + Describe(key));
        read(settings);
        settings.CheckAllRead();
    }
}

int32_t TemplateSettings::Choice(std::string_view key, const std::vector<std::string_view>& names) const {
    const std::string text = Text(key);
    for (size_t i = 0; i < names.size(); ++i) {
        // The result is the position in names, so the caller's order carries the meaning: with
        // left and right listed, "right" gives 1. The match is exact, including case.
        if (names[i] == text) return static_cast<int32_t>(i);
    }
    std::string listed;
    for (std::string_view name : names) listed += (listed.empty() ? "" : ", ") + std::string(name);
    Refuse(key, "is \"" + text + "\", not one of " + listed);
}

void TemplateSettings::CheckAllRead() const {
    for (const auto& [key, value] : m_node.json.items()) {
        // "type" passes unread because AddComponent takes it straight from the JSON and not
        // through a getter. The first other unread key ends the check.
        if (key == "type" || std::find(m_read.begin(), m_read.end(), key) != m_read.end()) continue;
        throw System::FormatException("unknown setting \"" + key + "\" of " + m_what);
    }
}

}  // namespace VornicEngine
