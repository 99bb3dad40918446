// The drawing tools, the fat-bits editors, typing and the picture files in
// the editor loop.
#include "piceditor/tool_hooks.h"

#include "pc/input/key_table.h"
#include "piceditor/fat_bits.h"
#include "piceditor/picture_commands.h"
#include "piceditor/tool_clicks.h"
#include "piceditor/typing.h"

namespace piceditor {

// Assigns only the hooks named here and leaves the others as they were.
void InstallToolHooks(EditorHooks& hooks) {
  hooks.grid_paint = FatBitsRightPaint;
  hooks.placing = Placing;
  // Placing also calls DropBlock, but only with the left button down; this separate hook lets
  // Enter drop the block too.
  hooks.place_after_key = DropBlock;
  hooks.typing_cell = FlashTypingCell;
  hooks.typing_key = TypeKey;
  hooks.tool_actions = ToolActions;
  hooks.open_area_bits = ChooseAreaBits;
  hooks.open_stamp_editor = ChooseStampEditor;
  // The key is compared when the hook runs, not when it is installed, so the flag tells whether F5
  // is the key of the current pass.
  hooks.stamp_number_entry = [](Editor& e) { StampNumberEntry(e, e.state.key_scan == pc::keys::kScanF5); };
  hooks.shift_stamp = ShiftStampPattern;
  hooks.step_stamp = StepStamp;
  hooks.capture_frame = CaptureFrame;
  hooks.load_picture = LoadPicture;
  hooks.save_picture = SavePicture;
  hooks.stamp_typing = StartStampTyping;
}

}  // namespace piceditor
