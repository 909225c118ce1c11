/*
 * Turns bad pattern arguments into PatternException messages. Each check returns quietly when its
 * condition holds and otherwise ends in Bad, which throws.
 */
#include "text/peg/ParameterChecker.h"

#include <string>

#include "text/peg/PatternException.h"

namespace VadEvu {

namespace {

// Puts the number into a shared prefix, so `rest` brings its own leading space: parameter 2 with a
// null first item gives "bad param #2 at index 0 (any item must not be null)".
[[noreturn]] void Bad(int n, const std::string& rest) {
    throw PatternException("bad param #" + std::to_string(n) + rest);
}

}  // namespace

void ParameterChecker::CheckNotNull(const void* param, int n) {
    if (param == nullptr) Bad(n, " (must not be null)");
}

// Stops at the first null item. An empty array passes here, which is why CheckArrayNotEmpty exists
// apart.
void ParameterChecker::CheckArrayNotNull(const std::vector<System::Ref<Pattern>>& array, int n) {
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (array[i] == nullptr) Bad(n, " at index " + std::to_string(i) + " (any item must not be null)");
    }
}

void ParameterChecker::CheckArrayNotEmpty(const std::vector<System::Ref<Pattern>>& array, int n) {
    if (array.empty()) Bad(n, " (must not be empty)");
}

void ParameterChecker::CheckGreaterThanZero(int value, int n) {
    if (value < 1) Bad(n, " (must be greater then zero)");
}

void ParameterChecker::CheckNotLessThanZero(int value, int n) {
    if (value < 0) Bad(n, " (must not be less then zero)");
}

// Equal values pass.
void ParameterChecker::CheckNotLessThan(int left, int n, int right, int m) {
    if (left < right) Bad(n, " (must not be less then param #" + std::to_string(m) + ")");
}

}  // namespace VadEvu
