// Screen.cpp: the render scale and the checks that choose it.
#include "common/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

// The render scale K that every size query below multiplies by; it stays 1 until setRenderScale
// runs, so sizes read before that are the 800 x 600 picture's.
int scaleInUse = 1;

}  // namespace

void setRenderScale(int scale)
{
    // Clamping bounds every product below at MAX_RENDER_SCALE times the picture: setRenderScale(0)
    // gives K = 1 and setRenderScale(9) gives K = 4, a 3200 x 2400 framebuffer.
    scaleInUse = std::clamp(scale, 1, MAX_RENDER_SCALE);
}

int screenWidth()
{
    return PICTURE_WIDTH * scaleInUse;
}

int screenHeight()
{
    return PICTURE_HEIGHT * scaleInUse;
}

int scaledPixels(int pixelsAtScaleOne)
{
    return pixelsAtScaleOne * scaleInUse;
}

std::string renderScaleRefusal(int scale, const GlLimits& limits)
{
    const int width = PICTURE_WIDTH * scale;
    const int height = PICTURE_HEIGHT * scale;
    const std::string at = "render scale " + std::to_string(scale) + " (" + std::to_string(width) + " x " +
                           std::to_string(height) + ")";
    // The limits are tested in a fixed order and only the first that fails is reported, so a GL
    // short on both renderbuffers and textures names only the renderbuffers.
    if (limits.maxRenderbufferSize < width) {
        return at + " needs renderbuffers of " + std::to_string(width) + " pixels; this GL allows " +
               std::to_string(limits.maxRenderbufferSize);
    }
    if (limits.maxViewportWidth < width || limits.maxViewportHeight < height) {
        return at + " needs a viewport of " + std::to_string(width) + " x " + std::to_string(height) +
               "; this GL allows " + std::to_string(limits.maxViewportWidth) + " x " +
               std::to_string(limits.maxViewportHeight);
    }
    // The feedback square grows with K: at K = 3 it needs 1536-pixel textures, so a GL allowing
    // 1024 refuses scale 3 here even when its renderbuffers allow 2400.
    if (limits.maxTextureSize < FEEDBACK_SQUARE * scale) {
        return at + " needs textures of " + std::to_string(FEEDBACK_SQUARE * scale) + " pixels; this GL allows " +
               std::to_string(limits.maxTextureSize);
    }
    // The limit is compared as a float but printed floored, so a top line width of 2.5 refuses
    // scale 3 and reads "at most 2".
    if (limits.maxLineWidth < static_cast<float>(scale)) {
        return at + " needs lines " + std::to_string(scale) + " pixels wide; this GL draws at most " +
               std::to_string(static_cast<int>(std::floor(limits.maxLineWidth)));
    }
    return {};
}

int largestDrawableScale(int wanted, const GlLimits& limits)
{
    // Counts down from the wanted scale, capped at 4, and stops before 1, which is returned
    // untested; wanted 4 with maxTextureSize 1536 and the other limits large fails 4 (2048 needed)
    // and returns 3.
    for (int scale = std::min(wanted, MAX_RENDER_SCALE); scale > 1; --scale) {
        if (renderScaleRefusal(scale, limits).empty()) return scale;
    }
    return 1;
}

bool isSoftwareRenderer(const std::string& renderer)
{
    // Each name is a case-sensitive substring match anywhere in the renderer text.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
        if (renderer.find(name) != std::string::npos) return true;
    }
    return false;
}

bool flushesRaceWithTheRasterizer(const std::string& renderer)
{
    return renderer.find("llvmpipe") != std::string::npos;
}

int scaleCovering(int boxWidth, int boxHeight)
{
    // Returns the first K that meets the box in both directions: a 1920 x 1080 box fails K = 2
    // (1600 wide) and takes K = 3 (2400 x 1800); a zero or negative box gives 1.
    for (int scale = 1; scale < MAX_RENDER_SCALE; ++scale) {
        if (PICTURE_WIDTH * scale >= boxWidth && PICTURE_HEIGHT * scale >= boxHeight) return scale;
    }
    return MAX_RENDER_SCALE;
}
