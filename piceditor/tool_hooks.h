// Fills the editor loop's hooks of the drawing tools, the fat-bits editors,
// typing and the picture files.
#pragma once

#include "piceditor/editor_hooks.h"

namespace piceditor {

void InstallToolHooks(EditorHooks& hooks);

}  // namespace piceditor
