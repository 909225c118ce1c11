#pragma once
// The argument checks of the pattern constructors; each raises PatternException with the message the
// scripts and logs know ("bad param #1 (must not be null)"). N and M count parameters from 1.

#include <vector>

#include "text/peg/Pattern.h"

namespace VadEvu {

class ParameterChecker {
public:
    static void CheckNotNull(const void* param, int n);
    static void CheckArrayNotNull(const std::vector<System::Ref<Pattern>>& array, int n);
    static void CheckArrayNotEmpty(const std::vector<System::Ref<Pattern>>& array, int n);
    static void CheckGreaterThanZero(int value, int n);
    static void CheckNotLessThanZero(int value, int n);
    static void CheckNotLessThan(int left, int n, int right, int m);
};

}  // namespace VadEvu
