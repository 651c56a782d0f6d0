// The score call: the server judges a won level (stars, bonus, gold), refuses a time its craft
// could not have flown, credits the gold, keeps the best time and stars and opens what the win
// opens.
#include "server/api/ScoreCalls.h"

#include <algorithm>

#include "server/api/CallTransaction.h"
#include "server/rules/GameContent.h"
#include "server/rules/LevelProgress.h"
#include "server/rules/ScoreJudge.h"
#include "server/store/AccountStore.h"
#include "server/store/LedgerStore.h"
#include "server/store/PlayClockStore.h"
#include "server/store/ProgressStore.h"

namespace skyrift::server::ScoreCalls {

namespace {

// A win is paid only if it could have been flown since the last win this
// server accepted for the account: the claimed play time must fit in the
// server time that passed since then. The slack covers the whole seconds both
// clocks count in, and a level clock that starts a moment before the server
// answered the previous score.
constexpr int64_t PLAY_FIT_SLACK_SECONDS = 2;

// The reported win. The stats pointer refers to the content's own data and must be set before
// judgeAndStore, which dereferences it.
struct ScoreAsked {
    int galaxyId = 0;
    int level = 0;
    int time = 0;
    const LevelStats* stats = nullptr;
};

// -1 when nothing flyable is equipped.
int fastestClear(const ServerContext& context, SqlConnection& db, const Account& account,
                 const LevelStats& level) {
    const ItemStats* craft = context.content.item(GameContent::ITEM_CRAFT, account.craftId);
    const ItemStats* bullet = context.content.item(GameContent::ITEM_BULLET, account.bulletId);
    int craftLevel = ProgressStore::itemLevel(db, account.id, GameContent::ITEM_CRAFT, account.craftId);
    int bulletLevel = ProgressStore::itemLevel(db, account.id, GameContent::ITEM_BULLET, account.bulletId);
    // Level 0 means the item is not owned. All four conditions must hold before the stats are
    // dereferenced below.
    if (!craft || !bullet || craftLevel == 0 || bulletLevel == 0) return -1;
    return ScoreJudge::fastestClearSeconds(*craft, craftLevel, *bullet, bulletLevel,
                                           context.content.bossHP(level.bossId));
}

bool saveProgress(SqlConnection& db, Account& account, const ProgressState& before,
                  const ProgressState& after) {
    // Writes only the galaxies whose cleared level is new or different, so replaying an old level
    // causes no writes here.
    for (const auto& [galaxyId, level] : after.clearedLevels) {
        auto old = before.clearedLevels.find(galaxyId);
        if ((old == before.clearedLevels.end() || old->second != level) &&
            !ProgressStore::setGalaxyLevel(db, account.id, galaxyId, level))
            return false;
    }
    // Most wins replay an open level and change nothing of the account's own.
    if (account.galaxyId == after.galaxyId) return true;
    account.galaxyId = after.galaxyId;
    return AccountStore::saveScalars(db, account);
}

bool keepBest(SqlConnection& db, int64_t accountId, int scoreId, int time, int stars) {
    // A missing score becomes an empty one, whose best time of 0 stands for no time yet; without
    // that test no real time could beat it.
    StoredScore best = ProgressStore::score(db, accountId, scoreId).value_or(StoredScore{});
    if (best.bestTime == 0 || time < best.bestTime) best.bestTime = time;
    // Time and stars are kept apart and may come from different wins: 40 s with 2 stars followed
    // by 50 s with 3 stars leaves 40 s with 3 stars.
    if (stars > best.stars) best.stars = stars;
    return ProgressStore::setScore(db, accountId, scoreId, best);
}

// The refusal of a win that does not fit in the time since the last one, or nullopt.
std::optional<ApiReply> unfitPlay(const std::optional<PlayClock>& clock, const CallRequest& request,
                                  int time) {
    // An account's first win has no earlier one to be measured from; it alone can pay at once.
    if (!clock) return std::nullopt;
    const int64_t since = request.now - clock->lastWinAt;
    if (time <= since + PLAY_FIT_SLACK_SECONDS) return std::nullopt;
    return ApiReply::failedResult(PLAY_DOES_NOT_FIT, "a win of " + std::to_string(time) +
                                                         " s does not fit in the " + std::to_string(since) +
                                                         " s since the last accepted win");
}

// Moves the clock to this win, paying what the hour window has left.
PlayClock payWithinTheHour(const std::optional<PlayClock>& stored, int64_t now, int64_t hourly,
                           ScoreVerdict& verdict) {
    PlayClock clock = stored.value_or(PlayClock{0, now, 0});
    EarningWindow window{clock.windowStart, clock.windowGold};
    EarningLimits::payInside(window, now, hourly, verdict);
    return PlayClock{now, window.start, window.gold};
}

Json::Value scoreReply(const ScoreAsked& asked, const ScoreVerdict& verdict) {
    Json::Value data(Json::objectValue);
    data["result"] = true;
    // A reference into data, so the fields set below land in the reply itself.
    Json::Value& score = data["score"];
    score["galaxyId"] = asked.galaxyId;
    score["levelId"] = asked.level;
    score["time"] = asked.time;
    score["gold"] = verdict.gold;
    score["bonus"] = verdict.bonus;
    score["star"] = verdict.stars;
    return data;
}

ApiReply judgeAndStore(ServerContext& context, SqlConnection& db, const CallRequest& request,
                       const ScoreAsked& asked) {
    std::optional<Account> account = AccountStore::load(db, request.accountId, true);
    if (!account) return ApiReply::storeFailure();
    ProgressState before{account->galaxyId, ProgressStore::galaxyLevels(db, account->id)};
    if (!LevelProgress::isOpen(before, asked.galaxyId, asked.level))
        return ApiReply::failedResult(LEVEL_LOCKED, "this level is not open yet");
    int floor = fastestClear(context, db, *account, *asked.stats);
    if (floor < 0) return ApiReply::failedResult(NOTHING_EQUIPPED, "no craft and bullet type are equipped");
    if (asked.time < floor)
        return ApiReply::failedResult(SCORE_TOO_FAST, "a time of " + std::to_string(asked.time) +
                                                          " s is faster than the " + std::to_string(floor) +
                                                          " s this craft needs to destroy this boss");
    if (!AccountStore::rememberSignature(db, request.signature,
                                         request.now + 2 * ServerContext::SEND_TIME_WINDOW))
        return ApiReply::failedResult(REPLAYED_REQUEST, "this score was already accepted once");
    std::optional<PlayClock> stored;
    if (!PlayClockStore::load(db, account->id, stored)) return ApiReply::storeFailure();
    if (std::optional<ApiReply> refusal = unfitPlay(stored, request, asked.time)) return *refusal;
    ScoreVerdict verdict = ScoreJudge::judge(*asked.stats, asked.time);
    PlayClock clock = payWithinTheHour(stored, request.now, context.limits.goldPerHour(), verdict);
    int64_t balance = 0;
    std::string reason = "score " + std::to_string(asked.galaxyId) + "-" + std::to_string(asked.level);
    ProgressState after =
        LevelProgress::afterWin(before, asked.galaxyId, asked.level,
                                context.content.unlockLevel(asked.galaxyId), context.content.galaxyCount());
    if ((verdict.gold + verdict.bonus != 0 &&
         !LedgerStore::changeGold(db, account->id, verdict.gold + verdict.bonus, reason, request.now,
                                  balance)) ||
        !keepBest(db, account->id, asked.galaxyId * 100 + asked.level, asked.time, verdict.stars) ||
        !saveProgress(db, *account, before, after) || !PlayClockStore::save(db, account->id, clock))
        return ApiReply::storeFailure();
    return ApiReply::success(scoreReply(asked, verdict));
}

} // namespace

ApiReply sendScore(ServerContext& context, const CallRequest& request) {
    ScoreAsked asked{request.integer("galaxyId"), request.integer("levelId"), request.integer("time"),
                     nullptr};
    // An unknown level or a negative time is answered here, without opening a transaction.
    asked.stats = context.content.level(asked.galaxyId, asked.level);
    if (!asked.stats) return ApiReply::failedResult(UNKNOWN_LEVEL, "no such level");
    if (asked.time < 0) return ApiReply::failedResult(SCORE_TOO_FAST, "a negative time cannot be flown");
    return inTransaction(context,
                         [&](SqlConnection& db) { return judgeAndStore(context, db, request, asked); });
}

} // namespace skyrift::server::ScoreCalls
