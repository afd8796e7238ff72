// Pointers carried in a 32-bit lParam as tokens: kept tokens (the same pointer, the same token; the
// least recently asked for forgotten once too many are kept) and lent tokens (good until returned).
#include "user/state/pointer_params.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::testing {
namespace {

using user::PointerParams;

TEST(PointerParams, AKeptPointerHasOneTokenThatLeadsBackToIt) {
    PointerParams params;
    int a = 0, b = 0;
    LPARAM ta = params.Keep(&a);
    LPARAM tb = params.Keep(&b);
    EXPECT_NE(ta, 0);
    EXPECT_NE(ta, tb);
    EXPECT_EQ(params.Keep(&a), ta);
    EXPECT_EQ(params.Find(ta), &a);
    EXPECT_EQ(params.Find(tb), &b);
    EXPECT_EQ(params.Keep(nullptr), 0);
    EXPECT_EQ(params.Find(0), nullptr);
}

TEST(PointerParams, TheLeastRecentlyAskedForKeptPointerIsForgottenFirst) {
    PointerParams params;
    std::vector<int> many(PointerParams::kKept + 1);
    LPARAM first = params.Keep(&many[0]);
    LPARAM second = params.Keep(&many[1]);
    for (size_t i = 2; i < PointerParams::kKept; ++i) params.Keep(&many[i]);
    EXPECT_EQ(params.Keep(&many[0]), first);  // asked for again: now the most recent
    params.Keep(&many[PointerParams::kKept]);  // one too many
    EXPECT_EQ(params.Find(first), &many[0]);
    EXPECT_EQ(params.Find(second), nullptr);
    EXPECT_NE(params.Keep(&many[1]), 0);  // asked for again, it gets a token anew
}

TEST(PointerParams, ALentTokenIsGoodUntilItIsReturnedAndNeverAKeptOnesToken) {
    PointerParams params;
    int a = 0, b = 0;
    LPARAM kept = params.Keep(&a);
    LPARAM lent = params.Lend(&b);
    LPARAM again = params.Lend(&b);
    EXPECT_NE(lent, kept);
    EXPECT_NE(lent, again);  // each message its own token
    EXPECT_EQ(params.Find(lent), &b);
    params.Return(lent);
    EXPECT_EQ(params.Find(lent), nullptr);
    EXPECT_EQ(params.Find(again), &b);
    EXPECT_EQ(params.Find(kept), &a);
}

}  // namespace
}  // namespace platform::testing
