// The settings record.
#include "viewer/viewer_config.h"

#include <array>

namespace viewer {

std::string BannerField(std::string_view banner) {
  // Cutting at one less than the field size leaves room for at least one zero byte after the text,
  // however long the banner is.
  std::string field(banner.substr(0, kBannerSize - 1));
  field.resize(kBannerSize, '\0');
  return field;
}

pc::dos::Error ViewerConfig::Open(std::string_view banner) {
  if (file_.Open(kConfigFileName, pc::dos::OpenMode::kReadWrite) == pc::dos::kOk) return pc::dos::kOk;
  if (const auto e = file_.Create(kConfigFileName); e != pc::dos::kOk) return e;
  std::string record = BannerField(banner);
  // Fills the record to its full size, so each word field of a new record reads as 0.
  record.resize(kConfigSize, '\0');
  std::size_t written = 0;
  const auto e = file_.Write(record.data(), record.size(), written);
  // A short write counts as a failure even when the call reports kOk, and is then returned as
  // kWriteFault.
  if (e != pc::dos::kOk || written != record.size()) {
    file_.Close();
    return e != pc::dos::kOk ? e : pc::dos::kWriteFault;
  }
  return pc::dos::kOk;
}

std::int16_t ViewerConfig::ReadWord(std::uint32_t offset) {
  std::array<std::uint8_t, 2> b{};
  std::size_t got = 0;
  // A closed file, a failed seek or a short read gives 0, which callers cannot tell from a stored
  // 0.
  if (!file_.is_open() || file_.Seek(offset) != pc::dos::kOk || file_.Read(b.data(), 2, got) != pc::dos::kOk ||
      got != 2)
    return 0;
  // The low byte comes first: bytes 0x34, 0x12 give 0x1234, and 0xFF, 0xFF give -1.
  return static_cast<std::int16_t>(b[0] | (b[1] << 8));
}

bool ViewerConfig::WriteWord(std::uint32_t offset, std::int16_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  const std::array<std::uint8_t, 2> b{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
  std::size_t written = 0;
  return file_.is_open() && file_.Seek(offset) == pc::dos::kOk && file_.Write(b.data(), 2, written) == pc::dos::kOk &&
         written == 2;
}

}  // namespace viewer
