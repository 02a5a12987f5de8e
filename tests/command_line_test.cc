/*
 * Checks the two steps from a raw command line to a board size. SplitCommandLine cuts the line
 * into parameters, the program's name first, or gives nullopt. BoardSize takes that result as it
 * is and gives a size when exactly one argument follows the name and holds a valid number.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>

#include "cases.h"

namespace {

struct SplitCase {
  std::string line;
  // nullopt where the whole line is refused, unlike an empty list, which an empty line gives.
  std::optional<Parameters> expected;
};

TEST(CommandLineTest, SplitsTheRawLine) {
  const std::string full(4096, '0');  // The most one parameter holds.
  // Outside quotes, bytes up to the space separate, while \x7F and above belong to a parameter.
  // Quotes vanish without splitting, so 1"2" gives 12, and an empty pair gives no parameter. A NUL
  // ends the line, hence the explicit length 11. Past 4096 characters, unquoted text runs on into
  // a next parameter, but a quoted run of 4097 refuses the line.
  const SplitCase cases[] = {
      {"", Parameters{}},
      {"Tavrin", Parameters{"Tavrin"}},
      {"Tavrin 8", Parameters{"Tavrin", "8"}},
      {"  Tavrin\t\t8\x01 9 ", Parameters{"Tavrin", "8", "9"}},
      {R"("C:\My Tools\Tavrin.exe" 8)",
       Parameters{R"(C:\My Tools\Tavrin.exe)", "8"}},
      {R"(C:\My Tools\Tavrin.exe 8)",
       Parameters{R"(C:\My)", R"(Tools\Tavrin.exe)", "8"}},
      {R"(Tavrin 1"2")", Parameters{"Tavrin", "12"}},
      {R"(Tavrin "")", Parameters{"Tavrin"}},
      {R"(Tavrin "" 8)", Parameters{"Tavrin", "8"}},
      {R"(Tavrin 8 "")", Parameters{"Tavrin", "8"}},
      {R"(Tavrin """"8)", Parameters{"Tavrin", "8"}},
      {R"(Tavrin "8 ")", Parameters{"Tavrin", "8 "}},
      {"Tavrin \"\t8\"", Parameters{"Tavrin", "\t8"}},
      {R"(Tavrin "  8")", Parameters{"Tavrin", "  8"}},
      {R"(Tavrin 1""2)", Parameters{"Tavrin", "12"}},
      {R"(Tavrin "1 2)", Parameters{"Tavrin", "1 2"}},
      {R"(Tavrin 8 ")", Parameters{"Tavrin", "8"}},
      {R"(Tavrin " 8" 9)", Parameters{"Tavrin", " 8", "9"}},
      {"Tavrin \xA8\xFF", Parameters{"Tavrin", "\xA8\xFF"}},
      {"Tavrin !8 8\x7F", Parameters{"Tavrin", "!8", "8\x7F"}},
      {"Tavrin\x7F 8!", Parameters{"Tavrin\x7F", "8!"}},
      {std::string("Tavrin 8\0 9", 11), Parameters{"Tavrin", "8"}},
      {"T " + full, Parameters{"T", full}},
      {"T " + full + "8", Parameters{"T", full, "8"}},
      {"T \"" + full + "\"", Parameters{"T", full}},
      {"T \"" + full + "8\"", std::nullopt},
      {"T \"" + full + "\"8", Parameters{"T", full, "8"}},
      {"T " + full + "\"8\"", Parameters{"T", full, "8"}},
      {"T " + full + "\" 8\"", Parameters{"T", full, " 8"}},
      {full + "\"8\"", Parameters{full, "8"}},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(SplitCommandLine(c.line), c.expected) << c.line.substr(0, 40);
}

TEST(CommandLineTest, DecidesTheBoardSizeOfOneArgument) {
  // Some values would pass if cut to fewer bits: 4294967304 is 2^32 + 8 and would become 8.
  for (const ArgumentCase& c : kArgumentCases) {
    // Built without the splitter, so blanks within an argument arrive intact.
    const std::optional<int32_t> size =
        BoardSize(Parameters{"Tavrin", c.argument});
    EXPECT_EQ(size.value_or(0), c.board) << '"' << c.argument << '"';
  }
}

TEST(CommandLineTest, TakesExactlyOneArgument) {
  // A good size among them changes nothing.
  EXPECT_EQ(BoardSize(std::nullopt), std::nullopt);
  EXPECT_EQ(BoardSize(Parameters{}), std::nullopt);
  EXPECT_EQ(BoardSize(Parameters{"Tavrin"}), std::nullopt);
  EXPECT_EQ(BoardSize(Parameters{"Tavrin", "8", "9"}), std::nullopt);
  // The first entry counts as the name even when it is a number, so this is two arguments.
  EXPECT_EQ(BoardSize(Parameters{"8", "8", "8"}), std::nullopt);
}

}  // namespace
