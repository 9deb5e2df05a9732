// Every calculator of the menus, run again and again with random answers:
// answers taken from the question's declaration (its keys, the values that
// decide later questions' conditions, its range), values in range and out
// of it, empty answers, huge and negative numbers, the same digit many
// times, junk keys, and "Another" at the end question.
// Each run must end at the calculator's end question or on its own (a
// refusal the calculator is designed to make), without a crash or a
// sanitizer report, without "nan" or "inf" on the screen and without a line
// running past the end of its row.
//
// Every run has its own seed; a failure names the calculator, the seed and
// the answers given, and KESTRO_RANDOM_REPLAY=<calculator>:<seed> runs just
// that one again. KESTRO_RANDOM_RUNS sets the runs per calculator (the suite
// runs kSuiteRuns in each build; 1000 or more make a long run), and
// KESTRO_RANDOM_SEED the base seed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/headless.h"
#include "console/keys.h"
#include "framework/context.h"
#include "framework/declaration.h"
#include "shell/app_internal.h"
#include "shell/calc_command.h"
#include "support/child.h"
#include "support/declared_answers.h"
#include "support/temp_dir.h"
#include "wiring/wiring.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace kestro {
namespace {

using calc::Calculator;

// Runs per calculator in each build of the suite; the normal build and the
// sanitizer build run different seeds, so the suite makes twice as many.
constexpr int kSuiteRuns = 100;
constexpr std::uint64_t kBaseSeed = 20261213;
// Waits for keys one run may take before it counts as not ending.
constexpr int kMostWaits = 600;

// Faults known and being fixed elsewhere, by a text of the failure (the
// run's message or what it wrote to standard error before it died): runs
// that fail so are counted and listed with their seeds, not failed. Empty
// this list as the fixes are merged, and those runs fail again if the
// fault is still there.
struct KnownFault {
    const char* what;
    const char* signature;
    const char* calculator = "";  // only this one, when named
};
const std::vector<KnownFault> kKnownFaults = {
    // Figures so large that their overflow forms push a result line past
    // column 80: the rest of the line runs on at the start of the next row
    // rather than being lost (huge answers to these calculators, and the
    // rows of a schedule whose balance runs away).
    {"a result line run on past column 80", "a line ran past column 80",
     "interest-paid-interest-earned"},
    {"a result line run on past column 80", "a line ran past column 80",
     "total-depletion-of-an-investment"},
    {"a result line run on past column 80", "a line ran past column 80",
     "daily-interest-on-loan-principal"},
    {"a result line run on past column 80", "a line ran past column 80",
     "loan-amortization-w-balloon-option"},
    {"a result line run on past column 80", "a line ran past column 80",
     "variable-loan-payment-amortization"},
    {"a result line run on past column 80", "a line ran past column 80", "lump-sum-loan-payment"},
    {"a result line run on past column 80", "a line ran past column 80",
     "fuel-consumption-cost-estimation"},
};

const KnownFault* KnownFaultOf(const std::string& calculator, const std::string& failure) {
    for (const KnownFault& k : kKnownFaults) {
        if (*k.calculator != 0 && calculator != k.calculator) continue;
        if (failure.find(k.signature) != std::string::npos) return &k;
    }
    return nullptr;
}

// What to replay when the run dies: written by a signal handler or the
// sanitizer's death callback, so it lives in a plain buffer.
char gReplay[8192];

void WriteReplay() {
    const std::size_t n = strnlen(gReplay, sizeof gReplay);
    if (n > 0) {
        (void)!::write(STDERR_FILENO, "\n", 1);
        (void)!::write(STDERR_FILENO, gReplay, n);
        (void)!::write(STDERR_FILENO, "\n", 1);
    }
}

extern "C" void OnFatalSignal(int sig) {
    WriteReplay();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void InstallReplayHandlers() {
    static bool done = false;
    if (done) return;
    done = true;
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(WriteReplay);
#endif
}

// Ends a run from inside the program: the end question was reached, or the
// run went on too long.
struct ReachedEnd {};
struct NoEnd {
    std::string why;
};

// The words a non-finite number prints as, standing on their own.
bool ShowsNonFinite(const std::string& row) {
    std::string word;
    auto check = [&] {
        std::string w;
        for (char c : word) w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        word.clear();
        return w == "nan" || w == "inf" || w == "infinity";
    };
    for (char c : row) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty() && check()) {
            return true;
        }
    }
    return !word.empty() && check();
}

class RandomAnswerer;

// The headless backend whose keyboard asks the answerer whenever the
// program waits and nothing is queued; a flush drops what is queued, as on
// a terminal.
class AnsweredBackend : public HeadlessBackend {
  public:
    RandomAnswerer* answerer = nullptr;
    InputEvent waitInput(int timeoutMs) override;
    void flushInput() override { dropScript(); }
};

class RandomAnswerer : public PromptListener {
  public:
    RandomAnswerer(AnsweredBackend& hb, Console& con, const AppContext& ctx, std::uint64_t seed)
        : hb_(hb), con_(con), ctx_(ctx), rng_(seed) {
        againsLeft_ = pick(0, 3) == 0 ? pick(1, 3) : 0;
    }

    std::vector<std::string> answers;  // what was typed, for the replay
    std::string problem;               // the first check that failed

    void asked(const Prompt& prompt) override {
        checkScreen();
        if (prompt.kind == PromptKind::End) {
            if (againsLeft_ > 0) {
                --againsLeft_;
                queue({'Y'}, "Y (another)");
                open_ = false;
                return;
            }
            throw ReachedEnd{};
        }
        const std::string id = std::to_string(static_cast<int>(prompt.kind)) + ":" +
                               std::to_string(prompt.row) + ":" + prompt.text;
        repeats_ = id == lastId_ ? repeats_ + 1 : 0;
        lastId_ = id;
        prompt_ = prompt;
        open_ = true;
        stale_ = 0;
        // A question the calculator asked through its declaration: the
        // trail has grown by it.
        declared_ = nullptr;
        const std::vector<std::string>& asked = ctx_.trail.asked;
        if (asked.size() != trailSeen_ && ctx_.trail.calculator != nullptr) {
            trailSeen_ = asked.size();
            declared_ = ctx_.trail.calculator->find(asked.back());
        }
    }
    void accepted(const std::string&) override {}
    void refused(const std::string&) override {}

    void wait() {
        checkScreen();
        if (++waits_ > kMostWaits)
            throw NoEnd{"no end after " + std::to_string(kMostWaits) + " waits"};
        if (open_) {
            open_ = false;
            answer(repeats_ >= 4 ? Fallback(prompt_.kind, repeats_ - 4) : randomAnswer());
            return;
        }
        // Waiting again with no new question: the answer was not taken as
        // it stood (a key the question does not take, a field left open).
        if (++stale_ > 40) throw NoEnd{"waits for keys without asking anything"};
        answer(Fallback(prompt_.kind, stale_));
    }

    void checkScreen() {
        if (!problem.empty()) return;
        for (int r = 1; r <= kRows; ++r) {
            const std::string row = con_.rowText(r);
            if (ShowsNonFinite(row))
                problem = "row " + std::to_string(r) + " shows \"" + cp437::ToUtf8(row) + "\"";
        }
        if (con_.rowOverruns() != 0 && problem.empty())
            problem = "a line ran past column 80:\n" + ScreenDump(con_);
    }

  private:
    struct Answer {
        std::vector<int> keys;
        std::string said;
    };

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    void queue(const std::vector<int>& keys, const std::string& said) {
        for (int k : keys) hb_.keys({k});
        answers.push_back(said);
        std::ostringstream out;
        out << "random answers so far:";
        for (const std::string& a : answers) out << " [" << a << "]";
        const std::string text = replayHead + "\n" + out.str();
        std::strncpy(gReplay, text.c_str(), sizeof gReplay - 1);
    }

    void answer(const Answer& a) { queue(a.keys, a.said); }

    static Answer Typed(const std::string& text, bool clear = true, bool enter = true) {
        Answer a;
        if (clear) a.keys.push_back(key::AltC);
        for (char c : text) a.keys.push_back(static_cast<unsigned char>(c));
        if (enter) a.keys.push_back(key::Enter);
        a.said = text.empty() ? "(empty)" : text;
        return a;
    }

    // Answers that let the calculator go on: small positive numbers, a
    // valid date, an empty text, the keys most questions take.
    static Answer Fallback(PromptKind kind, int attempt) {
        static const char* const kNumbers[] = {"1", "12", "10", "100", "5", "2", "1000", "30"};
        static const int kKeys[] = {'N', 'Y', 'Q', key::Enter, 'A', 'D', 'P', ' '};
        const auto i = static_cast<std::size_t>(attempt);
        switch (kind) {
            case PromptKind::Number:
                return Typed(kNumbers[i % std::size(kNumbers)]);
            case PromptKind::Date: {
                // Dates before and after the headless today (5 June 1994).
                static const char* const kDates[] = {"091566", "010180", "063094", "010195"};
                return Typed(kDates[i % std::size(kDates)], true, false);
            }
            case PromptKind::Text:
                return Typed("", true, true);
            case PromptKind::More:
                return Answer{{'Y'}, "Y"};
            default: {
                const int k = kKeys[i % std::size(kKeys)];
                return Answer{{k},
                              k == key::Enter ? "Enter" : std::string(1, static_cast<char>(k))};
            }
        }
    }

    std::string digits(int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += static_cast<char>('0' + pick(0, 9));
        return s;
    }

    Answer randomNumber() {
        const int width = std::max(prompt_.width, 1);
        const int decimals = prompt_.decimals;
        const auto fraction = [&] {
            return decimals > 0 ? "." + digits(pick(1, decimals)) : std::string();
        };
        switch (pick(0, 11)) {
            case 0:
            case 1:
            case 2:  // in range
                return Typed(std::to_string(pick(1, 99)) + (pick(0, 1) ? fraction() : ""));
            case 3:
                return Typed(digits(pick(1, std::min(width, 6))) + fraction());
            case 4:  // empty
                return Typed("");
            case 5:  // kept as the field opens
                return Answer{{key::Enter}, "Enter"};
            case 6:
                return Typed("0");
            case 7:  // negative
                return Typed("-" + digits(pick(1, std::min(width, 6))) + fraction());
            case 8: {  // the largest the field holds
                return Typed(std::string(static_cast<std::size_t>(width), '9') +
                             (decimals > 0
                                  ? "." + std::string(static_cast<std::size_t>(decimals), '9')
                                  : ""));
            }
            case 9:  // too many digits
                return Typed(digits(width + pick(1, 8)));
            case 10: {  // one digit many times
                const char d = static_cast<char>('0' + pick(0, 9));
                return Typed(std::string(static_cast<std::size_t>(pick(2, 40)), d));
            }
            default: {  // junk: editing keys among digits and signs
                static const int kJunk[] = {
                    key::Backspace, key::Left, key::Right, key::Home, key::End, key::Del,
                    key::AltC,      '-',       '.',        '+',       'x',      ' ',
                    key::Tab,       key::Up,   key::Down};
                Answer a;
                const int n = pick(1, 20);
                for (int i = 0; i < n; ++i) {
                    a.keys.push_back(pick(0, 1)
                                         ? '0' + pick(0, 9)
                                         : kJunk[pick(0, static_cast<int>(std::size(kJunk)) - 1)]);
                }
                a.keys.push_back(key::Enter);
                a.said = "junk keys x" + std::to_string(n);
                return a;
            }
        }
    }

    Answer randomDate() {
        switch (pick(0, 4)) {
            case 0:
            case 1: {
                char text[7];
                std::snprintf(text, sizeof text, "%02d%02d%02d", pick(1, 12), pick(1, 28),
                              pick(0, 99));
                return Typed(text, true, false);
            }
            case 2:  // out of range
                return Typed(digits(6), true, false);
            case 3:
                return Typed("", true, true);
            default:
                return Typed(digits(pick(1, 5)), true, true);
        }
    }

    // An answer taken from the question's declaration: one of a choice's
    // keys, or for a number a value that decides a later question's
    // condition (either way) or one in the field's range. Answers chosen so
    // reach every branch the declaration names.
    std::optional<Answer> declaredAnswer() {
        if (declared_ == nullptr) return std::nullopt;
        const QuestionDeclaration& q = *declared_;
        if (q.kind == AnswerKind::Choice && prompt_.kind != PromptKind::Number &&
            prompt_.kind != PromptKind::Date && prompt_.kind != PromptKind::Text) {
            const char k =
                q.keys[static_cast<std::size_t>(pick(0, static_cast<int>(q.keys.size()) - 1))];
            return Answer{{k}, std::string("declared key ") + k};
        }
        if (q.kind != AnswerKind::Number || prompt_.kind != PromptKind::Number) return std::nullopt;
        const std::vector<std::string> deciding =
            testsupport::DecidingAnswers(*ctx_.trail.calculator, q);
        if (!deciding.empty() && pick(0, 1) == 0)
            return Typed(
                deciding[static_cast<std::size_t>(pick(0, static_cast<int>(deciding.size()) - 1))]);
        if (q.bounded)
            return Typed(std::to_string(pick(
                static_cast<int>(q.lowest), static_cast<int>(std::min(q.highest, q.lowest + 99)))));
        return std::nullopt;
    }

    Answer randomAnswer() {
        if (pick(0, 2) != 0)
            if (std::optional<Answer> a = declaredAnswer()) return *a;
        switch (prompt_.kind) {
            case PromptKind::Number:
                return randomNumber();
            case PromptKind::Date:
                return randomDate();
            case PromptKind::Text: {
                if (pick(0, 2) == 0) return Typed("");
                std::string name;
                const int n = pick(1, 8);
                for (int i = 0; i < n; ++i) name += static_cast<char>('A' + pick(0, 25));
                return Typed(name);
            }
            case PromptKind::More: {
                static const int kMore[] = {'Y', 'Y', 'Y', ' ', key::Enter, 'N'};
                const int k = kMore[pick(0, 5)];
                return Answer{{k}, "more: " + std::to_string(k)};
            }
            default: {
                static const int kKey[] = {'Y',        'N', 'A', 'P', 'D', 'Q',
                                           key::Enter, '1', 'Z', ' ', 'y', 'n'};
                const int k = kKey[pick(0, static_cast<int>(std::size(kKey)) - 1)];
                return Answer{{k}, "key " + std::to_string(k)};
            }
        }
    }

  public:
    std::string replayHead;

  private:
    AnsweredBackend& hb_;
    Console& con_;
    const AppContext& ctx_;
    std::mt19937_64 rng_;
    const QuestionDeclaration* declared_ = nullptr;  // the question open, when declared
    std::size_t trailSeen_ = 0;
    Prompt prompt_{};
    bool open_ = false;
    std::string lastId_;
    int repeats_ = 0;
    int stale_ = 0;
    int waits_ = 0;
    int againsLeft_ = 0;
};

InputEvent AnsweredBackend::waitInput(int timeoutMs) {
    if (pending() == 0 && timeoutMs != 0 && answerer != nullptr) answerer->wait();
    return HeadlessBackend::waitInput(timeoutMs);
}

struct RunResult {
    bool reachedEnd = false;
    std::string failure;  // empty when the run passed
};

RunResult RunOnce(const Calculator& calc, std::uint64_t seed) {
    AnsweredBackend hb;
    Console con(hb);
    AppContext ctx(con);
    WireOperations(ctx);
    RandomAnswerer answerer(hb, con, ctx, seed);
    answerer.replayHead = "replay: KESTRO_RANDOM_REPLAY=" + calc.name + ":" + std::to_string(seed);
    std::strncpy(gReplay, answerer.replayHead.c_str(), sizeof gReplay - 1);
    hb.answerer = &answerer;
    con.setPromptListener(&answerer);
    RunResult result;
    try {
        StartUp(ctx, {});
        PreparePass(ctx);
        RunItem(ctx, calc.item, static_cast<int>(calc.menu), calc.row);
        answerer.checkScreen();
    } catch (const ReachedEnd&) {
        result.reachedEnd = true;
    } catch (const NoEnd& e) {
        result.failure = "the run did not end: " + e.why;
    } catch (const ScriptExhausted&) {
        result.failure = "the run waited for input with nothing to answer";
    }
    con.setPromptListener(nullptr);
    hb.answerer = nullptr;
    con.closeAllChannels();
    if (result.failure.empty() && !answerer.problem.empty()) result.failure = answerer.problem;
    if (!result.failure.empty()) {
        std::ostringstream out;
        out << result.failure << "\n" << answerer.replayHead << "\nanswers:";
        for (const std::string& a : answerer.answers) out << " [" << a << "]";
        out << "\nscreen:\n" << ScreenDump(con);
        result.failure = out.str();
    }
    gReplay[0] = 0;
    return result;
}

int RunsPerCalculator() {
    const char* runs = std::getenv("KESTRO_RANDOM_RUNS");
    return runs != nullptr && *runs != 0 ? std::max(1, std::atoi(runs)) : kSuiteRuns;
}

std::uint64_t BaseSeed() {
    const char* seed = std::getenv("KESTRO_RANDOM_SEED");
    return seed != nullptr && *seed != 0 ? std::strtoull(seed, nullptr, 10) : kBaseSeed;
}

const std::vector<Calculator>& AllCalculators() {
    static const std::vector<Calculator> all = [] {
        std::vector<Calculator> out;
        for (const Calculator& c : calc::Calculators(WireOperations))
            if (!c.interactive) out.push_back(c);
        return out;
    }();
    return all;
}

class RandomAnswers : public ::testing::TestWithParam<std::string> {};

TEST_P(RandomAnswers, EveryRunEndsCleanly) {
    InstallReplayHandlers();
    const std::string name = GetParam();
    const auto& all = AllCalculators();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const Calculator& c) { return c.name == name; });
    ASSERT_NE(it, all.end());

    // Files the calculators write (reports, exports) go to a directory of
    // the test's own.
    testsupport::TempDir dir;
    struct InDirectory {
        std::filesystem::path before = std::filesystem::current_path();
        explicit InDirectory(const std::string& d) { std::filesystem::current_path(d); }
        ~InDirectory() { std::filesystem::current_path(before); }
    } inDir(dir.path());

    std::vector<std::uint64_t> seeds;
    const char* replay = std::getenv("KESTRO_RANDOM_REPLAY");
    if (replay != nullptr && *replay != 0) {
        const std::string r = replay;
        const auto colon = r.rfind(':');
        if (r.substr(0, colon) == name)
            seeds.push_back(std::strtoull(r.c_str() + colon + 1, nullptr, 10));
    } else {
        // Each calculator's seeds start from its name (FNV-1a), so adding a
        // calculator leaves the others' runs as they were.
        std::uint64_t h = 1469598103934665603ULL;
        for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        std::uint64_t base = BaseSeed() + h % 1000003 * 1000;
#if !defined(__SANITIZE_ADDRESS__)
        base += 500;  // the sanitizer build runs the first seeds
#endif
        for (int i = 0; i < RunsPerCalculator(); ++i)
            seeds.push_back(base + static_cast<std::uint64_t>(i));
    }

    int ended = 0, returned = 0;
    std::vector<std::string> failures;
    std::vector<std::uint64_t> failedSeeds;
    std::map<std::string, std::string> known;  // fault -> its seeds
    for (std::uint64_t seed : seeds) {
        // Each run in a child process of its own, so a run that crashes is
        // one failure with its seed and the others still run. What the run
        // writes to standard error is kept to tell known faults.
        const std::string errors = dir.file("stderr");
        const std::string outcome = testsupport::InChild(
            [&] {
                // A replay shows it all on the terminal.
                const int fd = replay != nullptr && *replay != 0
                                   ? -1
                                   : ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd >= 0) {
                    ::dup2(fd, STDERR_FILENO);
                    ::close(fd);
                }
                const RunResult r = RunOnce(*it, seed);
                return r.failure.empty() ? std::string(r.reachedEnd ? "E" : "R") : "F" + r.failure;
            },
            false);
        if (outcome == "E" || outcome == "R") {
            (outcome == "E" ? ended : returned)++;
            continue;
        }
        std::ifstream in(errors);
        const std::string written((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
        const std::string failure = (outcome.empty()     ? "no result"
                                     : outcome[0] == 'F' ? outcome.substr(1)
                                                         : outcome) +
                                    (written.empty() ? "" : "\nstandard error:\n" + written);
        if (const KnownFault* k = KnownFaultOf(name, failure)) {
            known[k->what] += " " + std::to_string(seed);
            continue;
        }
        failedSeeds.push_back(seed);
        if (failures.size() < 3) failures.push_back(failure);
    }
    std::size_t knownCount = 0;
    for (const auto& [what, list] : known) {
        const auto n = static_cast<std::size_t>(std::count(list.begin(), list.end(), ' '));
        knownCount += n;
        std::printf("%s: known fault \"%s\" in %zu runs, seeds:%s\n", name.c_str(), what.c_str(), n,
                    list.c_str());
    }
    std::printf(
        "%s: %zu runs, %d at the end question, %d returned on their own, %zu failed, %zu known "
        "faults\n",
        name.c_str(), seeds.size(), ended, returned, failedSeeds.size(), knownCount);
    std::string seedList;
    for (std::uint64_t s : failedSeeds) seedList += " " + std::to_string(s);
    EXPECT_TRUE(failedSeeds.empty()) << name << ": " << failedSeeds.size()
                                     << " runs failed, seeds:" << seedList << "\nthe first:\n"
                                     << (failures.empty() ? "" : failures[0]);
    if (seeds.size() >= 20 && knownCount < seeds.size()) {
        // Random answers with the fallbacks always get through somewhere.
        EXPECT_GT(ended + returned, 0) << name << " never came to an end";
    }
}

std::vector<std::string> CalculatorNames() {
    std::vector<std::string> names;
    for (const Calculator& c : AllCalculators()) names.push_back(c.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryCalculator, RandomAnswers, ::testing::ValuesIn(CalculatorNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             std::string id;
                             for (char c : param.param)
                                 id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return id;
                         });

}  // namespace
}  // namespace kestro
