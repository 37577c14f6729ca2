// GlSurface.cpp: the framebuffer object, its presentation and read-back.
#include "platform/sdl/GlSurface.h"

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES 0
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>

#include "common/FlushWaits.h"

namespace platform {

namespace {

// Framebuffer entry points, looked up once per process (they are the same
// for every context of one driver).
struct FramebufferCalls {
    // Each pointer is filled by load from the context's own lookup.
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;

    bool load()
    {
        // blitFramebuffer doubles as the loaded mark: it is set only when every entry point was
        // found, so a later call returns at once, while a failed lookup is tried again on the next
        // call.
        if (blitFramebuffer) return true;
        genFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glGenFramebuffers"));
        deleteFramebuffers =
            reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteFramebuffers"));
        bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
        genRenderbuffers =
            reinterpret_cast<PFNGLGENRENDERBUFFERSPROC>(SDL_GL_GetProcAddress("glGenRenderbuffers"));
        deleteRenderbuffers =
            reinterpret_cast<PFNGLDELETERENDERBUFFERSPROC>(SDL_GL_GetProcAddress("glDeleteRenderbuffers"));
        bindRenderbuffer =
            reinterpret_cast<PFNGLBINDRENDERBUFFERPROC>(SDL_GL_GetProcAddress("glBindRenderbuffer"));
        renderbufferStorage =
            reinterpret_cast<PFNGLRENDERBUFFERSTORAGEPROC>(SDL_GL_GetProcAddress("glRenderbufferStorage"));
        framebufferRenderbuffer = reinterpret_cast<PFNGLFRAMEBUFFERRENDERBUFFERPROC>(
            SDL_GL_GetProcAddress("glFramebufferRenderbuffer"));
        checkFramebufferStatus =
            reinterpret_cast<PFNGLCHECKFRAMEBUFFERSTATUSPROC>(SDL_GL_GetProcAddress("glCheckFramebufferStatus"));
        const auto blit =
            reinterpret_cast<PFNGLBLITFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
        const bool all = genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers &&
                         deleteRenderbuffers && bindRenderbuffer && renderbufferStorage &&
                         framebufferRenderbuffer && checkFramebufferStatus && blit;
        if (all) blitFramebuffer = blit;
        return all;
    }
};

// One table for the whole process, shared by every GlSurface.
FramebufferCalls fb;

}  // namespace

// Largest rectangle of the picture's shape centred in the drawable; any zero or negative size
// gives an empty box at the origin.
Letterbox letterbox(int pictureWidth, int pictureHeight, int drawableWidth, int drawableHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) {
        return {0, 0, 0, 0};
    }
    // Compare drawable aspect with picture aspect in integers to avoid rounding.
    const long long wide = static_cast<long long>(drawableWidth) * pictureHeight;
    // Cross-multiplying in long long keeps the products of large sizes from overflowing int.
    const long long tall = static_cast<long long>(drawableHeight) * pictureWidth;
    int width = drawableWidth;
    int height = drawableHeight;
    // Example: 800 x 600 in 1920 x 1080 gives wide 1,152,000 against tall 864,000, so width =
    // 864000 / 600 = 1440, and the box starts at x = 240, y = 0.
    if (wide > tall) {
        width = static_cast<int>(tall / pictureHeight);  // bars left and right
    } else if (wide < tall) {
        height = static_cast<int>(wide / pictureWidth);  // bars top and bottom
    }
    // Halving floors, so the spare pixel of an odd difference lies after the picture: to its
    // right, or above it in GL's bottom-up coordinates.
    return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

bool GlSurface::create(int width, int height)
{
    // Needs the context current, since the entry points are looked up through it; createContext
    // makes it current first.
    if (!fb.load()) return false;
    pictureWidth = width;
    pictureHeight = height;
    fb.genFramebuffers(1, &framebuffer);
    fb.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    fb.genRenderbuffers(1, &colour);
    fb.bindRenderbuffer(GL_RENDERBUFFER, colour);
    // RGBA8 colour with combined 24-bit depth and 8-bit stencil gives the depth and stencil that
    // Platform promises for the drawing surface.
    fb.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    fb.genRenderbuffers(1, &depthStencil);
    fb.bindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    fb.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    fb.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    fb.bindRenderbuffer(GL_RENDERBUFFER, 0);
    // On an incomplete framebuffer the objects are deleted and the ids zeroed, so bind and present
    // then do nothing.
    if (fb.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        destroy();
        return false;
    }
    // The viewport covers the new size and all three buffers start blank; the clear colour is left
    // at transparent black.
    glViewport(0, 0, width, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void GlSurface::destroy()
{
    // Without the entry points no object can have been made, so there is nothing to delete.
    if (!fb.blitFramebuffer) return;
    fb.bindFramebuffer(GL_FRAMEBUFFER, 0);
    if (framebuffer) fb.deleteFramebuffers(1, &framebuffer);
    if (colour) fb.deleteRenderbuffers(1, &colour);
    if (depthStencil) fb.deleteRenderbuffers(1, &depthStencil);
    // Zeroed ids make a repeated destroy, bind or present do nothing.
    framebuffer = colour = depthStencil = 0;
}

void GlSurface::bind() const
{
    if (framebuffer) fb.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GlSurface::present(int drawableWidth, int drawableHeight) const
{
    // Without a surface nothing is presented and no state is touched.
    if (!framebuffer) return;
    // The show relies on state it set earlier; keep what the clear and the
    // copy below would otherwise change.
    GLfloat clearColour[4];
    GLboolean colourMask[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // Reads from the show's surface and draws into the window's own framebuffer.
    fb.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    fb.bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const Letterbox box = letterbox(pictureWidth, pictureHeight, drawableWidth, drawableHeight);
    // The bars need clearing only where the picture leaves some; a copy at
    // its own size needs no filtering. The software renderer pays for both
    // by the pixel, every frame.
    if (box.width != drawableWidth || box.height != drawableHeight) {
        // The bars are opaque black.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Nearest filtering is used only for an exact-size copy; 800 x 600 shown in a 1920 x 1080
    // drawable becomes 1440 x 1080 and is filtered linearly.
    const bool oneToOne = box.width == pictureWidth && box.height == pictureHeight;
    fb.blitFramebuffer(0, 0, pictureWidth, pictureHeight, box.x, box.y, box.x + box.width, box.y + box.height,
                       GL_COLOR_BUFFER_BIT, oneToOne ? GL_NEAREST : GL_LINEAR);
    // Binding both targets back to the surface sends the show's next drawing and reads there
    // again.
    fb.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);

    // The saved clear colour, colour mask and scissor are restored only after the blit, which they
    // would otherwise have clipped or masked.
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

std::vector<uint8_t> GlSurface::readRgb() const
{
    // Rows are packed tight: 800 wide gives 2400 bytes a row. With GL_PACK_ALIGNMENT at 4, an odd
    // width such as 801 (2403 bytes) would be padded, so alignment 1 is set for the read and the
    // caller's value restored afterwards.
    const size_t row = static_cast<size_t>(pictureWidth) * 3;
    std::vector<uint8_t> bottomFirst(row * pictureHeight);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Only the read binding changes; the draw binding stays on whatever was bound.
    fb.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, pictureWidth, pictureHeight, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    // A read that converts may go through a blit of its own.
    finishFlushedWork();
    // GL reads bottom row first; pictures are stored top row first.
    std::vector<uint8_t> topFirst(bottomFirst.size());
    // Row y of the result is row height-1-y of the read: at 600 rows, the top row 0 comes from
    // read row 599.
    for (int y = 0; y < pictureHeight; ++y) {
        std::memcpy(&topFirst[static_cast<size_t>(y) * row],
                    &bottomFirst[static_cast<size_t>(pictureHeight - 1 - y) * row], row);
    }
    return topFirst;
}

void GlSurface::readBgraBottomFirst(uint8_t* into) const
{
    // Four bytes a pixel keep every row aligned whatever GL_PACK_ALIGNMENT is.
    fb.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // `into` must hold width x height x 4 bytes; the rows stay in GL's bottom-first order.
    glReadPixels(0, 0, pictureWidth, pictureHeight, GL_BGRA, GL_UNSIGNED_BYTE, into);
    finishFlushedWork();
}

}  // namespace platform
