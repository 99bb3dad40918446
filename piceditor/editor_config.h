// The editor's settings record zelvora.cfg: its directories, the stamp-set
// name, the size of the window area, the capture mask, and what the
// catalogue remembers (the last category and the last item of its fixed
// lists).
#pragma once

#include <cstdint>
#include <string_view>

#include "pictoolkit/settings_record.h"

namespace piceditor {

inline constexpr std::string_view kConfigFileName = "zelvora.cfg";

// The banner: what the record begins with and what an unknown command line prints.
inline constexpr std::string_view kEditorBanner =
    "Zelvora Ver 4.0 - picture editor and slide-show builder of the \"QUARTEX\" expert system";

// Offsets of the record's fields.
inline constexpr std::uint32_t kPictureDirectory = 100;  // text
inline constexpr std::uint32_t kStampDirectory = 200;    // text
inline constexpr std::uint32_t kStampSetName = 300;      // text, without ".fon"
inline constexpr std::uint32_t kWindowWidth = 400;       // word, 1..499
inline constexpr std::uint32_t kWindowHeight = 500;      // word, 1..239
inline constexpr std::uint32_t kCaptureMask = 600;       // text; empty means "flic_*"
inline constexpr std::uint32_t kLastCategory = 896;      // word, 1..6
// Word 896 + 2k: the last item of category k (only the fixed lists keep one).
inline constexpr std::uint32_t LastItemWord(int category) { return kLastCategory + 2u * static_cast<std::uint32_t>(category); }
inline constexpr std::uint32_t kLastBlockOperation = LastItemWord(3);  // 902
inline constexpr std::uint32_t kLastPlacingMode = LastItemWord(5);     // 906
inline constexpr std::uint32_t kLastCommand = LastItemWord(6);         // 908

// Default folders of the directory fields shorter than 2 characters.
inline constexpr std::string_view kPictureFolder = "PCX";
inline constexpr std::string_view kStampFolder = "SIMPLERS";

class EditorConfig : public pictoolkit::SettingsRecord {
 public:
  pc::dos::Error Open(std::string_view banner = kEditorBanner) {
    return SettingsRecord::Open(kConfigFileName, banner);
  }
};

}  // namespace piceditor
