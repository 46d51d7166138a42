/*
 * Opens the SDL window with its OpenGL context and feeds SDL's events to the runtime. PumpEvents
 * drains the queue through Handle, which turns keys and pad input into control commands by way of
 * mapper_, sends left clicks to presser_, and keeps pointer and tilt state that is written to the
 * runtime once the queue is empty. Pointer positions and the viewport go through the same
 * Letterbox fit, so a click lands on what is drawn there. FrameDone feeds frame times to a trial
 * that settles whether a software renderer's threads are pinned.
 */
#include "platform/desktop/desktop_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/log.h"
#include "core/runtime.h"
#include "platform/desktop/raster_threads.h"
#include "platform/desktop/raster_trial.h"

namespace ps {
namespace {

// "Left Shift" -> "LeftShift": the names the bindings use.
std::string KeyInputName(SDL_Keycode key) {
  // Copied into a string at once, as SDL may reuse its buffer on the next call. A key SDL has no
  // name for gives an empty string.
  std::string name = SDL_GetKeyName(key);
  std::erase(name, ' ');
  return name;
}

// SDL keeps these attributes globally and reads them when a context is created, so profile and
// version are set afresh on each try: 3.3 for core, 3.0 for ES.
bool MakeContext(SDL_Window* w, bool gles, SDL_GLContext* out) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  *out = SDL_GL_CreateContext(w);
  return *out != nullptr;
}

}  // namespace

struct DesktopWindow::RasterPlacement {
  std::optional<raster_threads::PlacementTrial> trial;  // none: the placement is fixed
  // Also what Unpin needs to undo the pinning, so it must be kept for as long as the threads are
  // pinned.
  std::vector<raster_threads::Placement> pinned;        // empty: not pinned
};

// Returns null with *error filled on failure. Once the DesktopWindow exists, an early return lets
// its destructor clean up whatever was opened; before that, each exit has to clean up for itself.
std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Config& config, InputBindings bindings,
                                                   std::string* error) {
  auto set = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v && *v;
  };
  // Checked first: probing for a display that is not there prints noise.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    *error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  // With no display SDL falls back to drawing off screen, which nobody
  // would see; that is only wanted when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // With SDL_VIDEODRIVER=dummy and the dummy driver running, opening goes on; with the variable
  // unset, the same driver counts as having no display.
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_Quit();
    *error = "no display: neither DISPLAY nor WAYLAND_DISPLAY leads to one";
    return nullptr;
  }
  // Set before the window is created, because on some platforms the window's pixel format is fixed
  // at that moment.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // With a stencil the buffer is 24-bit depth: without one, GLX picks the
  // deepest (32-bit), which costs Mesa's software renderer more per pixel.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  w->raster_ = std::make_unique<RasterPlacement>();
  w->mapper_ = ControlMapper(std::move(bindings));
  // Tried first at the core profile, then the context is remade as GLES 3.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  auto open = [&] {
    return SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            config.width, config.height,
                            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  };
  w->window_ = open();
  if (!w->window_) {  // a display with no stencil to offer
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    w->window_ = open();
  }
  if (!w->window_) {
    *error = SDL_GetError();
    return nullptr;
  }
  if (!MakeContext(w->window_, false, &w->context_)) {
    w->gles_ = true;
    if (!MakeContext(w->window_, true, &w->context_)) {
      *error = std::string("no OpenGL 3.3 or OpenGL ES 3 context: ") + SDL_GetError();
      return nullptr;
    }
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // A software renderer's threads exist once the context does (see
  // raster_threads.h). Pinned or not is tried on the first frames
  // (raster_trial.h); PARKSHIFT_SPREAD_RASTER=1 pins them, =0 leaves them
  // to the scheduler, to compare.
  const char* spread = SDL_getenv("PARKSHIFT_SPREAD_RASTER");
  const std::string_view fixed = spread ? spread : "";
  // Three cases: "1" pins now, "0" does nothing, and anything else, unset included, starts a
  // trial, but only if Plan finds threads to place. Without a trial FrameDone returns at once.
  if (fixed == "1") {
    w->PinRaster(true);
  } else if (fixed != "0" && !raster_threads::Plan(raster_threads::OwnThreads(),
                                                   raster_threads::kSoftwareRasterPrefix,
                                                   raster_threads::AllowedCpus())
                                  .empty()) {
    w->raster_->trial.emplace();
  }
  // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  SDL_SetWindowMinimumSize(w->window_, 320, 180);
  return w;
}

// A non-empty list is itself the record of being pinned, so asking for the present state does
// nothing. If Spread places no thread the list stays empty, and the next request to pin tries
// again.
void DesktopWindow::PinRaster(bool pin) {
  std::vector<raster_threads::Placement>& pinned = raster_->pinned;
  if (pin == !pinned.empty()) return;
  if (pin) {
    pinned = raster_threads::Spread(raster_threads::kSoftwareRasterPrefix);
  } else {
    raster_threads::Unpin(pinned);
    pinned.clear();
  }
}

// Each time goes to the trial before its wish for the next frame is applied, so the call that
// decides it also leaves the threads in the chosen placement.
void DesktopWindow::FrameDone(double frameMs) {
  auto& trial = raster_->trial;
  if (!trial || trial->decided()) return;
  trial->Feed(frameMs);
  PinRaster(trial->pinned());
  if (trial->decided()) {
    log::Debug("software raster threads " +
               std::string(trial->pinned() ? "pinned" : "left to the scheduler") +
               ": 90th percentile frame " + std::to_string(trial->pinnedP90()) + " ms pinned, " +
               std::to_string(trial->freeP90()) + " ms not");
  }
}

const char* DesktopWindow::rasterPlacement() const {
  if (raster_->trial && !raster_->trial->decided()) return "trying";
  return raster_->pinned.empty() ? "free" : "pinned";
}

// Copes with a window that was only partly opened. Pads, context and window go before the
// subsystems they depend on, and the context before its window.
DesktopWindow::~DesktopWindow() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

int DesktopWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int DesktopWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

Letterbox DesktopWindow::UseCanvasViewport() const {
  Letterbox box = Letterbox::Fit(drawableWidth(), drawableHeight());
  glViewport(box.x, box.y, box.width, box.height);
  return box;
}

// Mouse events come in window points, while the letterbox is fitted in pixels. A 1280-point window
// with a 2560-pixel drawable gives perPoint = 2; a zero width falls back to 1 rather than dividing
// by it.
Vec2 DesktopWindow::CanvasPoint(int windowX, int windowY) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  const int dw = drawableWidth(), dh = drawableHeight();
  const float perPoint = ww > 0 ? static_cast<float>(dw) / ww : 1;
  return Letterbox::Fit(dw, dh).ToCanvas(static_cast<float>(windowX), static_cast<float>(windowY),
                                         dh, perPoint);
}

void DesktopWindow::PumpEvents(Runtime& rt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(rt, e);
  rt.input().SetPointer(pointer_, pointerHeld_);
  // Tilt on a desktop: the pad's stick, else the pointer's distance from
  // the middle while the right button is held.
  float tilt = 0;
  // A connected pad wins even with its stick centred. Otherwise a pointer three quarters of the
  // way across the canvas gives (0.75 - 0.5) / 0.5 = 0.5, and with the right button up the tilt
  // returns to 0.
  if (!pads_.empty())
    tilt = padTilt_;
  else if (tiltHeld_)
    tilt = Clamp((pointer_.x - kReferenceCanvas.x / 2) / (kReferenceCanvas.x / 2), -1, 1);
  rt.input().SetAcceleration({tilt, 0, 0});
}

void DesktopWindow::Handle(Runtime& rt, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      rt.platform().Quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) rt.SetFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go while away would otherwise stay held.
        ApplyControlCommands(rt, mapper_.ReleaseAll());
        // Must come before the flags are cleared, since pointerHeld_ tells whether a widget is
        // still owed its pointer up.
        if (pointerHeld_) presser_.Up(rt);
        pointerHeld_ = tiltHeld_ = false;
        rt.SetFocus(false);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is dropped so that a held key reaches the mapper as one press and one release.
      if (e.key.repeat) break;
      if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
      ApplyControlCommands(rt,
                           mapper_.Input(KeyInputName(e.key.keysym.sym), e.type == SDL_KEYDOWN));
      break;
    case SDL_MOUSEMOTION:
      pointer_ = CanvasPoint(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEWHEEL: {
      // Either axis: a wheel turned up, or a swipe to the left, goes back.
      const float notches = e.wheel.preciseY != 0 ? e.wheel.preciseY : -e.wheel.preciseX;
      // A flipped direction means the system has already reversed the values, so the sign is
      // turned back. A preciseX of -1 with no vertical movement counts as +1 notch, or -1 when
      // flipped.
      rt.input().AddScroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Refreshed from the click itself, so the press doesn't depend on an earlier motion event.
      pointer_ = CanvasPoint(e.button.x, e.button.y);
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_RIGHT) tiltHeld_ = down;
      if (e.button.button != SDL_BUTTON_LEFT) break;
      pointerHeld_ = down;
      if (down)
        presser_.Down(rt, pointer_);
      else
        presser_.Up(rt);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Here "which" is a device index, but in the removal event it is an instance id, hence the
      // lookup there. SDL also sends this event for pads already plugged in at start, so no
      // separate scan is needed.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          pads_.erase(it);
          // Input names don't say which pad they came from, so everything held is released;
          // otherwise a button down at unplugging would never come up.
          ApplyControlCommands(rt, mapper_.ReleaseAll());
          padTilt_ = 0;
          break;
        }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const char* name = SDL_GameControllerGetStringForButton(
              static_cast<SDL_GameControllerButton>(e.cbutton.button)))
        ApplyControlCommands(
            rt, mapper_.Input(std::string("pad:") + name, e.type == SDL_CONTROLLERBUTTONDOWN));
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // The axis runs from -32768 to 32767, so the lowest value would come out just below -1
      // without the max.
      const float v = std::max(-1.0f, e.caxis.value / 32767.0f);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) padTilt_ = v;
      if (const char* name =
              SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis)))
        ApplyControlCommands(rt, mapper_.Axis(std::string("pad:") + name, v));
      break;
    }
    default:
      break;
  }
}

void DesktopWindow::Swap() { SDL_GL_SwapWindow(window_); }

void DesktopWindow::ToggleFullscreen() {
  // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts as
  // full.
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Returns tightly packed RGBA, top row first. It reads the back buffer, whose contents are
// undefined after a swap, so call it after drawing and before Swap.
std::vector<std::uint8_t> DesktopWindow::ReadPixels(int* width, int* height) const {
  const int w = drawableWidth(), h = drawableHeight();
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows start at the bottom.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  // Swaps rows from both ends towards the middle: with h = 5, rows 0 and 4, then 1 and 3, while
  // row 2 stays.
  for (int y = 0; y < h / 2; ++y)
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.begin() + (h - 1 - y) * row);
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // the frame is opaque
  *width = w;
  *height = h;
  return pixels;
}

}  // namespace ps
