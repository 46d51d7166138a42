/*
 * Turns a level file into a ParseResult in stages, each handing on to the next: ReadLevel builds
 * the path, ReadLevelFile loads the text, ParseLevelText parses it and ParseLevel reads the
 * fields. A failure comes back as a Problem, under "(file)" when the file cannot be read or
 * parsed. ReadLevel alone also compares the level's number with the one asked for.
 */
#include "levelfile/level_file.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/json_read.h"
#include "levelfile/level_sections.h"

namespace ps::levels {

ParseResult ParseLevel(const nlohmann::json& j) {
  ParseResult r;
  try {
    // A throw skips this assignment, so the level stays empty whenever a problem is caught below.
    r.level = LevelOf(j);
  } catch (const FieldFault& f) {
    r.problem = f.problem;
  } catch (const nlohmann::json::exception& e) {
    // The JSON library's own exceptions carry no field path, so they are reported against the
    // root.
    r.problem = {"(root)", e.what()};
  }
  return r;
}

ParseResult ParseLevelText(std::string_view text) {
  json_read::Parsed p = json_read::Parse(text);
  if (!p.ok()) return {std::nullopt, {"(file)", p.error}};
  return ParseLevel(p.value);
}

ParseResult ReadLevelFile(const std::string& path) {
  std::string why;
  std::optional<std::string> text = json_read::ReadFile(path, &why);
  if (!text) return {std::nullopt, {"(file)", why}};
  return ParseLevelText(*text);
}

std::optional<Problem> NumberProblem(const Level& level, int expected) {
  if (level.number == expected) return std::nullopt;
  return Problem{"number", "expected " + std::to_string(expected) + " as in the file's name"};
}

ParseResult ReadLevel(const std::string& contentDir, int n) {
  ParseResult r = ReadLevelFile(LevelPath(contentDir, n));
  if (!r.level) return r;
  if (std::optional<Problem> p = NumberProblem(*r.level, n)) {
    r.problem = *p;
    // The level was read successfully, so it must be dropped here or the result would hold both a
    // level and a problem.
    r.level.reset();
  }
  return r;
}

std::string Describe(const std::string& file, const Problem& p) {
  return file + ": " + p.field + ": " + p.reason;
}

std::string LevelPath(const std::string& contentDir, int n) {
  char name[32];
  // Pads to two digits: 3 gives level03.json and 12 gives level12.json.
  std::snprintf(name, sizeof name, "level%02d.json", n);
  return contentDir + "/levels/" + name;
}

}  // namespace ps::levels
