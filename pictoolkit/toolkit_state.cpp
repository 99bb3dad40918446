// The toolkit's state and its own services.
#include "pictoolkit/toolkit_state.h"

#include "pictoolkit/status_line.h"

namespace pictoolkit {

// The lambdas capture this and read message_file, font and the edition when they are called, so a
// program may set these after construction. show_line_editor_help and show_kit_error get no
// default here.
ToolkitState::ToolkitState(pc::Ega& adapter, pc::Graph& library) : ega(adapter), graph(library) {
  services.load_font = [this](const std::string& name) { LoadFont(*this, name); };
  services.draw_text = [this](int x, int y, const std::string& s, int style) { DrawFontText(*this, x, y, s, style); };
  services.draw_glyph = [this](int x, int y, std::uint8_t code, int colour) { BlitGlyph(*this, x, y, colour, code); };
  services.set_text_colour = [this](int colour) { font.text_colour = static_cast<std::int16_t>(colour); };
  services.draw_message = [this](int x, int y, int number, int style) {
    // The line goes through the shared message_line buffer, so each call overwrites the previous
    // text; the view spans message_line.size() characters.
    ReadMessageLine(*this, message_file, number, message_line);
    DrawFontText(*this, x, y, std::string_view(message_line.data(), message_line.size()), style);
  };
  services.show_wait_hint = [this] { ShowWaitHint(*this); };
  services.clear_status_line = [this] { ClearStatusLine(*this); };
  services.show_edit_key_hint = [this] { ShowEditKeyHint(*this); };
}

}  // namespace pictoolkit
