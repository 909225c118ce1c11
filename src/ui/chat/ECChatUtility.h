#pragma once
// ECChatUtility: converts chat text between what a player typed, what travels to and from the
// server (with item tags "[type v1,v2:v3]") and what a chat window shows: HTML for the rich-text
// engine or label text with colour codes. Each conversion is one grammar of the pattern library that
// rewrites the text in one pass; what only the game's rules know (items, text items, escaping) is
// asked of the callbacks in the script message table set with SetMsgTable.
//
// Chat text from the server and other players is untrusted: the rich-text form never lets a "<",
// ">" or "&" of the input through unescaped, inside colour spans too. A script's HtmlEscape still
// decides each character; what it returns unchanged the host escapes. Text items go to the script's
// FormatHtmlText raw and its answer is inserted raw: the rich-text engine's allow-lists stand behind.
//
// Every callback is called protected; its errors are logged and the conversion goes on with the
// callback's fall-back; the script stack is left as found. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "net/Octets.h"
#include "system/Object.h"
#include "system/Ref.h"
#include "text/peg/ReplaceCaptor.h"

class ECChatUtility {
public:
    enum class SourceType : int32_t { Input = 0, Server = 1 };
    enum class DestType : int32_t { Clear = 0, ClearByType = 1, Client = 2, Text = 3 };

    // The process parameter of one item conversion.
    class ChatItemPatternState final : public System::Object {
        SYSTEM_TYPE(ChatItemPatternState, System::Object, "ECChatUtility+ChatItemPatternState")
    public:
        SourceType sourceType = SourceType::Input;
        DestType destType = DestType::Clear;
        std::u16string clearType;
        Ref<VadEvu::ReplaceCaptor::IStringSink> sink;
        Ref<VASK::Common::Octets> inputItemData;
        int32_t inputItemIndex = 0;
        std::optional<std::vector<std::u16string>> serverItemContentList;

        static Ref<ChatItemPatternState> MakeInput(DestType destType, Ref<VadEvu::ReplaceCaptor::IStringSink> sink);
        static Ref<ChatItemPatternState> MakeClearByTypeInput(std::u16string clearType,
                                                              Ref<VadEvu::ReplaceCaptor::IStringSink> sink);
        static Ref<ChatItemPatternState> MakeServer(DestType destType, Ref<VadEvu::ReplaceCaptor::IStringSink> sink,
                                                    std::optional<std::vector<std::u16string>> serverItemContentList);
        // Appends a copy of the item data (the first starts the buffer); null does nothing.
        void GenerateItemHelper(const VASK::Common::Octets* data);
        // The list's string at `index`; null outside the list or without one.
        const std::u16string* GetServerItemContent(int32_t index) const;
    };

    // The typed text without its colour codes.
    static std::u16string PreProcessChatInput(std::u16string_view userInputString);
    // Item tags converted by ChatItemFormatter (input flag true); `data` gets the items' data, or null.
    static std::u16string InputToClient(std::u16string_view inputStr, Ref<VASK::Common::Octets>& data);
    static std::u16string ClearItem(std::u16string_view oldStr);
    // Every item tag of that type removed; other tags stay. No callback is called.
    static std::u16string ClearItemByType(std::u16string_view oldStr, std::u16string_view itemType);
    // Server text: S2CItem_ParseData(data) first, then the tags through ChatItemFormatter (input flag
    // false). A non-table S2CItem_ParseData result throws ChatScriptError.
    static std::u16string ServerToText(std::u16string_view serverStr, const Ref<VASK::Common::Octets>& data);
    static std::u16string GenerateRichText(std::u16string_view textWithItem);
    static std::u16string GeneratePlainText(std::u16string_view textWithItem);
    // Calls the script's OnClickHTML(instance, link object, paramStr).
    static void OnClickHTML(VornicEngine::GameObject* link, const std::string& paramStr);
    // Installs the registry references of the message table and of the instance passed to its
    // callbacks, releasing the previous ones; nothing without a script VM.
    static void SetMsgTable(int32_t msgTableRef, int32_t instanceRef);

    static inline int32_t m_luaTableRef = -2;
    static inline int32_t m_luaInstanceRef = -2;
};

// A callback answered in a way that must stop the conversion and reach the calling script.
class ChatScriptError : public System::Exception {
public:
    using System::Exception::Exception;
    const char* KindName() const noexcept override { return "ChatScriptError"; }
};
