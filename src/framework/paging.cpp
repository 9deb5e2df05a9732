/*
 * Turns a paging key code into a call of the matching move the reader supplies. Any other key
 * calls nothing and returns false, leaving the key to the caller.
 */
#include "framework/paging.h"

#include "console/keys.h"

namespace kestro {

bool PagingKey(int code, const PagingMoves& moves) {
    switch (code) {
        case key::Home:
            moves.home();
            return true;
        case key::End:
            moves.end();
            return true;
        case key::PgUp:
            moves.pageUp();
            return true;
        case key::PgDn:
            moves.pageDown();
            return true;
        default:
            return false;
    }
}

}  // namespace kestro
