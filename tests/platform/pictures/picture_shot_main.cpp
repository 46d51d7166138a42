// picture_shot RAW_URL IMAGE_URL OUT.png: a window with one canvas, a
// RawImage whose texture is RAW_URL on the left half and an Image whose
// sprite is IMAGE_URL on the right, drawn by the game's renderer with the
// game's picture client once both pictures have arrived; the frame goes to
// OUT.png. Exit 0 when shot, 1 when a picture failed, 3 with no window.
#include <chrono>
#include <cstdio>
#include <string>

#include "core/runtime.h"
#include "core/ui.h"
#include "platform/desktop/desktop_window.h"
#include "platform/http/curl_http.h"
#include "platform/pictures/stb_pictures.h"
#include "platform/render/frame_renderer.h"
#include "platform/render/png_file.h"

namespace {

ps::GameObject& Widget(ps::Runtime& rt, ps::GameObject& canvas, const char* name, ps::Vec2 centre,
                       ps::Vec2 size) {
  ps::GameObject& o = rt.CreateObject(name, &canvas);
  auto& t = o.AddComponent<ps::RectTransform>();
  t.anchorMin = t.anchorMax = {0, 0};
  t.sizeDelta = size;
  t.SetAnchoredPosition(centre);
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: picture_shot RAW_URL IMAGE_URL OUT.png\n");
    return 2;
  }
  const std::string rawUrl = argv[1], imageUrl = argv[2], out = argv[3];
  std::string error;
  ps::DesktopWindow::Config config;
  config.vsync = false;
  auto window = ps::DesktopWindow::Open(config, {}, &error);
  if (!window) {
    std::fprintf(stderr, "picture_shot: no window: %s\n", error.c_str());
    return 3;
  }
  auto frame = ps::FrameRenderer::Create(window->gles(), "", "", &error);
  if (!frame) {
    std::fprintf(stderr, "picture_shot: %s\n", error.c_str());
    return 3;
  }
  int code = 0;
  {
    ps::CurlHttp http;
    ps::StbPictures pictures(http);
    ps::Runtime rt;
    rt.SetHttp(&http);
    rt.SetPictures(&pictures);
    ps::GameObject& canvas = rt.CreateObject("canvas");
    canvas.AddComponent<ps::Canvas>();
    Widget(rt, canvas, "raw", {320, 360}, {560, 400}).AddComponent<ps::RawImage>().texture = rawUrl;
    Widget(rt, canvas, "image", {960, 360}, {560, 400}).AddComponent<ps::Image>().sprite = imageUrl;
    // The widgets only name the addresses; the fetches stand for the
    // promo pages that start the downloads and hold the pictures.
    const ps::HttpLimits limits{10, 4 * 1024 * 1024};
    ps::PicturePtr raw = pictures.Fetch(rawUrl, limits), image = pictures.Fetch(imageUrl, limits);
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int drawnAfter = 0;
    while (std::chrono::steady_clock::now() < guard && drawnAfter < 3) {
      window->PumpEvents(rt);
      rt.Tick(1.0f / 60);
      const ps::Letterbox box = window->UseCanvasViewport();
      frame->Draw(rt, box, window->drawableWidth(), window->drawableHeight());
      if (raw->done() && image->done()) ++drawnAfter;
      if (drawnAfter < 3) window->Swap();
    }
    if (!raw->ready() || !image->ready()) {
      std::fprintf(stderr, "picture_shot: %s: %s; %s: %s\n", rawUrl.c_str(), raw->error().c_str(),
                   imageUrl.c_str(), image->error().c_str());
      code = 1;
    }
    int w = 0, h = 0;
    const auto pixels = window->ReadPixels(&w, &h);
    if (!ps::WritePng(out, w, h, pixels)) {
      std::fprintf(stderr, "picture_shot: cannot write %s\n", out.c_str());
      code = 1;
    }
  }
  frame.reset();  // GL objects before their context
  return code;
}
