#include "android/VornicPlayerActivity.h"

JavaValue VornicPlayerActivity::Call(std::string_view method, const JavaArgs& args) {
    if (method != "InitFinish") NoSuchMethod(method);
    if (!args.empty()) {
        throw AndroidJavaException("java.lang.IllegalArgumentException: InitFinish takes no arguments, got " +
                                   std::to_string(args.size()));
    }
    ++s_initFinishCount;
    return JavaValue();
}
