// The SDL2 window.
#include "pc/host/window.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cp866/cp866.h"
#include "pc/host/display.h"
#include "pc/host/sdl_keys.h"
#include "pc/input/input_queue.h"
#include "pc/video/screen_image.h"

namespace pc {

namespace {

// The smallest window: the 4:3 picture one window pixel wide for each
// screen column.
constexpr int kMinimumWidth = kScreenWidth;
constexpr int kMinimumHeight = kScreenWidth * 3 / 4;

// Standard error led to /dev/null while it lives.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

struct Window::Impl {
  MachineBlock& m;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_AudioDeviceID audio = 0;
  double phase = 0;
  int audio_rate = 44100;
  std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(display::kPixels);
  display::ScreenWatch watch;
  bool redraw = true;
  bool closed = false;
  std::uint8_t text_scan = 0;  // the key whose typed character is awaited
  bool text_expected = false;
  long frames = 0;

  explicit Impl(MachineBlock& machine) : m(machine) {}
  ~Impl() {
    if (audio) SDL_CloseAudioDevice(audio);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  void Push(HostEvent e) { input::Push(m.input, e); }

  // The 4:3 picture inside the window, centred.
  SDL_Rect Picture() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Rect r{0, 0, w, w * 3 / 4};
    if (r.h > h) r = {0, 0, h * 4 / 3, h};
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
  }

  void MouseAt(int wx, int wy) {
    // Window pixels and renderer pixels differ on scaled displays.
    int ww = 0, wh = 0, rw = 0, rh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &rw, &rh);
    if (ww > 0 && wh > 0) {
      wx = wx * rw / ww;
      wy = wy * rh / wh;
    }
    const SDL_Rect r = Picture();
    if (r.w <= 0 || r.h <= 0) return;
    const int x = std::clamp((wx - r.x) * kScreenWidth / r.w, 0, kScreenWidth - 1);
    const int y = std::clamp((wy - r.y) * kScreenHeight / r.h, 0, kScreenHeight - 1);
    Push({kHostMouseMove, 0, 0, 0, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  }

  void Key(const SDL_KeyboardEvent& k) {
    const PcKey key = PcKeyOfSdl(k.keysym.scancode);
    if (key.scan == 0) return;
    std::uint8_t flags = key.extended ? kHostExtended : 0;
    if (k.type == SDL_KEYDOWN) {
      // A typing key without Ctrl or Alt brings its character as text, in
      // the host's layout; the BIOS table makes the pairs of the others.
      const bool typing = key.typing && (k.keysym.mod & (KMOD_CTRL | KMOD_ALT)) == 0;
      if (typing) flags |= kHostTextFollows;
      text_expected = typing;
      text_scan = key.scan;
      Push({kHostKeyDown, key.scan, flags, 0, 0, 0});
    } else {
      Push({kHostKeyUp, key.scan, flags, 0, 0, 0});
    }
  }

  void Text(const char* utf8) {
    if (!text_expected) return;
    text_expected = false;
    const std::string cp866 = Cp866FromUtf8(utf8);
    for (char c : cp866) Push({kHostText, text_scan, 0, static_cast<std::uint8_t>(c), 0, 0});
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: closed = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
        redraw = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: Key(e.key); break;
      case SDL_TEXTINPUT: Text(e.text.text); break;
      case SDL_MOUSEMOTION: MouseAt(e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        MouseAt(e.button.x, e.button.y);
        Push({kHostMouseButton, static_cast<std::uint8_t>(b),
              static_cast<std::uint8_t>(e.type == SDL_MOUSEBUTTONDOWN ? kHostButtonDown : 0), 0, 0, 0});
        break;
      }
      default: break;
    }
  }

  void Draw() {
    display::RenderScreen(m, frame);
    display::DrawCursor(m, frame);
    SDL_UpdateTexture(texture, nullptr, frame.data(), kScreenWidth * 4);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect r = Picture();
    SDL_RenderCopy(renderer, texture, nullptr, &r);
    SDL_RenderPresent(renderer);
    ++frames;
  }

  // The speaker: a square wave at the tone's frequency, quiet enough.
  static void Fill(void* self, Uint8* stream, int bytes) {
    Impl& w = *static_cast<Impl*>(self);
    auto* out = reinterpret_cast<Sint16*>(stream);
    const int n = bytes / 2;
    const std::uint32_t hz = std::atomic_ref<std::uint32_t>(w.m.speaker.hz).load(std::memory_order_relaxed);
    const bool muted = std::atomic_ref<std::uint32_t>(w.m.speaker.muted).load(std::memory_order_relaxed) != 0;
    for (int i = 0; i < n; ++i) {
      if (hz == 0 || muted) {
        out[i] = 0;
        continue;
      }
      w.phase += static_cast<double>(std::max<std::uint32_t>(hz, 20)) / w.audio_rate;
      if (w.phase >= 1.0) w.phase -= 1.0;
      out[i] = w.phase < 0.5 ? 3000 : -3000;
    }
  }

  // The speaker's sound, when the host has a sound device. The audio
  // libraries report a missing device on the terminal themselves; those
  // lines are kept from the user, who hears nothing either way.
  void OpenAudio() {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound device: the run stays silent
    SDL_AudioSpec want{};
    want.freq = audio_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Impl::Fill;
    want.userdata = this;
    SDL_AudioSpec got{};
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (audio) {
      audio_rate = got.freq;
      SDL_PauseAudioDevice(audio, 0);
    }
  }
};

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(MachineBlock& machine, std::string& error) {
  const auto set = [](const char* name) { return std::getenv(name) != nullptr && *std::getenv(name) != '\0'; };
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    error = "no X11 or Wayland display is set";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  // Without a display SDL falls back to drivers that show nothing; those
  // count only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    error = "no X11 or Wayland display is set";
    SDL_Quit();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(machine);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  impl->window = SDL_CreateWindow("QUARTEX", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // Below one pixel of the window for each column of the screen, thin
  // strokes of the letters would drop out.
  if (impl->window) SDL_SetWindowMinimumSize(impl->window, kMinimumWidth, kMinimumHeight);
  if (impl->window) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
  if (impl->renderer)
    impl->texture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      kScreenWidth, kScreenHeight);
  if (!impl->texture) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_ShowCursor(SDL_DISABLE);  // the driver's cursor is drawn in the picture
  SDL_StartTextInput();
  impl->OpenAudio();
  input::Store(machine.input.presenter, 1);
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::Step(int wait_ms) {
  Impl& w = *impl_;
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, wait_ms)) {
    w.Handle(e);
    while (SDL_PollEvent(&e)) w.Handle(e);
  }
  if (w.closed) return false;
  if (w.watch.Changed(w.m) || w.redraw) {
    w.redraw = false;
    w.Draw();
  }
  return true;
}

long Window::frames() const { return impl_->frames; }

bool Window::Capture(const std::string& path) {
  Impl& w = *impl_;
  w.Draw();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(w.renderer, &width, &height);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  if (SDL_RenderReadPixels(w.renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) != 0) return false;
  return WriteRgbPng(path, width, height, rgb);
}

bool StartPresenterProcess(MachineBlock& machine, std::string& error) {
  int status_pipe[2];
  if (pipe(status_pipe) != 0) {
    error = "no pipe";
    return false;
  }
  const pid_t program = getpid();
  const pid_t child = fork();
  if (child < 0) {
    error = "cannot start the presenter";
    return false;
  }
  if (child == 0) {
    close(status_pipe[0]);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::string why;
    auto window = getppid() == program ? Window::Open(machine, why) : nullptr;
    const std::string reply = window ? std::string(1, '\0') : why.empty() ? "the window did not open" : why;
    (void)!write(status_pipe[1], reply.data(), reply.size());
    close(status_pipe[1]);
    if (!window) _exit(1);
    while (getppid() == program && window->Step(16)) {
    }
    if (getppid() == program) {
      // Closed by the user: every program of the run leaves at its next
      // poll point; one that does not is stopped.
      input::SwitchOff(machine.input);
      for (int i = 0; i < 300 && getppid() == program; ++i) usleep(10000);
      if (getppid() == program) kill(program, SIGTERM);
    }
    window.reset();
    _exit(0);
  }
  close(status_pipe[1]);
  char buffer[512];
  const ssize_t n = read(status_pipe[0], buffer, sizeof buffer);
  close(status_pipe[0]);
  if (n == 1 && buffer[0] == '\0') return true;
  error = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "the window did not open";
  return false;
}

}  // namespace pc
