// A command-line run's answers typed on the screen: the calculator's menu
// item run with the same answers, key by key, as a user types them. For
// test programs that link the shell and the wiring.
#pragma once

#include <string>
#include <vector>

#include "console/keys.h"
#include "shell/app_internal.h"
#include "shell/calc_command.h"
#include "support/app.h"
#include "wiring/wiring.h"

namespace kestro::testsupport {

// A number cleared with Alt+C, typed and ended with Enter unless it filled
// its field; a date's six digits (the field ends by itself); a key on its
// own; Enter for an empty answer.
inline void TypeAnswers(HeadlessApp& app, const std::vector<calc::Question>& questions) {
    for (const calc::Question& q : questions) {
        if (q.typed.empty()) {
            app.keys({key::Enter});
            continue;
        }
        switch (q.kind) {
            case AnswerKind::Choice:
                app.type(q.typed);
                break;
            case AnswerKind::Date: {
                std::string digits;
                for (char ch : q.typed)
                    if (ch >= '0' && ch <= '9') digits += ch;
                // MM DD and the last two digits of the year.
                app.type(digits.substr(0, 4) + digits.substr(digits.size() - 2));
                break;
            }
            case AnswerKind::Number: {
                app.keys({key::AltC});
                app.type(q.typed);
                const bool filled = q.decimals == 0 && static_cast<int>(q.typed.size()) == q.width;
                if (!filled) app.keys({key::Enter});
                break;
            }
        }
    }
}

// The program's items wired into app, the answers typed, and the
// calculator's item run as the main loop runs it. False when the keys ran
// out before it ended (a calculation waits at its end question).
inline bool RunTyped(HeadlessApp& app, const calc::Calculator& c,
                     const std::vector<calc::Question>& questions) {
    WireOperations(app.ctx);
    TypeAnswers(app, questions);
    PreparePass(app.ctx);
    SetMainLoopDefaults(app.ctx);
    return app.run([&](AppContext& ctx) { RunItem(ctx, c.item, static_cast<int>(c.menu), c.row); });
}

}  // namespace kestro::testsupport
