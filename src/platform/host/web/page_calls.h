// What the web host asks of the page: the functions of web_library.js, which emscripten links
// into the program. Each takes plain numbers and addresses in the program's memory.
#pragma once

#include <cstdint>

extern "C" {

// Waits for the page's next input, or for this many milliseconds (a negative count: for input
// alone), giving the browser its turn meanwhile; 1 when input is waiting, 0 when the time ran out.
int ossivant_web_wait(int milliseconds);
// Takes the oldest input into record (see PageInput in web_backend.cpp); 0 when none waits.
int ossivant_web_next_input(std::int32_t* record);

// Puts a rectangle of RGBA pixels (width x height, rows packed) on the canvas at left, top.
void ossivant_web_put(const std::uint32_t* pixels, int left, int top, int width, int height);
void ossivant_web_show_cursor(int visible);

// Web Audio: 1 when the page has a running audio context; plays planar float samples (all of
// channel 0, then channel 1), cutting off what was playing; stops.
int ossivant_web_audio_devices();
void ossivant_web_play(const float* samples, int frames, int channels, int sampleRate);
void ossivant_web_stop();

// The program has handled this many timer messages.
void ossivant_web_tick(int ticks);
// The program has ended with this exit code: the page goes back to its start screen.
void ossivant_web_ended(int code);

} // extern "C"
