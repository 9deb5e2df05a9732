#include "shell/app_internal.h"

namespace kestro {

PassResult Dispatch(AppContext& ctx, int menu, int row) {
    if (menu == 8 && row == 1) {
        Quit(ctx);
        return PassResult::Quit;
    }
    auto it = ctx.operations.find({menu, row});
    if (it != ctx.operations.end() && it->second) it->second(ctx);
    return PassResult::Continue;
}

}  // namespace kestro
