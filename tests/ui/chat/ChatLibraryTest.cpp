// The "ECChatUtility" script library through a real VM, the chat set-up of the rich-text engine,
// and the clickable text-item component.

#include <gtest/gtest.h>

#include <string>

#include "ChatFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "system/Text/StringBuilder.h"
#include "ui/chat/ECChatEntry.h"
#include "ui/chat/ECTextItemComponent.h"
#include "ui/toolkit/richtext/FeskDevice.h"
#include "ui/toolkit/richtext/FeskLinkText.h"
#include "ui/toolkit/richtext/HtEngine.h"

namespace {

using ChatTests::ChatFixture;
using LuaInterface::LuaDLL;

// Drives the ECChatUtility library from Lua chunks, then checks the engine set-up done by
// ECChatEntry and the click path of ECTextItemComponent. Results travel through Lua globals,
// because each Run or Eval is a chunk of its own and its locals are gone afterwards. ErrorOf wraps
// a call in pcall, so an expected script error comes back as text and does not fail Run. Callbacks
// are mostly installed through SetMsgTable directly, which leaves `calls` and other globals as
// they were.
class ChatLibrary : public ChatFixture {
protected:
    // The player, the rich-text engine and the list of allowed component types are shared by the
    // whole process, so they are put back for the next test. This body runs before the fixture's
    // destructor, while the script VM still exists.
    ~ChatLibrary() override {
        VornicEngine::Player::Instance().Reset();
        Kestrane::HtEngine::Reset();
        Kestrane::Fesk::FeskDevice::ClearAllowedComponentTypes();
    }
    // The error text of a call made under pcall ("ok" when it succeeded).
    std::string ErrorOf(const std::string& call) {
        // The outcome goes into the global __err, since Eval runs as a separate chunk and could
        // not see a local.
        Run("local ok, err = pcall(function() " + call + " end) __err = ok and 'ok' or tostring(err)");
        return Eval("__err");
    }
};

TEST_F(ChatLibrary, ConversionsWithTheirResults) {
    // Eval passes the call to tostring, which looks at its first argument only, so a conversion
    // with two results shows its text. select('#') counts the results, which proves that the
    // second is really returned, as nil, and not left out.
    const std::pair<std::string, std::string> cases[] = {
        {"select('#', ECChatUtility.InputToClient('hi'))", "2"},
        {"ECChatUtility.InputToClient('hi')", "hi"},
        {"select(2, ECChatUtility.InputToClient('hi'))", "nil"},
        {"ECChatUtility.PreProcessChatInput('a[FF0000]b[-]c')", "abc"},
        {"ECChatUtility.GenerateRichText('a<b')", "a&lt;b"},
        {"ECChatUtility.GeneratePlainText('[b]x[/b]')", "x"},
        {"ECChatUtility.ClearItem('x[item 1]')", "x[item 1]"},
        {"ECChatUtility.ClearItemByType('x[item 1]y', 'item')", "xy"},
        {"ECChatUtility.ServerToText('s', NewOctets('d'))", "s"},
        // A value that is no string gives nil.
        {"ECChatUtility.GenerateRichText(nil)", "nil"},
        {"ECChatUtility.PreProcessChatInput({})", "nil"},
        {"ECChatUtility.ClearItemByType(nil, 'item')", "nil"},
    };
    for (const auto& [expression, value] : cases) EXPECT_EQ(Eval(expression), value) << expression;
}

TEST_F(ChatLibrary, ArgumentErrors) {
    // The messages number the arguments one higher than their place in the call: 5 is passed
    // second and reported as #3, the nil passed first as #2.
    EXPECT_NE(ErrorOf("ECChatUtility.SetMsgTable({}, 5)").find("SetMsgTable #3 must be a table"), std::string::npos);
    EXPECT_NE(ErrorOf("ECChatUtility.SetMsgTable(nil, {})").find("SetMsgTable #2 must be a table"), std::string::npos);
    const std::string missing = ErrorOf("ECChatUtility.ServerToText('x', nil)");
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the traceback.
    EXPECT_EQ(missing.rfind("Lua traceback:", 0), 0u) << missing;
    const std::string wrongKind = ErrorOf("ECChatUtility.ServerToText('x', ECChatUtility)");
    EXPECT_NE(wrongKind.find("Lua traceback:"), std::string::npos) << wrongKind;
}

TEST_F(ChatLibrary, ServerDataGoesToTheParserFirst) {
    // Both callbacks write to one list, so it shows order as well as count: one parse for the
    // line, then one format for each of its two tags.
    Run("calls = {} ECChatUtility.SetMsgTable({"
        "  S2CItem_ParseData = function(self, data) calls[#calls + 1] = 'parse' return {'x', 'y'} end,"
        "  ChatItemFormatter = function(self, tag, t, v1) calls[#calls + 1] = 'format' return '<' .. v1 .. '>', nil, "
        "true end}, {})");
    EXPECT_EQ(Eval("ECChatUtility.ServerToText('a[it 1]b[it 2]', NewOctets('zz'))"), "a<1>b<2>");
    EXPECT_EQ(Eval("table.concat(calls, ',')"), "parse,format,format");
    // A parser result that is no table is an error for the calling script and is not passed over
    // with a fall-back. The empty buffer passed below still reaches the parser.
    Run("ECChatUtility.SetMsgTable({S2CItem_ParseData = function() return 5 end}, {})");
    EXPECT_NE(ErrorOf("ECChatUtility.ServerToText('x', NewOctets(''))").find("S2CItem_ParseData: #1 must be table"),
              std::string::npos);
}

TEST_F(ChatLibrary, InputDataComesBackAsAHostBuffer) {
    Run("ECChatUtility.SetMsgTable({ChatItemFormatter = function(self, tag, t, v1) return 'i', NewOctets(v1), true "
        "end}, {})");
    // Each tag becomes "i" and hands over its own value as data. The two buffers come back as one,
    // joined in tag order: "ab" and "cd" give "abcd".
    Run("__text, __data = ECChatUtility.InputToClient('[it ab][it cd]')");
    EXPECT_EQ(Eval("__text"), "ii");
    Run("__is = type(__data)");
    EXPECT_EQ(Eval("__is"), "userdata");
    LuaDLL::lua_getglobal(L, "__data");
    auto* octets = System::As<VASK::Common::Octets>(LuaInterface::LuaStatic::FindObj(L, -1));
    // Popped before the assertion, which may leave the test early. The global __data still holds
    // the userdata, so the object found can be used after the pop.
    LuaDLL::lua_pop(L, 1);
    ASSERT_NE(octets, nullptr);
    const std::vector<uint8_t> bytes = octets->getBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcd");
}

TEST_F(ChatLibrary, EntriesInRegistrationOrderJoinAnExistingTable) {
    const char* const names[] = {"PreProcessChatInput", "InputToClient", "ServerToText",    "GenerateRichText",
                                 "GeneratePlainText",   "ClearItem",     "ClearItemByType", "SetMsgTable"};
    const auto& entries = LuaChatItemUtility::Lua_funcs();
    // Asserted first because the loop below indexes `names` by the position in `entries`.
    ASSERT_EQ(entries.size(), std::size(names));
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].name, std::string(names[i])) << i;
    // A second registration keeps the table the scripts already hold and the fields they added.
    Run("__before = ECChatUtility ECChatUtility.mine = 7");
    const int top = LuaDLL::lua_gettop(L);
    LuaChatItemUtility::Register(L);
    EXPECT_EQ(LuaDLL::lua_gettop(L), top);
    // rawequal compares identity without metamethods, so a new table with the same contents would
    // not pass.
    Run("__same = rawequal(__before, ECChatUtility) and ECChatUtility.mine == 7");
    EXPECT_EQ(Eval("__same"), "true");
    for (const char* name : names) EXPECT_EQ(Eval(std::string("type(ECChatUtility.") + name + ")"), "function");
}

// The library reads object arguments through the bridge's own map, not a copy made at first use:
// objects the scripts get later are found, a userdata the bridge never recorded is not.
TEST_F(ChatLibrary, ObjectArgumentsAreReadThroughTheBridgesMap) {
    // Addresses are compared, not contents, so an equal copy would fail.
    EXPECT_EQ(&LuaChatItemUtility::objs(), &LuaInterface::LuaStatic::objs);
    Run("__first = NewOctets('')");
    // This lookup has to come before __later is created: a map copied at first use would then lack
    // the later object.
    EXPECT_EQ(Eval("ECChatUtility.ServerToText('a', __first)"), "a");
    const size_t held = LuaChatItemUtility::objs().size();
    Run("__later = NewOctets('')");
    EXPECT_EQ(LuaChatItemUtility::objs().size(), held + 1);
    EXPECT_EQ(Eval("ECChatUtility.ServerToText('b', __later)"), "b");
    // newproxy makes a userdata inside Lua itself, so the bridge's map has no entry for it.
    const std::string unrecorded = ErrorOf("ECChatUtility.ServerToText('x', newproxy())");
    EXPECT_EQ(unrecorded.rfind("Lua traceback:", 0), 0u) << unrecorded;
}

// The formatter's data result: a host Octets buffer is collected; a host object of another kind
// aborts the conversion with an error the calling script sees; anything else counts as no data.
TEST_F(ChatLibrary, FormatterDataOfAnotherKindAbortsTheConversion) {
    LuaDLL::lua_pushcfunction(L, [](lua_State* s) -> int {
        // A StringBuilder serves as a host object that the bridge does know but that is no Octets,
        // which sets it apart from newproxy() in the cases below.
        LuaInterface::LuaStatic::AddGameObject2Lua(s, MakeRef<System::Text::StringBuilder>(u"sb"));
        return 1;
    });
    LuaDLL::lua_setglobal(L, "NewBuilder");
    // The text of a host Octets buffer, or "nil" for none.
    LuaDLL::lua_pushcfunction(L, [](lua_State* s) -> int {
        auto* octets = System::As<VASK::Common::Octets>(LuaInterface::LuaStatic::FindObj(s, 1));
        LuaDLL::lua_pushstring(s, octets != nullptr ? octets->getStringUTF8() : std::string("nil"));
        return 1;
    });
    LuaDLL::lua_setglobal(L, "DataText");
    constexpr const char* kWrongKind = "ChatItemFormatter: #2 result must be Octets";
    struct Case {
        const char* data;     // the formatter's second result, as Lua source
        const char* outcome;  // "error", or the converted text and the collected data's text
    };
    // Only a recorded host object of the wrong kind is an error. For nil, a table, a string or an
    // unrecorded userdata the tag is still replaced by "<x>" and DataText reports "nil".
    const Case cases[] = {
        {"NewBuilder()", "error"}, {"NewOctets('d')", "<x> d"}, {"nil", "<x> nil"},
        {"{}", "<x> nil"},         {"'text'", "<x> nil"},       {"newproxy()", "<x> nil"},
    };
    for (const Case& c : cases) {
        Run(std::string("ECChatUtility.SetMsgTable({ChatItemFormatter = function() return '<x>', ") + c.data +
            ", true end}, {})");
        const int top = LuaDLL::lua_gettop(L);
        // The conversion and the reading of its data share one pcall. After an abort __got is not
        // assigned and may hold an earlier case's value, so it is read only in the branch for
        // success.
        const std::string error =
            ErrorOf("__t, __d = ECChatUtility.InputToClient('[it 1]') __got = __t .. ' ' .. DataText(__d)");
        EXPECT_EQ(LuaDLL::lua_gettop(L), top) << c.data;
        if (std::string(c.outcome) == "error") {
            EXPECT_NE(error.find(kWrongKind), std::string::npos) << error;
            // The server conversion checks the formatter's data in the same way, although it
            // returns only text.
            EXPECT_NE(ErrorOf("ECChatUtility.ServerToText('[it 1]', NewOctets(''))").find(kWrongKind),
                      std::string::npos);
            // Called by the host, the conversion throws, keeps no data and leaves the stack as it was.
            Ref<VASK::Common::Octets> data;
            EXPECT_THROW(ECChatUtility::InputToClient(u"a[it 1]b", data), ChatScriptError);
            EXPECT_EQ(data, nullptr);
            EXPECT_EQ(LuaDLL::lua_gettop(L), top);
        } else {
            EXPECT_EQ(error, "ok") << c.data;
            EXPECT_EQ(Eval("__got"), c.outcome) << c.data;
        }
    }
    // After an abort the shared grammars convert again from a clean start.
    Run("ECChatUtility.SetMsgTable({ChatItemFormatter = function() return '!', NewBuilder(), true end}, {})");
    // The abort comes at the first tag, when "a" has already been read and more text is waiting.
    // The next conversion must give exactly "a1b2c", with nothing left over from this one.
    EXPECT_NE(ErrorOf("ECChatUtility.InputToClient('a[it 1]b[it 2]')").find(kWrongKind), std::string::npos);
    Run("ECChatUtility.SetMsgTable({ChatItemFormatter = function(self, tag, t, v1) return v1, nil, true end}, {})");
    EXPECT_EQ(Eval("ECChatUtility.InputToClient('a[it 1]b[it 2]c')"), "a1b2c");
}

TEST_F(ChatLibrary, ChatEntrySetsUpTheEngine) {
    int loads = 0;
    // The loader captures the local counter by reference, so it must not be called once this test
    // body has ended.
    ECChatEntry::Init([&loads](const std::string&) {
        ++loads;
        return Ref<VornicEngine::Object>();
    });
    EXPECT_EQ(Kestrane::HtEngine::LinkHoverColor, Kestrane::HtColor(255, 68, 68, 255));
    EXPECT_FLOAT_EQ(Kestrane::HtEngine::LinkPressedFactor, 0.5f);
    EXPECT_EQ(Kestrane::HtEngine::LinkFunctionName, "onLinkClicked");
    EXPECT_NE(System::As<Kestrane::Fesk::FeskDevice>(&Kestrane::HtEngine::Device()), nullptr);
    ASSERT_TRUE(Kestrane::HtEngine::m_loadRes);
    // Calling the stored loader and seeing the counter move proves that it is the function given
    // to Init.
    Kestrane::HtEngine::m_loadRes("x");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Kestrane::Fesk::FeskDevice::AllowedComponentType("ECTextItemComponent"),
              &ECTextItemComponent::StaticType());

    const std::pair<Kestrane::HtLogLevel, std::string> levels[] = {
        {Kestrane::HtLogLevel::Debug, "[DEBUG]d"},
        {Kestrane::HtLogLevel::Info, "[INFO]i"},
        {Kestrane::HtLogLevel::Warning, "[WARN]w"},
        {Kestrane::HtLogLevel::Error, "[ERROR]e"},
    };
    // The last character of each expected line is the message: "[WARN]w" is logged as "w", so the
    // prefix has to come from the installed log handler.
    for (const auto& [level, text] : levels) Kestrane::HtEngine::Log(level, text.substr(text.size() - 1));
    EXPECT_TRUE(log.Has("[DEBUG]d"));
    // back() requires the line to be the newest of its type, which also shows which log type each
    // level is sent to.
    EXPECT_EQ(log.Texts(VornicEngine::LogType::Log).back(), "[INFO]i");
    EXPECT_EQ(log.Texts(VornicEngine::LogType::Warning).back(), "[WARN]w");
    EXPECT_EQ(log.Texts(VornicEngine::LogType::Error).back(), "[ERROR]e");
    // The value 9 matches none of the four levels above and must write nothing.
    Kestrane::HtEngine::Log(static_cast<Kestrane::HtLogLevel>(9), "nothing");
    EXPECT_FALSE(log.Has("nothing"));
}

TEST_F(ChatLibrary, TextItemClickReachesTheScriptWhichMayDestroyIt) {
    Run("clicked = {} ECChatUtility.SetMsgTable({OnClickHTML = function(self, obj, p) "
        "  clicked[#clicked + 1] = p __obj = obj end}, {})");
    auto go = MakeRef<VornicEngine::GameObject>("link");
    auto* item = go->AddComponent<ECTextItemComponent>();
    // The object has no FeskLinkText yet, so the click is logged and ends before the script is
    // called.
    item->OnClick();
    EXPECT_TRUE(log.Has("ECTextItemComponent OnClick: no FeskLinkText"));
    EXPECT_EQ(Eval("#clicked"), "0");

    go->AddComponent<Kestrane::Fesk::FeskLinkText>()->linkText = "item";
    item->Setparam("1001");
    // Sent by name through the game object, as opposed to the direct call above, so this also
    // covers finding the component's OnClick.
    go->SendMessage("OnClick");
    EXPECT_EQ(Eval("clicked[1]"), "1001");
    Run("__same = __obj ~= nil");
    EXPECT_EQ(Eval("__same"), "true");

    // An empty parameter is reported and passed on; a script that destroys the object mid-click is
    // safe (AddressSanitizer watches this).
    Run("ECChatUtility.SetMsgTable({OnClickHTML = function(self, obj, p) clicked[#clicked + 1] = p "
        "  __destroy() end}, {})");
    // The closure carries a bare pointer that holds no reference; the local `go` keeps the
    // object's memory valid for as long as __destroy can be called.
    LuaDLL::lua_pushlightuserdata(L, go.Get());
    LuaDLL::lua_pushcclosure(
        L,
        [](lua_State* s) -> int {
            auto* target =
                static_cast<VornicEngine::GameObject*>(LuaDLL::lua_touserdata(s, LuaDLL::lua_upvalueindex(1)));
            // This runs inside the script callback, while the component's OnClick is still on the
            // call stack, so OnClick must not touch its own members once the script returns.
            VornicEngine::Object::DestroyImmediate(target);
            return 0;
        },
        1);
    LuaDLL::lua_setglobal(L, "__destroy");
    item->Setparam("");
    item->OnClick();
    EXPECT_TRUE(log.Has("FeskLink paramStr is empty!"));
    // `clicked` was not reset with the new table, so the empty parameter is its second entry after
    // "1001".
    EXPECT_EQ(Eval("clicked[2]"), "");
    // `go` still holds a reference, so the object can be asked about, but it counts as destroyed.
    EXPECT_FALSE(VornicEngine::IsAlive(go));
}

}  // namespace
