// Every calculator walked along every branch its declaration names: each
// key of each choice, each side of each condition an answer decides, from
// the command line, and the same answers typed on the screen. The asking
// calls check each question against the declaration as it is asked (its
// place, its condition); here every walk must get through without such a
// breach, the screen must ask exactly the questions the command line
// asked, in the same order, and every declared question and choice key
// must be reached by some walk.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/keys.h"
#include "framework/questions.h"
#include "shell/app_internal.h"
#include "shell/calc_command.h"
#include "support/app.h"
#include "support/declared_answers.h"
#include "support/typed_on_screen.h"
#include "wiring/wiring.h"

namespace kestro {
namespace {

using calc::Calculator;

constexpr std::size_t kMostQuestions = 400;  // one walk
constexpr std::size_t kMostWalks = 3000;     // one calculator

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// What a question may be answered in a walk: first the answer the sample
// run gave it (or a plain default), then, the first time it is asked,
// every other key of a choice and the answers that turn the conditions of
// later questions one way and the other.
class Answers {
  public:
    explicit Answers(const Calculator& c) : c_(c) {
        const calc::Outcome sample = calc::Run(c, c.declaration.sample, WireOperations);
        for (const calc::Question& q : sample.questions) sample_[q.key].push_back(q.typed);
    }

    std::vector<std::string> of(const QuestionDeclaration& q, std::size_t occurrence,
                                std::size_t datesSoFar) const {
        std::vector<std::string> out;
        const auto add = [&](const std::string& a) {
            for (const std::string& o : out)
                if (o == a) return;
            out.push_back(a);
        };
        const auto given = sample_.find(q.key);
        if (given != sample_.end())
            add(given->second[std::min(occurrence, given->second.size() - 1)]);
        else
            add(fallback(q, datesSoFar));
        if (occurrence > 0) return out;
        if (q.kind == AnswerKind::Choice)
            for (char k : q.keys) add(std::string(1, k));
        for (const std::string& a : testsupport::DecidingAnswers(c_.declaration, q)) add(a);
        return out;
    }

  private:
    static std::string fallback(const QuestionDeclaration& q, std::size_t datesSoFar) {
        switch (q.kind) {
            case AnswerKind::Choice:
                return q.byDefault.empty() ? std::string(1, q.keys.at(0)) : q.byDefault;
            case AnswerKind::Date:
                // Dates a month apart, in the order asked.
                return "0" + std::to_string(1 + datesSoFar % 9) + "/01/26";
            case AnswerKind::Number:
                break;
        }
        if (!q.byDefault.empty()) return q.byDefault;
        if (q.bounded && q.lowest > 1) return Number(q.lowest);
        return "1";
    }

    const Calculator& c_;
    std::map<std::string, std::vector<std::string>> sample_;
};

// One walk: the answers given and the questions asked, by key.
struct Walk {
    calc::Outcome outcome;
    std::string label;  // the branching answers, "key=answer ..."
};

// Walks a calculator along every combination of its branching answers, in
// depth-first order.
std::vector<Walk> WalkAll(const Calculator& c) {
    const Answers answers(c);
    std::vector<Walk> walks;
    std::vector<std::size_t> path;
    for (;;) {
        std::vector<std::size_t> counts;
        std::vector<std::size_t> taken;
        std::map<std::string, std::size_t> occurrences;
        std::size_t asked = 0;
        std::size_t dates = 0;
        std::string label;
        calc::RunOptions options;
        options.more = [&](const QuestionDeclaration& q) -> std::optional<std::string> {
            if (++asked > kMostQuestions) return std::nullopt;
            const std::vector<std::string> can = answers.of(q, occurrences[q.key]++, dates);
            if (q.kind == AnswerKind::Date) ++dates;
            if (can.size() == 1) return can[0];
            const std::size_t depth = counts.size();
            const std::size_t pick = depth < path.size() ? path[depth] : 0;
            counts.push_back(can.size());
            taken.push_back(pick);
            label +=
                (label.empty() ? "" : " ") + q.key + "=" + (can[pick].empty() ? "\"\"" : can[pick]);
            return can[pick];
        };
        Walk walk;
        EXPECT_NO_THROW(walk.outcome = calc::Run(c, {}, WireOperations, options))
            << c.name << " along " << label;
        // An answer that writes the report (A) needs a file for it: the
        // same walk again with one.
        if (walk.outcome.error.find("give --report FILE") != std::string::npos) {
            counts.clear();
            taken.clear();
            occurrences.clear();
            asked = dates = 0;
            label.clear();
            options.report = true;
            EXPECT_NO_THROW(walk.outcome = calc::Run(c, {}, WireOperations, options))
                << c.name << " along " << label;
        }
        walk.label = label;
        walks.push_back(std::move(walk));
        // The next combination: the last branching answer that has another.
        std::size_t i = taken.size();
        while (i > 0 && taken[i - 1] + 1 >= counts[i - 1]) --i;
        if (i == 0 || walks.size() >= kMostWalks) break;
        path.assign(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(i));
        ++path.back();
    }
    EXPECT_LT(walks.size(), kMostWalks) << c.name << ": too many branches to walk";
    return walks;
}

std::vector<std::string> KeysAsked(const calc::Outcome& outcome) {
    std::vector<std::string> keys;
    for (const calc::Question& q : outcome.questions) keys.push_back(q.key);
    return keys;
}

// The keys a screen run asked, with the same answers typed.
std::vector<std::string> AskedOnTheScreen(const Calculator& c, const calc::Outcome& outcome) {
    testsupport::HeadlessApp app;
    EXPECT_NO_THROW(testsupport::RunTyped(app, c, outcome.questions)) << c.name;
    return app.ctx.trail.asked;
}

TEST(BranchWalk, EveryDeclaredBranchOnTheCommandLineAndOnTheScreen) {
    int calculators = 0;
    std::size_t allWalks = 0;
    std::size_t screenWalks = 0;
    for (const Calculator& c : calc::Calculators(WireOperations)) {
        if (c.interactive) continue;
        ++calculators;
        SCOPED_TRACE(c.name);
        const std::vector<Walk> walks = WalkAll(c);
        allWalks += walks.size();
        std::set<std::string> asked;
        std::set<std::string> keysGiven;
        std::set<std::vector<std::string>> onScreen;
        std::printf("%s: %zu walk%s\n", c.name.c_str(), walks.size(), walks.size() == 1 ? "" : "s");
        for (const Walk& w : walks) {
            const std::vector<std::string> keys = KeysAsked(w.outcome);
            std::printf("    %s -> %zu questions%s\n",
                        w.label.empty() ? "(one way)" : w.label.c_str(), keys.size(),
                        w.outcome.status == 0 ? "" : (", then: " + w.outcome.error).c_str());
            for (const calc::Question& q : w.outcome.questions) {
                asked.insert(q.key);
                if (q.kind == AnswerKind::Choice) keysGiven.insert(q.key + "=" + q.typed);
            }
            // The screen asks exactly what the command line asked: each
            // sequence of questions once.
            if (w.outcome.status != 0 || !onScreen.insert(keys).second) continue;
            ++screenWalks;
            EXPECT_EQ(AskedOnTheScreen(c, w.outcome), keys) << "along " << w.label;
        }
        for (const QuestionDeclaration& q : c.declaration.questions) {
            // Printing (P) belongs to the screen program: what is asked
            // after it is walked only there.
            if (q.when.test == AskedWhen::Test::Is && q.when.value == "P") {
                std::printf("    %s: asked only after P, which only the screen takes\n",
                            q.key.c_str());
                continue;
            }
            EXPECT_TRUE(asked.count(q.key)) << q.key << " is declared but no walk asks it";
            if (q.kind != AnswerKind::Choice) continue;
            for (char k : q.keys)
                EXPECT_TRUE(keysGiven.count(q.key + "=" + std::string(1, k)))
                    << q.key << " never answered " << k;
        }
    }
    std::printf(
        "%d calculators, %zu walks from the command line, %zu of them typed on the screen\n",
        calculators, allWalks, screenWalks);
    EXPECT_EQ(calculators, 52);
}

}  // namespace
}  // namespace kestro
