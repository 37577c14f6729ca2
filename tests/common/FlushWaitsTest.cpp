// FlushWaitsTest.cpp: which fence the waits hold and when they let it go.
#include "common/FlushWaits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Stand-ins for glFenceSync and glDeleteSync: numbered handles, and the
// list of those deleted.
uintptr_t handlesMade = 0;
std::vector<uintptr_t> deleted;

void* fakeFenceSync(unsigned, unsigned)
{
    return reinterpret_cast<void*>(++handlesMade);
}

void fakeDeleteSync(void* sync)
{
    deleted.push_back(reinterpret_cast<uintptr_t>(sync));
}

void startFake(bool wait)
{
    handlesMade = 0;
    deleted.clear();
    startFlushWaits(wait, reinterpret_cast<void*>(&fakeFenceSync), reinterpret_cast<void*>(&fakeDeleteSync));
}

TEST(FlushWaits, EachWaitLetsGoOfTheFenceHeldBeforeItOnly)
{
    startFake(true);
    EXPECT_TRUE(waitForFlushes());
    finishFlushedWork();
    EXPECT_TRUE(deleted.empty());  // the first fence has nothing before it
    finishFlushedWork();
    finishFlushedWork();
    EXPECT_EQ(deleted, (std::vector<uintptr_t>{1, 2}));
    // The newest goes with the context, once.
    stopFlushWaits();
    stopFlushWaits();
    EXPECT_EQ(deleted, (std::vector<uintptr_t>{1, 2, 3}));
    EXPECT_FALSE(waitForFlushes());
    finishFlushedWork();
    EXPECT_EQ(handlesMade, 3u);
}

TEST(FlushWaits, OtherDriversAndMissingEntriesHoldNothing)
{
    startFake(false);
    finishFlushedWork();
    stopFlushWaits();
    EXPECT_EQ(handlesMade, 0u);
    EXPECT_TRUE(deleted.empty());

    // Without the sync calls the waits still finish the work.
    startFlushWaits(true, nullptr, nullptr);
    EXPECT_TRUE(waitForFlushes());
    finishFlushedWork();
    stopFlushWaits();
}

TEST(FlushWaits, ANewContextForgetsTheLostOnesFence)
{
    startFake(true);
    finishFlushedWork();
    // Made again without a stop: the old handle died with its context and
    // must not be deleted in the new one.
    startFlushWaits(true, reinterpret_cast<void*>(&fakeFenceSync), reinterpret_cast<void*>(&fakeDeleteSync));
    finishFlushedWork();
    stopFlushWaits();
    EXPECT_EQ(deleted, (std::vector<uintptr_t>{2}));
}

}  // namespace
