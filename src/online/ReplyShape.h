// ReplyShape: whether a successful reply carries, with the right types, every
// member its effect is about to write into the player's profile.
//
// A reply that says "error": 0 but lacks "gold" or has "crafts" as a text
// would otherwise be read with defaults (gold 0, no crafts) and saved over
// the player's progress. Such a reply is refused as a whole: the caller
// treats it as a failed call and nothing local changes.
//
// Depends on: jsoncpp, online/ReplyEnvelope.
#pragma once

#include <string>

#include <json/json.h>

#include "online/ReplyEnvelope.h"

namespace kt_game_skyrift::ReplyShape {

// Each returns true when the reply's data can be applied; else false with
// the first member at fault named in `problem`.
using Check = bool (*)(const ReplyEnvelope& reply, std::string& problem);

bool login(const ReplyEnvelope& reply, std::string& problem);
bool userInfo(const ReplyEnvelope& reply, std::string& problem);
bool shop(const ReplyEnvelope& reply, std::string& problem);
bool buy(const ReplyEnvelope& reply, std::string& problem);
bool equip(const ReplyEnvelope& reply, std::string& problem);
bool upgrade(const ReplyEnvelope& reply, std::string& problem);
// For a call whose effect leaves the stored profile alone: the reward holders
// are refilled from each reply and read with defaults, and a won score's
// values go to the listeners with theirs.
bool anything(const ReplyEnvelope& reply, std::string& problem);

} // namespace kt_game_skyrift::ReplyShape
