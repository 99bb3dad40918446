// The shell's fields lent to the toolkit's field editor.
#include "shell/field_editor.h"

#include "shell/field_table.h"
#include "shell/shell_state.h"

namespace shell {
namespace {

// Lets the toolkit's field editor work on the shell's fields. Each free function that needs field
// access builds a ShellFields for the one call and hands it over; the object keeps just a
// reference, so focus, carets and texts live on in Shell. Edited text comes back through
// StoreEdit, which writes it to the task buffer and drops the catalogue code of a name field.
class ShellFields final : public toolkit::FieldHost {
 public:
  explicit ShellFields(Shell& s) : s_(s) {}
  toolkit::FieldRecord& Field(int n) override { return shell::Field(s_, n); }
  std::string Text(int n) override { return FieldText(s_, n); }
  // A name typed over by hand no longer stands for a catalogue entry.
  void StoreEdit(int n, const std::string& before, const std::string& after) override {
    // An edit that changes nothing must leave the catalogue code alone.
    if (before == after) return;
    SetFieldText(s_, n, after);
    const int code = CatalogueCodeIndex(n);
    if (code >= 0) s_.task.catalogue_codes[static_cast<std::size_t>(code)] = -1;
  }
  // The index is an entry of the check table, not a field number: field 32 uses entry 10. at()
  // throws when it is out of range.
  std::uint8_t& Check(int index) override { return s_.task.check_table.at(static_cast<std::size_t>(index)); }
  // Returned by reference, so the toolkit can move the focus for the shell.
  int& CurrentField() override { return s_.current_field; }

 private:
  Shell& s_;
};

}  // namespace

void DrawField(Shell& s, int n) {
  ShellFields host(s);
  toolkit::DrawField(s.tk, host, n);
}

void FocusField(Shell& s, int n) {
  ShellFields host(s);
  toolkit::FocusField(s.tk, host, n);
}

void UnfocusField(Shell& s, int n) {
  ShellFields host(s);
  toolkit::UnfocusField(s.tk, host, n);
}

void EditField(Shell& s, int n) {
  ShellFields host(s);
  toolkit::EditField(s.tk, host, n);
}

void SetFocusField(Shell& s, int n) {
  ShellFields host(s);
  toolkit::SetFocusField(s.tk, host, n);
}

void ActivateWindowField(Shell& s, std::uint8_t w) {
  ShellFields host(s);
  // The first field is -1 when the window has none.
  toolkit::ActivateWindowField(s.tk, host, w, FirstFieldOfWindow(s, w));
}

void MoveFieldCaret(Shell& s, int n, int col) {
  ShellFields host(s);
  toolkit::MoveFieldCaret(s.tk, host, n, col);
}

void DrawFieldCaret(Shell& s, int x, int y, int /*rows*/, std::uint8_t /*colour*/) {
  toolkit::DrawFieldCaret(s.tk, x, y, true);
}

void SetCheckBox(Shell& s, int n, std::uint8_t v) {
  ShellFields host(s);
  toolkit::SetCheckBox(s.tk, host, n, v);
}

void ToggleCheckBox(Shell& s, int n) {
  ShellFields host(s);
  toolkit::ToggleCheckBox(s.tk, host, n);
}

}  // namespace shell
