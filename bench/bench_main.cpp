// game_bench's entry: Google Benchmark's own options, and any other argument
// answered with the usage line and exit code 2 like every program of ours.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/common/cli_args.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);  // takes out the --benchmark_ options it knows
  const cli::Arguments args(argc, argv, "game_bench [--benchmark_filter=<regex>] [--benchmark_...]");
  if (args.Count() > 0) args.Fail(std::string("unknown argument \"") + args[0] + "\"");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
