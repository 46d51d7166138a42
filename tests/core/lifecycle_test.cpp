/*
 * Checks when components wake, start, update and end. Recorder components append the hooks they
 * receive to a journal, which a test compares after a Tick, a change of active or enabled state,
 * or a Destroy. One Tick runs the starts still owed, then the fixed steps, Update and LateUpdate,
 * in creation order within a phase, and frees destroyed objects at its safe point. Waking comes
 * earlier, when a component is added or its object is switched on, unless a build scope holds it
 * back. Later tests cover lookups and the active state inherited from parents.
 */
#include <gtest/gtest.h>

#include "core/log.h"
#include "core/resources.h"
#include "core/runtime.h"
#include "tests/core/recorder.h"

namespace ps {
namespace {

using coretest::Journal;
using coretest::Of;
using coretest::Recorder;

constexpr float kFrame = 1.0f / 60;

TEST(Lifecycle, HooksRunInOrderFromCreationToDestruction) {
  Journal j;
  Runtime rt;
  GameObject& car = rt.CreateObject("car");
  car.AddComponent<Recorder>(j, "a");
  // Outside a build scope a component wakes as soon as it is added.
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));

  rt.Tick(kFrame);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                        "a.LateUpdate"}));

  j.clear();
  // Start is owed once, so the second frame has only the repeating hooks.
  rt.Tick(kFrame);
  EXPECT_EQ(j, (Journal{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));

  j.clear();
  rt.Destroy(car);
  EXPECT_TRUE(j.empty()) << "destruction waits for the frame's safe point";
  // The doomed car gets no frame hooks in this Tick, just its two ending ones.
  rt.Tick(kFrame);
  EXPECT_EQ(j, (Journal{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(rt.objects().empty());
  EXPECT_TRUE(rt.components().empty());
}

TEST(Lifecycle, ComponentsRunInCreationOrderWithinEachPhase) {
  Journal j;
  Runtime rt;
  rt.CreateObject("first").AddComponent<Recorder>(j, "a");
  rt.CreateObject("second").AddComponent<Recorder>(j, "b");
  // Awake and OnEnable already ran during AddComponent; clearing them leaves a single frame to
  // compare.
  j.clear();
  rt.Tick(kFrame);
  EXPECT_EQ(j, (Journal{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                        "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// Objects woken late (an inactive level switched on) still take their turn
// by creation order, also when one is woken by another's Start.
TEST(Lifecycle, ComponentsWokenLateKeepCreationOrder) {
  Journal j;
  Runtime rt;
  GameObject& first = rt.CreateObject("first");
  first.SetActive(false);
  Recorder& a = first.AddComponent<Recorder>(j, "a");
  rt.CreateObject("second").AddComponent<Recorder>(j, "b");
  GameObject& third = rt.CreateObject("third");
  third.SetActive(false);
  third.AddComponent<Recorder>(j, "c");
  rt.Tick(kFrame);
  third.SetActive(true);
  // Here third is switched on before first, so c wakes before a, yet a must start before c. The
  // hook adds d in the middle of the Start phase: d wakes inside a's Start and still starts in
  // this frame, after c, because it was created last.
  a.On("Start", [&] { rt.CreateObject("fourth").AddComponent<Recorder>(j, "d"); });
  first.SetActive(true);
  j.clear();
  rt.Tick(kFrame);
  EXPECT_EQ(j, (Journal{"a.Start", "d.Awake", "d.OnEnable", "c.Start", "d.Start", "a.FixedUpdate",
                        "b.FixedUpdate", "c.FixedUpdate", "d.FixedUpdate", "a.Update", "b.Update",
                        "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                        "d.LateUpdate"}));
}

TEST(Lifecycle, FixedUpdateFollowsGameTimeNotFrames) {
  Journal j;
  Runtime rt;
  rt.CreateObject("car").AddComponent<Recorder>(j, "a");
  rt.Tick(0.05f);  // three fixed steps' worth
  EXPECT_EQ(coretest::Count(j, "a.FixedUpdate"), 3);

  j.clear();
  // With no game time passing no fixed step falls due, while Update goes by frames.
  rt.clock().timeScale = 0;
  for (int i = 0; i < 10; ++i) rt.Tick(kFrame);
  EXPECT_EQ(coretest::Count(j, "a.FixedUpdate"), 0);
  EXPECT_EQ(coretest::Count(j, "a.Update"), 10) << "Update still runs while paused";
}

// Woken, then hidden before its first frame: it starts on the frame after
// it is shown again, however many frames it waited.
TEST(Lifecycle, ComponentHiddenBeforeItsStartStartsWhenShown) {
  Journal j;
  Runtime rt;
  GameObject& panel = rt.CreateObject("panel");
  GameObject& o = rt.CreateObject("car", &panel);
  o.AddComponent<Recorder>(j, "a");
  // The car's own flag stays on; hiding its parent is enough to hold back Start. Awake has already
  // run, so Start is the first hook still owed.
  panel.SetActive(false);
  for (int i = 0; i < 3; ++i) rt.Tick(kFrame);
  EXPECT_EQ(coretest::Count(j, "a.Start"), 0);
  panel.SetActive(true);
  rt.Tick(kFrame);
  EXPECT_EQ(coretest::Count(j, "a.Start"), 1);
  EXPECT_EQ(coretest::Count(j, "a.Update"), 1);
}

// Woken but held back from starting while later ones ran: once started it
// takes its turn before them, by creation order, in every phase.
TEST(Lifecycle, ComponentStartedLateRunsInCreationOrder) {
  Journal j;
  Runtime rt;
  GameObject& panel = rt.CreateObject("panel");
  panel.AddComponent<Recorder>(j, "a");
  panel.SetActive(false);
  rt.CreateObject("car").AddComponent<Recorder>(j, "b");
  for (int i = 0; i < 2; ++i) rt.Tick(kFrame);
  // By now b has been running for two frames. If a were simply appended to the running components
  // when it starts, it would update after b.
  panel.SetActive(true);
  j.clear();
  rt.Tick(kFrame);
  EXPECT_EQ(j, (Journal{"a.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                        "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentIsAwokenButNotStartedUntilEnabled) {
  Journal j;
  Runtime rt;
  GameObject& o = rt.CreateObject("car");
  Recorder* r;
  {
    // The scope delays waking, which leaves time to switch the component off first. Added outside
    // a scope it would get OnEnable at once.
    Runtime::BuildScope scope(rt);
    r = &o.AddComponent<Recorder>(j, "a");
    r->SetEnabled(false);
  }
  rt.Tick(kFrame);
  EXPECT_EQ(j, (Journal{"a.Awake"}));

  r->SetEnabled(true);
  EXPECT_EQ(j.back(), "a.OnEnable");
  rt.Tick(kFrame);
  EXPECT_EQ(Of(j, "a"),
            (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));

  j.clear();
  r->SetEnabled(false);
  rt.Tick(kFrame);
  EXPECT_EQ(j, (Journal{"a.OnDisable"}));

  // Switched on while its object is inactive: enabled once the object is.
  j.clear();
  o.SetActive(false);
  // OnEnable needs two flags on, the component's own and its object's. Setting the first writes
  // nothing here; SetActive(true) below supplies the second.
  r->SetEnabled(true);
  EXPECT_TRUE(j.empty());
  o.SetActive(true);
  EXPECT_EQ(j, (Journal{"a.OnEnable"}));
}

// A component whose Awake needs a reference set by whoever built it.
class Follower : public Component {
 public:
  GameObject* target = nullptr;
  // Remembers what Awake saw, since reading target afterwards cannot tell when it was set.
  bool hadTargetInAwake = false;
  void Awake() override { hadTargetInAwake = target != nullptr; }
};

TEST(BuildScope, WakesOnlyWhenOutermostScopeClosesWithReferencesWired) {
  Journal j;
  Runtime rt;
  Follower* follower = nullptr;
  {
    Runtime::BuildScope outer(rt);
    GameObject& car = rt.CreateObject("car");
    car.AddComponent<Recorder>(j, "car");
    {
      Runtime::BuildScope inner(rt);
      GameObject& cam = rt.CreateObject("camera");
      follower = &cam.AddComponent<Follower>();
      cam.AddComponent<Recorder>(j, "cam");
      // Wired after AddComponent has returned, too late for a component that wakes on being added.
      // The inner scope closes right after this, and waking there would come before the outer
      // build was done.
      follower->target = &car;
    }
    EXPECT_TRUE(j.empty()) << "an inner scope does not wake";
    EXPECT_FALSE(follower->hadTargetInAwake);
  }
  EXPECT_TRUE(follower->hadTargetInAwake);
  EXPECT_EQ(j, (Journal{"car.Awake", "car.OnEnable", "cam.Awake", "cam.OnEnable"}));
}

TEST(BuildScope, PrefabInstantiateWakesTheWholeTreeAfterBuilding) {
  Runtime rt;
  // The table of resources is not held by a Runtime, so it is emptied before and after to keep
  // tests apart.
  resources::Clear();
  resources::Register(Prefab("Truck", [](Runtime& r) -> GameObject& {
    GameObject& root = r.CreateObject("Truck");
    GameObject& trailer = r.CreateObject("Trailer", &root);
    // The target is set after the component is added, so the check on hadTargetInAwake passes only
    // if waking waits until this builder is done.
    trailer.AddComponent<Follower>().target = &root;
    return root;
  }));
  GameObject* truck = resources::Load("Truck").Instantiate(rt);
  ASSERT_NE(truck, nullptr);
  auto* follower = truck->GetComponentInChildren<Follower>();
  ASSERT_NE(follower, nullptr);
  EXPECT_TRUE(follower->hadTargetInAwake);

  log::Capture logs;
  EXPECT_FALSE(resources::Load("Bus"));
  // Asked for twice but logged once. The empty prefab that comes back can still be instantiated,
  // giving null.
  EXPECT_FALSE(resources::Load("Bus"));
  EXPECT_EQ(logs.Count("no resource named Bus"), 1);
  EXPECT_EQ(resources::Load("Bus").Instantiate(rt), nullptr);
  resources::Clear();
}

TEST(Activation, InactiveObjectsAreNotAwokenUntilActivated) {
  Journal j;
  Runtime rt;
  GameObject& panel = rt.CreateObject("panel");
  panel.SetActive(false);
  panel.AddComponent<Recorder>(j, "panel");
  GameObject& button = rt.CreateObject("button", &panel);
  button.AddComponent<Recorder>(j, "button");
  GameObject& hidden = rt.CreateObject("hidden", &panel);
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>(j, "hidden");
  for (int i = 0; i < 3; ++i) rt.Tick(kFrame);
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(rt.FindObjectOfType<Recorder>(), nullptr);

  // Waking goes down the tree from the panel and passes over hidden, whose own flag is off. Start
  // is left for the next Tick.
  panel.SetActive(true);
  EXPECT_EQ(j, (Journal{"panel.Awake", "panel.OnEnable", "button.Awake", "button.OnEnable"}))
      << "a child inactive on its own stays asleep";
  rt.Tick(kFrame);
  EXPECT_EQ(Of(j, "button"),
            (Journal{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));

  // Deactivating disables the subtree; reactivating enables it again with
  // no second Awake or Start.
  j.clear();
  panel.SetActive(false);
  EXPECT_EQ(j, (Journal{"panel.OnDisable", "button.OnDisable"}));
  EXPECT_TRUE(button.activeSelf());
  EXPECT_FALSE(button.activeInHierarchy());
  rt.Tick(kFrame);
  j.clear();
  panel.SetActive(true);
  rt.Tick(kFrame);
  EXPECT_EQ(Of(j, "button"), (Journal{"OnEnable", "FixedUpdate", "Update", "LateUpdate"}));
  EXPECT_TRUE(Of(j, "hidden").empty());
}

TEST(Activation, ObjectDeactivatedInsideBuildScopeStaysAsleep) {
  Journal j;
  Runtime rt;
  GameObject* dialog;
  {
    Runtime::BuildScope scope(rt);
    dialog = &rt.CreateObject("dialog");
    dialog->AddComponent<Recorder>(j, "dialog");
    // Whether an object wakes is settled by its flag when the scope closes: dialog ends switched
    // off and gets no Awake, while toast goes off and on again and wakes once.
    dialog->SetActive(false);
    GameObject& toast = rt.CreateObject("toast");
    toast.AddComponent<Recorder>(j, "toast");
    toast.SetActive(false);
    toast.SetActive(true);
    EXPECT_TRUE(j.empty()) << "activating inside the scope does not wake early";
  }
  EXPECT_EQ(j, (Journal{"toast.Awake", "toast.OnEnable"}));
  j.clear();
  dialog->SetActive(true);
  EXPECT_EQ(j, (Journal{"dialog.Awake", "dialog.OnEnable"}));
}

// Two recorders, `a` updating before `b`, for changes made mid-frame.
class MidFrame : public ::testing::Test {
 protected:
  MidFrame() {
    a = &rt.CreateObject("A").AddComponent<Recorder>(j, "a");
    b = &rt.CreateObject("B").AddComponent<Recorder>(j, "b");
    // Gets Awake, OnEnable and Start out of the way, so the journals below begin with an ordinary
    // frame.
    rt.Tick(kFrame);
    j.clear();
  }
  Journal j;
  Runtime rt;
  Recorder* a;
  Recorder* b;
};

TEST_F(MidFrame, DestroyingALaterObjectSkipsItsUpdateAndEndsItOnce) {
  GameObject& bObj = b->gameObject();
  a->On("Update", [&] { rt.Destroy(bObj); });
  rt.Tick(kFrame);
  // FixedUpdate ran before a's Update asked for the destruction. After that b gets neither Update
  // nor LateUpdate, though it is not freed until the safe point.
  EXPECT_EQ(Of(j, "b"), (Journal{"FixedUpdate", "OnDisable", "OnDestroy"}));
  // The old hook refers to bObj, which has been freed by now; running it again would touch a dead
  // object.
  a->On("Update", [] {});
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  EXPECT_EQ(coretest::Count(j, "b.OnDestroy"), 1);
  EXPECT_EQ(coretest::Count(j, "a.Update"), 3);
  EXPECT_EQ(rt.Find("B"), nullptr);
}

TEST_F(MidFrame, DestroyingAnEarlierObjectStopsItsLateUpdate) {
  GameObject& aObj = a->gameObject();
  // By the time b updates, a has had its own Update, so LateUpdate is the one frame hook left to
  // lose.
  b->On("Update", [&] { rt.Destroy(aObj); });
  rt.Tick(kFrame);
  EXPECT_EQ(Of(j, "a"), (Journal{"FixedUpdate", "Update", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(Of(j, "b"), (Journal{"FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(MidFrame, ComponentDestroyingItselfEndsAtTheSafePoint) {
  Recorder* self = a;
  a->On("Update", [&] { rt.Destroy(*self); });
  rt.Tick(kFrame);
  // A second frame shows that the component is really gone: the hook set on it does not run again.
  rt.Tick(kFrame);
  EXPECT_EQ(Of(j, "a"), (Journal{"FixedUpdate", "Update", "OnDisable", "OnDestroy"}));
  // Only the component went; its object stays.
  ASSERT_NE(rt.Find("A"), nullptr);
  EXPECT_EQ(rt.Find("A")->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(rt.components().size(), 1u);
}

TEST_F(MidFrame, DeactivatingAnObjectDisablesItAtOnce) {
  GameObject& bObj = b->gameObject();
  // OnDisable comes inside this call, not at the safe point as with Destroy, and b loses its
  // Update in the same frame. The second Tick adds nothing, as a repeated SetActive(false) changes
  // nothing.
  a->On("Update", [&] { bObj.SetActive(false); });
  rt.Tick(kFrame);
  rt.Tick(kFrame);
  EXPECT_EQ(Of(j, "b"), (Journal{"FixedUpdate", "OnDisable"}));
}

TEST_F(MidFrame, ObjectsCreatedDuringUpdateStartNextFrame) {
  // Enough new components to move the runtime's lists while it walks them.
  std::vector<Recorder*> spawned;
  a->On("Update", [&] {
    for (int i = 0; i < 64; ++i)
      spawned.push_back(&rt.CreateObject("cone").AddComponent<Recorder>(j, "new"));
    // Replaces this hook so that it spawns in one frame alone; the next frame then counts the same
    // 64.
    a->On("Update", [] {});
  });
  rt.Tick(kFrame);
  EXPECT_EQ(coretest::Count(j, "new.Awake"), 64);
  EXPECT_EQ(coretest::Count(j, "new.OnEnable"), 64);
  // Waking is immediate, but the Start phase of this frame is over, so the new ones wait for the
  // next. Had they been created during a Start, they would still start in the same frame.
  EXPECT_EQ(coretest::Count(j, "new.Update"), 0);
  EXPECT_EQ(coretest::Count(j, "new.LateUpdate"), 0);
  EXPECT_EQ(Of(j, "b"), (Journal{"FixedUpdate", "Update", "LateUpdate"}));

  j.clear();
  rt.Tick(kFrame);
  EXPECT_EQ(coretest::Count(j, "new.Start"), 64);
  EXPECT_EQ(coretest::Count(j, "new.Update"), 64);
}

TEST_F(MidFrame, OnDestroyMayDestroyMoreInTheSameSafePoint) {
  GameObject& bObj = b->gameObject();
  // This Destroy comes while the safe point is already at work, so it has to go on until nothing
  // is left to end; one Tick then finishes both.
  b->On("OnDestroy", [&] { rt.Destroy(a->gameObject()); });
  rt.Destroy(bObj);
  rt.Tick(kFrame);
  EXPECT_EQ(coretest::Count(j, "a.OnDestroy"), 1);
  EXPECT_EQ(coretest::Count(j, "b.OnDestroy"), 1);
  EXPECT_TRUE(rt.objects().empty());
}

TEST_F(MidFrame, DestroyingAParentTakesItsChildren) {
  GameObject& child = rt.CreateObject("child", &a->gameObject());
  child.AddComponent<Recorder>(j, "child");
  rt.Destroy(a->gameObject());
  rt.Tick(kFrame);
  EXPECT_EQ(coretest::Count(j, "child.OnDestroy"), 1);
  EXPECT_EQ(rt.FindAll("child").size(), 0u);
  // What remains is B; the child went along without a Destroy of its own.
  EXPECT_EQ(rt.objects().size(), 1u);
}

TEST(TimedDestroy, ObjectGoesAfterItsDelayInGameTime) {
  Journal j;
  Runtime rt;
  GameObject& spark = rt.CreateObject("spark");
  spark.AddComponent<Recorder>(j, "s");
  rt.Destroy(spark, 0.5f);
  rt.clock().timeScale = 0;
  for (int i = 0; i < 60; ++i) rt.Tick(kFrame);
  EXPECT_NE(rt.Find("spark"), nullptr) << "paused game time holds the delay";
  rt.clock().timeScale = 1;
  // 27 frames are 0.45 s of game time and six more make 0.55 s, so the 0.5 s delay runs out
  // between the two checks.
  for (int i = 0; i < 27; ++i) rt.Tick(kFrame);
  EXPECT_NE(rt.Find("spark"), nullptr);
  for (int i = 0; i < 6; ++i) rt.Tick(kFrame);
  EXPECT_EQ(rt.Find("spark"), nullptr);
  EXPECT_EQ(coretest::Count(j, "s.OnDestroy"), 1);
}

struct Marker : Component {};

TEST(FindObjectOfType, SkipsInactiveAndDestroyed) {
  Runtime rt;
  GameObject& gone = rt.CreateObject("gone");
  gone.AddComponent<Marker>();
  GameObject& parked = rt.CreateObject("parked");
  parked.AddComponent<Marker>();
  GameObject& underHidden = rt.CreateObject("underHidden", &parked);
  underHidden.AddComponent<Marker>();
  GameObject& removed = rt.CreateObject("removed");
  Marker& removedMarker = removed.AddComponent<Marker>();
  GameObject& live = rt.CreateObject("live");
  Marker& liveMarker = live.AddComponent<Marker>();

  rt.Destroy(gone);  // still listed until the safe point
  // This hides underHidden as well, although its own flag stays on: Find and FindObjectOfType take
  // the parents into account.
  parked.SetActive(false);
  rt.Destroy(removedMarker);
  EXPECT_EQ(removed.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(rt.FindObjectOfType<Marker>(), &liveMarker);
  EXPECT_EQ(rt.FindObjectsOfType<Marker>(), (std::vector<Marker*>{&liveMarker}));
  EXPECT_EQ(rt.Find("underHidden"), nullptr);
  EXPECT_EQ(rt.FindAll("underHidden").size(), 1u) << "FindAll lists inactive objects too";

  rt.Tick(kFrame);
  EXPECT_EQ(rt.FindObjectOfType<Marker>(), &liveMarker);
  live.SetActive(false);
  EXPECT_EQ(rt.FindObjectOfType<Marker>(), nullptr);
}

struct SpecialMarker : Marker {};
struct Other : Component {};

TEST(FindObjectOfType, TypeListsFollowEveryChangeOfComponents) {
  Runtime rt;
  GameObject& a = rt.CreateObject("a");
  Marker& first = a.AddComponent<Marker>();
  a.AddComponent<Other>();
  // This lookup comes before b exists, so a list remembered from it has to pick up the markers
  // attached later.
  EXPECT_EQ(rt.AllOfType<Marker>(), (std::vector<Marker*>{&first}));
  // Attached after a lookup: seen by the next one, subclasses included.
  GameObject& b = rt.CreateObject("b");
  SpecialMarker& special = b.AddComponent<SpecialMarker>();
  EXPECT_EQ(rt.AllOfType<Marker>(), (std::vector<Marker*>{&first, &special}));
  EXPECT_EQ(rt.AllOfType<SpecialMarker>(), (std::vector<SpecialMarker*>{&special}));
  EXPECT_EQ(rt.AllOfType<Other>().size(), 1u);
  // One attached after the last lookup of its type, with others freed at
  // the same safe point.
  Other& late = rt.CreateObject("c").AddComponent<Other>();
  // Destroyed ones stay listed until the safe point, then are gone.
  rt.Destroy(first);
  rt.Destroy(b);
  // AllOfType still returns both doomed markers, whereas FindObjectsOfType leaves them out.
  EXPECT_EQ(rt.AllOfType<Marker>().size(), 2u);
  EXPECT_EQ(rt.FindObjectsOfType<Marker>(), (std::vector<Marker*>{}));
  rt.Tick(kFrame);
  EXPECT_TRUE(rt.AllOfType<Marker>().empty());
  EXPECT_TRUE(rt.AllOfType<SpecialMarker>().empty());
  // Object a lost just its Marker, so its Other remains, with late listed after it.
  ASSERT_EQ(rt.AllOfType<Other>().size(), 2u);
  EXPECT_EQ(rt.AllOfType<Other>()[1], &late);
  Marker& again = a.AddComponent<Marker>();
  EXPECT_EQ(rt.FindObjectOfType<Marker>(), &again);
}

// Asked before and after each change, the answer follows the object's own
// flag, its parents' flags and a move to another parent.
TEST(ActiveInHierarchy, FollowsFlagsAndMovesToOtherParents) {
  Runtime rt;
  GameObject& root = rt.CreateObject("root");
  GameObject& mid = rt.CreateObject("mid", &root);
  GameObject& leaf = rt.CreateObject("leaf", &mid);
  GameObject& other = rt.CreateObject("other");
  EXPECT_TRUE(leaf.activeInHierarchy());
  root.SetActive(false);
  EXPECT_FALSE(mid.activeInHierarchy());
  EXPECT_FALSE(leaf.activeInHierarchy());
  // The leaf's own flag is on throughout, so leaving the inactive branch makes it active with no
  // SetActive call.
  leaf.SetParent(&other);
  EXPECT_TRUE(leaf.activeInHierarchy());
  other.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  leaf.SetParent(nullptr);
  EXPECT_TRUE(leaf.activeInHierarchy());
  // The flag of mid is on too; the answer comes from root, two levels up.
  leaf.SetParent(&mid);
  EXPECT_FALSE(leaf.activeInHierarchy());
  root.SetActive(true);
  EXPECT_TRUE(mid.activeInHierarchy());
  EXPECT_TRUE(leaf.activeInHierarchy());
}

}  // namespace
}  // namespace ps
