// FlushWaits.cpp: the held fence of the newest finished batch.
#include "common/FlushWaits.h"

#include <GL/gl.h>

#ifndef APIENTRY
#define APIENTRY
#endif

namespace {

// glFenceSync and glDeleteSync, with the sync handle (a pointer) as void*.
using FenceSyncCall = void*(APIENTRY*)(GLenum condition, GLbitfield flags);
using DeleteSyncCall = void(APIENTRY*)(void* sync);
constexpr GLenum SYNC_GPU_COMMANDS_COMPLETE = 0x9117;

bool waiting = false;
FenceSyncCall fenceSync = nullptr;
DeleteSyncCall deleteSync = nullptr;
void* held = nullptr;

}  // namespace

void startFlushWaits(bool wait, void* fenceSyncEntry, void* deleteSyncEntry)
{
    waiting = wait;
    held = nullptr;
    fenceSync = nullptr;
    deleteSync = nullptr;
    if (wait && fenceSyncEntry && deleteSyncEntry) {
        fenceSync = reinterpret_cast<FenceSyncCall>(fenceSyncEntry);
        deleteSync = reinterpret_cast<DeleteSyncCall>(deleteSyncEntry);
    }
}

void stopFlushWaits()
{
    if (held && deleteSync) deleteSync(held);
    held = nullptr;
    waiting = false;
}

bool waitForFlushes()
{
    return waiting;
}

void finishFlushedWork()
{
    if (!waiting) return;
    glFinish();
    if (!fenceSync) return;
    // The work is finished and nothing new is sent, so the sync takes the
    // fence of the batch just seen complete. That batch came after the one
    // held until now, or is the same one, which the new sync then holds.
    void* newest = fenceSync(SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (held) deleteSync(held);
    held = newest;
}
