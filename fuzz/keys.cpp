// Terminal input: the units ncurses hands over (characters, named function
// keys, the bytes of escape sequences it does not know) put together into
// key codes, with pauses between them wherever the input says.
#include <string>
#include <vector>

#include "console/keymap.h"
#include "support/harness.h"

using namespace kestro;

namespace {

// A key code the program can receive: a character code 1-255, or 256 x a
// scan code 1-255.
bool IsKeyCode(int code) {
    if (code >= 1 && code <= 255) return true;
    return code % 256 == 0 && code / 256 >= 1 && code / 256 <= 255;
}

std::string DrawName(FuzzedDataProvider& in) {
    static const char* const kNames[] = {"KEY_F(1)",   "KEY_F(10)", "KEY_UP",    "KEY_NPAGE",
                                         "KEY_BTAB",   "KEY_A1",    "kLFT5",     "kHOM5",
                                         "KEY_ENTER",  "KEY_DC",    "KEY_F(11)", "KEY_MOUSE",
                                         "KEY_RESIZE", "kUP3",      ""};
    if (in.ConsumeBool()) return in.PickValueInArray(kNames);
    return in.ConsumeRandomLengthString(12);
}

// A unit of terminal input: an escape sequence's bytes are likely, so the
// assembly of sequences is reached often.
int DrawCharacter(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 0:
            return 27;
        case 1:
            return in.PickValueInArray({'[', 'O', ';', '~', '^', '$', '1', '5', 'A', 'D', 'P'});
        case 2:
            return in.ConsumeIntegralInRange(0x20, 0x7E);
        case 3:
            return in.ConsumeIntegralInRange(0, 0x1F);
        case 4:
            return in.ConsumeIntegralInRange(0x80, 0x2FFF);
        default:
            return in.ConsumeIntegral<int>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);

    // A control sequence on its own: any text gives a key code or 0.
    const std::string seq = in.ConsumeRandomLengthString(24);
    const int direct = keymap::TranslateSequence(seq);
    fuzz::Require(direct == 0 || IsKeyCode(direct), "a sequence translates to a key code or 0");

    keymap::KeyAssembler assembler;
    std::vector<std::string> names;  // the views fed must outlive the feed
    std::size_t units = 0, keys = 0;
    while (in.remaining_bytes() > 0) {
        const int what = in.ConsumeIntegralInRange(0, 9);
        if (what == 0) {
            // Nothing arrived within the wait: whatever is held counts as it stands.
            const int wait = assembler.wait();
            fuzz::Require(assembler.holding() ? wait >= 0 : wait == -1,
                          "the reader waits forever only when nothing is held");
            assembler.pause();
            // Held units come out again as keys; an ESC among them starts
            // over, so a few pauses always empty the assembler.
            for (int i = 0; i < 40 && assembler.holding(); ++i) assembler.pause();
            fuzz::Require(!assembler.holding(), "pauses release everything held");
        } else if (what == 1) {
            names.push_back(DrawName(in));
            assembler.feed({true, 0, names.back()});
            ++units;
        } else if (what == 2 && in.ConsumeIntegralInRange(0, 15) == 0) {
            assembler.clear();
            fuzz::Require(!assembler.ready() && !assembler.holding(), "a flush forgets all");
        } else {
            assembler.feed({false, DrawCharacter(in), {}});
            ++units;
        }
        while (assembler.ready()) {
            const int code = assembler.take();
            fuzz::Require(IsKeyCode(code), "only key codes come out");
            ++keys;
        }
        // A unit makes one key at most: an ESC and what follows it come out
        // as two keys only when they were two units.
        fuzz::Require(keys <= units, "never more keys than units");
    }
    return 0;
}
