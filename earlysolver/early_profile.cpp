// The earlier build's profile.
#include "earlysolver/early_profile.h"

namespace earlysolver {

using namespace std::string_view_literals;

// Holds data only, linked by pointers: the solver profile points to the status profile, which
// points to the error texts. The three have static storage, so the addresses stay valid for the
// whole run.
const solver::FormulaErrorTextTable kEarlyErrorTexts = {
    "INVALID SYNTAX",
    "DIVISION BY 0",
    "OVERFLOW WITH FLOATVING POINT",
    "INVALID ARGUMENT OF FUNC. SQRT",
    "INVALID ARGUMENT OF FUNC. LN/LOG",
    "INCORECT NAME OFPAR.",
    "INVALID ORDER WRITING",
    "LOGICAL INCONSISTENCY",
    "",
    "NOT DOCUMENTED",
};

// The sv suffix gives inner_title its full 14 characters; read as a C string it would end after
// 10, at the first NUL.
const solver::StatusProfile kEarlyStatus = {
    .outer_title = "       \"QUARTEX\" EXPERT SYSTEM         ",
    .inner_title = "SOLVING...\0\0  "sv,
    .message_title = " MESSAGE ",
    .caption_analysing = " ANALYSING DATA ",
    .caption_access = " ACCESS TO BASE ",
    .caption_found = "          FOUND :   ",
    .caption_solutions = "      FOUND SOLUTIONS :",
    .error_caption = "ERROR DURING ANALYSIS :    ",
    .error_texts = &kEarlyErrorTexts,
    .bar_right_base = 111,
    .narrow_progress = true,
};

const solver::SolverProfile kEarlySolver = {&kEarlyStatus, false};

}  // namespace earlysolver
