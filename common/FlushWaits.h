// FlushWaits.h: waiting out a driver whose rasterizer threads race its frees.
#pragma once

// Mesa's llvmpipe (see flushesRaceWithTheRasterizer in common/Screen.h)
// frees a finished batch's fence as soon as the GL's own thread sees the
// batch complete, without taking the fence's lock, while the last rasterizer
// thread to finish it may still be inside signalling it: a write into freed
// memory, which corrupts the heap. Each rasterizer thread signals a batch
// and then meets the others before any of them starts the next, so once a
// later batch is seen complete no thread is signalling an earlier one.
//
// The waits keep the newest finished batch's fence alive, through a GL sync
// object, until the next wait has seen a later batch complete; only then is
// it let go. A wait follows every call that sends a batch off inside itself
// (the framebuffer copies, the present's blit, the read-backs) and ends
// every frame, so that no batch's fence is left to the driver alone. No
// pixel changes either way.

// Turns the waits on (wait) or off for the context just made. fenceSync
// and deleteSync are its glFenceSync and glDeleteSync entry points; where
// they are null the waits still finish the work, holding no fence.
void startFlushWaits(bool wait, void* fenceSync, void* deleteSync);
// Lets go of the held fence and turns the waits off; called while the
// context is still current, before it goes.
void stopFlushWaits();
// Whether the driver in use needs the waits.
bool waitForFlushes();
// Where the waits are on: finishes all work sent so far (glFinish), holds
// the fence of the newest batch and lets go of the one held before.
// Nothing on any other driver.
void finishFlushedWork();
