/*
 * Checks how the command line is read and answered. A parameterised table gives each argument list
 * and the action ReadCommandLine must return. The argument vector is built the way main receives
 * it: program name first, a null pointer last, and a count that leaves out the null.
 * AnswerCommandLine is tested by capturing its standard and error streams in temporary files and
 * comparing their text and the returned exit code.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One row of the table: the words typed and the action they must give.
struct CommandLineCase {
  std::vector<const char*> arguments;  // after the program name
  CommandLineAction expected;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

// For {"--watch", "a"} argv holds four pointers and argc is 3, since the final null is not
// counted.
TEST_P(CommandLineTest, OnlyTheTwoOptionsAloneAreTaken) {
  std::vector<const char*> argv = {"pellunato"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  argv.push_back(nullptr);
  EXPECT_EQ(ReadCommandLine(int(argv.size()) - 1, argv.data()), GetParam().expected);
}

// Only an empty line, "--help" or "--version" alone, or "--watch" followed by exactly one
// non-empty name is accepted; the empty line means play.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(CommandLineCase{{}, CommandLineAction::kPlay},
                      CommandLineCase{{"--help"}, CommandLineAction::kHelp},
                      CommandLineCase{{"--version"}, CommandLineAction::kVersion},
                      // Short forms, other spellings and extra words are refused.
                      CommandLineCase{{"-h"}, CommandLineAction::kRefuse},
                      CommandLineCase{{"-v"}, CommandLineAction::kRefuse},
                      CommandLineCase{{"--Help"}, CommandLineAction::kRefuse},
                      CommandLineCase{{"--help="}, CommandLineAction::kRefuse},
                      CommandLineCase{{"--versio"}, CommandLineAction::kRefuse},
                      CommandLineCase{{""}, CommandLineAction::kRefuse},
                      CommandLineCase{{"--help", "--version"}, CommandLineAction::kRefuse},
                      CommandLineCase{{"--version", "x"}, CommandLineAction::kRefuse},
                      CommandLineCase{{"save"}, CommandLineAction::kRefuse},
                      // --watch takes exactly one non-empty file name.
                      CommandLineCase{{"--watch", "replay_01.dat"}, CommandLineAction::kWatch},
                      CommandLineCase{{"--watch"}, CommandLineAction::kRefuse},
                      CommandLineCase{{"--watch", ""}, CommandLineAction::kRefuse},
                      CommandLineCase{{"--watch", "a", "b"}, CommandLineAction::kRefuse},
                      CommandLineCase{{"--help", "x"}, CommandLineAction::kRefuse},
                      CommandLineCase{{"replay_01.dat", "--watch"}, CommandLineAction::kRefuse}));

// What an answer printed on each stream.
struct Printed {
  // Stays -1 only if the answer never returned.
  int code = -1;
  std::string out;
  std::string errors;
};

// Rewinds first because writing left the position at the end; the file is closed here, so each
// temporary file is read once.
std::string Contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text.push_back(char(c));
  std::fclose(file);
  return text;
}

// Hands two fresh temporary files to AnswerCommandLine as its standard and error streams and
// collects the exit code and both texts.
Printed Answer(CommandLineAction action) {
  std::FILE* out = std::tmpfile();
  std::FILE* errors = std::tmpfile();
  Printed printed;
  printed.code = AnswerCommandLine(action, out, errors);
  printed.out = Contents(out);
  printed.errors = Contents(errors);
  return printed;
}

// A refusal prints nothing on standard output and exactly the one usage line on the error stream.
TEST(CommandLineAnswer, RefusedLineGivesTheUsageOnTheErrorStreamAndCodeTwo) {
  const Printed refused = Answer(CommandLineAction::kRefuse);
  EXPECT_EQ(refused.code, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.errors, "Usage: pellunato [--help | --version | --watch <replay file>]\n");
}

TEST(CommandLineAnswer, HelpAndVersionGoToStandardOutputWithCodeZero) {
  const Printed help = Answer(CommandLineAction::kHelp);
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.errors, "");
  // rfind with position 0 returning 0 means the help text starts with the usage line; more text
  // may follow it.
  EXPECT_EQ(help.out.rfind("Usage: pellunato [--help | --version | --watch <replay file>]\n", 0), 0u) << help.out;

  const Printed version = Answer(CommandLineAction::kVersion);
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.errors, "");
  // The expected text joins adjacent literals, so PELLUNATO_VERSION has to expand to a string
  // literal.
  EXPECT_EQ(version.out, "pellunato " PELLUNATO_VERSION "\n");
}

}  // namespace
