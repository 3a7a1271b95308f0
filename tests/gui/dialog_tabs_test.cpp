/*
 * Builds a dialog with a bar of three tabs and checks what selecting, switching off and
 * misconfiguring them does to buttons, views and actions. Action names are registered with a
 * runtime service first; the bar looks up each entry's target and method name when the dialog
 * becomes active, so a case changes entries before it calls Open. Init selects by index and
 * OnTabSelected by object; both run the entry's action, which writes a word into the journal that
 * the cases compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "gui/tabs/dialog_tab.h"
#include "gui/tabs/dialog_tabs_manager.h"
#include "gui/tabs/named_actions.h"
#include "tests/gui/effects_fixture.h"

namespace effects_test {
namespace {

using Vessmark::Gui::DialogTab;
using Vessmark::Gui::DialogTabsManager;
using Vessmark::Gui::TabCallbackEntry;

// The pages of a dialog: what each tab's action shows, written to a journal.
class TabPages final : public engine::Behaviour {
public:
    // Registered from inside the class because the actions are private. Callback entries refer to
    // them by these strings, so the names must match the method list in the fixture's SetUp.
    static void RegisterActions(Vessmark::Gui::NamedActions& actions) {
        actions.Register<TabPages>("ShowShop", &TabPages::ShowShop);
        actions.Register<TabPages>("ShowUnits", &TabPages::ShowUnits);
        actions.Register<TabPages>("ShowDaily", &TabPages::ShowDaily);
    }

    std::vector<std::string> journal;

private:
    void ShowShop() { journal.push_back("shop"); }
    void ShowUnits() { journal.push_back("units"); }
    void ShowDaily() { journal.push_back("daily"); }
};

constexpr engine::Color kLabel{0.8f, 0.8f, 0.4f, 1.0f};

// A bar of three tabs side by side at the bottom of the canvas, each a 100 x 50 button with a
// selected and a deselected view (an image with a label).
class DialogTabsTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        TabPages::RegisterActions(Rt().Service<Vessmark::Gui::NamedActions>());
        dialog = &MakeRect(*canvas, "Dialog", {0, 0}, {1080, 1920}).Owner();
        // Kept inactive while the components get their references, so the bar first wakes in Open
        // with its list filled in.
        dialog->SetActive(false);
        pages = &dialog->AddComponent<TabPages>();
        bar = &dialog->AddComponent<DialogTabsManager>();
        const char* methods[] = {"ShowShop", "ShowUnits", "ShowDaily"};
        for (int i = 0; i < 3; ++i) {
            engine::ui::Image& back =
                MakeImage(*dialog, "Tab " + std::to_string(i), {110.0f * i, 0}, {100, 50});
            auto& tab = back.Owner().AddComponent<DialogTab>();
            tab._id = methods[i];
            tab._button = &back.Owner().AddComponent<engine::ui::Button>();
            tab._selectedView = &MakeImage(back.Owner(), "Selected", {0, 0}, {100, 50}).Owner();
            engine::ui::Image& deselected =
                MakeImage(back.Owner(), "Deselected", {0, 0}, {100, 50});
            MakeText(deselected.Owner(), "Label", {0, 0}, {100, 50}).SetColor(kLabel);
            tab._deselectedView = &deselected.Owner();
            tabs.push_back(&tab);
            TabCallbackEntry entry;
            entry.Tab = &tab;
            entry._callback._target = pages;
            entry._callback._method = methods[i];
            bar->_tabCallbacks.push_back(entry);
        }
    }

    void Open() { dialog->SetActive(true); }

    // In tab order. A tab reads false when it is selected or switched off, so this list alone does
    // not tell the two apart.
    std::vector<bool> Clickable() const {
        std::vector<bool> clickable;
        for (const DialogTab* tab : tabs) {
            clickable.push_back(tab->Button()->Interactable());
        }
        return clickable;
    }
    std::vector<bool> Selected() const {
        std::vector<bool> selected;
        for (const DialogTab* tab : tabs) {
            selected.push_back(tab->Selected());
        }
        return selected;
    }
    // Relies on the label being the first child SetUp gives the deselected view.
    static engine::ui::Text& LabelOf(const DialogTab& tab) {
        return *tab._deselectedView->Child(0).GetComponent<engine::ui::Text>();
    }

    engine::SceneObject* dialog = nullptr;
    TabPages* pages = nullptr;
    DialogTabsManager* bar = nullptr;
    std::vector<DialogTab*> tabs;
};

using Journal = std::vector<std::string>;

TEST_F(DialogTabsTest, SelectingATabRunsItsActionOncePerChangeOfSelection) {
    Open();
    bar->Init(1);
    EXPECT_EQ(pages->journal, Journal{"units"});
    EXPECT_EQ(bar->SelectedTab(), 1);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
    // The selected tab's own button is off, so a second tap on it cannot select it again.
    EXPECT_EQ(Clickable(), (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(tabs[1]->_selectedView->ActiveSelf());
    EXPECT_FALSE(tabs[1]->_deselectedView->ActiveSelf());
    EXPECT_FALSE(tabs[0]->_selectedView->ActiveSelf());

    // The same tab again changes nothing; Init starts from no selection, so it runs again.
    bar->OnTabSelected(&tabs[1]->Owner());
    EXPECT_EQ(pages->journal, Journal{"units"});
    bar->Init(1);
    EXPECT_EQ(pages->journal, (Journal{"units", "units"}));

    // A tap on a tab's button selects it.
    Tap({250, 25});
    // The tabs start 110 apart and are 100 wide, so tab 2 covers x from 220 to 320 and the tap at
    // 250 lands on it.
    EXPECT_EQ(pages->journal, (Journal{"units", "units", "daily"}));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Clickable(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(bar->Tabs(), (std::vector<DialogTab*>{tabs[0], tabs[1], tabs[2]}));
}

TEST_F(DialogTabsTest, AnIndexOutsideTheBarIsRefusedAndChangesNothing) {
    Open();
    bar->Init(0);
    // 3 is one past the last index. A valid Init starts from no selection, but a refused one must
    // leave even the earlier selection standing.
    for (const int index : {3, -1, 1000}) {
        bar->Init(index);
        EXPECT_EQ(CountLogged(engine::LogType::Error,
                              "there is no tab " + std::to_string(index) + " among 3"),
                  1);
    }
    EXPECT_EQ(pages->journal, Journal{"shop"});
    EXPECT_EQ(bar->SelectedTab(), 0);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
}

TEST_F(DialogTabsTest, ASwitchedOffTabIsGreyedAndStaysUnclickableUntilSwitchedOnAgain) {
    Open();
    bar->Init(2);
    // Tab 2 is the selected one, so switching it off also ends its selection and brings back its
    // deselected view.
    tabs[2]->SetTabEnabled(false);
    EXPECT_FALSE(tabs[2]->Selected());
    EXPECT_TRUE(tabs[2]->_deselectedView->ActiveSelf());
    auto* deselected = tabs[2]->_deselectedView->GetComponent<engine::ui::Image>();
    EXPECT_EQ(deselected->GetMaterial(), desaturate);
    // A quarter of each channel of kLabel, 0.8 to 0.2 and 0.4 to 0.1, with the alpha unchanged.
    EXPECT_EQ(LabelOf(*tabs[2]).GetColor(), (engine::Color{0.2f, 0.2f, 0.1f, 1.0f}));

    // Selecting another tab frees the buttons of the rest, but a switched-off tab is passed over:
    // 1 is clickable and 2 is not.
    bar->OnTabSelected(&tabs[0]->Owner());
    EXPECT_EQ(Clickable(), (std::vector<bool>{false, true, false}));
    tabs[2]->SetTabEnabled(true);
    EXPECT_EQ(Clickable(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(deselected->GetMaterial(), nullptr);
    EXPECT_EQ(LabelOf(*tabs[2]).GetColor(), kLabel);
    // Switching a tab off or on runs no action, so the journal holds just the two selections.
    EXPECT_EQ(pages->journal, (Journal{"daily", "shop"}));
}

TEST_F(DialogTabsTest, AMethodThatDoesNotResolveIsReportedAndItsTabSelectsWithoutAnAction) {
    // Two ways an entry can fail to resolve: a name that was not registered for its target, and no
    // target at all. Both are set before Open because the lookup, and the error for each, comes
    // with it.
    bar->_tabCallbacks[0]._callback._method = "ShowNothing";
    bar->_tabCallbacks[1]._callback._target = nullptr;
    Open();
    EXPECT_EQ(CountLogged(engine::LogType::Error, "TabPages has no action named \"ShowNothing\""),
              1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "no target for the method \"ShowUnits\""), 1);
    // The selection still moves to these tabs; only the action is missing. Entry 2 is untouched
    // and runs its own as usual.
    bar->Init(0);
    bar->Init(1);
    EXPECT_EQ(bar->SelectedTab(), 1);
    EXPECT_TRUE(pages->journal.empty());
    bar->Init(2);
    EXPECT_EQ(pages->journal, Journal{"daily"});
}

TEST_F(DialogTabsTest, SelectionsThatAreNotPlainTabsOfTheBar) {
    // The same tab twice in the list: the last entry is the one remembered and run.
    TabCallbackEntry again;
    again.Tab = tabs[0];
    again._callback._target = pages;
    again._callback._method = "ShowDaily";
    bar->_tabCallbacks.push_back(again);
    Open();
    bar->Init(0);
    // Init takes an index, but entries are matched by tab object. Entry 3 holds the same tab as
    // entry 0 and comes later, so 3 is remembered and ShowDaily runs in place of ShowShop.
    EXPECT_EQ(bar->SelectedTab(), 3);
    EXPECT_EQ(pages->journal, Journal{"daily"});

    // An object that is none of the tabs frees every enabled button and keeps the selection.
    bar->OnTabSelected(canvas);
    bar->OnTabSelected(nullptr);
    // No tab matches, so no button is held back and even that of the selected tab becomes
    // clickable, while the tab still counts as selected.
    EXPECT_EQ(Clickable(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(bar->SelectedTab(), 3);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(pages->journal, Journal{"daily"});
}

TEST_F(DialogTabsTest, WithoutAGuiEffectASwitchedOffTabIsReportedNotGreyed) {
    // The effect is destroyed, and a frame passes, before the dialog first opens, so the tabs have
    // nothing to take the grey look from.
    Rt().Destroy(effect->Owner());
    Step();
    Open();
    tabs[1]->SetTabEnabled(false);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "there is no GuiEffect in the scene"), 1);
    // Clickability does not depend on the effect: the button goes off and comes back on, while the
    // label keeps its colour.
    EXPECT_FALSE(tabs[1]->Button()->Interactable());
    EXPECT_EQ(LabelOf(*tabs[1]).GetColor(), kLabel);
    tabs[1]->SetTabEnabled(true);
    EXPECT_TRUE(tabs[1]->Button()->Interactable());
}

}  // namespace
}  // namespace effects_test
