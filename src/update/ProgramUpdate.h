#pragma once
// ProgramUpdate: what the start-up reads of the program update. The evaluation flag comes from the
// directory server's version information, which the updater's issue reads; until then it is false.
class ProgramUpdate {
public:
    static bool IsEvaluation() { return s_isEvaluation; }

private:
    static inline bool s_isEvaluation = false;
};
