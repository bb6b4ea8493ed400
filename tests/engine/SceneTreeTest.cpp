/*
 * Checks the object tree: lookup by path, active state, sibling order, copying, destruction and
 * scene loading, and when component callbacks run in relation to them. Most tests build a small
 * tree, act on it, then call Step, because Start, Update, destruction and requested scene loads
 * wait for a frame. Probe counts the callbacks it receives, which tells the effects that come at
 * once from those that come with the frame.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Counts its steps so tests can see what the frame loop called.
class Probe : public Behaviour {
public:
    ENGINE_CLONEABLE(Probe)
    int awakes = 0, enables = 0, disables = 0, starts = 0, updates = 0, lateUpdates = 0, destroys = 0;
    // Points at a counter in the test, which can still be read after the Probe itself has been
    // destroyed. It may stay null.
    int* destroyCounter = nullptr;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDestroy() override {
        ++destroys;
        if (destroyCounter) ++*destroyCounter;
    }
};

class SceneTreeTest : public ::testing::Test {
protected:
    void SetUp() override { world.SetFixedStep(1.0 / 60.0); }
    World world;
};

// A path starts below the object it is asked of, and each part must match a whole name: "Card"
// does not find "Cards". Empty parts are skipped, so a doubled or trailing slash does no harm and
// an empty path gives the object itself.
TEST_F(SceneTreeTest, FindsChildrenByPathIncludingInactiveOnes) {
    auto& root = GameObject::Create("Root");
    auto& safe = GameObject::Create("SafeArea", &root);
    auto& cards = GameObject::Create("Cards", &safe);
    auto& my0 = GameObject::Create("my0", &cards);
    GameObject::Create("my0", &cards);  // a later namesake never shadows the first
    cards.SetActive(false);

    EXPECT_EQ(root.Find("SafeArea/Cards/my0"), &my0);
    EXPECT_EQ(safe.Find("Cards/my0"), &my0);
    EXPECT_EQ(root.Find("SafeArea/Cards/my1"), nullptr);
    EXPECT_EQ(root.Find("SafeArea/Card"), nullptr);
    EXPECT_EQ(root.Find(""), &root);
    EXPECT_EQ(root.Find("SafeArea//Cards/"), &cards);
}

// Null stands for both failures: no object at the path, and an object without that component.
TEST_F(SceneTreeTest, TypedLookupReturnsComponentOrNull) {
    auto& root = GameObject::Create("Root");
    auto& label = GameObject::Create("Label", &root);
    label.AddComponent<Text>().text = "hi";
    ASSERT_NE(root.Find<Text>("Label"), nullptr);
    EXPECT_EQ(root.Find<Text>("Label")->text, "hi");
    EXPECT_EQ(root.Find<Image>("Label"), nullptr);
    EXPECT_EQ(root.Find<Text>("Missing"), nullptr);
}

// An object keeps its own flag when an ancestor is switched off, so activeSelf stays true while
// activeInHierarchy turns false.
TEST_F(SceneTreeTest, ActiveInHierarchyFollowsEveryAncestor) {
    auto& a = GameObject::Create("A");
    auto& b = GameObject::Create("B", &a);
    auto& c = GameObject::Create("C", &b);
    a.SetActive(false);
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    a.SetActive(true);
    b.SetActive(false);
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(a.activeInHierarchy());
}

// Awake and OnEnable run inside AddComponent when the object is active, and Start waits for the
// next step. Switching the object off and on repeats OnEnable but not Start, and the three frames
// in between add no updates.
TEST_F(SceneTreeTest, StepsRunInOrderOnlyWhileActive) {
    auto& o = GameObject::Create("O");
    auto& p = o.AddComponent<Probe>();
    EXPECT_EQ(p.awakes, 1);
    EXPECT_EQ(p.enables, 1);
    EXPECT_EQ(p.starts, 0);
    world.Step();
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(p.lateUpdates, 1);
    o.SetActive(false);
    EXPECT_EQ(p.disables, 1);
    world.RunFrames(3);
    EXPECT_EQ(p.updates, 1);
    o.SetActive(true);
    EXPECT_EQ(p.enables, 2);
    world.Step();
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.updates, 2);
}

// Under an inactive parent even Awake is held back. Activating the parent runs it at once, without
// a step, and Start follows in the next frame.
TEST_F(SceneTreeTest, ComponentOnInactiveObjectAwakesWhenFirstShown) {
    auto& parent = GameObject::Create("Parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("Child", &parent);
    auto& p = child.AddComponent<Probe>();
    EXPECT_EQ(p.awakes, 0);
    world.Step();
    EXPECT_EQ(p.starts, 0);
    parent.SetActive(true);
    EXPECT_EQ(p.awakes, 1);
    world.Step();
    EXPECT_EQ(p.starts, 1);
}

// Destroy marks the object at once and removes it with the frame. In between, Find no longer
// returns it although childCount still includes it.
TEST_F(SceneTreeTest, DestroyTakesEffectAtEndOfFrame) {
    auto& root = GameObject::Create("Root");
    auto& child = GameObject::Create("Child", &root);
    int destroyed = 0;
    child.AddComponent<Probe>().destroyCounter = &destroyed;
    GameObject::Create("Grandchild", &child).AddComponent<Probe>().destroyCounter = &destroyed;

    GameObject::Destroy(&child);
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_EQ(root.childCount(), 1);  // still there until the frame ends
    EXPECT_EQ(root.Find("Child"), nullptr);
    EXPECT_EQ(destroyed, 0);
    world.Step();
    EXPECT_EQ(root.childCount(), 0);
    // One for the child and one for the grandchild, which goes with its parent.
    EXPECT_EQ(destroyed, 2);
}

// The copy has the same name, position, component fields and children, including a child's
// inactive state, but component objects of its own.
TEST_F(SceneTreeTest, InstantiateCopiesChildrenAndConfiguredComponents) {
    auto& original = GameObject::Create("Card");
    original.rect().SetAnchoredPosition({10, 20});
    original.AddComponent<Image>().sprite = "s01";
    auto& face = GameObject::Create("Face", &original);
    face.AddComponent<Text>().text = "A";
    face.SetActive(false);

    auto& copy = GameObject::Instantiate(original);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.name(), "Card");
    EXPECT_EQ(copy.rect().anchoredPosition(), (Vector2{10, 20}));
    ASSERT_NE(copy.GetComponent<Image>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Image>()->sprite, "s01");
    EXPECT_NE(copy.GetComponent<Image>(), original.GetComponent<Image>());
    ASSERT_NE(copy.Find<Text>("Face"), nullptr);
    EXPECT_EQ(copy.Find<Text>("Face")->text, "A");
    EXPECT_FALSE(copy.Find("Face")->activeSelf());
    // Changing the copy leaves the original alone.
    copy.GetComponent<Image>()->sprite = "h13";
    EXPECT_EQ(original.GetComponent<Image>()->sprite, "s01");
}

TEST_F(SceneTreeTest, InstantiatedBehaviourStartsFresh) {
    auto& original = GameObject::Create("Controller");
    // Switched off before the Probe is added, so the original never awakes and its counts are
    // still zero when it is copied.
    original.SetActive(false);
    original.AddComponent<Probe>();
    auto& copy = GameObject::Instantiate(original);
    copy.SetActive(true);
    auto* p = copy.GetComponent<Probe>();
    EXPECT_EQ(p->awakes, 1);
    world.Step();
    EXPECT_EQ(p->starts, 1);
    EXPECT_EQ(original.GetComponent<Probe>()->awakes, 0);
}

// The order goes from A, B, C to B, C, A and then to C, B, A. Child indices follow that order.
TEST_F(SceneTreeTest, SiblingOrderCanBeChanged) {
    auto& root = GameObject::Create("Root");
    auto& a = GameObject::Create("A", &root);
    auto& b = GameObject::Create("B", &root);
    auto& c = GameObject::Create("C", &root);
    a.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(root.GetChild(2), &a);
    c.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 2);
}

// LoadSceneNow builds the scene before it returns, while Scenes::Load accepts the request and
// swaps scenes during the next step. What is marked with DontDestroyOnLoad stays the same object
// at the same address.
TEST_F(SceneTreeTest, SceneLoadKeepsOnlySurvivors) {
    int built = 0;
    Scenes::Register("TestSceneA", [&](World&) {
        ++built;
        GameObject::Create("FromA");
    });
    Scenes::Register("TestSceneB", [&](World&) { GameObject::Create("FromB"); });
    ASSERT_TRUE(world.LoadSceneNow("TestSceneA"));
    auto& manager = GameObject::Create("Manager");
    manager.DontDestroyOnLoad();
    // Placed under an object of the scene on purpose: had it stayed there, it would go away
    // together with FromA.
    auto& child = GameObject::Create("Child", world.FindRoot("FromA"));
    child.DontDestroyOnLoad();  // moves to the root so it can survive

    EXPECT_TRUE(Scenes::Load("TestSceneB"));
    EXPECT_NE(world.FindRoot("FromA"), nullptr);  // not before the frame ends
    world.Step();
    EXPECT_EQ(world.FindRoot("FromA"), nullptr);
    EXPECT_NE(world.FindRoot("FromB"), nullptr);
    EXPECT_EQ(world.FindRoot("Manager"), &manager);
    EXPECT_EQ(world.FindRoot("Child"), &child);
    EXPECT_EQ(world.activeSceneName(), "TestSceneB");
    EXPECT_EQ(built, 1);
}

// Each of the two calls returns false and logs one error.
TEST_F(SceneTreeTest, UnknownSceneIsRefusedWithAnError) {
    LogCapture log;
    EXPECT_FALSE(Scenes::Load("NoSuchScene"));
    EXPECT_FALSE(world.LoadSceneNow("NoSuchScene"));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
}

// Outside a builder, AddComponent on an active object runs Awake before the caller can set a
// field. Inside one, Awake is put off until the fields are set, but still runs before LoadSceneNow
// returns.
TEST_F(SceneTreeTest, SceneBuilderFieldsAreSetBeforeAwake) {
    struct Configured : Behaviour {
        ENGINE_CLONEABLE(Configured)
        int value = 0;
        // Starts at -1 so that an Awake that never ran differs from one that saw the default 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Configured* component = nullptr;
    Scenes::Register("TestSceneConfigured", [&](World&) {
        component = &GameObject::Create("X").AddComponent<Configured>();
        component->value = 7;
    });
    world.LoadSceneNow("TestSceneConfigured");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->seenInAwake, 7);
}

}  // namespace

namespace {
// Listeners are not copied with the button: the copy has none, so a caller must add its own, and
// the original keeps its one.
TEST(DuplicateTest, DuplicatedButtonStartsWithoutTheOriginalsListeners) {
    World world;
    auto& original = GameObject::Create("Button");
    int clicks = 0;
    original.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    auto& copy = GameObject::Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Button>()->onClick.ListenerCount(), 0);
    EXPECT_EQ(original.GetComponent<Button>()->onClick.ListenerCount(), 1);
}
}  // namespace
