// The update screens: dialog manager, message box, sleep control, choice box, panels, rotation.
#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "update/ResourceUpdate.h"
#include "update/ui/UIPanelUpdate.h"
#include "update/ui/UIPanelUpdateMessageBox.h"
#include "update/ui/UpdateChooseBox.h"
#include "update/ui/UpdateMessageBox.h"
#include "update/ui/UpdateMsgBoxSleepControl.h"

namespace UpdateTest {
namespace {

using Type = UpdateMessageBox::MessageBoxType;
using Result = UpdateMessageBox::MessageBoxResult;
using Dialogs_ = UpdateFixture;

// One button press. The button is given as a path below the box, because "Btn_OK" exists in both
// the OK and the OK_CANCEL group.
struct PressCase {
    const char* name;
    Type type;
    const char* button;
    Result expected;
};

class MessageBoxPress : public UpdateFixture, public ::testing::WithParamInterface<PressCase> {};

// Pop runs as a coroutine that writes into the holder. The result is there directly after the
// click, while the box's removal and the end of the coroutine are given two more frames.
TEST_P(MessageBoxPress, WritesTheButtonsResultAndEndsWhenTheBoxIsGone) {
    auto holder = MakeRef<UpdateMessageBox::ResultHolder>();
    Run run = Start(UpdateMessageBox::Pop("question", GetParam().type, holder));
    EXPECT_EQ(holder->Get<0>(), Result::None);
    Frames(1);
    VornicEngine::GameObject* box = Dialog("panel_updatemessagebox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(Label(box, "Txt_Message")->supportEncoding());
    Click(box, GetParam().button);
    EXPECT_EQ(holder->Get<0>(), GetParam().expected);
    Frames(2);
    EXPECT_TRUE(run.done());
    EXPECT_EQ(Dialog("panel_updatemessagebox"), nullptr);
}

// The last argument turns the row's name into the test's name; googletest wants these names unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxPress,
                         ::testing::Values(PressCase{"YesNoNo", Type::YES_NO, "MB_YESNO/Btn_No", Result::NO},
                                           PressCase{"YesNoYes", Type::YES_NO, "MB_YESNO/Btn_Yes", Result::YES},
                                           PressCase{"OkCancelCancel", Type::OK_CANCEL, "MB_OKCANCEL/Btn_Cancel",
                                                     Result::CANCEL},
                                           PressCase{"OkCancelOk", Type::OK_CANCEL, "MB_OKCANCEL/Btn_OK", Result::OK},
                                           PressCase{"Ok", Type::OK, "MB_OK/Btn_OK", Result::OK}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialogs_, EachTypeShowsOnlyItsButtonGroup) {
    // Type::None is paired with an empty string, which equals no group name, so all three groups
    // must be inactive for it.
    const std::vector<std::pair<Type, const char*>> cases = {
        {Type::OK, "MB_OK"}, {Type::YES_NO, "MB_YESNO"}, {Type::OK_CANCEL, "MB_OKCANCEL"}, {Type::None, ""}};
    for (const auto& [type, shown] : cases) {
        UIPanelUpdateMessageBox* panel = UpdateMessageBox::Show("m", type);
        for (const char* group : {"MB_OK", "MB_YESNO", "MB_OKCANCEL"}) {
            EXPECT_EQ(panel->gameObject()->transform()->Find(group)->gameObject()->activeSelf(),
                      std::string(group) == shown)
                << group;
        }
    }
}

TEST_F(Dialogs_, ShowWithoutCallbackOnlyClosesTheBox) {
    UIPanelUpdateMessageBox* panel = UpdateMessageBox::Show("m", Type::OK);
    // The reference is taken before the click, so that the object can still be asked about once it
    // has been destroyed.
    Ref<VornicEngine::GameObject> box(panel->gameObject());
    Click(box.Get(), "MB_OK/Btn_OK");
    Frames(1);
    EXPECT_FALSE(VornicEngine::IsAlive(box));
}

// Pop also ends when its box is merely inactive. No button was pressed, so the holder keeps the
// None it started with, and a caller must be ready for that value.
TEST_F(Dialogs_, ABoxDeactivatedFromOutsideEndsPopWithNone) {
    auto holder = MakeRef<UpdateMessageBox::ResultHolder>();
    Run run = Start(UpdateMessageBox::Pop("question", Type::YES_NO, holder));
    Dialog("panel_updatemessagebox")->SetActive(false);
    Frames(2);
    EXPECT_TRUE(run.done());
    EXPECT_EQ(holder->Get<0>(), Result::None);
}

TEST_F(Dialogs_, ABoxWithoutButtonsStaysUntilSomethingElseRemovesIt) {
    Run run = Start(UpdateMessageBox::Pop("final", Type::None));
    // Five frames with a huge time step show that no timeout ends the wait; it takes the
    // destruction of the box below.
    RealFrames(5, 1.0e5f);
    EXPECT_FALSE(run.done());
    VornicEngine::Object::Destroy(Dialog("panel_updatemessagebox"));
    Frames(2);
    EXPECT_TRUE(run.done());
}

TEST_F(Dialogs_, AServerTextIsShownWithMarkupOff) {
    // The last argument turns markup off, so the colour code stays in the text as plain
    // characters. The boxes opened by Pop in the press tests have it on.
    UIPanelUpdateMessageBox* panel = UpdateMessageBox::Show("[ff0000]x", Type::None, {}, false);
    EXPECT_FALSE(panel->Txt_Message->supportEncoding());
    EXPECT_EQ(panel->Txt_Message->textUtf8(), "[ff0000]x");
}

TEST_F(Dialogs_, DestroyRemovesEveryDialogAndCreateDialogRefusesOtherResources) {
    ECUpdateUIManager& ui = ECUpdateUIManagerInstance::Value();
    std::vector<Ref<VornicEngine::GameObject>> made;
    for (int i = 0; i < 3; ++i) made.emplace_back(ui.CreateDialog(UIPanelUpdate::kTemplate));
    EXPECT_EQ(ui.DialogCount(), 3u);
    ui.Destroy();
    // Destroyed objects may stay until the frame's end, so one frame runs before they are checked.
    Frames(1);
    for (const auto& d : made) EXPECT_FALSE(VornicEngine::IsAlive(d));
    EXPECT_EQ(ui.DialogCount(), 0u);
    // A text resource is no scene-object template; a missing name neither.
    EXPECT_EQ(ui.CreateDialog("launcher/stringtable"), nullptr);
    EXPECT_EQ(ui.CreateDialog("ui/prefab/no_such_dialog"), nullptr);
    // A refused resource must not leave an entry in the manager's count.
    EXPECT_EQ(ui.DialogCount(), 0u);
}

// A dialog's parts stand on the UI root's layer, so that the root's panel draws them and its
// camera's ray finds their buttons (the templates keep their parts on the default layer).
TEST_F(Dialogs_, EveryPartOfADialogTakesTheRootsLayer) {
    VornicEngine::GameObject* root = GUIRoot::GetUIRootObj();
    ASSERT_NE(root, nullptr);
    // The root is not created by this test, so its layer is remembered here and put back at the
    // end.
    const int32_t before = root->layer();
    root->Setlayer(5);
    for (const char* name : {UIPanelUpdate::kTemplate, UpdateChooseBox::kTemplate}) {
        SCOPED_TRACE(name);
        VornicEngine::GameObject* dialog = ECUpdateUIManagerInstance::Value().CreateDialog(name);
        ASSERT_NE(dialog, nullptr);
        // Walks the whole tree with a stack of open transforms: each one taken off is checked and
        // its children are pushed, so deeply nested parts are reached as well.
        std::vector<VornicEngine::Transform*> open{dialog->transform()};
        int parts = 0;
        while (!open.empty()) {
            VornicEngine::Transform* t = open.back();
            open.pop_back();
            EXPECT_EQ(t->gameObject()->layer(), 5) << t->gameObject()->name();
            ++parts;
            for (int32_t i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
        }
        // Guards against an almost empty dialog, for which the loop above would pass without
        // having checked much.
        EXPECT_GT(parts, 5);
        Frames(1);
        ECUpdateUIManagerInstance::Value().DestroyDialog(dialog);
    }
    EXPECT_EQ(LogCount("You can't place widgets on a layer different than the UIPanel that manages them."), 0);
    root->Setlayer(before);
}

TEST_F(Dialogs_, AMissingPartOfTheBoxIsTheWakesErrorNamingIt) {
    auto go = MakeRef<VornicEngine::GameObject>("broken box");
    // The error is expected straight after AddComponent, with no frame in between, so the
    // component looks for its parts while it is being added.
    auto* panel = go->AddComponent<UIPanelUpdateMessageBox>();
    EXPECT_EQ(LogCount("Child with name MB_OK not found in broken box"), 1);
    EXPECT_FALSE(panel->IsComplete());
    auto part = MakeRef<VornicEngine::GameObject>("MB_OK");
    part->transform()->SetParent(go->transform(), false);
    auto broken = MakeRef<VornicEngine::GameObject>("another box");
    // With all three groups present the search gets past them and fails at the message label. The
    // error then names both the child and the type it looked for.
    for (const char* name : {"MB_OK", "MB_YESNO", "MB_OKCANCEL"}) {
        MakeRef<VornicEngine::GameObject>(name)->transform()->SetParent(broken->transform(), false);
    }
    broken->AddComponent<UIPanelUpdateMessageBox>();
    EXPECT_EQ(LogCount("Component with child name Txt_Message and type UILabel not found in another box"), 1);
}

// The box's buttons may outlive it: moved elsewhere, or still standing once only the box's component
// went. A click then answers nothing and touches nothing of the box; so does the next click after an
// answer that destroyed the box at once.
TEST_F(Dialogs_, ButtonsThatOutliveTheBoxAnswerNothing) {
    using VornicEngine::GameObject;
    using VornicEngine::Object;
    const struct {
        const char* name;
        void (*destroy)(UIPanelUpdateMessageBox* panel);  // before any click; null: the first answer does it
        int framesBetween;                                // frames run between the destroy and the clicks
    } cases[] = {
        {"the component destroyed", [](UIPanelUpdateMessageBox* panel) { Object::DestroyImmediate(panel); }, 0},
        {"the component destroyed a frame before",
         [](UIPanelUpdateMessageBox* panel) { Object::DestroyImmediate(panel); }, 1},
        {"the box destroyed", [](UIPanelUpdateMessageBox* panel) { Object::DestroyImmediate(panel->gameObject()); }, 0},
        {"the box destroyed at the frame's end",
         [](UIPanelUpdateMessageBox* panel) { Object::Destroy(panel->gameObject()); }, 1},
        {"the first answer destroys the box", nullptr, 0},
    };
    const std::vector<std::pair<Type, std::vector<const char*>>> boxes = {
        {Type::OK, {"MB_OK/Btn_OK"}},
        {Type::YES_NO, {"MB_YESNO/Btn_Yes", "MB_YESNO/Btn_No"}},
        {Type::OK_CANCEL, {"MB_OKCANCEL/Btn_OK", "MB_OKCANCEL/Btn_Cancel"}},
    };
    for (const auto& c : cases) {
        for (const auto& [type, buttons] : boxes) {
            // Each combination of case and box type starts from zero, so the count belongs to one
            // box alone.
            int answers = 0;
            GameObject* box = nullptr;
            // The callback captures the box variable by reference, because the box does not exist
            // until Show returns. The variable is set right afterwards, before any click can run
            // the callback.
            UIPanelUpdateMessageBox* panel = UpdateMessageBox::Show("m", type, [&](Result) {
                ++answers;
                if (c.destroy == nullptr) Object::DestroyImmediate(box);
            });
            box = panel->gameObject();
            // The button sets go to a holder of their own, so they live on whatever happens to the box.
            auto holder = MakeRef<GameObject>("holder");
            // This has to come before the destroy step, or the buttons would go down with the box
            // and there would be nothing left to click.
            for (const char* set : {"MB_OK", "MB_YESNO", "MB_OKCANCEL"})
                box->transform()->Find(set)->SetParent(holder->transform(), false);
            if (c.destroy != nullptr) c.destroy(panel);
            Frames(c.framesBetween);
            // In the YES_NO box of the last case, "Btn_Yes" answers and destroys the box, then
            // "Btn_No" must stay silent, which makes 1 answer. In the other cases the box or its
            // component is gone before the first click, which makes 0.
            for (const char* button : buttons) Click(holder.Get(), button);
            EXPECT_EQ(answers, c.destroy == nullptr ? 1 : 0) << c.name << " " << buttons[0];
            Frames(1);
        }
    }
}

TEST_F(Dialogs_, TheSleepControlKeepsTheScreenOnForThirtySecondsThenFollowsTheSystem) {
    auto go = MakeRef<VornicEngine::GameObject>("box");
    UpdateMsgBoxSleepControl* control = UpdateMsgBoxSleepControl::AddSleepControl(go.Get(), 30, 30000, 30000);
    // The id is kept in a local so that the request can still be looked up after the control has
    // given it up.
    const int32_t wake = control->wakeSleepId();
    // A request is recorded as a pair. Its second number is -1 while the screen is kept on, and -2
    // in the later request that follows the system setting.
    EXPECT_EQ(env.sleep.at(wake), std::make_pair(30000, -1));
    // The game runs 50 frames a second here, so 29 * 50 = 1450 frames stop one second short of the
    // limit. The 100 frames further down bring the total to 31 s, past the 30.
    Frames(29 * 50);  // 29 s of game time
    EXPECT_EQ(env.sleep.count(wake), 1u);
    EXPECT_EQ(control->sleepSleepId(), 0);
    Frames(2 * 50);
    EXPECT_EQ(env.sleep.count(wake), 0u);
    // Stops the test if there is no second request, since the lookup below would throw for an
    // unknown id.
    ASSERT_NE(control->sleepSleepId(), 0);
    EXPECT_EQ(env.sleep.at(control->sleepSleepId()), std::make_pair(30000, -2));
    // Destroying the object the control sits on must also withdraw the request that is active at
    // that time.
    VornicEngine::Object::Destroy(go.Get());
    Frames(1);
    EXPECT_TRUE(env.sleep.empty());
}

TEST_F(Dialogs_, ABoxClosedBeforeThirtySecondsNeverAsksForTheSystemSetting) {
    UIPanelUpdateMessageBox* panel = UpdateMessageBox::Show("m", Type::OK);
    Frames(1);
    EXPECT_EQ(env.sleep.size(), 2u);  // the box's own keep-awake request and its sleep control's
    Frames(10 * 50);
    Ref<VornicEngine::GameObject> box(panel->gameObject());
    Click(box.Get(), "MB_OK/Btn_OK");
    // The box was closed after about 10 s. Another 40 s go well past the 30 s mark, so a control
    // that had outlived its box would have acted by now.
    Frames(40 * 50);
    EXPECT_TRUE(env.sleep.empty());
    // Opening the box made two requests, and the last id is still 2, so no third one was made, not
    // even one that was withdrawn again.
    EXPECT_EQ(env.lastSleepId, 2);
}

TEST_F(Dialogs_, TheChoiceBoxAnswersAndGoes) {
    // Both answers are tried, because false is also what the holder reads before any answer; the
    // "no" round proves its point only together with run.done().
    for (const bool yes : {true, false}) {
        auto answer = MakeRef<VornicEngine::ReturnTuple<bool>>();
        Run run = Start(UpdateChooseBox::ChooseWhetherUpdate("[b]title", "content", answer));
        VornicEngine::GameObject* box = Dialog("panel_updatechoose");
        ASSERT_NE(box, nullptr);
        // The dialog template serves two questions, and each one hides the other's group. The
        // style box below hides "Group_UpdateChoose" instead.
        EXPECT_FALSE(box->transform()->Find("Widget/Group_UpdateTypeChoose")->gameObject()->activeSelf());
        EXPECT_EQ(Label(box, "Widget/Group_UpdateChoose/Scroll View/Txt_UpdateMessageTitle")->textUtf8(), "[b]title");
        EXPECT_FALSE(answer->Get<0>());
        RealFrames(3, 100.0f);
        EXPECT_FALSE(run.done()) << "an unanswered box stays";
        Click(box, yes ? "Widget/Group_UpdateChoose/Btn_Yes" : "Widget/Group_UpdateChoose/Btn_No");
        Frames(2);
        EXPECT_TRUE(run.done());
        EXPECT_EQ(answer->Get<0>(), yes);
        EXPECT_EQ(Dialog("panel_updatechoose"), nullptr);
    }
}

TEST_F(Dialogs_, TheStyleBoxReadsNoneUntilAButtonAnswers) {
    auto style = MakeRef<VornicEngine::ReturnTuple<UpdateChooseBox::KWQUpdateStyle>>();
    Run run = Start(UpdateChooseBox::ChooseKWQUpdateStyle(style));
    VornicEngine::GameObject* box = Dialog("panel_updatechoose");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->transform()->Find("Widget/Group_UpdateChoose")->gameObject()->activeSelf());
    // Unlike the yes/no answer, the style has a value of its own for "not answered yet", so a
    // caller can tell that state from a real choice.
    EXPECT_EQ(style->Get<0>(), UpdateChooseBox::KWQUpdateStyle::None);
    Click(box, "Widget/Group_UpdateTypeChoose/Btn_Type02");
    Frames(2);
    EXPECT_TRUE(run.done());
    EXPECT_EQ(style->Get<0>(), UpdateChooseBox::KWQUpdateStyle::PopKWQ);
}

TEST_F(Dialogs_, ASilentUpdateOrAnEvaluationBuildHidesTheProgressTextsEveryFrame) {
    // Set before the dialog is created, because the two labels are expected to be disabled at
    // once, before a frame has run.
    stages.silent = true;
    auto* panel = ECUpdateUIManagerInstance::Value().CreateDialog<UIPanelUpdate>(UIPanelUpdate::kTemplate);
    EXPECT_FALSE(panel->sub_labText->enabled());
    EXPECT_FALSE(panel->sub_progressText->enabled());
    // The text is written after the dialog came up and is empty one frame later. The clearing is
    // thus repeated per frame, and texts set during the update disappear as well.
    panel->sub_statusText->Settext("patching");
    Frames(1);
    EXPECT_EQ(panel->sub_statusText->textUtf8(), "");
    // The two conditions are tested one at a time: silent goes off as evaluation goes on, so the
    // second clearing is due to evaluation alone. With both off, the text survives the frame.
    stages.silent = false;
    env.evaluation = true;
    panel->sub_statusText->Settext("patching");
    Frames(1);
    EXPECT_EQ(panel->sub_statusText->textUtf8(), "");
    env.evaluation = false;
    panel->sub_statusText->Settext("patching");
    Frames(1);
    EXPECT_EQ(panel->sub_statusText->textUtf8(), "patching");
}

TEST_F(Dialogs_, TheBackgroundRotatesEveryThreeSecondsOnceStartedAndSkipsMissingPictures) {
    auto dialog = MakeRef<VornicEngine::GameObject>("panel_updatebackground");
    auto widget = MakeRef<VornicEngine::GameObject>("Widget");
    widget->transform()->SetParent(dialog->transform(), false);
    std::vector<Ref<VornicEngine::GameObject>> pictures;
    // "Bg_Sprite3" is left out on purpose, so that a draw can land on a picture that does not
    // exist.
    for (const char* name : {"Bg_Sprite", "Bg_Sprite2", "Bg_Sprite4", "Bg_Sprite5"}) {
        pictures.push_back(MakeRef<VornicEngine::GameObject>(name));
        pictures.back()->transform()->SetParent(widget->transform(), false);
    }
    env.background = dialog.Get();
    int32_t draw = 3;
    // Replaces the draw by a fixed answer. The lambda holds the local by reference, so assigning
    // to it later changes the next draw. The count stays 5 although four pictures exist, so a
    // missing one can be drawn.
    ResourceUpdate::DrawPicture = [&draw](int32_t count) {
        EXPECT_EQ(count, 5);
        return draw;
    };
    // Switches the rotation off first, so the ten seconds of ticks below must change nothing,
    // whatever state was left before.
    ResourceUpdate::OnEndUpdate();
    for (int i = 0; i < 10; ++i) ResourceUpdate::Tick(1.0f);
    for (const auto& p : pictures) EXPECT_TRUE(p->activeSelf()) << "the rotation is off";
    ResourceUpdate::OnBeforeUpdate();
    // 2.9 s is just short of the interval; the 0.2 s tick after it brings the sum to 3.1 s and
    // triggers the first change.
    ResourceUpdate::Tick(2.9f);
    EXPECT_TRUE(pictures[0]->activeSelf());
    ResourceUpdate::Tick(0.2f);  // index 3: "Bg_Sprite4"
    EXPECT_FALSE(pictures[0]->activeSelf());
    EXPECT_FALSE(pictures[1]->activeSelf());
    EXPECT_TRUE(pictures[2]->activeSelf());
    EXPECT_FALSE(pictures[3]->activeSelf());
    // Index 0 is "Bg_Sprite" and index 2 would be "Bg_Sprite3". As that one is missing, the
    // picture shown so far must stay active instead of leaving the screen without any.
    draw = 2;  // "Bg_Sprite3" is missing: nothing changes
    ResourceUpdate::Tick(3.0f);
    EXPECT_TRUE(pictures[2]->activeSelf());
    EXPECT_FALSE(pictures[0]->activeSelf());
    ResourceUpdate::OnEndUpdate();
    // The function refers to a local of this test, so it must be removed before the test returns;
    // a later draw would otherwise read a dead variable.
    ResourceUpdate::DrawPicture = nullptr;
}

}  // namespace
}  // namespace UpdateTest
