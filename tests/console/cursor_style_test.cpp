// The cursor's shape per terminal: the sequence chosen from TERM and the
// terminfo strings Ss and Se, and the sequence for each shape.
#include "console/cursor_style.h"

#include <gtest/gtest.h>

#include <string>

namespace kestro {
namespace {

// Each case is a TERM value with the terminfo Ss and Se strings, whether the cursor's shape can be
// set, and the sequence that puts it back.
TEST(CursorStyle, ChoiceByTerminal) {
    // In ss, %p1%d puts the shape number before " q". se puts the shape back to 2.
    const std::string ss = "\033[%p1%d q", se = "\033[2 q";
    const struct {
        const char* term;
        std::string ss, se;
        bool usable;
        std::string reset;
    } cases[] = {
        {"xterm-256color", ss, se, true, se},
        {"tmux-256color", ss, se, true, se},
        {"xterm (entry without Ss)", "", "", true, "\033[0 q"},
        {"screen", "", "", false, ""},
        {"linux", "", "", false, ""},
        {"dumb", "", "", false, ""},
        {"some-terminal with Ss", ss, "", true, "\033[0 q"},
        {"vt100", "", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        // The name is cut at the first space so a case can carry a note. "xterm (entry without
        // Ss)" is looked up as plain "xterm" with empty strings, and is still usable with the
        // reset "\033[0 q".
        const std::string term = std::string(c.term).substr(0, std::string(c.term).find(' '));
        const cursorstyle::Support s = cursorstyle::SupportOf(term, c.ss, c.se);
        EXPECT_EQ(s.usable(), c.usable);
        EXPECT_EQ(s.reset, c.reset);
    }
}

TEST(CursorStyle, BlockAndUnderlineDiffer) {
    const auto xterm = cursorstyle::SupportOf("xterm", "\033[%p1%d q", "\033[2 q");
    // Ss with parameter 1 gives "\033[1 q" for a block, and with 3 gives "\033[3 q" for an
    // underline.
    EXPECT_EQ(cursorstyle::SequenceFor(xterm, CursorShape::Block), "\033[1 q");
    EXPECT_EQ(cursorstyle::SequenceFor(xterm, CursorShape::Underline), "\033[3 q");
    const auto linuxConsole = cursorstyle::SupportOf("linux", "", "");
    // A terminal that is not usable gets empty sequences, so nothing is written for either shape.
    EXPECT_EQ(cursorstyle::SequenceFor(linuxConsole, CursorShape::Block), "");
    EXPECT_EQ(cursorstyle::SequenceFor(linuxConsole, CursorShape::Underline), "");
}

}  // namespace
}  // namespace kestro
