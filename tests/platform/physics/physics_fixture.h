// A headless runtime with the real Bullet world installed, and helpers to
// put boxes in it and run fixed steps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/physics.h"
#include "core/runtime.h"
#include "platform/physics/bullet_physics.h"

namespace ps::test {

// Writes down every physics event its object hears, as "enter colBody",
// "stay front", "exit front", "hit wall/Obstacle".
class EventLog : public Component {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter(Collider& c) override { events.push_back("enter " + Name(c)); }
  void OnTriggerStay(Collider& c) override { events.push_back("stay " + Name(c)); }
  void OnTriggerExit(Collider& c) override { events.push_back("exit " + Name(c)); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("hit " + c.gameObject->name() + "/" + c.gameObject->tag());
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (auto& e : events) n += e == event;
    return n;
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }

 private:
  static std::string Name(const Collider& c) { return c.gameObject().name(); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { rt.SetPhysics(&world); }

  static constexpr float kStep = 1.0f / 60;

  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Tick(kStep);
  }
  void Seconds(float s) { Steps(static_cast<int>(s * 60 + 0.5f)); }

  // A box collider on its own object; static unless given a body.
  BoxCollider& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false,
                   GameObject* parent = nullptr) {
    GameObject& o = rt.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
  }
  // A flat slab whose top is at y = 0.
  GameObject& Ground(float size = 200) {
    return Box("ground", {0, -0.5f, 0}, {size, 1, size}).gameObject();
  }

  Runtime rt;
  BulletPhysics world;
};

}  // namespace ps::test
