/*
 * Divides an Ogg Vorbis file's total sample count by its rate to get its playing time.
 */
#include "platform/vorbis/OggLength.h"

#include <vorbis/vorbisfile.h>

namespace vorbis {

std::optional<double> OggSeconds(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return std::nullopt;
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    const vorbis_info* info = ov_info(&vf, -1);
    std::optional<double> seconds;
    // A negative count is ov_pcm_total's error code and leaves the result empty; 441000 frames at
    // 44100 Hz give 10 seconds.
    if (frames >= 0 && info && info->rate > 0) seconds = static_cast<double>(frames) / info->rate;
    ov_clear(&vf);
    return seconds;
}

}  // namespace vorbis
