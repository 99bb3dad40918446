// The draw procedures of the task-entry windows: 43 title and indicators,
// 44 indicators against phase groups, 45..51 the phases of one group, 52
// parameters, 53 elements of the parameters, 54 element names and 56 the
// optimal values; each writes its static texts, its read-only lists and its
// fields.
#pragma once

namespace shell {

struct Shell;

void DrawIndicatorsWindow(Shell& s);
void DrawGroupsWindow(Shell& s);
// The phase window on top of the stack (45..51).
void DrawDataWindow(Shell& s);
void DrawParametersWindow(Shell& s);
void DrawElementsWindow(Shell& s);
void DrawElementNamesWindow(Shell& s);
void DrawOptimalValuesWindow(Shell& s);

}  // namespace shell
