/*
 * Tests the navigation steps of MenuScreens apart from the menu scene. The bare owner only notes
 * the calls scheduled on it, so a test sees which opening was asked for and when, while no screen
 * really opens. The objects and callbacks wired in by the class below show which screen was moved
 * away, and the tests set currentPage and lastPage by hand to choose the starting point. Further
 * tests cover reopening after a daily claim, the page trace with the back button, and the exit
 * page.
 */
#include <gtest/gtest.h>

#include "core/trace.h"
#include "menu/menu_screens.h"
#include "menu/menu_services.h"
#include "tests/menu/menu_part_fixture.h"

namespace ps::testing {
namespace {

// The delay checks leave room for a frame or two, because scheduled calls run on simulated frames.
constexpr float kFrame = TestGame::kFrame;

class ScreensPartTest : public MenuPartTest {
 protected:
  ScreensPartTest() {
    // The counter is static and outlives a test, so it is put back to zero for each one.
    MenuServices::countSBig = 0;
    screens.title_Menu = &Object("title_Menu");
    screens.rate_Menu = &Object("rate_Menu");
    screens.settingPanel = &Object("settingPanel");
    screens.storePage = &Object("storePage");
    screens.levelSelectPage = &Object("levelSelectPage");
    screens.backBtn = &Object("backBtn");
    screens.closeShowroom = [this] { ++showroomClosed; };
    screens.scrollLevelList = [this] { ++listScrolled; };
  }

  // Which screens the step moved away from where they are shown.
  std::vector<std::string> Closed() {
    // Each screen leaves in its own way: the main and settings screens shrink to scale 0, the
    // store and the list slide to x 2500 and 7000, and the showroom is seen only through its
    // callback. The comparisons are exact, so a tween must have reached its end before this is
    // called.
    std::vector<std::string> closed;
    if (screens.title_Menu->transform().localScale().x == 0) closed.push_back("main");
    if (screens.settingPanel->transform().localScale().x == 0) closed.push_back("settings");
    if (screens.storePage->transform().localPosition().x == 2500) closed.push_back("store");
    if (screens.levelSelectPage->transform().localPosition().x == 7000) closed.push_back("list");
    if (showroomClosed > 0) closed.push_back("showroom");
    return closed;
  }

  // screens is constructed from services, so services has to be declared first.
  MenuServices services{*owner};
  MenuScreens screens{*owner, services};
  int showroomClosed = 0;
  int listScrolled = 0;
};

TEST_F(ScreensPartTest, EachMoveClosesTheOpenScreenAndOpensTheNextByNameAfterItsDelay) {
  using Step = void (MenuScreens::*)();
  struct Case {
    const char* page;
    const char* lastPage;
    Step step;
    const char* opens;  // null: nothing
    float delay;
    const char* closes;  // null: nothing
  };
  // OnShop chooses what to close from currentPage, OnShopClose chooses what to open from lastPage,
  // and HandleBackEvent acts as the close step of the current page. For example, back in the shop
  // with lastPage PlayerSelection closes the store and calls TweenPlayerSelection after 0.3 s,
  // just as OnShopClose does.
  const Case cases[] = {
      {"Menu", "", &MenuScreens::OnPlayAtMenu, "TweenLevelSelection", 0.6f, "main"},
      {"Menu", "", &MenuScreens::OnSettingOpen, "TweenSettings", 0.25f, "main"},
      {"Settings", "", &MenuScreens::OnSettingsClose, "TweenMenu", 0.25f, "settings"},
      {"Menu", "", &MenuScreens::OnShop, "TweenStore", 0.6f, "main"},
      {"LevelSelection", "", &MenuScreens::OnShop, "TweenStore", 0.6f, "list"},
      {"PlayerSelection", "", &MenuScreens::OnShop, "TweenStore", 0.6f, "showroom"},
      {"Settings", "", &MenuScreens::OnShop, "TweenStore", 0.6f, nullptr},
      {"Shop", "Menu", &MenuScreens::OnShopClose, "TweenMenu", 0.25f, "store"},
      {"Shop", "LevelSelection", &MenuScreens::OnShopClose, "TweenLevelSelection", 0.3f, "store"},
      {"Shop", "PlayerSelection", &MenuScreens::OnShopClose, "TweenPlayerSelection", 0.3f, "store"},
      {"Shop", "Settings", &MenuScreens::OnShopClose, nullptr, 0, "store"},
      {"LevelSelection", "", &MenuScreens::OnLevelSeletionClose, "TweenMenu", 0.35f, "list"},
      {"PlayerSelection", "", &MenuScreens::OnPlayerSelectionClose, "TweenLevelSelection", 0.465f,
       "showroom"},
      {"Menu", "", &MenuScreens::HandleBackEvent, nullptr, 0, nullptr},
      {"Settings", "", &MenuScreens::HandleBackEvent, "TweenMenu", 0.25f, "settings"},
      {"Shop", "PlayerSelection", &MenuScreens::HandleBackEvent, "TweenPlayerSelection", 0.3f,
       "store"},
      {"LevelSelection", "", &MenuScreens::HandleBackEvent, "TweenMenu", 0.35f, "list"},
      {"PlayerSelection", "", &MenuScreens::HandleBackEvent, "TweenLevelSelection", 0.465f,
       "showroom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " / " + c.lastPage + " / " + (c.opens ? c.opens : "-"));
    owner->calls.clear();
    showroomClosed = 0;
    for (GameObject* o : {screens.title_Menu, screens.settingPanel}) {
      // Stopped before the reset, since a tween left over from the previous case could go on
      // changing the scale afterwards.
      game.rt().tweens().Stop(*o);
      o->transform().SetLocalScale({1, 1, 1});
    }
    for (GameObject* o : {screens.storePage, screens.levelSelectPage}) {
      game.rt().tweens().Stop(*o);
      o->transform().SetLocalPosition({0, 0, 0});
    }
    screens.currentPage = c.page;
    screens.lastPage = c.lastPage;
    const double start = Now();

    (screens.*c.step)();
    game.Run(c.delay - 2 * kFrame);
    EXPECT_TRUE(owner->calls.empty()) << "opened before its delay";
    EXPECT_EQ(screens.currentPage, c.page) << "the part names the old screen until the next opens";
    game.Run(1.2f);
    if (c.opens) {
      // Comparing the whole list also rules out a second opening, and the assert protects the read
      // of calls[0] below.
      ASSERT_EQ(Called(), std::vector<std::string>{c.opens});
      EXPECT_NEAR(owner->calls[0].at - start, c.delay, kFrame + 1e-6);
    } else {
      EXPECT_TRUE(owner->calls.empty());
    }
    EXPECT_EQ(Closed(), c.closes ? std::vector<std::string>{c.closes} : std::vector<std::string>{});
  }
}

TEST_F(ScreensPartTest, ADailyClaimReopensOnlyTheListOrTheMainScreen) {
  struct Case {
    const char* page;
    const char* after;
    bool mainAd;  // the main screen's opening counts and asks for its ad
    bool scrolled;
  };
  // An empty page, with no screen opened yet, is treated as the main screen.
  const Case cases[] = {
      {"", "Menu", true, false},
      {"Menu", "Menu", true, false},
      {"LevelSelection", "LevelSelection", false, true},
      {"Settings", "Settings", false, false},
      {"Shop", "Shop", false, false},
      {"PlayerSelection", "PlayerSelection", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    screens.currentPage = c.page;
    // The count runs on from case to case, so only the difference is checked.
    const int openings = MenuServices::countSBig;
    listScrolled = 0;
    screens.ReopenAfterDailyClaim();
    EXPECT_EQ(screens.currentPage, c.after);
    EXPECT_EQ(MenuServices::countSBig, openings + (c.mainAd ? 1 : 0));
    EXPECT_EQ(listScrolled, c.scrolled ? 1 : 0);
  }
}

TEST_F(ScreensPartTest, APageIsTracedOnceAndTheBackButtonHidesOnlyOnTheMainScreen) {
  std::vector<std::string> pages;
  trace::SetSink([&](const nlohmann::json& e) {
    if (e["ev"] == "page") pages.push_back(e["name"]);
  });
  // Six calls leave four events: a repeated name is not traced, but Menu appears twice because
  // Shop came between.
  for (const char* page : {"Menu", "Menu", "Shop", "Shop", "Menu", "PlayerSelection"}) {
    screens.SetCurrentPage(page);
    EXPECT_EQ(screens.backBtn->activeSelf(), std::string(page) != "Menu") << page;
  }
  // The sink refers to the local vector, so it has to be removed before the test returns.
  trace::SetSink(nullptr);
  EXPECT_EQ(pages, (std::vector<std::string>{"Menu", "Shop", "Menu", "PlayerSelection"}));
}

TEST_F(ScreensPartTest, TheBackKeysExitPageTogglesWithoutAHub) {
  GameObject& exit = Object("exitPage");
  exit.SetActive(false);
  screens.exitPage = &exit;
  screens.HandleExitPage();
  EXPECT_TRUE(exit.activeSelf());
  screens.HandleExitPage();
  EXPECT_FALSE(exit.activeSelf());
  screens.exitPage = nullptr;
  screens.HandleExitPage();  // no page wired: nothing to show, nothing breaks
}

}  // namespace
}  // namespace ps::testing
