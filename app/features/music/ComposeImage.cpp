/*
 * Each output pixel takes the foreground where its column's level exceeds its row's height
 * fraction, and the background elsewhere.
 */
#include "app/features/music/ComposeImage.h"

namespace vekora {

void ComposeImage(const MusicImage& foreground, const MusicImage& background,
                  const SpectrumLevels& levels, MusicImage& out) {
    for (int y = 0; y < kMusicImageHeight; ++y) {
        // For example, a level of 0.5 lights rows 33..63, whose thresholds run from 31/64 down to
        // 1/64.
        const float threshold = static_cast<float>(kMusicImageHeight - y) / 64.0f;
        const int row = MusicPixelIndex(0, y);
        for (int x = 0; x < kMusicImageWidth; ++x)
            out[row + x] = threshold < levels[x] ? foreground[row + x] : background[row + x];
    }
}

}  // namespace vekora
