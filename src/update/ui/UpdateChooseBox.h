#pragma once
// UpdateChooseBox: a question with two answers for a waiting routine: whether to install a new
// program version, or which way to update through the app-store channel. The dialog
// ("ui/prefab/panel_updatechoose") stays until a button answers; the routine then destroys it and
// ends. Main thread.

#include <cstdint>
#include <string>

#include "engine/core/ReturnTuple.h"
#include "engine/core/Routine.h"
#include "system/Ref.h"

class UpdateChooseBox {
public:
    enum class KWQUpdateStyle : int32_t { None = 0, InGame = 1, PopKWQ = 2 };

    static constexpr const char* kTemplate = "ui/prefab/panel_updatechoose";

    // `result` reads true for "Btn_Yes". The title and content come from the server and are shown
    // as they stand (markup off).
    static VornicEngine::Routine ChooseWhetherUpdate(std::string title, std::string content,
                                                     Ref<VornicEngine::ReturnTuple<bool>> result);
    // `result` reads None until "Btn_Type01" (InGame) or "Btn_Type02" (PopKWQ) answers.
    static VornicEngine::Routine ChooseKWQUpdateStyle(Ref<VornicEngine::ReturnTuple<KWQUpdateStyle>> result);
};
