// The runtime that stands in for a game engine: it owns every object, runs
// the frame in a fixed order and holds the services (clocks, input, prefs,
// platform, scenes, routines, tweens). One runtime is current at a time;
// game code reaches it through its components or Runtime::Get().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/analytics_events.h"
#include "core/camera.h"
#include "core/clock.h"
#include "core/game_object.h"
#include "core/http.h"
#include "core/input.h"
#include "core/main_thread_queue.h"
#include "core/memory_prefs.h"
#include "core/notification_schedule.h"
#include "core/notification_service.h"
#include "core/physics.h"
#include "core/pictures.h"
#include "core/platform.h"
#include "core/routine.h"
#include "core/scene_manager.h"
#include "core/tween.h"

namespace ps {

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime made last and still alive.
  static Runtime* Current();
  static Runtime& Get();

  // --- objects
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Marks the object and its children; they are gone at the frame's safe
  // point. With a delay, after that many seconds of game time.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  GameObject* Find(std::string_view name) const;  // first active object of that name
  std::vector<GameObject*> FindAll(std::string_view name) const;
  template <class T>
  T* FindObjectOfType() const {
    for (T* t : AllOfType<T>())
      if (!t->destroyed_ && t->gameObject_->activeInHierarchy()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (T* t : AllOfType<T>())
      if (!t->destroyed_ && t->gameObject_->activeInHierarchy()) out.push_back(t);
    return out;
  }
  // Every registered component that is a T, destroyed and inactive ones
  // too, in creation order. Kept from one lookup to the next: components
  // made since are tested for their type, and the safe point drops the
  // freed ones, so a lookup each frame does not test every component's type;
  // the list is not to be kept across a change.
  template <class T>
  const std::vector<T*>& AllOfType() const {
    auto& slot = typeLists_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<TypeList<T>>();
    auto& list = static_cast<TypeList<T>&>(*slot);
    list.CatchUp(components_);
    return list.items;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  const std::vector<Component*>& components() const { return components_; }

  // While a build scope is open, new components are not woken; closing the
  // outermost scope wakes everything that is due, in creation order. Scene
  // and prefab builders run inside one so their references are wired first.
  class BuildScope {
   public:
    explicit BuildScope(Runtime& rt) : rt_(rt) { ++rt_.building_; }
    ~BuildScope() {
      if (--rt_.building_ == 0) rt_.WakeDue();
    }

   private:
    Runtime& rt_;
  };
  bool building() const { return building_ > 0; }

  // --- the frame
  // One frame with `realDelta` seconds of real time passed.
  void Tick(float realDelta);
  // Destroys what is marked and applies a pending scene load.
  void SafePoint();
  // The physics world stepped at each fixed step; none by default.
  void SetPhysics(PhysicsWorld* physics) { physics_ = physics; }
  PhysicsWorld* physics() const { return physics_; }
  // The HTTP client polled at the start of each frame; with none installed
  // an offline one that fails every request.
  void SetHttp(Http* http) { http_ = http ? http : &ownHttp_; }
  Http& http() { return *http_; }
  // The picture client polled after Http; with none installed an offline
  // one that fails every fetch.
  void SetPictures(Pictures* pictures) { pictures_ = pictures ? pictures : &ownPictures_; }
  Pictures& pictures() { return *pictures_; }
  // Work handed over from other threads (an SDK's events), run at the start
  // of the next frame on the main thread, in the order posted.
  MainThreadQueue& mainThread() { return mainThread_; }
  // Sends OnApplicationFocus to every active component.
  void SetFocus(bool focused);

  // --- services
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Input& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }
  Tweens& tweens() { return tweens_; }
  SceneManager& scenes() { return scenes_; }
  RenderSettings& renderSettings() { return renderSettings_; }

  Prefs& prefs() { return *prefs_; }
  void SetPrefs(Prefs* prefs) { prefs_ = prefs ? prefs : &ownPrefs_; }
  Platform& platform() { return *platform_; }
  void SetPlatform(Platform* platform) { platform_ = platform ? platform : &ownPlatform_; }
  // Local notifications: the schedule (the progress database in the app)
  // and the service that shows them (none by default).
  NotificationSchedule& notificationSchedule() { return *schedule_; }
  void SetNotificationSchedule(NotificationSchedule* s) { schedule_ = s ? s : &ownSchedule_; }
  NotificationService& notifications() { return *notifications_; }
  void SetNotifications(NotificationService* n) { notifications_ = n ? n : &ownNotifications_; }
  // Analytics events not yet sent (the progress database in the app).
  AnalyticsEvents& analyticsEvents() { return *analyticsEvents_; }
  void SetAnalyticsEvents(AnalyticsEvents* e) { analyticsEvents_ = e ? e : &ownAnalyticsEvents_; }
  const DateTimeSource& dateTime() const { return *dateTime_; }
  void SetDateTime(const DateTimeSource* source) { dateTime_ = source ? source : &systemDateTime_; }

  // The master volume of everything (0..1).
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float v) { masterVolume_ = v; }

  // Delayed named-method calls (Component::Invoke).
  void Invoke(Component& target, std::string_view method, float delay);
  void CancelInvoke(const Component& target, std::string_view method = {});
  bool IsInvoking(const Component& target, std::string_view method) const;

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  void Register(Component* c);
  void Wake(Component& c);  // Awake, then OnEnable when enabled
  void WakeDue();
  void Disable(Component& c);  // OnDisable when it was enabled; routines end
  void RunStarts();
  // Moves the newly woken components into the frame loops' lists.
  void AdmitWoken();
  // Calls `hook` on the started, active components of `list` that have not
  // shown (by `skip`) that they lack it, and drops those that have.
  template <bool Component::*skip>
  static void RunHook(std::vector<Component*>& list, void (Component::*hook)());
  void RunInvokes();
  void RunTimedDestroys();
  void DestroyScene(int scene);
  void MarkDestroyed(GameObject& object);

  struct PendingInvoke {
    Component* target;
    std::string method;
    double due;
  };
  struct TimedDestroy {
    GameObject* object;
    double due;
  };

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order
  struct TypeListBase {
    virtual ~TypeListBase() = default;
    virtual void Clear() = 0;
    virtual void DropDestroyed() = 0;
    virtual void CatchUp(const std::vector<Component*>& all) = 0;
    std::size_t scanned = 0;  // how many of components_, from the first, were tested
  };
  template <class T>
  struct TypeList : TypeListBase {
    std::vector<T*> items;
    void Clear() override {
      items.clear();
      scanned = 0;
    }
    void CatchUp(const std::vector<Component*>& all) override {
      for (; scanned < all.size(); ++scanned)
        if (auto* t = dynamic_cast<T*>(all[scanned])) items.push_back(t);
    }
    void DropDestroyed() override {
      std::erase_if(items, [](T* t) { return static_cast<const Component*>(t)->destroyed(); });
    }
  };
  mutable std::unordered_map<std::type_index, std::unique_ptr<TypeListBase>> typeLists_;
  // Subsets of components_, in the same order, so the frame loops skip the
  // many components that never woke (inactive levels) or will never take
  // part again. A component joins them when it first wakes.
  std::vector<Component*> woken_;
  std::uint64_t nextOrder_ = 0;
  std::vector<Component*> unstarted_;
  // The flags' change counts when unstarted_ was last looked through; none yet.
  std::pair<std::uint64_t, std::uint64_t> startsCheckedAt_{~std::uint64_t{0}, 0};
  // The hook lists hold started components only: one that woke but never
  // started (an inactive panel's) joins them when it starts.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Component*> startedNow_;
  std::vector<PendingInvoke> invokes_;
  std::vector<TimedDestroy> timedDestroys_;
  bool anyDestroyed_ = false;
  bool tearingDown_ = false;
  int building_ = 0;

  Clock clock_;
  Input input_;
  RoutineScheduler routines_;
  Tweens tweens_;
  SceneManager scenes_{*this};
  RenderSettings renderSettings_;
  MemoryPrefs ownPrefs_;
  Prefs* prefs_ = &ownPrefs_;
  Platform ownPlatform_;
  Platform* platform_ = &ownPlatform_;
  MemoryNotificationSchedule ownSchedule_;
  NotificationSchedule* schedule_ = &ownSchedule_;
  NoNotificationService ownNotifications_;
  NotificationService* notifications_ = &ownNotifications_;
  MemoryAnalyticsEvents ownAnalyticsEvents_;
  AnalyticsEvents* analyticsEvents_ = &ownAnalyticsEvents_;
  SystemDateTime systemDateTime_;
  const DateTimeSource* dateTime_ = &systemDateTime_;
  PhysicsWorld* physics_ = nullptr;
  OfflineHttp ownHttp_;
  Http* http_ = &ownHttp_;
  OfflinePictures ownPictures_;
  Pictures* pictures_ = &ownPictures_;
  MainThreadQueue mainThread_;
  float masterVolume_ = 1;
  double fixedAccumulator_ = 0;
  Runtime* previous_ = nullptr;
};

// Short forms for game code, which always runs inside the current runtime.
inline double GameTime() { return Runtime::Get().clock().time; }
inline double RealTime() { return Runtime::Get().clock().unscaledTime; }

}  // namespace ps
