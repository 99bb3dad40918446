// The numbers of the editor's texts in zelvora.err and zelvora.hlp that the
// program names itself (the toolkit's own and those an error code maps to
// are the toolkit's).
#pragma once

#include <array>

namespace piceditor {

// zelvora.err: questions, choice lists, titles, labels and status texts.
inline constexpr int kDeleteQuestion = 28;
inline constexpr int kFileKindList = 38;
inline constexpr int kNotAnImaFile = 41;
inline constexpr int kDamagedPicture = 42;
inline constexpr int kNoMouseQuestion = 49;
inline constexpr int kQuitQuestion = -2003;  // an editor code: its message is 29
inline constexpr int kTypingStatus = 1004;
inline constexpr int kSnapshotStatus = 1018;
inline constexpr int kUndoStatus = 1019;
inline constexpr int kToolLabel = 1020;
inline constexpr int kMainTitle = 1021;
inline constexpr int kStartStatus = 1051;
inline constexpr int kFileCountLabel = 1056;
inline constexpr int kDirectoryPrompt = 1057;
inline constexpr int kNamePrompt = 1058;
inline constexpr int kWidthPrompt = 1059;
inline constexpr int kHeightPrompt = 1060;
inline constexpr int kCategoryNames = 1070;
inline constexpr int kBlockOperationList = 1071;
inline constexpr int kPlacingModeList = 1073;
inline constexpr int kCommandList = 1075;
inline constexpr int kCatalogueTitle = 1076;
// Printing and slide shows.
inline constexpr int kLaserQuestion = 23;
inline constexpr int kPrintAreaList = 25;
inline constexpr int kPrintOptionList = 27;
inline constexpr int kStopRecordingQuestion = 33;
inline constexpr int kPlayAgainList = 36;
inline constexpr int kPlayList = 37;
inline constexpr int kNotAShow = 40;
inline constexpr int kRefusedShow = 50;
inline constexpr int kPrintingStatus = 1005;
inline constexpr int kPlayingStatus = 1028;
inline constexpr int kRecordingStatus = 1029;
inline constexpr int kRecordingNamePrompt = 1061;

inline constexpr std::array kEditorMessages = {
    kDeleteQuestion,  kFileKindList,       kNotAnImaFile,     kDamagedPicture,  kNoMouseQuestion, 29,
    kTypingStatus,    kSnapshotStatus,     kUndoStatus,       kToolLabel,       kMainTitle,       kStartStatus,
    kFileCountLabel,  kDirectoryPrompt,    kNamePrompt,       kWidthPrompt,     kHeightPrompt,    kCategoryNames,
    kBlockOperationList, kPlacingModeList, kCommandList,      kCatalogueTitle,
    kLaserQuestion,   kPrintAreaList,      kPrintOptionList,  kStopRecordingQuestion, kPlayAgainList, kPlayList,
    kNotAShow,        kRefusedShow,        kPrintingStatus,   kPlayingStatus,   kRecordingStatus, kRecordingNamePrompt,
};

// zelvora.hlp: the help topics of F1 in the editor (the tool buttons' and
// 16 + a catalogue result's) and in the catalogue (16 + its category).
inline constexpr int kFirstHelpTopic = 1;
inline constexpr int CatalogueHelpTopic(int code) { return 16 + code; }

}  // namespace piceditor
