#pragma once

// The functions the page's JavaScript host (web/*.js) gives the module, in
// the import module "speed". Texts are UTF-8 (pointer and length); colours
// are 0xRRGGBBAA; positions are canvas pixels with the origin at the top left.

#include <cstddef>
#include <cstdint>

#if defined(__wasm__)
#define SPEED_HOST(name) __attribute__((import_module("speed"), import_name(#name)))
#else
// Elsewhere (a native test) the functions are plain ones that the test gives.
#define SPEED_HOST(name)
#endif

extern "C" {

// --- log and clock ---------------------------------------------------------
// level: 0 information, 1 warning, 2 error.
SPEED_HOST(log_line) void host_log_line(int level, const char* text, std::size_t length);
// Year, month, day, hour, minute and second of the local time, into six ints.
SPEED_HOST(local_time) void host_local_time(int* parts);
SPEED_HOST(scene_shown) void host_scene_shown(const char* name, std::size_t length);

// --- drawing ---------------------------------------------------------------
SPEED_HOST(canvas_begin) void host_canvas_begin(int width, int height);
SPEED_HOST(canvas_clip) void host_canvas_clip(float x, float y, float width, float height);
SPEED_HOST(canvas_unclip) void host_canvas_unclip();
SPEED_HOST(canvas_fill)
void host_canvas_fill(float x, float y, float width, float height, float radius, std::uint32_t rgba);
SPEED_HOST(canvas_stroke)
void host_canvas_stroke(float x, float y, float width, float height, float radius, float lineWidth,
                        std::uint32_t rgba);
// flip: 1 mirrors left to right, 2 top to bottom. 2 when drawn, 0 while the
// picture is still loading, 1 when it never will be (unknown or unreadable).
SPEED_HOST(canvas_image)
int host_canvas_image(int image, float x, float y, float width, float height, std::uint32_t rgba, int flip);
// A run of text, its left end at x and its baseline at y, drawn scaleX times
// as wide as it was laid out.
SPEED_HOST(canvas_text)
void host_canvas_text(const char* text, std::size_t length, float x, float y, int size, int bold,
                      std::uint32_t rgba, float scaleX, std::uint32_t outlineRgba, float outlineWidth);
// 1 when w x h RGBA pixels were copied to `pixels`.
SPEED_HOST(canvas_read) int host_canvas_read(std::uint8_t* pixels, int width, int height);
// Starts encoding the canvas as it stands as an opaque PNG of width x height
// (cut, or padded with black, from the top left) outside the frames: the
// job's number, or 0 when the browser cannot. Its state: 0 while encoding, -1
// when it failed, else the PNG's length, which `take` copies to `png` (1 when
// done) before the job is forgotten; `drop` forgets it unfinished.
SPEED_HOST(picture_start) int host_picture_start(int width, int height);
SPEED_HOST(picture_state) int host_picture_state(int job);
SPEED_HOST(picture_take) int host_picture_take(int job, std::uint8_t* png, std::size_t length);
SPEED_HOST(picture_drop) void host_picture_drop(int job);
SPEED_HOST(text_advance) float host_text_advance(const char* text, std::size_t length, int size, int bold);
// Ascent and descent in pixels into two ints.
SPEED_HOST(text_metrics) void host_text_metrics(int size, int bold, int* metrics);
// The picture's handle (-1 when the site has none by that name); its size as
// width << 16 | height, 0 when unknown.
SPEED_HOST(image_find) int host_image_find(const char* name, std::size_t length);
SPEED_HOST(image_size) std::uint32_t host_image_size(int image);

// --- sound -----------------------------------------------------------------
SPEED_HOST(audio_find) int host_audio_find(const char* name, std::size_t length);
SPEED_HOST(audio_length) float host_audio_length(int clip);
SPEED_HOST(audio_play) void host_audio_play(int source, int clip, int loop, float volume);
SPEED_HOST(audio_oneshot) void host_audio_oneshot(int source, int clip, float volume);
SPEED_HOST(audio_stop) void host_audio_stop(int source);
SPEED_HOST(audio_volume) void host_audio_volume(int source, float volume);
SPEED_HOST(audio_playing) int host_audio_playing(int source);
SPEED_HOST(audio_release) void host_audio_release(int source);
// Holds every sound where it is (1) or lets them go on (0).
SPEED_HOST(audio_hold) void host_audio_hold(int held);

// --- local storage -----------------------------------------------------------
SPEED_HOST(storage_available) int host_storage_available();
// A new heap block (freed by the caller) holding the text, its length at
// `length`; null when the key holds nothing.
SPEED_HOST(storage_get) char* host_storage_get(const char* key, std::size_t keyLength, std::uint32_t* length);
// 1 written, 0 the storage is full (the old text stays), -1 no storage.
SPEED_HOST(storage_set)
int host_storage_set(const char* key, std::size_t keyLength, const char* value, std::size_t valueLength);
SPEED_HOST(storage_remove) void host_storage_remove(const char* key, std::size_t keyLength);

// --- services --------------------------------------------------------------
SPEED_HOST(open_url) int host_open_url(const char* url, std::size_t length);
SPEED_HOST(clipboard_write) int host_clipboard_write(const char* text, std::size_t length);
SPEED_HOST(show_note) void host_show_note(const char* text, std::size_t length);
SPEED_HOST(share)
int host_share(const char* text, std::size_t textLength, const char* link, std::size_t linkLength,
               const std::uint8_t* picture, std::size_t pictureLength);
}

#undef SPEED_HOST
