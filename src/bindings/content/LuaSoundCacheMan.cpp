// The binding of SoundCacheMan.
#include "bindings/content/ContentBindings.h"

#include <optional>
#include <string>

#include "content/sound/SoundCacheMan.h"
#include "content/sound/SoundOne.h"
#include "engine/core/GameObject.h"

namespace LuaGenerated {
namespace {

using LuaInterface::LuaRegistryRef;
using VornicEngine::GameObject;

// The pool hands out a reference; the scripts get the object.
SoundCacheMan* Instance() { return &SoundCacheMan::Instance(); }

// The template is a class-wide field, read and set without an object.
Ref<GameObject> GoPrefab() { return SoundCacheMan::goPrefab; }
void SetGoPrefab(const Ref<GameObject>& prefab) { SoundCacheMan::goPrefab = prefab; }

// A nil name or sound type is an error for the scripts; the pool only knows texts.
const std::string& Text(const std::optional<std::string>& text, const char* parameter) {
    if (!text) throw System::ArgumentNullException(std::string("Value cannot be null.\nParameter name: ") + parameter);
    return *text;
}

// canReplace crosses as an integer tested against 0 (the bool read would take 0 as true).
Ref<SoundOne> RequestSound(SoundCacheMan& self, const std::optional<std::string>& name,
                           const std::optional<std::string>& soundType, int32_t priority, int32_t audioMixerGroupIndex,
                           int32_t canReplace, int32_t maxSimulExist, Ref<LuaRegistryRef> cbLoaded) {
    if (!name || !soundType) {
        // The callback that came with a refused call goes at once; its holder would otherwise keep the slot.
        if (cbLoaded && cbLoaded->state() != nullptr) cbLoaded->Unref(cbLoaded->state());
    }
    const std::string& path = Text(name, "name");
    const std::string& type = Text(soundType, "soundType");
    return self.RequestSound(path, type, priority, audioMixerGroupIndex, canReplace != 0, maxSimulExist,
                             std::move(cbLoaded));
}

// Giving back nothing is the scripts' error; the pool would ignore it silently.
void GiveBackSound(SoundCacheMan& self, SoundOne* soundone) {
    if (soundone == nullptr) {
        throw System::NullReferenceException("Object reference not set to an instance of an object.");
    }
    self.GiveBack(soundone);
}

void RemoveSound(SoundCacheMan& self, const std::optional<std::string>& name) { self.RemoveSound(Text(name, "name")); }
bool GetMute(SoundCacheMan& self, const std::optional<std::string>& type) {
    return self.GetMute(Text(type, "soundType"));
}
void SetMute(SoundCacheMan& self, const std::optional<std::string>& type, bool bMute, bool instant) {
    self.SetMute(Text(type, "soundType"), bMute, instant);
}
void SetVolumeMaxCount(SoundCacheMan& self, const std::optional<std::string>& type, int32_t maxCount) {
    self.SetVolumeMaxCount(Text(type, "soundType"), maxCount);
}

constexpr LuaFunctionEntry kSoundCacheManFunctions[] = {
    {"get_Instance", &WrapStatic<&Instance>},
    {"get_maxUnusedSoundCount", &Wrap<&SoundCacheMan::maxUnusedSoundCount>},
    {"set_maxUnusedSoundCount", &Wrap<&SoundCacheMan::SetmaxUnusedSoundCount>},
    {"get_goPrefab", &WrapStatic<&GoPrefab>},
    {"set_goPrefab", &WrapStatic<&SetGoPrefab>},
    {"RequestSound", &WrapSelf<&RequestSound>},
    {"GiveBack", &WrapSelf<&GiveBackSound>},
    {"RemoveSound", &WrapSelf<&RemoveSound>},
    {"GetMute", &WrapSelf<&GetMute>},
    {"SetMute", &WrapSelf<&SetMute>},
    {"SetVolumeMaxCount", &WrapSelf<&SetVolumeMaxCount>},
    {"LoadAudioMixer", &Wrap<&SoundCacheMan::LoadAudioMixer>},
};

}  // namespace

const LuaClassBinding& LuaSoundCacheMan::Binding() {
    static const LuaClassBinding s_binding{&SoundCacheMan::StaticType, "SoundCacheMan", kSoundCacheManFunctions};
    return s_binding;
}

}  // namespace LuaGenerated
