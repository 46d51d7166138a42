// The menu's 3D side: a camera with a main and a showroom view, a stage with
// the default car, the showroom models on turntables, and the music.
#include <string>

#include "core/animator.h"
#include "core/audio.h"
#include "core/camera.h"
#include "core/mesh_renderer.h"
#include "core/runtime.h"
#include "menu/menu.h"
#include "menu/menu_camera_rig.h"
#include "menu/turntable.h"
#include "scenes/menu_parts.h"
#include "scenes/mesh_object.h"
#include "scenes/placeholder_world.h"

namespace ps {
namespace {

// Builds a template's model under the stage, hidden until it is on display.
GameObject* Model(Runtime& rt, const Prefab& prefab, GameObject& holder, bool shown) {
  GameObject* car = prefab.Instantiate(rt);
  if (!car) return nullptr;
  car->SetParent(&holder);
  car->transform().SetLocalPosition({0.2f, 1.48f, 0.69f});
  car->AddComponent<Turntable>();
  car->SetActive(shown);
  return car;
}

}  // namespace

void BuildMenuWorld(Runtime& rt, Menu& menu) {
  GameObject& cam = rt.CreateObject("cam");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  cam.AddComponent<Animator>();
  auto& rig = cam.AddComponent<MenuCameraRig>();
  rig.views = {{{-7.0f, 3.6f, 9.0f}, {13, 106, 0}},  // the main screen, the stage to one side
               {{0.2f, 3.0f, 6.2f}, {14, 180, 0}}};  // the showroom, the model in the middle
  menu.showroom.cam = &cam;

  MeshObject(rt, nullptr,
             {.name = "menuGround",
              .size = {40, 1, 40},
              .color = Color::Hex(0x4a4d52),
              .shape = MeshRenderer::Shape::kPlane});
  MeshObject(rt, nullptr,
             {.name = "showroomStage",
              .position = {0, 0.5f, 0},
              .size = {6, 1, 6},
              .color = Color::Hex(0x3b5068),
              .shape = MeshRenderer::Shape::kCylinder});
  GameObject& holder = rt.CreateObject("carHolder");

  PlaceholderVehicles vehicles = BuildPlaceholderVehicles();
  if (vehicles.rally.size() > 1)
    if (GameObject* car = Model(rt, vehicles.rally[1], holder, true)) {
      car->SetName("defaultCar");
      menu.showroom.defaultCar = car;
    }
  menu.showroom.rallyCars = {nullptr};
  menu.showroom.retroCars = {nullptr};
  for (std::size_t n = 1; n < vehicles.rally.size(); ++n)
    menu.showroom.rallyCars.push_back(Model(rt, vehicles.rally[n], holder, false));
  for (std::size_t n = 1; n < vehicles.retro.size(); ++n)
    menu.showroom.retroCars.push_back(Model(rt, vehicles.retro[n], holder, false));

  GameObject& music = rt.CreateObject("bgSource");
  auto& source = music.AddComponent<AudioSource>();
  source.clip = "MenuMusic";
  source.isMusic = true;
  source.loop = true;
  menu.bgSource = &source;
}

}  // namespace ps
