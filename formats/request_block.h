// The program server's request block: 241 bytes in conventional memory that
// the server and the programs it runs share through interrupt vector F2h.
// Its byte layout is the interface between separately built programs:
//   0      Count           live queue positions 0..5
//   1..5   Program[1..5]   program number of each position, 0 cancelled
//   6..30  Params          five bytes per position n at 6 + 5 (n - 1)
//   31     Args[0..5]      length-prefixed strings of up to 30 characters at 31 + 31 s
//   217    Signature       length byte 23, "Program_Server_Ver_1.00"
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace formats {

inline constexpr std::size_t kRequestBlockSize = 241;
inline constexpr int kQueuePositions = 5;
inline constexpr int kArgumentSlots = 6;
inline constexpr std::size_t kArgumentLength = 30;
inline constexpr std::string_view kServerSignature = "Program_Server_Ver_1.00";

// Program numbers of the server's table.
inline constexpr int PROG_SHELL = 1;
inline constexpr int PROG_SOLVER = 2;
inline constexpr int PROG_VIEWER = 3;
inline constexpr int PROG_COMMAND = 4;

// Codes of a pushed request besides a program number 1..126 (queue that
// program above the caller): 0 hands the parameters to the request below,
// 127 cancels it, -n replaces the caller's own request by program n.
inline constexpr std::int8_t REQ_RETURN_PARAMS = 0;
inline constexpr std::int8_t REQ_CANCEL_BELOW = 127;
constexpr std::int8_t ReplaceCallerBy(int program) { return static_cast<std::int8_t>(-program); }
inline constexpr std::int8_t REQ_REPLACE_BY_VIEWER = ReplaceCallerBy(PROG_VIEWER);

class RequestBlockView {
 public:
  explicit RequestBlockView(std::span<std::uint8_t, kRequestBlockSize> bytes) : b_(bytes) {}

  std::uint8_t Count() const { return b_[0]; }
  void SetCount(std::uint8_t count) { b_[0] = count; }
  // Positions 1..5; callers check the range.
  std::uint8_t Program(int position) const { return b_[static_cast<std::size_t>(position)]; }
  void SetProgram(int position, std::uint8_t program) { b_[static_cast<std::size_t>(position)] = program; }
  std::uint8_t Param(int position, int i) const { return b_[ParamOffset(position, i)]; }
  void SetParam(int position, int i, std::uint8_t value) { b_[ParamOffset(position, i)] = value; }
  // Slots 0..5.
  std::string Arg(int slot) const;
  void SetArg(int slot, std::string_view text);  // cut to 30 characters
  bool HasSignature() const;
  void WriteSignature();

 private:
  static std::size_t ParamOffset(int position, int i) { return 6 + 5 * static_cast<std::size_t>(position - 1) + static_cast<std::size_t>(i); }
  std::span<std::uint8_t, kRequestBlockSize> b_;
};

}  // namespace formats
