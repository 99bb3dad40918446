// The settings record.
#include "pictoolkit/settings_record.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pictoolkit {
namespace {

// Cutting to size - 1 leaves room for at least one zero: "ABCDE" in a field of 4 becomes "ABC" and
// a zero.
std::string ZeroPadded(std::string_view text, std::size_t size) {
  std::string field(text.substr(0, size - 1));
  field.resize(size, '\0');
  return field;
}

}  // namespace

std::string BannerField(std::string_view banner) { return ZeroPadded(banner, kBannerSize); }

pc::dos::Error SettingsRecord::Open(std::string_view file_name, std::string_view banner) {
  if (file_.Open(file_name, pc::dos::OpenMode::kReadWrite) == pc::dos::kOk) return pc::dos::kOk;
  if (const auto e = file_.Create(file_name); e != pc::dos::kOk) return e;
  std::string record = BannerField(banner);
  record.resize(kSettingsSize, '\0');
  std::size_t written = 0;
  const auto e = file_.Write(record.data(), record.size(), written);
  // DOS reports a full disk as a successful write with a short count, so the count is checked as
  // well. The file is closed on this path, so is_open() does not report a partly written record as
  // usable.
  if (e != pc::dos::kOk || written != record.size()) {
    file_.Close();
    return e != pc::dos::kOk ? e : pc::dos::kWriteFault;
  }
  return pc::dos::kOk;
}

std::int16_t SettingsRecord::ReadWord(std::uint32_t offset) {
  std::array<std::uint8_t, 2> b{};
  std::size_t got = 0;
  // Each access seeks first, so words and texts may be read and written in any order. A failure
  // gives the same 0 as a stored zero.
  if (!file_.is_open() || file_.Seek(offset) != pc::dos::kOk || file_.Read(b.data(), 2, got) != pc::dos::kOk ||
      got != 2)
    return 0;
  return static_cast<std::int16_t>(b[0] | (b[1] << 8));
}

bool SettingsRecord::WriteWord(std::uint32_t offset, std::int16_t value) {
  // The unsigned copy lets a negative number split cleanly: -2 becomes 0xFFFE, stored as FE then
  // FF, which ReadWord joins back to -2.
  const auto v = static_cast<std::uint16_t>(value);
  const std::array<std::uint8_t, 2> b{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
  std::size_t written = 0;
  return file_.is_open() && file_.Seek(offset) == pc::dos::kOk && file_.Write(b.data(), 2, written) == pc::dos::kOk &&
         written == 2;
}

std::string SettingsRecord::ReadText(std::uint32_t offset, std::size_t size) {
  std::vector<char> field(size, '\0');
  std::size_t got = 0;
  if (!file_.is_open() || file_.Seek(offset) != pc::dos::kOk || file_.Read(field.data(), size, got) != pc::dos::kOk)
    return {};
  // A short read is accepted here, unlike in ReadWord: the text ends at the first zero or after
  // the bytes actually read.
  const auto end = std::find(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(got), '\0');
  return std::string(field.begin(), end);
}

bool SettingsRecord::WriteText(std::uint32_t offset, std::string_view text, std::size_t size) {
  // The whole field is written, padding included, so nothing of a longer earlier text remains
  // behind the new one.
  const std::string field = ZeroPadded(text, size);
  std::size_t written = 0;
  return file_.is_open() && file_.Seek(offset) == pc::dos::kOk &&
         file_.Write(field.data(), field.size(), written) == pc::dos::kOk && written == field.size();
}

}  // namespace pictoolkit
