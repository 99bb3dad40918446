// The two operations with which a program talks to the program server: a
// request pushed into the server's block just before the program ends, and
// the parameter bytes stored for the program's own queue position. Without
// the server (no signature behind vector F2h) both change nothing.
#pragma once

#include "formats/request_block.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace toolkit {

// The server's block, when vector F2h points at one with the signature.
std::optional<formats::RequestBlockView> ServerRequestBlock();

// op 1..126 queues that program above the caller, -1..-128 replaces the
// caller by program -op, 0 hands the parameters to the request below, 127
// cancels the request below. A position outside 1..5 is a range error stop.
// No argument slot is written: every push passes an empty argument, and the
// viewer keeps its preset command line in slot 3.
void PushRequest(std::int8_t op, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3, std::uint8_t p4,
                 std::uint8_t p5, std::string_view argument);

// P[i + 1] := parameter i + 1 of the caller's position when it is not 0, and
// P[0] := the number of the last such parameter; other bytes stay.
void ReadOwnParams(std::array<std::uint8_t, 6>& P);

}  // namespace toolkit
