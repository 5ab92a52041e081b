/*
 * Builds small object trees in a Scene and checks lifecycle order, deferred destruction, copying,
 * lookups and the tree version. Recorder components write their lifecycle calls to a journal that
 * each SceneTest points at its own log, so the order of calls can be compared as a list of
 * strings. Destruction has two stages that many tests rely on: Destroy hides an object or
 * component from handles and lookups at once, and the next RunFrame takes it out of the tree.
 */
#include "engine/core/Scene.h"

#include "engine/core/Object.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Global because AddComponent creates a Recorder itself and runs its first hooks before a test
// could hand it a log. Null between tests, when nothing is noted.
std::vector<std::string>* journal = nullptr;

// Notes each lifecycle hook as label:hook. Its other fields are sample data for the copying test:
// a plain value, handles to an object and a component, and a list of handles.
class Recorder : public ComponentOf<Recorder> {
public:
    std::string label;
    Handle<Object> friendObject;
    Handle<Recorder> friendRecorder;
    std::vector<Handle<Object>> others;
    int value = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The label is read at the time of the call, so hooks that run before a test sets it give
    // entries such as ":Awake".
    void Note(const char* what) {
        if (journal)
            journal->push_back(label + ":" + what);
    }
};

// Adds a component during its Update, to show Start runs before the newcomer's first Update.
class Spawner : public ComponentOf<Spawner> {
protected:
    // The flag limits this to one newcomer, however many frames run.
    void Update() override {
        if (!spawned) {
            spawned = true;
            auto* r = GetObject().AddComponent<Recorder>();
            r->label = "late";
        }
    }

private:
    bool spawned = false;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // Runs before the members are destroyed, so hooks called while the scene is torn down write
    // nothing. The scene is also declared after the log and therefore goes first.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    Scene scene;
};

TEST_F(SceneTest, LifecycleRunsInOrderAcrossFrames) {
    Object* o = scene.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->label = "a";
    // Awake and OnEnable ran before the label was set: the component is live at once.
    log.clear();
    scene.RunFrame(0.016f);
    scene.RunFrame(0.016f);
    // Switching off and on again brings OnDisable and OnEnable, but no second Awake or Start.
    o->SetActive(false);
    o->SetActive(true);
    scene.Destroy(o);
    // Find misses the object as soon as Destroy returns, before the frame that removes it.
    EXPECT_EQ(scene.Find("A"), nullptr);
    scene.RunFrame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a:Update", "a:Update", "a:OnDisable", "a:OnEnable",
                                             "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneTest, ComponentsAddedDuringAFrameStartBeforeTheirFirstUpdate) {
    Object* o = scene.CreateObject("A");
    o->AddComponent<Spawner>();
    // Two frames give the newcomer a single Update: it gets none in the frame that adds it.
    scene.RunFrame(0.016f);
    scene.RunFrame(0.016f);
    // Awake and OnEnable run inside AddComponent, before the spawner names the newcomer.
    EXPECT_EQ(log, (std::vector<std::string>{":Awake", ":OnEnable", "late:Start", "late:Update"}));
}

TEST_F(SceneTest, InactiveObjectsAwakeWhenFirstActivated) {
    Object* parent = scene.CreateObject("P");
    parent->SetActive(false);
    Object* child = scene.CreateObject("C", parent);
    auto* r = child->AddComponent<Recorder>();
    r->label = "c";
    scene.RunFrame(0.016f);
    // The child is active itself, but its inactive parent holds back even Awake. That is why the
    // label is already set when Awake is noted later.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    scene.RunFrame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"c:Awake", "c:OnEnable", "c:Start", "c:Update"}));
}

TEST_F(SceneTest, HandlesReadAbsentOnceDestroyedAndObjectsGoAtFrameEnd) {
    Object* o = scene.CreateObject("A");
    Object* child = scene.CreateObject("B", o);
    auto* r = child->AddComponent<Recorder>();
    Handle<Object> ho = o;
    Handle<Recorder> hr = r;
    scene.Destroy(o);
    // The handles to the child and its component read as absent too, though Destroy was called on
    // the parent alone.
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_EQ(scene.RootCount(), 1u); // still in the tree until the frame ends
    scene.RunFrame(0.016f);
    EXPECT_EQ(scene.RootCount(), 0u);
    // A handle kept past the removal gives null rather than a dangling pointer.
    EXPECT_EQ(hr.Get(), nullptr);
}

TEST_F(SceneTest, DestroyingAComponentKeepsItsObject) {
    Object* o = scene.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->label = "a";
    scene.Destroy(r);
    // The lookup misses the component at once, while the object's component list is checked after
    // the frame has run.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    scene.RunFrame(0.016f);
    EXPECT_TRUE(o->Components().empty());
    EXPECT_EQ(scene.RootCount(), 1u);
}

TEST_F(SceneTest, InstantiateCopiesFieldsAndRedirectsInternalReferences) {
    Object* outside = scene.CreateObject("Outside");
    Object* templ = scene.CreateObject("Template");
    templ->SetActive(false);
    templ->SetTag("T");
    templ->SetLayer(5);
    templ->GetTransform().SetLocalPosition({1, 2, 3});
    Object* inner = scene.CreateObject("Inner", templ);
    auto* innerRecorder = inner->AddComponent<Recorder>();
    innerRecorder->label = "inner";
    auto* rootRecorder = templ->AddComponent<Recorder>();
    rootRecorder->label = "root";
    rootRecorder->value = 42;
    // These handles point inside the template and must lead into the copy; the handle to outside,
    // in the list below, must stay as it is.
    rootRecorder->friendObject = inner;
    rootRecorder->friendRecorder = innerRecorder;
    rootRecorder->others = {Handle<Object>(outside), Handle<Object>(inner)};

    Object* parent = scene.CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    Object* copy = scene.Instantiate(*templ, parent);

    EXPECT_TRUE(copy->ActiveSelf()) << "copies of inactive templates are active";
    EXPECT_FALSE(templ->ActiveSelf());
    EXPECT_EQ(copy->Name(), "Template");
    EXPECT_EQ(copy->Tag(), "T");
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
    // The local position is kept, and the new parent's 10 is added to its x of 1.
    EXPECT_EQ(copy->GetTransform().Position(), (Vector3{11, 2, 3}));
    auto* copied = copy->GetComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 42);
    Object* copiedInner = copy->Child(0);
    EXPECT_EQ(copied->friendObject.Get(), copiedInner);
    EXPECT_EQ(copied->friendRecorder.Get(), copiedInner->GetComponent<Recorder>());
    EXPECT_EQ(copied->others[0].Get(), outside);
    EXPECT_EQ(copied->others[1].Get(), copiedInner);
    // Redirecting must change the copy's handles without touching those of the template.
    EXPECT_EQ(rootRecorder->friendObject.Get(), inner) << "the template is untouched";
}

TEST_F(SceneTest, TreeQueriesFollowDepthFirstOrderAndSkipInactive) {
    Object* root = scene.CreateObject("R");
    root->AddComponent<Recorder>()->label = "r";
    Object* a = scene.CreateObject("A", root);
    a->AddComponent<Recorder>()->label = "a";
    Object* a1 = scene.CreateObject("A1", a);
    a1->AddComponent<Recorder>()->label = "a1";
    Object* b = scene.CreateObject("B", root);
    b->AddComponent<Recorder>()->label = "b";
    b->SetActive(false);
    Object* c = scene.CreateObject("C", root);
    c->AddComponent<Recorder>()->label = "c";

    std::vector<std::string> labels;
    for (auto* r : root->GetComponentsInChildren<Recorder>())
        labels.push_back(r->label);
    // a1 comes before c because a's subtree is finished before its siblings; b is left out as
    // inactive.
    EXPECT_EQ(labels, (std::vector<std::string>{"r", "a", "a1", "c"}));
    // Passing true takes in the inactive b as well, making five.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 5u);
    // The search upwards starts with the object itself.
    EXPECT_EQ(a1->GetComponentInParent<Recorder>()->label, "a1");
    EXPECT_EQ(scene.Find("R/A/A1"), a1);
    // A path may begin below the top level, as A does here under R.
    EXPECT_EQ(scene.Find("A/A1"), a1);
    EXPECT_EQ(scene.Find("B"), nullptr) << "inactive objects are not found";

    // The order becomes c, a, b, which moves a from index 0 to 1.
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->Child(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // A null parent makes b a top-level object and leaves R with c and a.
    b->SetParent(nullptr);
    EXPECT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(b->Parent(), nullptr);
}

// A plain interface, unrelated to the component classes, so a lookup by it has to test the
// component's real type.
class Marker {
public:
    virtual ~Marker() = default;
};
// With two base classes, the Marker part may lie at a different address from the component, so the
// tests compare after a static_cast.
class Marked : public ComponentOf<Marked>, public Marker {};

TEST_F(SceneTest, FindFirstActiveMatchesAnInterface) {
    Object* hidden = scene.CreateObject("Hidden");
    hidden->AddComponent<Marked>();
    // The hidden object is made first, so a search that ignored activity would return it.
    hidden->SetActive(false);
    Object* shown = scene.CreateObject("Shown");
    auto* m = shown->AddComponent<Marked>();
    EXPECT_EQ(scene.FindFirstActive<Marker>(), static_cast<Marker*>(m));
    m->SetEnabled(false);
    EXPECT_EQ(scene.FindFirstActive<Marker>(), nullptr);
}

// Lookups by type are kept per object: they must follow every change of the object's components.
TEST_F(SceneTest, LookupsByTypeFollowComponentsAddedDestroyedAndCopied) {
    Object* object = scene.CreateObject("Object");
    // Asked before anything is added, so a remembered "none" must be dropped by the AddComponent
    // that follows.
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    auto* first = object->AddComponent<Marked>();
    EXPECT_EQ(object->GetComponent<Marker>(), static_cast<Marker*>(first))
        << "added after a lookup found none";
    auto* recorder = object->AddComponent<Recorder>();
    auto* second = object->AddComponent<Marked>();
    // The second Marked must not displace the first, and the const type must find the same
    // component as the plain one.
    EXPECT_EQ(object->GetComponent<const Marked>(), first) << "the first of its type, const or not";
    EXPECT_EQ(object->GetComponent<Recorder>(), recorder);

    scene.Destroy(first);
    EXPECT_EQ(object->GetComponent<Marker>(), static_cast<Marker*>(second)) << "a destroyed one at once";
    // Removes the destroyed component from the object; a kept lookup that still pointed to it
    // would dangle.
    scene.RunFrame(0);
    EXPECT_EQ(object->GetComponent<Marked>(), second) << "and once it is gone";
    EXPECT_EQ(object->GetComponentsInChildren<Marker>().size(), 1u);

    Object* copy = scene.Instantiate(*object, nullptr);
    EXPECT_NE(copy->GetComponent<Marked>(), nullptr);
    // The copy must answer with its own component and not with what the original remembered.
    EXPECT_NE(copy->GetComponent<Marked>(), second);
    EXPECT_NE(copy->GetComponent<Recorder>(), nullptr);
    scene.Destroy(object);
    // The object stays in memory until the frame below, so it can still be asked.
    EXPECT_EQ(object->GetComponent<Marked>(), nullptr) << "its object destroyed";
    scene.RunFrame(0);
    // The original is gone with its components, which leaves the copy's Marked as the one to find.
    EXPECT_EQ(scene.FindFirstActive<Marker>(), static_cast<Marker*>(copy->GetComponent<Marked>()));
}

// The answer is kept between changes: each change must reach the objects below the one changed.
TEST_F(SceneTest, ActiveInHierarchyFollowsEveryChangeAbove) {
    Object* top = scene.CreateObject("Top");
    Object* middle = scene.CreateObject("Middle", top);
    Object* leaf = scene.CreateObject("Leaf", middle);
    Object* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool leafActive;
    };
    // The steps run in order on the same objects, and each starts from the state the one before it
    // left.
    const Step steps[] = {
        {"made", [] {}, true},
        {"grandparent off", [&] { top->SetActive(false); }, false},
        {"grandparent on", [&] { top->SetActive(true); }, true},
        {"parent moved under an inactive one", [&] { middle->SetParent(hidden); }, false},
        {"that one on", [&] { hidden->SetActive(true); }, true},
        {"parent to the top level",
         [&] {
             // Switched off again first, so that the leaf can become active only through the move
             // out from under it.
             hidden->SetActive(false);
             middle->SetParent(nullptr);
         },
         true},
        {"itself off", [&] { leaf->SetActive(false); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(leaf->ActiveInHierarchy(), step.leafActive) << step.what;
        // The repeat checks the answer kept by the first call.
        EXPECT_EQ(leaf->ActiveInHierarchy(), step.leafActive) << step.what << ", asked again";
    }
    // The last step left the leaf off, but middle itself is still active, so the results below
    // depend on the new parent and the active option.
    EXPECT_FALSE(scene.Instantiate(*middle, hidden)->ActiveInHierarchy()) << "copied under an inactive one";
    EXPECT_TRUE(scene.Instantiate(*middle, nullptr)->ActiveInHierarchy()) << "copied to the top level";
    EXPECT_FALSE(scene.Instantiate(*middle, nullptr, {.active = false})->ActiveInHierarchy()) << "copied off";
}

TEST_F(SceneTest, TheTreeVersionChangesWithWhatIsLiveInTheTreeAndNotWithPlacement) {
    Object* parent = scene.CreateObject("Parent");
    Object* child = scene.CreateObject("Child", parent);
    Object* other = scene.CreateObject("Other");
    Marked* marked = child->AddComponent<Marked>();
    // Settles the new objects before the first version is read, so that pending work is not
    // counted against the first row.
    scene.RunFrame(0);
    struct Change {
        const char* what;
        std::function<void()> change;
        bool changesTree;
    };
    // Order matters here, since rows use what earlier ones left: the component is disabled while
    // still active, and the two destroyed items wait for the "frame run" row, after which an idle
    // frame has nothing to carry out.
    const Change changes[] = {
        {"moved",
         [&] {
             child->GetTransform().SetLocalPosition({3, 4, 0});
         },
         false},
        {"renamed", [&] { child->SetName("Renamed"); }, false},
        {"made", [&] { scene.CreateObject("New", other); }, true},
        {"copied", [&] { scene.Instantiate(*other, nullptr); }, true},
        {"component added", [&] { other->AddComponent<Marked>(); }, true},
        {"disabled", [&] { marked->SetEnabled(false); }, true},
        {"deactivated", [&] { parent->SetActive(false); }, true},
        {"reparented", [&] { child->SetParent(other); }, true},
        {"reordered", [&] { other->SetSiblingIndex(0); }, true},
        {"component destroyed", [&] { scene.Destroy(marked); }, true},
        {"object destroyed", [&] { scene.Destroy(other); }, true},
        {"frame run", [&] { scene.RunFrame(0); }, true}, // the destructions are carried out
        {"idle frame", [&] { scene.RunFrame(0); }, false},
    };
    for (const Change& c : changes) {
        const std::uint64_t before = scene.TreeVersion();
        c.change();
        // Checks just whether the version differs; how far it moves is left open.
        EXPECT_EQ(scene.TreeVersion() != before, c.changesTree) << c.what;
    }
}

} // namespace
