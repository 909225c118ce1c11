#pragma once
// UpdateMessageBox: the update flow's message box with four button layouts. Show puts a box up and
// reports the pressed button to a callback; Pop is a routine that ends when the box is gone and
// leaves the result in a holder. A box without buttons (None) stays until something else destroys
// it. Main thread.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ReturnTuple.h"
#include "engine/core/Routine.h"
#include "system/Ref.h"

class UIPanelUpdateMessageBox;

class UpdateMessageBox {
public:
    enum class MessageBoxType : int32_t { None = 0, OK = 1, YES_NO = 2, OK_CANCEL = 3 };
    enum class MessageBoxResult : int32_t { None = 0, OK = 1, YES = 2, NO = 3, CANCEL = 4 };
    using Callback = std::function<void(MessageBoxResult)>;
    using ResultHolder = VornicEngine::ReturnTuple<MessageBoxResult>;

    static constexpr const char* kTemplate = "ui/prefab/panel_updatemessagebox";

    // The message's markup codes (colours and the like) are honoured unless `markup` is off, as it
    // is for texts that come from a server. Throws System::InvalidOperationException when the box's
    // template cannot be made.
    static UIPanelUpdateMessageBox* Show(const std::string& message, MessageBoxType type = MessageBoxType::OK,
                                         Callback callback = {}, bool markup = true);
    static VornicEngine::Routine Pop(std::string message, MessageBoxType type, Ref<ResultHolder> result = {},
                                     bool markup = true);
};
