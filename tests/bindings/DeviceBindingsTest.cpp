// The device and download bindings from a real VM: the battery level, the real clock while the game
// is paused, the quit hint and the back-key target on live and destroyed components, and script
// downloads whose progress and completion reach the script callback on the main thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "../update/DigestText.h"
#include "BindingFixture.h"
#include "support/ScriptCase.h"
#include "system/NativeLibrary.h"
#include "device/Battery.h"
#include "device/ECReturnComponent.h"
#include "device/ShowQuitTips.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempDir.h"
#include "support/WaitFor.h"
#include "update/extra/ExtraPatcherDownload.h"

namespace BindingTest {
namespace {

using VornicEngine::GameObject;

// Runs the queued download reports on the calling thread, with the given VM. Script callbacks are
// reached through this call, so a test that waits for a report has to keep calling it.
const NativeEntry<int32_t (*)(lua_State*)> s_deliver{"exp_DeliverFileDownLoadReports"};

// Fixture with one object carrying the battery, quit hint and back-key components, plus a local
// HTTP server and a temporary directory for downloads. Reports are queued until s_deliver runs
// them, and the script function make(name) collects them in reports[name] for Completion to
// search.
class DeviceBindings : public BindingFixture {
protected:
    void SetUp() override {
        BindingFixture::SetUp();
        Run(kScriptResults);
        VornicEngine::Player::Instance().Reset();
        go = MakeRef<GameObject>("device");
        battery = go->AddComponent<Battery>();
        tips = go->AddComponent<ShowQuitTips>();
        back = go->AddComponent<ECReturnComponent>();
        SetGlobal("battery", battery);
        SetGlobal("tips", tips);
        SetGlobal("back", back);
        SetGlobal("deviceObject", go.Get());
        // The provider captures this fixture, so TearDown must clear it before the fixture is
        // gone. Destinations given by scripts are relative to this assets directory.
        ExtraPatcherDownload::SetAssetsPathProvider([this] { return (dir.Path() / "assets").string(); });
        std::filesystem::create_directories(dir.Path() / "assets");
        // make starts a fresh list and returns a callback that stores the kind and its first
        // value, such as "complete 0"; further values are dropped.
        Run(R"(
            reports = {}
            function make(name)
                reports[name] = {}
                return function(kind, a, b, c) table.insert(reports[name], kind .. ' ' .. tostring(a)) end
            end
        )");
    }
    void TearDown() override {
        // The order matters. Workers must end while the server and directory still exist, then
        // their last reports are delivered while the VM is open, and only then is the provider
        // cleared. The time scale is restored because the pause test sets it to 0.
        EXPECT_TRUE(WaitFor([] { return ExtraPatcherDownload::RunningWorkers() == 0; }));
        s_deliver(L);
        ExtraPatcherDownload::SetAssetsPathProvider(nullptr);
        VornicEngine::Time::SettimeScale(1.0f);
        VornicEngine::Player::Instance().Reset();
        BindingFixture::TearDown();
    }
    // Delivers the queued reports on this thread until `name` has its completion; returns it.
    std::string Completion(const std::string& name) {
        std::string found;
        // Each poll delivers first and then searches, so a report queued between polls is seen on
        // the next one. Only a line that begins with "complete" counts, which skips progress
        // lines. If the wait runs out, the result is an empty text and the caller's comparison
        // fails.
        WaitFor([&] {
            s_deliver(L);
            found = Eval("(function() for _, l in ipairs(reports['" + name +
                         "'] or {}) do if l:find('complete') == 1 then return l end end return '' end)()");
            return !found.empty();
        });
        return found;
    }

    Ref<GameObject> go;
    Battery* battery = nullptr;
    ShowQuitTips* tips = nullptr;
    ECReturnComponent* back = nullptr;
    TempDir dir;
    TestSupport::LoopbackHttpServer server;
};

TEST_F(DeviceBindings, BatteryLevel) {
    battery->SetBatteryByAndroid("0");
    EXPECT_EQ(Eval("Battery.GetCurBatteryRatio()"), "0");
    battery->SetBatteryByAndroid("42");
    // The static and the component's getter both give 42, joined to "4242".
    EXPECT_EQ(Eval("Battery.GetCurBatteryRatio() .. battery:get_value()"), "4242");
    // The level is not kept in the component: the getter fails on the destroyed one, while the
    // static still answers 42.
    VornicEngine::Object::DestroyImmediate(go.Get());
    EXPECT_NE(Eval("res(Battery_.get_value_, battery)").find("nullobj call"), std::string::npos);
    EXPECT_EQ(Eval("Battery.GetCurBatteryRatio()"), "42") << "the static needs no component";
    battery->SetBatteryByAndroid("0");
}

TEST_F(DeviceBindings, RealTimeRunsWhileTheGameIsPaused) {
    // A scale of 0 stops game time, so an advance seen below can only come from the real clock.
    VornicEngine::Time::SettimeScale(0.0f);
    Run("before = RealTime.get_time()");
    for (int i = 0; i < 3; ++i) {
        // The sleep makes sure real time passes between frames, at least 15 milliseconds over the
        // three; the 0.02 given to Step is game time.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        VornicEngine::Player::Instance().Step(0.02f);
    }
    EXPECT_EQ(Eval("tostring(RealTime.get_time() > before and RealTime.get_deltaTime() > 0)"), "true");
}

TEST_F(DeviceBindings, QuitHintOnLiveAndDestroyedComponents) {
    EXPECT_EQ(Eval("res(ShowQuitTips_.ShowQuitHint_, tips)"), "");
    // The script global still refers to the component after this, so the call reaches the binding
    // with a dead self and must raise an error there.
    VornicEngine::Object::DestroyImmediate(go.Get());
    EXPECT_NE(Eval("res(ShowQuitTips_.ShowQuitHint_, tips)").find("nullobj call"), std::string::npos);
}

TEST_F(DeviceBindings, BackKeyTargetFields) {
    auto target = MakeRef<GameObject>("target");
    SetGlobal("target", target.Get());
    // Two values are given in the other type on purpose: the number 12 to a text field and the
    // text '3' to a number field. Both are converted, and 1, "Panel/Sub", 12 and 3 join to
    // "1Panel/Sub123".
    Run("back:set_nType(1) back:set_TargetPanelName('Panel/Sub') back:set_TargetObjName(12) back:set_nPriority('3')");
    EXPECT_EQ(
        Eval("back:get_nType() .. back:get_TargetPanelName() .. back:get_TargetObjName() .. back:get_nPriority()"),
        "1Panel/Sub123");
    EXPECT_EQ(Eval("res(ECReturnComponent_.InvokeClick_, back)"), "") << "no target: nothing, no error";
    // The battery is a component and not a game object, so the setter refuses it.
    EXPECT_NE(Eval("res(ECReturnComponent_.set_TargetObj_, back, battery)").find("ERR"), std::string::npos);
    Run("back:set_TargetObj(target)");
    EXPECT_EQ(Eval("tostring(back:get_TargetObj() == target)"), "true");
    VornicEngine::Object::DestroyImmediate(target.Get());
    // The destroyed target reads as nil, and the click on it adds no error text, leaving just
    // "nil".
    EXPECT_EQ(Eval("tostring(back:get_TargetObj()) .. res(ECReturnComponent_.InvokeClick_, back)"), "nil");
}

// A text field written with nil holds no text: its getter is the error pair, not "" or nil; an empty
// text stays a text.
TEST_F(DeviceBindings, BackKeyTextFieldsAfterANilWrite) {
    for (const char* field : {"TargetPanelName", "TargetObjName"}) {
        SCOPED_TRACE(field);
        // The getter is called through res from the function table, so that its error comes back
        // as text that can be searched.
        const std::string get = std::string("ECReturnComponent_.get_") + field + "_";
        Run(std::string("back:set_") + field + "(nil)");
        EXPECT_NE(Eval("res(" + get + ", back)").find("ERR"), std::string::npos);
        Run(std::string("back:set_") + field + "('')");
        // The brackets make an empty text visible as "[]".
        EXPECT_EQ(Eval("'[' .. back:get_" + std::string(field) + "() .. ']'"), "[]");
    }
    Run("back:set_nType(1) back:set_TargetPanelName(nil)");
    EXPECT_EQ(Eval("res(ECReturnComponent_.InvokeClick_, back)"), "") << "no text: no target, no error";
}

TEST_F(DeviceBindings, DownloadReportsOnTheMainThread) {
    // The digest passed below is computed from these same bytes, so the download can complete with
    // 0.
    const std::string bytes(20000, 'q');
    server.ServeFile("/f", bytes);
    Run("d = ExtraPatcherDownload.Create() d:Download('" + DigestText::Md5(bytes) + "', '" + server.Url("/f") +
        "', 'dl/f.bin', 0, make('a'))");
    EXPECT_EQ(Completion("a"), "complete 0");
    EXPECT_NE(Eval("reports.a[1]"), "complete 0") << "progress came first";
    // SetUp creates only the assets directory, so the download itself has to make "dl".
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "assets" / "dl" / "f.bin"));
}

TEST_F(DeviceBindings, DownloadRefusalsAndCallbackForms) {
    server.ServeFile("/f", "x");
    const std::string url = server.Url("/f");
    // An empty digest and a destination outside the assets path are refused through the callback.
    Run("ExtraPatcherDownload.Create():Download('', '" + url + "', 'f.bin', 0, make('empty'))");
    EXPECT_EQ(Completion("empty"), "complete 1");
    // The digest is not empty here, so the refusal for an empty one does not apply. From the
    // assets directory, '../out.bin' would land directly in the temporary directory, which is
    // where the next check looks for it.
    Run("ExtraPatcherDownload.Create():Download('0123456789abcdef0123456789abcdef', '" + url +
        "', '../out.bin', 0, make('out'))");
    EXPECT_EQ(Completion("out"), "complete 1");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.bin"));
    // A table callback gets its OnComplete with the table first.
    Run("t = {OnComplete = function(self, r) t.result = r end} "
        "ExtraPatcherDownload.Create():Download('', '" +
        url + "', 'g.bin', 0/0, t)");
    // Completion cannot be used here, because the table callback writes to t.result and not to
    // reports. The wait therefore delivers and polls that field itself.
    EXPECT_TRUE(WaitFor([&] {
        s_deliver(L);
        return Eval("tostring(t.result)") == "1";
    }));
    // No callback (a number, a string, nil) is no error.
    EXPECT_EQ(
        Eval("res(ExtraPatcherDownload_.Download_, ExtraPatcherDownload.Create(), '', '" + url + "', 'h.bin', 1/0, 5)"),
        "");
    // Cancel and speed limits on a download object that never ran do nothing.
    EXPECT_EQ(
        Eval("(function() local d = ExtraPatcherDownload.Create() d:Cancel() d:setSpeedLimit(0/0) return 'ok' end)()"),
        "ok");
    EXPECT_NE(Eval("res(ExtraPatcherDownload_.Download_, nil)").find("nullobj call"), std::string::npos);
}

}  // namespace
}  // namespace BindingTest
