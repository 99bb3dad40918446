// Request-block client.
#include "toolkit/request_client.h"

#include "pc/dos/run_error.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/machine.h"

namespace toolkit {

// Reads and writes the program server's request block in place, through a view over the memory the
// server's vector points at. The block is looked up afresh on each call, and both operations
// return early when the lookup gives none. Each takes the block's count as the caller's own
// position.
std::optional<formats::RequestBlockView> ServerRequestBlock() {
  std::uint8_t* bytes = pc::ThisMachine().Resolve(pc::GetDataVector(pc::kServerVector), formats::kRequestBlockSize);
  if (bytes == nullptr) return std::nullopt;
  formats::RequestBlockView block(std::span<std::uint8_t, formats::kRequestBlockSize>(bytes, formats::kRequestBlockSize));
  if (!block.HasSignature()) return std::nullopt;
  return block;
}

void PushRequest(std::int8_t op, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3, std::uint8_t p4,
                 std::uint8_t p5, std::string_view /*argument*/) {
  auto block = ServerRequestBlock();
  if (!block) return;
  const int k = block->Count();
  int position;
  int count;
  // With a count of 2, op 5 fills position 3 and leaves count 4, op -5 fills position 2 and leaves
  // 3, and op 0 or 127 touches position 1 and leaves 2.
  if (op == formats::REQ_CANCEL_BELOW || op == formats::REQ_RETURN_PARAMS) {
    position = k - 1;
    count = k;
  } else if (op > 0) {
    position = k + 1;
    count = k + 2;
  } else {
    position = k;
    count = k + 1;
  }
  // Checked before the first write, so a range error stop leaves the block as it was.
  pc::CheckRange(position - 1, formats::kQueuePositions);
  if (op == formats::REQ_CANCEL_BELOW) {
    block->SetProgram(position, 0);
  } else {
    if (op != formats::REQ_RETURN_PARAMS) block->SetProgram(position, static_cast<std::uint8_t>(op > 0 ? op : -op));
    const std::uint8_t params[5] = {p1, p2, p3, p4, p5};
    for (int i = 0; i < 5; ++i) block->SetParam(position, i, params[i]);
  }
  block->SetCount(static_cast<std::uint8_t>(count));
}

void ReadOwnParams(std::array<std::uint8_t, 6>& P) {
  auto block = ServerRequestBlock();
  if (!block) return;
  const int k = block->Count();
  if (k == 0) return;  // run outside the queue (the pictures): no position of its own
  pc::CheckRange(k - 1, formats::kQueuePositions);
  // Parameters 0, 7, 0, 3, 0 give P[2] = 7, P[4] = 3 and P[0] = 4; five zeros leave P as the
  // caller set it.
  for (int i = 0; i < 5; ++i) {
    const std::uint8_t v = block->Param(k, i);
    if (v == 0) continue;
    P[0] = static_cast<std::uint8_t>(i + 1);
    P[static_cast<std::size_t>(i) + 1] = v;
  }
}

}  // namespace toolkit
