#pragma once

namespace quorvel {

class AppServices;

// A library the size people really keep: thousands of phrases from one line to several paragraphs, many tags,
// counted uses spread over the last months, and photographs of camera size. The text is made up from word lists
// with a fixed seed, so two runs give the same library.
struct LargeLibrarySize
{
    int phrases = 10000;
    int tags = 70;
    int photos = 12;
};

void fillLargeLibrary(const AppServices &services, const LargeLibrarySize &size);

} // namespace quorvel
