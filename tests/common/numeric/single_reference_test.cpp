// The single-precision type against the reference interpreter, case by case: the table was
// written by tools/single_reference.py from the interpreter's own results.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/numeric/single.h"

namespace zod::numeric {
namespace {

// A leading # marks stored bits in hex; other text is read as a constant. Unreadable text records
// a failure and yields a default value, so the remaining cases still run.
Single operand(const std::string& text) {
  if (text.starts_with('#')) return Single::fromBits(std::stoul(text.substr(1), nullptr, 16));
  const std::optional<Single> value = Single::read(text);
  EXPECT_TRUE(value.has_value()) << "not a constant: " << text;
  return value.value_or(Single());
}

std::string asTable(Single v) {
  // Room for the #, eight hex digits and the closing null.
  char text[10];
  std::snprintf(text, sizeof text, "#%08X", v.bits());
  return text;
}

// The type's answer, in the table's notation.
std::string compute(const std::string& op, const std::vector<Single>& a) {
  if (op == "const") return asTable(a.at(0));
  if (op == "+") return asTable(a.at(0) + a.at(1));
  if (op == "-") return asTable(a.at(0) - a.at(1));
  if (op == "*") return asTable(a.at(0) * a.at(1));
  if (op == "/") return asTable(a.at(0) / a.at(1));
  // The table writes true as -1 and false as 0, without the # of a stored value.
  if (op == "<") return a.at(0) < a.at(1) ? "-1" : "0";
  if (op == "cint") return std::to_string(a.at(0).toInt());
  // int goes down and fix goes toward zero: -2.5 gives -3 and -2.
  if (op == "int") return asTable(Single::fromInt(a.at(0).floorInt()));
  if (op == "fix") return asTable(Single::fromInt(a.at(0).truncInt()));
  if (op == "sin") return asTable(sin(a.at(0)));
  if (op == "cos") return asTable(cos(a.at(0)));
  if (op == "atn") return asTable(atan(a.at(0)));
  if (op == "sqr") return asTable(sqrt(a.at(0)));
  ADD_FAILURE() << "unknown operation " << op;
  // The empty answer equals no word from the table, so the case also counts as wrong.
  return {};
}

TEST(SingleReference, EveryCaseGivesTheInterpretersBits) {
  std::ifstream in(std::string(ZOD_TEST_DATA_DIR) + "/single_reference.txt");
  ASSERT_TRUE(in) << "single_reference.txt missing";
  std::string line;
  int cases = 0;
  int wrong = 0;
  while (std::getline(in, line)) {
    // A case starts with its operation, so a # in first place can only be a remark.
    if (line.empty() || line.starts_with('#')) continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    ASSERT_GE(w.size(), 3u) << line;
    std::vector<Single> args;
    // The words between the operation and the expected result are operands: "+ 1 2 #82400000"
    // passes 1 and 2 and expects the bits of 3.
    for (std::size_t i = 1; i + 1 < w.size(); ++i) args.push_back(operand(w[i]));
    const std::string got = compute(w[0], args);
    if (got != w.back()) {
      ++wrong;
      ADD_FAILURE() << line << "  -> " << got;
    }
    ++cases;
  }
  // A table without cases would otherwise pass with nothing compared.
  EXPECT_GT(cases, 0);
  EXPECT_EQ(wrong, 0) << "of " << cases;
}

}  // namespace
}  // namespace zod::numeric
