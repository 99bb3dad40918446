// The values that fill the fields of the views' patterns, in the order the
// patterns take them: the results summary, the structural contradiction,
// the concept of a solution, the principal solution's text, the optimal
// values and the standard solution's head; and where the element's name is
// written over a principal solution's picture.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pictoolkit/field_values.h"
#include "viewer/solution_records.h"

namespace viewer {

using Values = std::vector<std::string>;

// The results: M, S, the principal and concrete totals, q, the task's title
// and text, and the names of the indicators in their order.
Values SummaryValues(const LoadedSolution& results);

// The contradiction i of the results: its number and M, the task, k and
// k2, each side's parameter, element, bound, direction and indicator, and
// the parameter's range.
Values ContradictionValues(const LoadedSolution& results, int i);

// A solution of the contradiction i, a principal one in the principal view,
// else a concrete one; position counts from 0.
struct ConceptPlace {
  int contradiction = 0;
  int position = 0;
  bool principal = true;
  bool second_page = false;
};

// The solution's record, or nullptr when the place names none.
const formats::SolutionRef* SolutionAt(const LoadedSolution& results, const ConceptPlace& place);

// Whether a solution has a second page of its concept.
bool HasSecondPage(const formats::SolutionRef& ref);

// The number of the concept pattern of the page shown.
int ConceptPattern(const formats::SolutionRef& ref, bool second_page);

// The label ("1.2p", "3.1c+") and the values of the concept pattern.
std::string ConceptLabel(const ConceptPlace& place);
Values ConceptValues(const LoadedSolution& results, const ConceptPlace& place);

// The solution's number: its text and its picture go by it.
int SolutionNumber(const formats::SolutionRef& ref);

// The values of principal solution n's text for the contradiction i.
Values PrincipalTextValues(const LoadedSolution& results, int i, int n);

// Where the element's name is written over principal solution n's picture.
std::vector<std::pair<int, int>> ElementNamePoints(int n);

// Per optimal value: the parameter's name, the element's name and the value.
Values OptimalValues(const LoadedSolution& results);

// The standard solution's head: the task's title and text and its number;
// then the names of the indicators it serves, lowest bit first.
Values StandardHeadValues(const LoadedSolution& results, int standard_index);
std::vector<std::string> ServedIndicators(const LoadedSolution& results, int standard_index);

// The values as a split list, as many as it holds.
pictoolkit::FieldValueList MakeFieldValues(const Values& values);

}  // namespace viewer
