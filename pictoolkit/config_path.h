// File paths built from the directory fields of a program's settings
// record: 100 bytes of zero-terminated text each, from offset 100 on.
#pragma once

#include <string>
#include <string_view>

#include "pc/dos/dos_file.h"
#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

inline constexpr int kConfigFieldSize = 100;
inline constexpr std::size_t kPathBufferSize = 200;

// The directory field at offset field + 100 of the record, up to its zero
// (the whole 100 bytes when there is none; what a short record holds).
std::string ReadConfigField(pc::dos::File& record, int field);

// Fills the shared path buffer with the field's directory and the name;
// a field of fewer than 2 characters gives, when the default folder is not
// empty, the current directory (at most 200 characters) + "\" + the default
// folder + "\" instead, or for the default ".." the current directory's
// parent with its backslash. Returns 1.
int BuildConfigPath(ToolkitState& kit, pc::dos::File& record, std::string_view default_folder, std::string_view name,
                    int field);

}  // namespace pictoolkit
