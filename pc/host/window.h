// The SDL2 window of a run: the screen scaled to the 4:3 aspect of an EGA
// monitor (resizable), the mouse cursor drawn over it, host keys and mouse
// into the input queue, the speaker as a square wave. It only reads the
// machine's screen and writes its input queue.
#pragma once

#include <memory>
#include <string>

#include "pc/machine/machine.h"

namespace pc {

class Window {
 public:
  // Opens the window "QUARTEX"; null with a reason when there is no display.
  static std::unique_ptr<Window> Open(MachineBlock& machine, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles host events (waiting at most wait_ms for the first) and shows
  // the screen when it changed. False once the window has been closed.
  bool Step(int wait_ms);
  // The window's pixels as they are on the screen, as an RGB PNG.
  bool Capture(const std::string& path);
  // Frames drawn so far (the rest of the steps found nothing new to show).
  long frames() const;

  struct Impl;

 private:
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// For a program that made its own machine: a process of its own shows the
// window until the program ends; closing the window switches the machine
// off. False with a reason when the window cannot be opened.
bool StartPresenterProcess(MachineBlock& machine, std::string& error);

}  // namespace pc
