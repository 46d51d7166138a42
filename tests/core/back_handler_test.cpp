/*
 * Presses the back key on stacked pages and records who reacts. Each page logs its name and closes
 * itself, so repeated presses work down the stack, and the scene reacts once no page is left. The
 * shared log therefore holds the order of handling.
 */
#include "core/back_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/ui.h"

namespace ps {
namespace {

// A scene controller's back key, as the menu and the level read it.
class SceneBack : public Component {
 public:
  explicit SceneBack(std::vector<std::string>& log) : log_(log) {}
  void Update() override {
    // Asks before reading the key, or a press meant for a page would reach the scene as well.
    if (BackHandler::AnyUp(runtime())) return;
    if (runtime().input().GetKeyDown(Key::kEscape)) log_.push_back("scene");
  }

 private:
  std::vector<std::string>& log_;
};

struct Pages {
  Runtime rt;
  std::vector<std::string> log;
  // Each page gets its own canvas, since it is the canvas that carries the sort order.
  GameObject* Page(const std::string& name, int sortOrder) {
    GameObject& canvas = rt.CreateObject(name + "Canvas");
    canvas.AddComponent<Canvas>().sortOrder = sortOrder;
    GameObject& page = rt.CreateObject(name, &canvas);
    // The name is copied because the callback runs after this call has returned.
    page.AddComponent<BackHandler>().onBack = [this, &page, name] {
      log.push_back(name);
      page.SetActive(false);
    };
    return &page;
  }
  void Scene() { rt.CreateObject("scene").AddComponent<SceneBack>(log); }
  // One frame with the key down and one with it up, so the next call is a new press.
  void Back() {
    rt.input().SetKey(Key::kEscape, true);
    rt.Tick(1 / 60.0f);
    rt.input().EndFrame();
    rt.input().SetKey(Key::kEscape, false);
    rt.Tick(1 / 60.0f);
    rt.input().EndFrame();
  }
};

TEST(BackHandler, EachPressGoesToThePageInFrontThenToTheScene) {
  // Whichever updates first, the scene or the pages, the result is the same.
  for (bool sceneFirst : {true, false}) {
    Pages p;
    {
      Runtime::BuildScope scope(p.rt);
      if (sceneFirst) p.Scene();
      // Created in the order 10, 60, 50, so neither creation order nor its reverse gives the
      // expected 60, 50, 10.
      p.Page("shop", 10);
      p.Page("sheet", 60);
      p.Page("freeCoins", 50);
      if (!sceneFirst) p.Scene();
    }
    p.rt.Tick(1 / 60.0f);
    for (int i = 0; i < 4; ++i) p.Back();
    EXPECT_EQ(p.log, (std::vector<std::string>{"sheet", "freeCoins", "shop", "scene"}))
        << (sceneFirst ? "scene made first" : "pages made first");
  }
}

TEST(BackHandler, AnInactivePageHearsNothing) {
  Pages p;
  GameObject* hidden = nullptr;
  {
    Runtime::BuildScope scope(p.rt);
    p.Scene();
    hidden = p.Page("exit", 90);
    // Hidden before the first tick, despite its high sort order.
    hidden->SetActive(false);
  }
  p.rt.Tick(1 / 60.0f);
  EXPECT_EQ(BackHandler::Front(p.rt), nullptr);
  p.Back();
  EXPECT_EQ(p.log, std::vector<std::string>{"scene"});
}

}  // namespace
}  // namespace ps
