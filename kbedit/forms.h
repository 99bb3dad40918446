// The editor's 95 input fields over its windows, the buffers they edit, the
// record forms of the element base (44) and the standard base (50), and the
// insertion of a name picked in a dictionary list.
#pragma once

#include "kbedit/kbedit_state.h"

#include <string>
#include <string_view>

namespace kbedit {

// Lays out `KbFieldTable` over the window table (built first) and pads every
// text field's buffer to its length.
void BuildFormTable(KbEdit& s);
KbFieldRecord& Field(KbEdit& s, int n);
// Field n's text, cut or padded to its length; empty for a check box.
std::string FieldText(KbEdit& s, int n);
void SetFieldText(KbEdit& s, int n, std::string_view text);

// The field editor over the editor's fields.
void DrawField(KbEdit& s, int n);
void FocusField(KbEdit& s, int n);
void UnfocusField(KbEdit& s, int n);
void EditField(KbEdit& s, int n);

// The first field of 0..91 in window w, -1 when it has none.
int FirstFieldOfWindow(KbEdit& s, std::uint8_t w);

void DrawElcFormWindow(KbEdit& s);
void HandleElcFormWindow(KbEdit& s);
void DrawStdFormWindow(KbEdit& s);
void HandleStdFormWindow(KbEdit& s);
// Title button 1 of a form: the active text field blanked, with what hangs
// on it (the catalogue code and code fields of a name, the mirror of a number).
void ClearActiveField(KbEdit& s);
// `KbAppendToField`: a name picked in a list into the active name field of
// the form under the list, with the entry's code.
void KbAppendToField(KbEdit& s, std::string_view item, int entry);

void ClearElcForm(KbEdit& s);
void ClearStdForm(KbEdit& s);
void ClearForms(KbEdit& s);
// Text lines first..last blanked to 40 blanks.
void BlankTextLines(KbEdit& s, int first, int last);

}  // namespace kbedit
