#pragma once
// The loader of the maker's native library. Every entry point is looked up by name on its first
// call and kept; an entry point the library lacks raises System::EntryPointNotFoundException naming
// it at that first call.
//
//     static NativeEntry<int32_t (*)(const char*)> s_isFileExist{"exp_af_IsFileExist"};
//     bool found = s_isFileExist(path.c_str()) != 0;

#include <atomic>
#include <string>
#include <utility>

namespace NativeLibrary {

// The library every call binds to ("Velmora", loaded as libVelmora.so).
inline constexpr const char* DLL_NAME = "Velmora";

// The address of `name` in the library, loading the library on first use.
// Throws System::DllNotFoundException when the library cannot be loaded and
// System::EntryPointNotFoundException when it has no such entry point.
void* Resolve(const char* name);

// True when the library exports `name` (no exception).
bool HasEntryPoint(const char* name);

// Where the library is loaded from: the environment variable GAME_CLIENT_NATIVE_LIB when set,
// else "libVelmora.so" through the executable's run path.
std::string LibraryPath();

}  // namespace NativeLibrary

// One cached entry point. Thread-safe: two threads racing on the first call resolve the same address.
template <typename Fn>
class NativeEntry {
public:
    explicit constexpr NativeEntry(const char* name) : m_name(name) {}

    Fn Get() const {
        Fn fn = m_fn.load(std::memory_order_acquire);
        if (fn == nullptr) {
            fn = reinterpret_cast<Fn>(NativeLibrary::Resolve(m_name));
            m_fn.store(fn, std::memory_order_release);
        }
        return fn;
    }

    template <typename... Args>
    decltype(auto) operator()(Args&&... args) const {
        return Get()(std::forward<Args>(args)...);
    }

    const char* Name() const { return m_name; }

private:
    const char* m_name;
    mutable std::atomic<Fn> m_fn{nullptr};
};
