#pragma once
// Small scene functions: packed colours (0xAARRGGBB), child and component lookup with strict
// variants that raise errors, the one chain of handlers for the engine's log messages, static
// batching grouped by material, and an alpha texture built from a JPEG and an alpha plane.
// Main thread.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "system/Exception.h"
#include "system/Ref.h"

class ECVornicHelper {
public:
    using LogCallback =
        std::function<void(const std::string& condition, const std::string& stackTrace, VornicEngine::LogType type)>;
    // A handler's handle in the chain, for unregistering it.
    using LogCallbackId = int32_t;

    struct per_batch {
        std::vector<VornicEngine::GameObject*> gos;
    };

    // Colours.
    static bool Color32Equal(const VornicEngine::Color32& colour, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        return colour.r == r && colour.g == g && colour.b == b && colour.a == a;
    }
    static uint8_t GetAlpha(uint32_t packed) { return static_cast<uint8_t>(packed >> 24); }
    static uint8_t GetRed(uint32_t packed) { return static_cast<uint8_t>(packed >> 16); }
    static uint8_t GetGreen(uint32_t packed) { return static_cast<uint8_t>(packed >> 8); }
    static uint8_t GetBlue(uint32_t packed) { return static_cast<uint8_t>(packed); }
    static VornicEngine::Color32 UInt32ToColor32(uint32_t packed) {
        return {GetRed(packed), GetGreen(packed), GetBlue(packed), GetAlpha(packed)};
    }
    // Red, green and blue as two lower-case hexadecimal digits each.
    static std::string RGBHexString(const VornicEngine::Color32& color);
    static float GetMagnitudeH(const VornicEngine::Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

    // Child lookup.
    static VornicEngine::GameObject* FindChild(const VornicEngine::GameObject* obj, const std::string& name);
    static VornicEngine::GameObject* FindChild(VornicEngine::GameObject* obj,
                                               const std::vector<std::string>& childNames);
    static VornicEngine::GameObject* FindChildRecursively(VornicEngine::GameObject* obj, const std::string& name);
    static void RequireChild(VornicEngine::GameObject* obj, VornicEngine::GameObject*& child, const std::string& name);
    static void RequireChild(VornicEngine::GameObject* obj, VornicEngine::GameObject*& child,
                             const std::vector<std::string>& childNames);

    template <typename T>
    static T* FindChild(const VornicEngine::GameObject* obj, const std::string& childName) {
        return ComponentOf<T>(FindChild(obj, childName));
    }
    template <typename T>
    static T* FindChildComponent(VornicEngine::GameObject* obj, const std::vector<std::string>& childNames) {
        return ComponentOf<T>(FindChild(obj, childNames));
    }
    template <typename T>
    static T* FindChildComponentRecursively(VornicEngine::GameObject* obj, const std::string& childName) {
        return ComponentOf<T>(FindChildRecursively(obj, childName));
    }
    template <typename T>
    static void RequireChild(VornicEngine::GameObject* obj, T*& component, const std::string& name) {
        RequireChildComponent<T>(obj, component, name);
    }
    template <typename T>
    static void RequireChildComponent(VornicEngine::GameObject* obj, T*& component, const std::string& name) {
        T* found = FindChildComponent<T>(obj, std::vector<std::string>{name});
        if (found == nullptr) {
            throw System::Exception("Component with child name " + name + " and type " + T::StaticType().Name() +
                                    " not found in " + ObjectText(obj));
        }
        component = found;
    }
    template <typename T>
    static void RequireChild(VornicEngine::GameObject* obj, T*& component, const std::vector<std::string>& childNames) {
        T* found = FindChildComponent<T>(obj, childNames);
        if (found == nullptr) {
            throw System::Exception("Component with type " + T::StaticType().Name() +
                                    " (last child name: " + (childNames.empty() ? std::string() : childNames.back()) +
                                    ") not found in " + ObjectText(obj));
        }
        component = found;
    }

    // Log handlers.
    static LogCallbackId RegisterLogCallback(LogCallback handler);
    static void UnregisterLogCallback(LogCallbackId handler);
    // Installs the whole chain as the engine's main-thread log handler, replacing the one this
    // class installed before.
    static void RefreshApplicationLogCallback();
    // Downgrades the known harmless terrain-shader error to a warning.
    static void PreprocessLog(std::string& condition, std::string& stackTrace, VornicEngine::LogType& type);

    // Scene building.
    // Groups the mesh renderers of `go` and its children by material name (skipping objects marked
    // with NoBatchingComponent and renderers without a material) and moves each group of two or
    // more under a new child of `go` named "Batch0", "Batch1", ..., all drawn with the first
    // object's material and combined into one static batch.
    static void StaticBatching(VornicEngine::GameObject* go);
    // The JPEG's pixels with the alpha plane's bytes as their alpha (one byte per pixel, in the
    // order GetPixels32 gives them), as a new 32-bit ARGB texture without mip levels. Null when
    // either array is missing, the JPEG does not decode, or the plane's length differs from the
    // pixel count. The intermediate decoded texture is always destroyed.
    static Ref<VornicEngine::Texture2D> GenAlphaTexFromJPG(const std::vector<uint8_t>* jpgdata,
                                                           const std::vector<uint8_t>* alpha_data);

    // The engine's text form of a scene object ("Name (VornicEngine.GameObject)"), "null" for none.
    static std::string ObjectText(const VornicEngine::GameObject* obj);

private:
    template <typename T>
    static T* ComponentOf(VornicEngine::GameObject* go) {
        return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
};
