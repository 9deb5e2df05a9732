// The calculators the command can run, found from the registrations, and
// their listing.
#include <algorithm>
#include <cctype>
#include <functional>

#include "console/cp437.h"
#include "console/headless.h"
#include "format/numbers.h"
#include "framework/context.h"
#include "shell/calc_parts.h"
#include "shell/menu.h"

namespace kestro::calc {

// Lower-cases letters and digits, drops apostrophes and turns each run of other characters between
// them into one hyphen, with none at either end; e.g. "Today's Date" becomes "todays-date".
std::string CommandName(const std::string& itemText) {
    std::string name;
    bool gap = false;
    for (unsigned char c : itemText) {
        if (c == '\'') continue;
        if (std::isalnum(c)) {
            if (gap && !name.empty()) name += '-';
            gap = false;
            name += static_cast<char>(std::tolower(c));
        } else {
            gap = true;
        }
    }
    return name;
}

namespace {

// Calls visit(ctx, menu, row, menu title, item text) for every menu row that
// runs an item of its own, the shell's items aside, in menu order, until it
// returns false.
void ForEachOperationRow(const Wiring& wire,
                         const std::function<bool(AppContext&, Menu, int, const std::string&,
                                                  const std::string&)>& visit) {
    // A headless console and a fresh context are made on each call, so the wiring runs again and
    // no screen is touched.
    HeadlessBackend backend;
    Console con(backend);
    AppContext ctx(con);
    if (wire) wire(ctx);
    // The table is built only for its row 0 of each column, passed to visit as the menu title, so
    // the mouse flag plays no part here.
    const MenuTable table = BuildMenuTable(ctx.operations, false);
    for (const MenuItem& item : ctx.operations.rows()) {
        const Registration* r = ctx.operations.at(item.menu, item.row);
        // The shell's own items (colours, the shell step, leaving) are no
        // commands.
        if (r->use == Use::Shell || r->use == Use::Leave) continue;
        // A false return from visit stops the walk at once.
        if (!visit(ctx, item.menu, item.row, table.at(0, static_cast<int>(item.menu)), r->text))
            return;
    }
}

}  // namespace

std::vector<Calculator> Calculators(const Wiring& wire, const std::string* only) {
    std::vector<Calculator> all;
    ForEachOperationRow(wire, [&](AppContext& ctx, Menu menu, int row, const std::string& title,
                                  const std::string& text) {
        // A calculator is named by its declaration; a tool worked key by key
        // has none, and is named after its menu text only to be told apart.
        // An item on two menus is one calculator, named once.
        const CalculatorDeclaration* declaration = ctx.operations.declaration(menu, row);
        const bool interactive = ctx.operations.use(menu, row) == Use::Interactive;
        // Rows with neither a declaration nor key-by-key use are passed over.
        if (declaration == nullptr && !interactive) return true;
        const std::string& name = ctx.operations.at(menu, row)->command;
        if (only != nullptr && name != *only) return true;
        // A name already collected means the same item on a second menu; the row from the first
        // menu is kept.
        if (std::any_of(all.begin(), all.end(),
                        [&](const Calculator& c) { return c.name == name; }))
            return true;
        all.push_back({name, menu, row, title, text, interactive,
                       declaration != nullptr ? *declaration : CalculatorDeclaration{}});
        // With a name asked for, the first match ends the walk; without one, every row is visited.
        return only == nullptr;
    });
    return all;
}

std::vector<std::string> ScreenOnlyItems(const Wiring& wire) {
    std::vector<std::string> items;
    ForEachOperationRow(wire, [&](AppContext& ctx, Menu menu, int row, const std::string& title,
                                  const std::string& text) {
        // Only declared calculators have a command; everything else, interactive tools included,
        // is listed once per menu title and text.
        if (ctx.operations.use(menu, row) == Use::Calculator &&
            ctx.operations.declaration(menu, row) != nullptr)
            return true;
        const std::string item = title + ": " + text;
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
        return true;
    });
    return items;
}

std::vector<std::string> CloseNames(const std::vector<Calculator>& all, const std::string& typed) {
    // Edit distance, and any name that contains what was typed.
    const auto distance = [](const std::string& a, const std::string& b) {
        // Two rows of the edit-distance table are kept; prev holds the finished row after each
        // swap, so prev[b.size()] is the distance.
        std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
        for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i) {
            cur[0] = i;
            for (std::size_t j = 1; j <= b.size(); ++j)
                cur[j] = std::min(
                    {prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            std::swap(prev, cur);
        }
        return prev[b.size()];
    };
    // The typed name is normalised the same way as the menu texts, so "Fuel Cost" is compared as
    // "fuel-cost".
    const std::string wanted = CommandName(typed);
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const Calculator& c : all) {
        const std::size_t d = distance(wanted, c.name);
        const bool contains = !wanted.empty() && c.name.find(wanted) != std::string::npos;
        // The allowance is at least 3 edits and grows with length: a 15-character name allows 5. A
        // name containing the typed text scores 0 and sorts first.
        if (contains || d <= std::max<std::size_t>(3, wanted.size() / 3))
            scored.push_back({contains ? 0 : d, c.name});
    }
    // Pairs sort by score, then by name, so ties come out alphabetically; only the first five are
    // kept.
    std::sort(scored.begin(), scored.end());
    std::vector<std::string> names;
    for (const auto& s : scored)
        if (names.size() < 5) names.push_back(s.second);
    return names;
}

std::string Listing(const Calculator& c) {
    std::string text = c.name + "  (" + c.menuTitle + ": " + c.item + ")\n";
    if (!c.declaration.table.empty())
        text += "    --csv gives the rows of its " + c.declaration.table + "\n";
    if (c.declaration.charted)
        text +=
            "    --chart draws it, --svg FILE and --xlsx FILE write it as a picture and a "
            "workbook\n";
    int n = 0;
    for (const QuestionDeclaration& q : c.declaration.questions) {
        // Questions are numbered from 1 in declaration order, each prompt converted to UTF-8 and
        // trimmed.
        text += "    " + std::to_string(++n) + ". " + q.key + ": " +
                TrimBlanks(cp437::ToUtf8(q.prompt)) + "\n";
        text += "       " + DescribeAnswer(q) + "\n";
    }
    std::string sample;
    for (const std::string& a : c.declaration.sample)
        sample += " " + (a.empty() || a.find(' ') != std::string::npos ? "\"" + a + "\"" : a);
    text += "    e.g. kestro calc " + c.name + sample + "\n";
    return text;
}

std::string ListText(const std::vector<Calculator>& all) {
    std::string text;
    for (const Calculator& c : all)
        if (!c.interactive) text += Listing(c);
    return text;
}

}  // namespace kestro::calc
