/*
 * Keeps idle curl multi handles for reuse, since a multi handle holds the connections left open by
 * earlier transfers. Take hands a handle to the caller, who returns it through Give or destroys it
 * with Drop. One lock guards the idle list, and handles are created and destroyed outside it.
 */
#include "update/downloader/ConnectionPool.h"

#include <curl/curl.h>

#include "update/downloader/CurlErrors.h"

namespace Downloader {

ConnectionPool::State& ConnectionPool::TheState() {
    // Never destroyed: an answer closed during the process's exit still finds it.
    static State* const s_state = new State;
    return *s_state;
}

void* ConnectionPool::Take() {
    State& state = TheState();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (!state.idle.empty()) {
            // The most recently returned handle goes first, as its connections are the likeliest
            // to be still open.
            void* multi = state.idle.back();
            state.idle.pop_back();
            return multi;
        }
    }
    CurlErrors::EnsureGlobalInit();
    return curl_multi_init();
}

void ConnectionPool::Give(void* multi) {
    if (multi == nullptr) return;
    State& state = TheState();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        if (state.idle.size() < kMaxIdle) {
            state.idle.push_back(multi);
            return;
        }
    }
    // Reached when the pool is full, with the lock already released, so closing connections does
    // not hold up other threads.
    Drop(multi);
}

void ConnectionPool::Drop(void* multi) {
    if (multi != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void ConnectionPool::Clear() {
    std::vector<void*> idle;
    {
        State& state = TheState();
        std::lock_guard<std::mutex> guard(state.lock);
        // Empties the shared list in one step; the cleanup then runs without the lock. Handles
        // currently taken are not affected.
        idle.swap(state.idle);
    }
    for (void* multi : idle) Drop(multi);
}

std::size_t ConnectionPool::IdleCount() {
    State& state = TheState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.idle.size();
}

}  // namespace Downloader
