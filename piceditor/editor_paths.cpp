// The editor's paths.
#include "piceditor/editor_paths.h"

#include "pc/dos/dos.h"

namespace piceditor {
namespace {

// Turns the directory fields of the settings into usable paths. A field of two or more characters
// is used as typed, and otherwise JoinPath adds the default folder to the current directory.
std::string DirectoryOf(Editor& e, std::uint32_t field, std::string_view default_folder) {
  const std::string typed = e.config.ReadText(field);
  return typed.size() < 2 ? JoinPath(pc::dos::CurrentDirectory(), default_folder) : typed;
}

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  // "C:\ART" and "PCX" give "C:\ART\PCX", but "C:" gives "C:PCX".
  if (!path.empty() && path.back() != '\\' && path.back() != ':') path += '\\';
  return path + std::string(name);
}

std::string PictureDirectory(Editor& e) { return DirectoryOf(e, kPictureDirectory, kPictureFolder); }

std::string StampDirectory(Editor& e) { return DirectoryOf(e, kStampDirectory, kStampFolder); }

}  // namespace piceditor
