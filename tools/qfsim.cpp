// qfsim: the game's simulation without a window, for tuning and checking.
//
//   qfsim play --games N --level novice|expert|master --mode strategy|time
//              --seed S [--config FILE] [--demo] [--record FILE] [--max-steps N]
//              [--think MS]
//       Plays N games headless and prints one line per game (won or lost,
//       steps, shots, final score, most atoms in play) and a summary (win
//       rate, median length, score quartiles, steps per second). Games are
//       played by a player that presses the mouse like a person (both game
//       kinds) and looks at a ready launcher for MS milliseconds (default
//       1500, a person's aiming time) before it fires; with --demo by the
//       game's own computer player in demo play
//       (strategy rules). --record FILE writes the game record of a single
//       game with its expected result, score and digest. FILE defaults to
//       "quarkfall.cfg" in the working folder; a plain property text works too.
//   qfsim replay FILE
//       Replays a game record and prints its result, score and the digest of
//       the final state; when the record holds expected values, a difference
//       is reported and the exit status is 1.
//
// Exit status: 0 done; 1 an unreadable or refused configuration or record;
// 2 wrong arguments.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/config.h"
#include "data/file_io.h"
#include "game/field.h"
#include "game/field_bot.h"
#include "game/game_record.h"
#include "game/headless_host.h"

namespace {

constexpr std::uint32_t kTickMs = 30;  // the game's frame interval

int Usage() {
    std::fprintf(stderr,
                 "usage: qfsim play --games N --level novice|expert|master --mode strategy|time --seed S\n"
                 "                  [--config FILE] [--demo] [--record FILE] [--max-steps N] [--think MS]\n"
                 "       qfsim replay FILE\n");
    return 2;
}

const char* ResultName(int result) { return result == 2 ? "won" : result == 1 ? "lost" : "unfinished"; }

bool ParseNumber(const char* text, long long low, long long high, long long& value) {
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return *text && *end == '\0' && value >= low && value <= high;
}

struct PlayArgs {
    long long games = -1, seed = -1, maxSteps = 200000, thinkMs = 1500;
    int level = -1, kind = -1;
    bool demo = false;
    std::string config = "quarkfall.cfg", record;
};

bool ParsePlay(int argc, char** argv, PlayArgs& args) {
    for (int i = 2; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--demo") {
            args.demo = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        const std::string_view text = value;
        if (flag == "--games") {
            if (!ParseNumber(value, 1, 1000000, args.games)) return false;
        } else if (flag == "--seed") {
            if (!ParseNumber(value, 0, 0xFFFFFFFFll, args.seed)) return false;
        } else if (flag == "--max-steps") {
            if (!ParseNumber(value, 1, 100000000, args.maxSteps)) return false;
        } else if (flag == "--think") {
            if (!ParseNumber(value, 0, 600000, args.thinkMs)) return false;
        } else if (flag == "--level") {
            args.level = text == "novice" ? kNovice : text == "expert" ? kExpert : text == "master" ? kMaster : -2;
            if (args.level < 0) return false;
        } else if (flag == "--mode") {
            args.kind = text == "strategy" ? 0 : text == "time" ? 1 : -2;
            if (args.kind < 0) return false;
        } else if (flag == "--config") {
            args.config = value;
        } else if (flag == "--record") {
            args.record = value;
        } else {
            return false;
        }
    }
    if (args.games < 0 || args.seed < 0 || args.level < 0 || args.kind < 0) return false;
    if (!args.record.empty() && args.games != 1) return false;
    if (args.demo && args.kind != 0) return false;  // demo play knows no clock
    return true;
}

struct GameStats {
    int result = 0;
    long long steps = 0;
    int shots = 0, score = 0, maxAtoms = 0;
};

GameStats PlayGame(const CFieldConfig& config, const PlayArgs& args, std::uint32_t seed, CGameRecorder* recorder) {
    CHeadlessHost host;
    host.recordSounds = false;
    CField field(config, host, seed);
    if (recorder) recorder->Begin(field);
    CFieldBot bot(seed ^ 0x5bd1e995u, 15, static_cast<int>(args.thinkMs / kTickMs));
    // As accepted on the options screen with the sliders at the start values
    // (strongest gravity, middle speed).
    field.Apply(field_input::AcceptOptions{{args.level, args.kind, true, true}, 4, 2});
    GameStats stats;
    if (args.demo)
        field.Apply(field_input::StartDemo{});
    else
        field.Apply(field_input::NewGame{});
    while (stats.steps < args.maxSteps) {
        int x, y;
        if (!args.demo && bot.Decide(field, x, y)) {
            host.cursorX = x, host.cursorY = y;
            field.Apply(field_input::MouseMove{x, y});
            const CMolecule* shot = field.World().fireBall;
            field.Apply(field_input::Press{x, y});
            if (shot && !(shot->vel == OVector{})) ++stats.shots;
        }
        const CMolecule* before = field.World().fireBall;
        const bool ready = before && before->vel == OVector{};
        field.Tick(kTickMs);
        if (args.demo && ready && field.World().fireBall == before && before && !(before->vel == OVector{}))
            ++stats.shots;
        ++stats.steps;
        stats.maxAtoms = std::max(stats.maxAtoms, AtomsCount(field));
        if (host.gameOvers > 0) break;
        // A demo field has ended once its result is known and its atoms are gone.
        if (args.demo && field.Global().result != 0 && AtomsCount(field) == 0) break;
    }
    if (recorder) recorder->End();
    stats.result = field.Global().result;
    stats.score = field.Global().score;
    return stats;
}

int Play(int argc, char** argv) {
    PlayArgs args;
    if (!ParsePlay(argc, argv, args)) return Usage();
    CFieldConfig config;
    std::string reason;
    if (!LoadConfigFile(args.config, config, reason)) {
        std::fprintf(stderr, "qfsim: %s\n", reason.c_str());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto lastProgress = start;
    bool progressShown = false;
    std::vector<GameStats> games;
    long long totalSteps = 0;
    for (long long i = 0; i < args.games; ++i) {
        CGameRecorder recorder;
        const std::uint32_t seed = static_cast<std::uint32_t>(args.seed + i);
        const GameStats stats = PlayGame(config, args, seed, args.record.empty() ? nullptr : &recorder);
        games.push_back(stats);
        totalSteps += stats.steps;
        std::printf("game %lld seed %u: %s, %lld steps (%.1f min), %d shots, score %d, most atoms %d\n", i + 1, seed,
                    ResultName(stats.result), stats.steps, stats.steps * kTickMs / 60000.0, stats.shots, stats.score,
                    stats.maxAtoms);
        std::fflush(stdout);
        if (!args.record.empty()) {
            OConfig record;
            recorder.WriteTo(record);
            OConfig replayed;
            replayed.Parse(record.ToText());
            const CReplayResult check = ReplayRecord(replayed);
            record.SetInt("Expect.result", check.result);
            record.SetInt("Expect.score", check.score);
            record.SetString("Expect.digest", DigestText(check.digest));
            if (!check.ok || check.result != stats.result || check.score != stats.score) {
                std::fprintf(stderr, "qfsim: the record does not replay the game (%s)\n", check.error.c_str());
                return 1;
            }
            if (!ReplaceFile(args.record, record.ToText())) {
                std::fprintf(stderr, "qfsim: cannot write %s\n", args.record.c_str());
                return 1;
            }
        }
        const auto now = Clock::now();
        if (now - lastProgress > std::chrono::seconds(1)) {
            lastProgress = now;
            progressShown = true;
            std::fprintf(stderr, "\rqfsim: %lld of %lld games", i + 1, args.games);
        }
    }
    if (progressShown) std::fprintf(stderr, "\n");
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<long long> lengths;
    std::vector<int> scores;
    int won = 0;
    for (const GameStats& g : games) {
        lengths.push_back(g.steps);
        scores.push_back(g.score);
        won += g.result == 2;
    }
    std::sort(lengths.begin(), lengths.end());
    std::sort(scores.begin(), scores.end());
    auto quartile = [&](int q) { return scores[std::min(scores.size() - 1, scores.size() * q / 4)]; };
    const long long median = lengths[lengths.size() / 2];
    std::printf(
        "summary: won %d of %zu (%.0f%%), median length %lld steps (%.1f min), "
        "score quartiles %d / %d / %d, %.0f steps per second\n",
        won, games.size(), 100.0 * won / games.size(), median, median * kTickMs / 60000.0, quartile(1), quartile(2),
        quartile(3), seconds > 0 ? totalSteps / seconds : 0.0);
    return 0;
}

int Replay(const char* path) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        std::fprintf(stderr, "qfsim: cannot read %s\n", path);
        return 1;
    }
    OConfig record;
    if (record.Parse(text) != 0) {
        std::fprintf(stderr, "qfsim: %s is not a property text\n", path);
        return 1;
    }
    const CReplayResult run = ReplayRecord(record);
    if (!run.ok) {
        std::fprintf(stderr, "qfsim: %s: %s\n", path, run.error.c_str());
        return 1;
    }
    const std::string digest = DigestText(run.digest);
    std::printf("result %s\nscore %d\ndigest %s\nticks %lld\n", ResultName(run.result), run.score, digest.c_str(),
                run.ticks);
    int status = 0;
    if (record.values.count("Expect.result") && record.GetInt("Expect.result", -1) != run.result)
        std::printf("expected result %s\n", ResultName(record.GetInt("Expect.result", 0))), status = 1;
    if (record.values.count("Expect.score") && record.GetInt("Expect.score", -1) != run.score)
        std::printf("expected score %d\n", record.GetInt("Expect.score", 0)), status = 1;
    if (record.values.count("Expect.digest") && record.GetString("Expect.digest") != digest)
        std::printf("expected digest %s\n", record.GetString("Expect.digest").c_str()), status = 1;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc >= 2 ? argv[1] : "";
    if (command == "play") return Play(argc, argv);
    if (command == "replay" && argc == 3) return Replay(argv[2]);
    return Usage();
}
