#pragma once
// The capture protocol: a captor sees the text a pattern matched, either when the whole match has
// succeeded (replayed by IMatchResult::ProcessCapture) or, inside a match-time master, while the
// match is still running. Environments and parameters are plain objects the captors agree on.

#include "system/Ref.h"
#include "text/peg/Substring.h"

namespace VadEvu {

class Pattern;

class ICaptorState {
public:
    virtual ~ICaptorState() = default;
    // The capture being processed; valid during the captor's call (copy it to keep it).
    virtual const Substring& Capture() const = 0;
    // What the enclosing capture's PreProcess returned; null for an outermost capture.
    virtual const System::Ref<System::Object>& Environment() const = 0;
    virtual const System::Ref<System::Object>& ProcessParam() const = 0;
    // Match-time captors only: binds a placeholder for the rest of this match.
    virtual void SetMatchTimeDynamicPattern(const System::Ref<Pattern>& dynamicPattern,
                                            const System::Ref<Pattern>& realPattern) = 0;
    virtual int StackDepth() const = 0;
};

class ICaptor : public System::Object {
public:
    // Called when the capture opens; the result is the environment of the captures inside it.
    virtual System::Ref<System::Object> PreProcess(ICaptorState& captorState) = 0;
    // Called when it closes, with what its own PreProcess returned.
    virtual void PostProcess(ICaptorState& captorState, const System::Ref<System::Object>& childEnvironment) = 0;
};

class IMatchTimeJudger : public System::Object {
public:
    virtual bool IsMatch(ICaptorState& captorState) = 0;
};

class IMatchResult : public System::Object {
public:
    virtual int EndPosition() const = 0;
    // Replays every recorded post-match capture, in order; may be called again.
    virtual void ProcessCapture(const System::Ref<System::Object>& processParam) = 0;
};

}  // namespace VadEvu
