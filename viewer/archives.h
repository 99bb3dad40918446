// Solution archives: the work files and description pages of one solved
// problem kept as a folian library "*.qtx" in the solutions directory. An
// archive is built under a temporary name and put in place only when it is
// whole; an archive is opened by unpacking it into a folder of its own and
// checking what came out before the current results are replaced, so that a
// failure at any step leaves either the old or the new results whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "viewer/viewer.h"

namespace viewer {

inline constexpr std::string_view kArchiveExtension = ".qtx";
inline constexpr std::string_view kDefaultArchiveName = "default";
// Where the interpreter's output of the copies and deletions goes.
inline constexpr std::string_view kCommandOutput = "tempo.tmp";
// Temporaries of the current directory: the archive being built, an old
// archive kept while the new one takes its name, the folder an archive is
// unpacked into and the folder the current results wait in meanwhile.
inline constexpr std::string_view kArchiveBeingBuilt = "qtxsave.$$$";
inline constexpr std::string_view kArchiveReplaced = "qtxback.$$$";
inline constexpr std::string_view kUnpackFolder = "qtxnew.$$$";
inline constexpr std::string_view kKeepFolder = "qtxold.$$$";
inline constexpr int kArchiveNameLength = 8;

// Messages of taverlin.err.
inline constexpr int kSaveArchiveQuestion = 27;
inline constexpr int kDeleteArchiveQuestion = 28;
inline constexpr int kBadNameMessage = 35;
inline constexpr int kArchiveNotOpenedMessage = 40;
inline constexpr int kReplaceArchiveQuestion = 41;
inline constexpr int kArchiveNotSavedMessage = 42;
inline constexpr int kNoDirectoryMessage = 43;

// The solutions directory with its backslash: the settings' field, or the
// current directory + "\RES\" when it holds fewer than 2 characters; a
// doubled backslash at its end becomes one.
std::string SolutionsDirectory(Viewer& v);
// A directory as a prefix: one backslash at its end.
std::string WithBackslash(std::string directory);
// Whether two directories are the same, letters of either case alike and
// a backslash at the end or not.
bool SameDirectory(std::string_view a, std::string_view b);

// Whether a typed archive name can name one file: at most 8 letters,
// digits and the characters _ & ! ( ); empty stands for "default".
bool IsArchiveName(std::string_view typed);
// The archive's file name: "default" for an empty name, ".qtx" added.
std::string ArchiveFileName(std::string_view typed);

// The command lines of the archive work, each run by the command
// interpreter; a test puts a failing one in its place.
class ArchiveCommands {
 public:
  virtual ~ArchiveCommands() = default;
  // The exit code, -1 when the interpreter cannot be started.
  virtual int Run(const std::string& line);
};

enum class SaveOutcome { kSaved, kKept, kFailed };

// The work files and every description page of the current directory as
// archive `file` of `directory`. An archive of that name is replaced only
// after replace() says yes (kKept otherwise). kFailed leaves any archive of
// that name as it was and no temporary behind.
SaveOutcome SaveArchiveFiles(const std::string& directory, const std::string& file,
                             const std::function<bool()>& replace, ArchiveCommands& commands);

// Archive `file` of `directory` in place of the current results: the work
// files open, the results loaded, `OpenMode` YES_CODE and the views' places
// at their starts. False when the archive is missing or damaged or its
// results cannot take the place of the current ones: then the current work
// files, description pages and loaded results are as they were (the work
// files open again when they were before).
bool OpenArchiveFiles(Viewer& v, const std::string& directory, const std::string& file, ArchiveCommands& commands);

// `SaveToArchive` (F2): asks, takes the name in the edit line and saves,
// saying so when it fails.
void SaveToArchive(Viewer& v);
// `OpenArchive`(name) with its status line; a failure is said in the error
// window. True when the archive's results are loaded.
bool OpenArchive(Viewer& v, const std::string& name);
// At start: the work files opened, or while they cannot be, the System menu
// offered until an archive is opened or the user quits.
void OpenWorkFilesOrArchive(Viewer& v);

}  // namespace viewer
