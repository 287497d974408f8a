// A replay sent to the server: played by the verifier, then kept unless the
// same run was kept before under any name.
#pragma once

#include <string>

#include "server/ranking_store.h"
#include "server/replay_verifier.h"

struct ServiceAnswer {
  int status = 0;
  std::string text;
};

// 200 with what the run reached; the verifier's refusals as it gives them;
// 409 naming the replay that holds the run already.
ServiceAnswer ReceiveReplay(RankingStore& store, ReplayVerifier& verifier, const std::string& bytes);
