// ScreenCopy.cpp: the feedback textures' one framebuffer copy.
#include "model/ScreenCopy.h"

#include <GL/gl.h>

#include "common/FlushWaits.h"

void copyScreenSquare(uint32_t texture, int internalFormat, int size, bool& captured)
{
    // On llvmpipe the copy is a blit that switches framebuffers twice, each
    // switch sending the work so far to the rasterizer: the work before it
    // and the blit's own are finished, and their fences held, apart.
    finishFlushedWork();
    glBindTexture(GL_TEXTURE_2D, texture);
    if (captured) {
        // Same size and format as the first copy: into the storage the
        // texture already has.
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size, size);
    } else {
        glCopyTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLenum>(internalFormat), 0, 0, size, size, 0);
        captured = true;
    }
    finishFlushedWork();
}
