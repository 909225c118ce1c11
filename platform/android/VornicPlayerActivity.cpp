/*
 * Dispatches the activity's two methods by name, checks their arguments and records the calls in
 * process-wide state: a mutex guards the names, an atomic holds the count.
 */
#include "android/VornicPlayerActivity.h"

JavaValue VornicPlayerActivity::Call(std::string_view method, const JavaArgs& args) {
    if (method == "CancelWaitingFunc") {
        // get_if gives null for a value of another type, so a wrong count and a wrong type end in
        // the same exception.
        const auto* name = args.size() == 1 ? std::get_if<std::string>(&args[0]) : nullptr;
        if (name == nullptr) {
            throw AndroidJavaException("java.lang.IllegalArgumentException: CancelWaitingFunc takes one string");
        }
        std::lock_guard guard(s_lock);
        s_cancelled.push_back(*name);
        return JavaValue();
    }
    // Past this line the method can only be "InitFinish", which relies on NoSuchMethod throwing.
    if (method != "InitFinish") NoSuchMethod(method);
    if (!args.empty()) {
        throw AndroidJavaException("java.lang.IllegalArgumentException: InitFinish takes no arguments, got " +
                                   std::to_string(args.size()));
    }
    ++s_initFinishCount;
    return JavaValue();
}

std::vector<std::string> VornicPlayerActivity::CancelledWaitingFuncs() {
    std::lock_guard guard(s_lock);
    return s_cancelled;
}
