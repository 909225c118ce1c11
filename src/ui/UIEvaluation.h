#pragma once
// UIEvaluation: the global evaluation-mode flag that the evaluation components follow.
class UIEvaluation {
public:
    static bool EvaluationMode() { return s_evaluationMode; }
    static void SetEvaluationMode(bool value) { s_evaluationMode = value; }

private:
    static inline bool s_evaluationMode = false;
};
