// The units the editor is built with, each filling its hooks.
#include "piceditor/editor_hooks.h"

#include "piceditor/page_print.h"
#include "piceditor/tall_picture.h"
#include "piceditor/tool_hooks.h"

namespace piceditor {

void InstallEditorHooks(EditorHooks& hooks) {
  hooks.move_view = MoveView;
  hooks.print_dialog = [](Editor& e) { PrintPicture(e); };
  InstallToolHooks(hooks);
}

}  // namespace piceditor
