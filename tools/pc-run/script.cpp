// Parsing of pc-run scripts.
#include "script.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "cp866/cp866.h"
#include "pc/input/key_table.h"
#include "pc/video/ega.h"

namespace pcrun {
namespace {

// One hour. The error message of the sleep command spells the number out, so change both together.
constexpr unsigned kMaxSleepMs = 3600000;

// Splits at blanks; a double-quoted word keeps its blanks, with \" and \\ inside.
bool Words(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted, std::string& error) {
  // The two lists grow in step: quoted[n] tells whether words[n] stood in quotes. A '#' opens a
  // comment only where a word would begin, so a#b is one word.
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // Any other backslash stays as it is: "C:\dir" keeps its one backslash, while "a\"b"
        // becomes a"b.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          word.push_back(line[i + 1]);
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word.push_back(line[i++]);
        }
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
      quoted.push_back(true);
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word.push_back(line[i++]);
      quoted.push_back(false);
    }
    words.push_back(std::move(word));
  }
  return true;
}

// The whole word must be a number: "12x" fails because parsing stops before the end. The value may
// have been written to out even when the range check then fails, so callers use it only on
// success.
bool Number(const std::string& word, long min, long max, long& out) {
  const char* end = word.data() + word.size();
  const auto r = std::from_chars(word.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && out >= min && out <= max;
}

// The name is appended to the run folder's path, so a slash, a leading dot and an empty name are
// refused.
bool ShotName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

}  // namespace

// Stops at the first bad line. Commands of the lines before it stay in out, to which the parser
// only appends.
bool ParseScript(std::string_view text, std::vector<Command>& out, std::string& error) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline removes just the '\n', so a script with CRLF line ends would otherwise carry a '\r'
    // in its last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w;
    std::vector<bool> quoted;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    std::string why;
    if (!Words(line, w, quoted, why)) return fail(why);
    if (w.empty()) continue;
    Command c;
    c.line = number;
    if (w[0] == "ahead") {
      const bool input = w.size() > 1 && (w[1] == "key" || w[1] == "move" || w[1] == "click" || w[1] == "press" ||
                                          w[1] == "release");
      if (!input) return fail("expected ahead key, move, click, press or release");
      c.ahead = true;
      // Removed from both lists to keep them aligned; after this w[0] is the verb, with or without
      // "ahead".
      w.erase(w.begin());
      quoted.erase(quoted.begin());
    }
    const std::string& verb = w[0];
    // An optional button as the last word. Missing means left, the default of Command; anything
    // after it is refused: "click 10 20 right x" fails because five words are not 3 + 1.
    const auto button = [&](std::size_t at) -> bool {
      if (w.size() <= at) return true;
      if (w[at] == "left") c.button = 0;
      else if (w[at] == "right") c.button = 1;
      else return false;
      return w.size() == at + 1;
    };
    // Checks only that X and Y are there and on the screen. Further words are the caller's matter:
    // move demands exactly three, click lets button look at the fourth.
    const auto point = [&]() -> bool {
      long x = 0, y = 0;
      if (w.size() < 3 || !Number(w[1], 0, pc::kScreenWidth - 1, x) || !Number(w[2], 0, pc::kScreenHeight - 1, y))
        return false;
      c.x = static_cast<int>(x);
      c.y = static_cast<int>(y);
      return true;
    };
    if (verb == "wait") {
      if (w.size() != 2 || (w[1] != "idle" && w[1] != "end")) return fail("expected \"wait idle\" or \"wait end\"");
      c.op = w[1] == "idle" ? Op::kWaitIdle : Op::kWaitEnd;
    } else if (verb == "key") {
      // The runner looks the name up again and relies on this check having found it.
      if (w.size() != 2 || !pc::keys::KeyByName(w[1])) return fail("unknown key \"" + (w.size() > 1 ? w[1] : "") + "\"");
      c.op = Op::kKey;
      c.text = w[1];
    } else if (verb == "type") {
      // The quotes are required even for a single word. An empty text passes and types nothing.
      if (w.size() != 2 || !quoted[1]) return fail("expected type \"text\"");
      c.op = Op::kType;
      // Converted here so that the runner can take one byte as one typed character.
      c.text = pc::Cp866FromUtf8(w[1]);
    } else if (verb == "move") {
      if (w.size() != 3 || !point()) return fail("expected move X Y inside 640x350");
      c.op = Op::kMove;
    } else if (verb == "click") {
      if (!point() || !button(3)) return fail("expected click X Y [left|right] inside 640x350");
      c.op = Op::kClick;
    } else if (verb == "press" || verb == "release") {
      if (!button(1)) return fail("expected " + verb + " [left|right]");
      c.op = verb == "press" ? Op::kPress : Op::kRelease;
    } else if (verb == "sleep") {
      long ms = 0;
      if (w.size() != 2 || !Number(w[1], 0, kMaxSleepMs, ms)) return fail("expected sleep MS (0..3600000)");
      c.op = Op::kSleep;
      c.ms = static_cast<unsigned>(ms);
    } else if (verb == "shot") {
      if (w.size() != 2 || !ShotName(w[1])) return fail("expected shot NAME (letters, digits, '_', '-', '.')");
      c.op = Op::kShot;
      c.text = w[1];
    } else {
      return fail("unknown command \"" + verb + "\"");
    }
    out.push_back(std::move(c));
  }
  return true;
}

}  // namespace pcrun
