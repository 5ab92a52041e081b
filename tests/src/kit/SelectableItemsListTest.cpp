/*
 * Builds a list of integer items in a scene and checks which events selection, deselection,
 * clearing and rebuilding raise, and in what order. The item and list doubles write a line to a
 * shared journal from their overridden hooks, and the fixture's listeners add the list's events to
 * it, so one vector of strings shows the interleaving of all of them. A test builds the list with
 * Initialize, often clears the log after a first selection, acts once more and compares the
 * remaining lines.
 */
#include "engine/core/Scene.h"
#include "kit/list/SelectableItemsListController.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace tintwell {
namespace {

// Points at the running fixture's log and is null outside a fixture's lifetime, when Note drops
// its line.
std::vector<std::string>* journal = nullptr;

void Note(std::string line) {
    if (journal)
        journal->push_back(std::move(line));
}

class NumberItem : public engine::ComponentOf<NumberItem, SelectableItem<int>> {
public:
    bool removeOnDestroy = false;
    int destroyCalls = 0;

    // Counts first, because the object that owns this item may be gone after the scene call. With
    // the flag off the object stays in the scene, which lets a test read the counter afterwards.
    void Destroy() override {
        ++destroyCalls;
        if (removeOnDestroy)
            GetScene().Destroy(&GetObject());
    }

protected:
    void OnSelected() override {
        SelectableItem::OnSelected();
        Note("marked " + std::to_string(ItemData));
    }
    void OnDeselected() override {
        SelectableItem::OnDeselected();
        Note("unmarked " + std::to_string(ItemData));
    }
};

class NumberList : public engine::ComponentOf<NumberList, SelectableItemsListController<int, NumberItem>> {
public:
    std::vector<int> data;
    bool selectEvenIfSelected = false;

    // Hands the list's flag to the item, which decides whether selecting it a second time raises
    // events.
    void SelectItem(NumberItem* item) override { item->Select(selectEvenIfSelected); }
    std::vector<int> GetItems() override { return data; }
    // Runs the base reaction before noting, and writes -1 for a null item so that a cleared
    // selection is visible in the log.
    void OnItemSelected(NumberItem* item) override {
        SelectableItemsListController::OnItemSelected(item);
        Note("list reacts to " + std::to_string(item ? item->ItemData : -1));
    }
};

class SelectableItemsListTest : public ::testing::Test {
protected:
    SelectableItemsListTest() {
        journal = &log;
        engine::Object* templateObject = scene.CreateObject("ItemTemplate");
        templateObject->SetActive(false);
        list = scene.CreateObject("List")->AddComponent<NumberList>();
        list->selectableItemTemplate = templateObject->AddComponent<NumberItem>();
        list->itemsContentRoot = content;
        list->data = {10, 20, 30};
        list->onItemSelected.AddListener([](NumberItem* item) { Note("selected " + Label(item)); });
        list->onItemDeSelected.AddListener([](NumberItem* item) { Note("deselected " + Label(item)); });
    }
    // Detaches the journal before the members are destroyed, so a late note cannot reach a log
    // that is going away.
    ~SelectableItemsListTest() override { journal = nullptr; }

    static std::string Label(NumberItem* item) { return item ? std::to_string(item->ItemData) : "none"; }
    NumberItem* Item(std::size_t i) const { return list->Children().at(i).Get(); }

    std::vector<std::string> log;
    engine::Scene scene;
    // Must stay below scene, whose CreateObject this initializer calls.
    engine::Object* content = scene.CreateObject("Content");
    NumberList* list = nullptr;
};

TEST_F(SelectableItemsListTest, InitializeBuildsOneFreshItemPerElementInOrderUnderTheContentRoot) {
    list->Initialize();
    list->Initialize();
    ASSERT_EQ(list->Children().size(), 3u);
    // Two builds of three items give 6 children, so the list's current items are children 3 to 5.
    ASSERT_EQ(content->ChildCount(), 6u) << "the base Destroy keeps the first build's objects";
    for (std::size_t i = 0; i < 3; ++i) {
        NumberItem* item = Item(i);
        EXPECT_EQ(item->ItemData, list->data[i]);
        EXPECT_FALSE(item->IsSelected);
        EXPECT_EQ(&item->GetObject(), content->Child(3 + i));
        EXPECT_TRUE(item->GetObject().ActiveSelf()) << "copies are active though the template is not";
    }
    EXPECT_EQ(list->CurrentSelectedItem(), nullptr);
}

TEST_F(SelectableItemsListTest, SelectingAnotherItemDeselectsTheCurrentOneBeforeAnnouncingTheNew) {
    list->Initialize();
    list->SelectItem(Item(0));
    log.clear();
    list->SelectItem(Item(2));
    // The new item marks itself before the list hears of it, so for a moment both items are
    // selected. Only then is 10 released, and the selected event and the list's own reaction come
    // last.
    EXPECT_EQ(log, (std::vector<std::string>{"marked 30", "unmarked 10", "deselected 10", "selected 30",
                                             "list reacts to 30"}));
    EXPECT_FALSE(Item(0)->IsSelected);
    EXPECT_TRUE(Item(2)->IsSelected);
    EXPECT_EQ(list->CurrentSelectedItem(), Item(2));
}

struct ReselectCase {
    const char* name;
    bool selectEvenIfSelected;
    std::vector<std::string> expected;
};

class ReselectTest : public SelectableItemsListTest, public ::testing::WithParamInterface<ReselectCase> {};

TEST_P(ReselectTest, SelectingTheCurrentItemAgainDependsOnTheListsFlag) {
    list->selectEvenIfSelected = GetParam().selectEvenIfSelected;
    list->Initialize();
    list->SelectItem(Item(1));
    log.clear();
    list->SelectItem(Item(1));
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_TRUE(Item(1)->IsSelected);
    EXPECT_EQ(list->CurrentSelectedItem(), Item(1));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ReselectTest,
    ::testing::Values(ReselectCase{"WithoutReselecting", false, {}},
                      ReselectCase{"Reselecting", true, {"marked 20", "selected 20", "list reacts to 20"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectableItemsListTest, ClearReleasesItemsOnceWithoutDeselectingThem) {
    list->Initialize();
    list->SelectItem(Item(1));
    // Copies the handles, since Clear empties the list's own vector.
    std::vector<engine::Handle<NumberItem>> old = list->Children();
    log.clear();
    list->Clear();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(list->Children().empty());
    EXPECT_EQ(list->CurrentSelectedItem(), nullptr);
    for (auto& item : old)
        EXPECT_EQ(item->destroyCalls, 1);
    EXPECT_TRUE(old[1]->IsSelected) << "no item is deselected by Clear";
}

TEST_F(SelectableItemsListTest, ItemsThatRemoveThemselvesLeaveTheContentRootEmpty) {
    // Set on the template before building, because the items are copied from it. The second
    // Initialize then destroys the first three, leaving 3 children instead of 6.
    list->selectableItemTemplate->removeOnDestroy = true;
    list->Initialize();
    std::vector<engine::Handle<NumberItem>> old = list->Children();
    list->Initialize();
    for (auto& item : old)
        EXPECT_FALSE(item) << "its object is gone";
    scene.RunFrame(0);
    EXPECT_EQ(content->ChildCount(), 3u);
}

TEST_F(SelectableItemsListTest, ACurrentItemWhoseObjectWasDestroyedIsNotDeselected) {
    list->Initialize();
    list->SelectItem(Item(0));
    scene.Destroy(&Item(0)->GetObject());
    log.clear();
    list->SelectItem(Item(1));
    // No line for 10 appears: the list still had it as current, but its object is gone.
    EXPECT_EQ(log, (std::vector<std::string>{"marked 20", "selected 20", "list reacts to 20"}));
}

TEST_F(SelectableItemsListTest, DeselectingTheCurrentItemDirectlyKeepsItCurrent) {
    list->Initialize();
    list->SelectItem(Item(0));
    log.clear();
    Item(0)->DeSelect();
    EXPECT_EQ(log, (std::vector<std::string>{"unmarked 10", "deselected 10"}));
    // The list does not forget an item that was deselected behind its back; the next selection
    // replaces it without a second deselection.
    EXPECT_EQ(list->CurrentSelectedItem(), Item(0));
    log.clear();
    list->SelectItem(Item(1));
    EXPECT_EQ(log, (std::vector<std::string>{"marked 20", "selected 20", "list reacts to 20"}))
        << "the already unselected item raises nothing more";
}

TEST_F(SelectableItemsListTest, TheInterfaceConvertsItsArgumentBackToTheItemType) {
    list->Initialize();
    ISelectableItemsList& asInterface = *list;
    // The list is a component but no NumberItem, so the conversion throws before any event is
    // raised, as the log below shows. A null argument does pass and is announced as "none".
    EXPECT_THROW(asInterface.OnItemSelected(list), std::bad_cast);
    asInterface.OnItemDeSelected(Item(2));
    asInterface.OnItemSelected(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"deselected 30", "selected none", "list reacts to -1"}));
    EXPECT_EQ(list->CurrentSelectedItem(), nullptr);
}

TEST_F(SelectableItemsListTest, AnEmptyDataSourceLeavesTheListEmpty) {
    list->data.clear();
    list->Initialize();
    EXPECT_TRUE(list->Children().empty());
    EXPECT_EQ(content->ChildCount(), 0u);
}

} // namespace
} // namespace tintwell
