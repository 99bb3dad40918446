// The viewer's hints over the toolkit's hint writer.
#include "viewer/status_hints.h"

#include "pictoolkit/fonts.h"
#include "pictoolkit/status_line.h"
#include "pictoolkit/text_window.h"

namespace viewer {
namespace {

constexpr int kKeyColour = 4;
constexpr int kTextColour = 1;
constexpr int kHintStyle = 2;  // raised, in the viewer's edition

// The line is cleared first, so a short hint leaves no rest of a longer one. An empty font name
// keeps whatever font was loaded last, so hints without a name take their look from the call
// before them.
void Hint(Viewer& v, std::string_view font, std::initializer_list<pictoolkit::HintPart> parts) {
  pictoolkit::ClearStatusLine(v.kit);
  if (!font.empty()) pictoolkit::LoadFont(v.kit, font);
  pictoolkit::DrawHint(v.kit, parts, kHintStyle);
}

}  // namespace

void ShowF8Hint(Viewer& v) {
  // The middle number of each part is its x, the same place where `ShowStatusMessage` passes its
  // own: the key name at 10, its meaning at 30.
  Hint(v, pictoolkit::kHintFont, {{kKeyColour, 10, "F8"}, {kTextColour, 30, " - delete file "}});
}

void ShowF1Hint(Viewer& v) { Hint(v, {}, {{kKeyColour, 10, "F1"}, {kTextColour, 30, " - Help  "}}); }

void ShowWaitHintViewer(Viewer& v) {
  Hint(v, pictoolkit::kNormalFont, {{kTextColour, 200, "Wait a moment, please ...   "}});
}

void ShowQuestionHint(Viewer& v, int kind) {
  if (kind == pictoolkit::kQuestion)
    Hint(v, {}, {{kKeyColour, 220, "Y\\N"}, {kTextColour, 260, "- Yes\\No (Choice)"}});
  else if (kind == pictoolkit::kContextHelp)
    Hint(v, {}, {{kKeyColour, 20, "Alt-F1"}, {kTextColour, 80, " - Help, step back  "}});
  else
    pictoolkit::ClearStatusLine(v.kit);
}

void ShowStatusMessage(Viewer& v, int x, std::string_view text, int colour) {
  // With an empty text the line is only cleared; x and the colour are then not used.
  if (text.empty())
    pictoolkit::ClearStatusLine(v.kit);
  else
    Hint(v, {}, {{colour, x, text}});
}

}  // namespace viewer
