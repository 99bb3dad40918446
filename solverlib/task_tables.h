// The solver's picture of its task: indicators, parameters, phases, elements
// and formulas as read from the solver input file, and the list of texts
// (title, task text and every name) that the result files carry by index.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "formats/pstring.h"

namespace solver {

inline constexpr int kMaxIndicators = 10;
inline constexpr int kMaxParameters = 10;
inline constexpr int kMaxPhases = 50;
inline constexpr int kMaxElements = 10;
inline constexpr int kMaxFormulas = 10;
inline constexpr int kMaxPhaseItems = 10;
inline constexpr int kMaxTaskStrings = 90;

// A parameter's value while the solver has computed none.
inline constexpr float UNDEFINED_VALUE = -1e38f;
// The element code of an element typed without a catalogue entry.
inline constexpr std::int16_t kTypedElementCode = -1;

using TaskText = formats::PString<255>;

struct IndicatorEntry {
  std::int16_t id = 0;
  float weight = 0;
  std::uint8_t direction = 0;  // 0: to be decreased, otherwise to be increased
  std::uint8_t name_index = 0;
};

struct ParameterEntry {
  std::int16_t id = 0;
  float minimum = 0;
  float value = UNDEFINED_VALUE;  // computed by the analysis, not read
  float maximum = 0;
  formats::PString<3> code;       // the parameter's name in formulas, Latin lowered
  std::uint8_t name_index = 0;
};

struct PhaseEntry {
  std::uint8_t item_count = 0;
  std::array<std::uint8_t, kMaxPhaseItems> items{};  // indicator numbers
  std::uint8_t name_index = 0;
};

struct ElementEntry {
  std::int16_t element_code = 0;  // dictionary entry number
  std::uint8_t element_flag = 0;
  std::uint8_t name_index = 0;
};

// Entries are numbered from 1 as the task numbers them: entry k is at k - 1.
// Formula i belongs to indicator i, element entry j to parameter j.
struct TaskTables {
  std::uint8_t task_flag = 0;
  std::uint8_t title_index = 0;
  std::uint8_t text_index = 0;
  std::uint8_t indicator_count = 0;
  std::array<IndicatorEntry, kMaxIndicators> indicators{};
  std::uint8_t parameter_count = 0;
  std::array<ParameterEntry, kMaxParameters> parameters{};
  std::uint8_t phase_count = 0;
  std::array<PhaseEntry, kMaxPhases> phases{};
  std::uint8_t element_count = 0;
  std::array<ElementEntry, kMaxElements> elements{};
  std::uint8_t formula_count = 0;
  std::array<TaskText, kMaxFormulas> formulas{};

  IndicatorEntry& Indicator(int k) { return indicators[k - 1]; }
  const IndicatorEntry& Indicator(int k) const { return indicators[k - 1]; }
  ParameterEntry& Parameter(int p) { return parameters[p - 1]; }
  const ParameterEntry& Parameter(int p) const { return parameters[p - 1]; }
  const PhaseEntry& Phase(int h) const { return phases[h - 1]; }
  TaskText& Formula(int i) { return formulas[i - 1]; }
  const TaskText& Formula(int i) const { return formulas[i - 1]; }

  // The element entry of parameter p. A parameter beyond the element count
  // has none; it gets the stand-in of an element typed without a catalogue
  // code (code -1, which every concrete solution fits, flag 0, name index 0
  // for no name) instead of an entry never filled.
  const ElementEntry& ElementOfParameter(int p) const;
};

// The first parameter 1..parameter count whose code equals code, 0 when none.
// An empty code names no parameter.
int FindParameterByCode(const TaskTables& task, std::string_view code);

struct StringList {
  std::uint16_t count = 0;
  std::array<TaskText, kMaxTaskStrings> texts{};

  // Text by its 1-based name index.
  const TaskText& Text(int index) const { return texts[index - 1]; }
};

// Appends a copy of text (cut to 255 characters) and returns its name index,
// the new count; 0 when the list is full and nothing was stored.
std::uint8_t AddTaskString(StringList& list, std::string_view text);

}  // namespace solver
