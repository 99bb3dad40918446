// The browse windows of the element base (47) and of the standard base (53):
// finding a record by the example of the form, showing the found record in
// the form, deleting a record after a question.
#pragma once

#include "formats/kb_bases.h"
#include "kbedit/kbedit_state.h"
#include "kbedit/record_store.h"

namespace kbedit {

using KbCheckTable = decltype(WorkBuffers::checks);

// Whether a record fits the form under the tests that are set: an element
// record by item A (check 1), item B (check 2) and its list items 1..6
// (checks 3..8); a standard record by its list items 1..10 (checks 10..19).
// An empty element record fits only a form without item A; an empty
// standard record fits every form.
bool ElcRecordMatches(const formats::ElcRecord& record, const KbCatalogueCodes& codes, const KbCheckTable& checks);
bool StdRecordMatches(const formats::StdRecord& record, const KbCatalogueCodes& codes, const KbCheckTable& checks);

// The record last found into the form: its number, entries with their names
// and codes, and its text(s) as the first text. An empty record only warbles;
// one that the form cannot hold whole is refused with a message.
void ElcRecordToForm(KbEdit& s);
void StdRecordToForm(KbEdit& s);

void DrawElcBrowseWindow(KbEdit& s);
void ElcBrowseEvent(KbEdit& s);
void DrawStdBrowseWindow(KbEdit& s);
void StdBrowseEvent(KbEdit& s);
void InstallBrowseWindowHandlers(KbEdit& s);

}  // namespace kbedit
