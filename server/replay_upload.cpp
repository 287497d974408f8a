/*
 * Turns an uploaded replay into a service answer. The verifier plays it, the store keeps it unless
 * the same run is already there, and a new verified replay is answered with a one-line summary of
 * what it reached.
 */
#include "server/replay_upload.h"

#include "server/play_settings.h"

namespace {

std::string Reached(int64_t id, const VerifiedReplay& replay) {
  const PlaySettings settings{replay.invulnSetting, replay.shotPowerSetting};
  std::string text = "verified replay " + std::to_string(id) + ": " + replay.name + " table " +
                     std::to_string(replay.table) + " score " + std::to_string(replay.score) + " hash " +
                     replay.hash + " frames " + std::to_string(replay.frames) + " character " +
                     std::to_string(replay.character) + " (" + DescribePlaySettings(settings) + ")";
  // Only the text marks changed settings: the replay is still stored and still answered 200.
  if (!settings.IsDefault()) text += "; played with changed settings, so it marks no ranking entry";
  return text;
}

}  // namespace

ServiceAnswer ReceiveReplay(RankingStore& store, ReplayVerifier& verifier, const std::string& bytes) {
  const ReplayVerdict verdict = verifier.Verify(bytes);
  if (verdict.status != 200) return {verdict.status, "refused: " + verdict.message};
  // Reached only after a 200 verdict, so verdict.replay is filled.
  const ReplayAdmission admission = store.AddReplay(verdict.replay);
  if (!admission.added) {
    return {409, "refused: this run was verified before, as replay " + std::to_string(admission.id) +
                     " sent by " + admission.name};
  }
  return {200, Reached(admission.id, verdict.replay)};
}
