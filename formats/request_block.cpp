// The request block's fields.
#include "formats/request_block.h"

#include <algorithm>

namespace formats {
namespace {

// Reads and writes the block's length-prefixed strings in place, through a view of bytes it does
// not own, and clamps argument lengths both ways so that neighbouring slots stay untouched.
constexpr std::size_t kArgsOffset = 31;
constexpr std::size_t kSignatureOffset = 217;

}  // namespace

std::string RequestBlockView::Arg(int slot) const {
  // Slot 5 starts at 31 + 155 = 186 and ends at 216, right before the signature.
  const std::size_t at = kArgsOffset + 31 * static_cast<std::size_t>(slot);
  const std::size_t length = std::min<std::size_t>(b_[at], kArgumentLength);
  return std::string(reinterpret_cast<const char*>(b_.data() + at + 1), length);
}

void RequestBlockView::SetArg(int slot, std::string_view text) {
  const std::size_t at = kArgsOffset + 31 * static_cast<std::size_t>(slot);
  const std::size_t length = std::min(text.size(), kArgumentLength);
  b_[at] = static_cast<std::uint8_t>(length);
  // Bytes past the new length keep their old content; only the length byte ends the string.
  std::copy_n(text.begin(), length, b_.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

bool RequestBlockView::HasSignature() const {
  return b_[kSignatureOffset] == kServerSignature.size() &&
         std::equal(kServerSignature.begin(), kServerSignature.end(), b_.begin() + kSignatureOffset + 1);
}

void RequestBlockView::WriteSignature() {
  b_[kSignatureOffset] = static_cast<std::uint8_t>(kServerSignature.size());
  std::copy(kServerSignature.begin(), kServerSignature.end(), b_.begin() + kSignatureOffset + 1);
}

}  // namespace formats
