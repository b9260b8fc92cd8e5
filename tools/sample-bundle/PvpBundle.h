// The one-against-one part of the sample bundle: the match's stage template, its map (a
// sea with a sandy floor; the units are the sample stage's submarine, torpedo and blast
// armatures), the turn timer's dial, a shield tool (item type and icon) and the scripts that, once
// the player is in the game, ask for a match and open the match's map when it is found.
#pragma once

#include <string>

namespace vqsample {

// The match's stage template, as the stand-in's match message names it.
constexpr int kPvpCopy = 2001;
// A tool for a match: a shield (item type row and icon), as a player's bag and prepared slot
// name it.
constexpr int kPvpShieldTool = 30001;

// Adds the match to a sample bundle already written under root; false when a file cannot be
// read or written.
bool writePvpBundle(const std::string& root);

}  // namespace vqsample
