// The units the editor is built with, each filling its hooks.
#include "piceditor/editor_hooks.h"

namespace piceditor {

void InstallEditorHooks(EditorHooks& hooks) { static_cast<void>(hooks); }

}  // namespace piceditor
